// The game's review on the page: "Revoir la partie" scores the main line
// in a worker of its own (revue.js), with a progress bar and "Annuler";
// the scores and marks go into the main line's nodes (qualite.js), drawn
// as a graph and summed up per side (courbe.js).
import {Revue} from "./revue.js";
import {bilan, ecritRevue} from "./qualite.js";
import {afficheCourbe, afficheBilan} from "./courbe.js";
import {ligne as ligneDe} from "./arbre.js";

const $ = (id) => document.getElementById(id);

// app: {page, t, moteur (the page's link, once started), courant,
// allerSur, sauvegarde, affiche}.
export function brancheRevue(app) {
  const {page, t} = app;
  // The main line from the root to its end.
  const ligneMaitresse = () => ligneDe(page.racine);

  // The review kept in the main line's comments, graph and summary; none
  // while one runs.
  function affiche() {
    const enCours = !!page.revue;
    const noeuds = ligneMaitresse();
    const b = enCours ? null : bilan(noeuds);
    afficheCourbe($("courbe"), b, noeuds.indexOf(app.courant()), (i) => app.allerSur(noeuds[i]));
    afficheBilan($("bilan"), b, t());
    $("revue-lancer").disabled = enCours || noeuds.length < 2;
    $("revue-annuler").hidden = !enCours;
    $("revue-progres").hidden = !enCours;
    document.body.dataset.revue = enCours ? "1" : "0";
  }

  // The main line scored in a worker of its own; written into its nodes at
  // the end, if the game is still the one reviewed.
  async function lance() {
    if (page.revue) return;
    const noeuds = ligneMaitresse();
    if (noeuds.length < 2) return;
    const racineRevue = page.racine;
    const progres = (i, n) => {
      $("revue-progres").max = n;
      $("revue-progres").value = i;
      $("revue-etat").textContent = t().revueEnCours(i, n);
    };
    const revue = new Revue(app.moteur(), noeuds, page.budget, progres);
    page.revue = revue;
    progres(0, noeuds.length);
    app.affiche();
    let evals = null;
    try {
      evals = await revue.lance();
      $("revue-etat").textContent = evals ? "" : t().revueAnnulee;
    } catch {
      $("revue-etat").textContent = t().revuePanne;
    }
    page.revue = null;
    if (evals && page.racine === racineRevue) {
      ecritRevue(noeuds, evals);
      app.sauvegarde();
    }
    app.affiche();
  }

  const annule = () => page.revue && page.revue.annule();

  return {affiche, lance, annule};
}
