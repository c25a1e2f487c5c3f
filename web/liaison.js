// The page's link to the engine in its worker (moteur.js): commands go one
// at a time; each resolves with the lines it printed. A search is stopped
// through the shared flag, or, without cross-origin isolation, by
// terminating the worker and starting a new one on the same game (the move
// played is then the first of the last line reported).
// A cross-origin isolated page runs the engine built with threads
// (nelk_fils.*, shared memory) on as many threads as the browser has
// cores, at most FILS_MAX; "?fils=N" in the page's address asks for N
// (1 to FILS_MAX: the tests, a measure). Otherwise, and on one thread, the
// engine without threads (nelk.*).

// The engine's commands that search: a move ("cherche ...") or an analysis.
const estRecherche = (ligne) => ligne.startsWith("cherche") || ligne.startsWith("analyse");

// A cap: the browser's cores serve the page and its other tabs too, and
// each thread's Web Worker holds an instance of the engine's code.
export const FILS_MAX = 8;

// The threads for a page (shared: cross-origin isolated) at an address
// whose query is recherche, on a browser with coeurs cores.
export function filsVoulus(partagee, recherche = self.location.search, coeurs = navigator.hardwareConcurrency) {
  if (!partagee) return 1;
  const demande = Number(new URLSearchParams(recherche).get("fils"));
  const n = Number.isInteger(demande) && demande >= 1 ? demande : coeurs || 1;
  return Math.max(1, Math.min(n, FILS_MAX));
}

export class Moteur {
  constructor(surInfo, surPanne, rejeu) {
    this.surInfo = surInfo;
    this.surPanne = surPanne;
    this.rejeu = rejeu;       // the commands that set a new worker to the game
    this.file = [];           // commands waiting: {ligne, ok, ko}
    this.enCours = null;      // the command the worker runs
    this.id = 0;
    this.partagee = typeof SharedArrayBuffer !== "undefined" && self.crossOriginIsolated;
    this.drapeau = this.partagee ? new Int32Array(new SharedArrayBuffer(4)) : null;
    this.fils = filsVoulus(this.partagee);   // threads asked for
    this.filsEnPlace = 1;                    // threads the engine said it searches with
    this.dernierPv = "";
    this.pret = false;
  }

  async charge() {
    const fils = this.fils > 1;
    const nom = fils ? "nelk_fils" : "nelk";
    const [nelk, script, wasm, livre, travailleur] = await Promise.all([
      fetch(`${nom}.js`).then((r) => r.text()), fetch("moteur.js").then((r) => r.text()),
      fetch(`${nom}.wasm`).then((r) => r.arrayBuffer()),
      fetch("nelkbiblio.txt").then((r) => (r.ok ? r.arrayBuffer() : null)).catch(() => null),
      fils ? fetch("nelk_fils.worker.js").then((r) => r.text()) : null]);
    this.url = URL.createObjectURL(new Blob([nelk, "\n", script], {type: "text/javascript"}));
    this.wasm = wasm;
    this.livre = livre;
    // Each thread's Web Worker loads the engine's script alone (not the
    // worker's own, which answers the page), from the text kept here.
    this.script = fils ? nelk : null;
    this.travailleur = travailleur;
  }

  // The engine's code and book another link has already fetched.
  partage(autre) {
    const {url, wasm, livre, script, travailleur} = autre;
    Object.assign(this, {url, wasm, livre, script, travailleur});
  }

  // Ends the worker: the commands waiting fail with the reason.
  coupe(raison) {
    if (this.worker) this.worker.terminate();
    this.worker = null;
    this.pret = false;
    const perdues = [this.enCours, ...this.file].filter(Boolean);
    this.enCours = null;
    this.file = [];
    for (const c of perdues) c.ko(new Error(raison));
  }

  // For good (a review cancelled): no failure reported.
  ferme() {
    this.coupe("ferme");
  }

  demarre() {
    this.pret = false;
    this.worker = new Worker(this.url);
    return new Promise((ok) => {
      this.worker.onmessage = (e) => this.recoit(e.data, ok);
      this.worker.onerror = () => this.panne();
      this.worker.postMessage({type: "demarre", wasm: this.wasm, livre: this.livre,
        drapeau: this.drapeau ? this.drapeau.buffer : null, fils: this.fils,
        script: this.script, travailleur: this.travailleur});
    });
  }

  recoit(m, ok) {
    if (m.type === "pret") {
      this.pret = true;
      this.filsEnPlace = m.fils || 1;
      ok();
      this.suivante();
    } else if (m.type === "info") {
      const pv = m.ligne.split(" pv ")[1];
      if (pv) this.dernierPv = pv.split(" ")[0];
      this.surInfo(m.ligne);
    } else if (m.type === "reponse") {
      const c = this.enCours;
      this.enCours = null;
      if (c && c.id === m.id) c.ok(m.lignes);
      this.suivante();
    } else if (m.type === "panne") {
      this.panne();
    }
  }

  panne() {
    this.coupe("panne");
    this.surPanne();
  }

  commande(ligne) {
    return new Promise((ok, ko) => {
      this.file.push({ligne, ok, ko, id: ++this.id});
      this.suivante();
    });
  }

  suivante() {
    if (!this.pret || this.enCours || !this.file.length) return;
    this.enCours = this.file.shift();
    if (estRecherche(this.enCours.ligne)) this.dernierPv = "";
    this.worker.postMessage({type: "commande", id: this.enCours.id, ligne: this.enCours.ligne});
  }

  // Before a search is sent: no stop request left from an earlier one.
  nouvelleRecherche() {
    if (this.drapeau) Atomics.store(this.drapeau, 0, 0);
  }

  // 1: play the best move now; 2: drop the search.
  async arrete(code) {
    if (this.drapeau) {
      Atomics.store(this.drapeau, 0, code);
      return;
    }
    const c = this.enCours;
    if (!c || !estRecherche(c.ligne)) {
      // The search may still wait behind a short command (the level sent
      // before it): dropped, it is answered as stopped without running,
      // else an analysis would start after its stop and never end.
      const i = code === 2 ? this.file.findIndex((x) => estRecherche(x.ligne)) : -1;
      if (i >= 0) {
        const [r] = this.file.splice(i, 1);
        r.ok(r.ligne.startsWith("analyse") ? ["analyse finie"] : ["meilleur -"]);
      }
      return;
    }
    const pv = this.dernierPv;
    this.worker.terminate();
    this.enCours = null;
    const attente = this.file;
    this.file = [];
    await this.demarreSur(this.rejeu());
    const analyse = c.ligne.startsWith("analyse");
    let lignes = analyse ? ["analyse finie"] : ["meilleur -"];
    if (code === 1 && !analyse) {
      lignes = pv ? [`meilleur ${pv}`] : await this.commande("cherche prof 1");
    }
    this.file.push(...attente);
    c.ok(lignes);
    this.suivante();
  }

  // A new worker set to the game.
  async demarreSur(commandes) {
    await this.demarre();
    for (const l of commandes) await this.commande(l);
  }
}
