// A game's review: every position of a line scored by the engine at a
// depth or time a move, in a worker of its own (liaison.js), so that the
// page and its own engine (a game, an analysis) go on meanwhile. The book
// is left out ("evalue"); a position where the game is over is scored by
// the rules. Cancelling ends that worker at once.
import {Moteur} from "./liaison.js";

// The budgets offered, as the engine reads them.
export const BUDGETS = ["prof 8", "prof 10", "prof 12", "temps 500", "temps 1000"];

export class Revue {
  // source: the page's link, whose engine code is reused; progres(done, total).
  constructor(source, noeuds, budget, progres) {
    this.noeuds = noeuds;
    this.budget = BUDGETS.includes(budget) ? budget : BUDGETS[1];
    this.progres = progres;
    this.annulee = false;
    // Settled by a cancel: nothing the worker owes is awaited after it.
    this.arret = new Promise((ok) => { this.finArret = ok; });
    this.enPanne = false;
    this.moteur = new Moteur(() => {}, () => {
      this.enPanne = true;
      this.finArret();
    }, () => []);
    this.moteur.partage(source);
    // One thread: the page's own engine may be searching on the others.
    this.moteur.fils = 1;
  }

  // The scores from White's side, one a position; null when cancelled.
  // A failed worker throws.
  async lance() {
    const m = this.moteur;
    const evals = [];
    const attend = async (p) => {
      const r = await Promise.race([p, this.arret]);
      if (this.annulee || this.enPanne) throw new Error("panne");
      return r;
    };
    try {
      await attend(m.demarre());
      await attend(m.commande("recherche forte"));
      // A review is always at full strength, whatever the game's level.
      await attend(m.commande("niveau max"));
      for (let i = 0; i < this.noeuds.length; i++) {
        const n = this.noeuds[i];
        const pose = await attend(m.commande(i === 0 ? `fen ${n.fen}` : `coup ${n.coup}`));
        if (!pose.some((l) => l.startsWith("position "))) throw new Error("refus");
        const lignes = await attend(m.commande(`evalue ${this.budget}`));
        const e = lignes.find((l) => l.startsWith("eval "));
        if (!e) throw new Error("refus");
        const cp = Number(e.slice(5));
        evals.push(n.fen.split(" ")[1] === "b" ? -cp : cp);
        this.progres(i + 1, this.noeuds.length);
      }
      return evals;
    } catch (err) {
      if (this.annulee) return null;
      throw err;
    } finally {
      m.ferme();
    }
  }

  annule() {
    this.annulee = true;
    this.finArret();
    this.moteur.ferme();
  }
}
