// The game and the settings kept in the browser's local storage, so that
// a reload finds them: the tree, the line held and the position shown,
// the settings, the clock, the tags and result read with the game.
import {racine, ajoute, ligne as ligneDe, serialise, relit} from "./arbre.js";
import {RESULTATS} from "./pgn.js";
import {COUPS_MAX, NOEUDS_MAX} from "./recueil.js";
import {NIVEAUX, NIVEAU_DEFAUT} from "./niveaux.js";
import {BUDGETS} from "./revue.js";
import {Pendule, CADENCES} from "./pendule.js";

const CLE = "nelk-partie";
// The most best lines an analysis shows.
export const LIGNES_MAX = 5;

export function ecritGarde(page) {
  try {
    localStorage.setItem(CLE, JSON.stringify({
      // The line as the children taken from the root, to find it again.
      arbre: serialise(page.racine), chemin: page.ligne.slice(1).map((n) => n.parent.enfants.indexOf(n)), vue: page.vue,
      humain: page.humain, niveau: page.niveau, recherche: page.recherche, analyse: page.analyse,
      orientation: page.orientation, langue: page.langue, lignes: page.lignes, fleche: page.fleche,
      budget: page.budget, cadence: page.cadence, sons: page.sons, pendule: page.pendule && page.pendule.garde(performance.now()),
      entetes: page.entetes, resultat: page.resultat, date: page.date, adversaire: page.adversaire}));
  } catch { /* storage refused: the game simply is not kept */ }
}

// What was kept, its settings set on the page (each checked, a wrong one
// left at its default); null when nothing was kept.
export function litGarde(page) {
  let g = null;
  try {
    g = JSON.parse(localStorage.getItem(CLE) || "null");
  } catch { /* nothing kept */ }
  if (!g || typeof g !== "object") return null;
  for (const k of ["humain", "niveau", "recherche", "analyse", "orientation", "langue", "date", "adversaire",
    "lignes", "fleche", "budget", "cadence", "sons"]) {
    if (g[k] !== undefined) page[k] = g[k];
  }
  if (g.entetes && typeof g.entetes === "object") page.entetes = g.entetes;
  if (RESULTATS.includes(g.resultat)) page.resultat = g.resultat;
  if (!["fr", "en"].includes(page.langue)) page.langue = "fr";
  if (!(page.niveau >= 0 && page.niveau < NIVEAUX.length)) page.niveau = NIVEAU_DEFAUT;
  if (!(Number.isInteger(page.lignes) && page.lignes >= 1 && page.lignes <= LIGNES_MAX)) page.lignes = 1;
  page.fleche = page.fleche !== false;
  page.sons = page.sons !== false;
  if (!BUDGETS.includes(page.budget)) page.budget = "prof 10";
  if (!CADENCES.includes(page.cadence)) page.cadence = "";
  if (page.cadence && g.pendule) page.pendule = new Pendule(page.cadence, g.pendule);
  return g;
}

// The game kept: its tree and the line shown, or, as older pages kept it,
// its start and moves. Null when there is none to read.
export function partieGardee(g) {
  let r = relit(g.arbre, NOEUDS_MAX);
  const noeuds = [];
  if (r) {
    noeuds.push(r);
    for (const k of Array.isArray(g.chemin) ? g.chemin : []) {
      const e = noeuds[noeuds.length - 1].enfants[k];
      if (!e) break;
      noeuds.push(e);
    }
    return {noeuds: ligneDe(noeuds[noeuds.length - 1]), vue: Number(g.vue)};
  }
  if (typeof g.fenDepart !== "string" || !Array.isArray(g.coups)) return null;
  r = racine(g.fenDepart);
  noeuds.push(r);
  for (const c of g.coups.map(String).slice(0, COUPS_MAX)) noeuds.push(ajoute(noeuds[noeuds.length - 1], c, c, ""));
  return {noeuds, vue: noeuds.length - 1, sansSan: true};
}
