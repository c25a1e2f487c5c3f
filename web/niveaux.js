// The levels a player chooses: strengths in Elo (the strong search held to
// that level by the engine's "niveau" command), the full strength with a
// time a move, and the fixed budgets of earlier pages (kept at their
// places, so that a saved choice keeps its meaning).

export const ELOS = [800, 1000, 1200, 1400, 1600, 1800, 2000, 2200];
// Index of "Maximum": the full strength, 10 s a move.
export const MAXIMUM = 4;
export const NIVEAUX = [
  {cherche: "temps 100"}, {cherche: "temps 500"}, {cherche: "temps 1000"}, {cherche: "temps 3000"},
  {cherche: "temps 10000"}, {cherche: "prof 1"}, {cherche: "prof 3"}, {cherche: "prof 5"}, {cherche: "prof 7"},
  // A level searches little: its depth and nodes end its think long before this.
  ...ELOS.map((elo) => ({elo, cherche: "temps 2000"})),
];
export const NIVEAU_DEFAUT = NIVEAUX.findIndex((n) => n.elo === 1400);
// The order of the list: the strengths, then the fixed budgets.
export const FORCES = [...NIVEAUX.keys()].filter((i) => NIVEAUX[i].elo).concat(MAXIMUM);
export const BUDGETS_FIXES = [...NIVEAUX.keys()].filter((i) => !NIVEAUX[i].elo && i !== MAXIMUM);

// A levelled move is shown no sooner than this after the engine was asked:
// a weak level answers at once, which looks like no thought at all.
export const DELAI_NIVEAU = 800;

// The engine's level for a search: an Elo, or its full strength.
export const commandeNiveau = (i) => (NIVEAUX[i] && NIVEAUX[i].elo ? `niveau ${NIVEAUX[i].elo}` : "niveau max");

// The level's name: "Elo 1200", or the name of a fixed budget (textes.js).
export const nomNiveau = (i, textes) => (NIVEAUX[i].elo ? `Elo ${NIVEAUX[i].elo}` : textes.niveaux[i]);

// The search for a move: the level's own, or with a clock a share of the
// time left (remaining/30 + 0.8 increment, at most a quarter of what is
// left), never more than the level's own time.
export function commandeCherche(i, reste = null, increment = 0) {
  const c = NIVEAUX[i].cherche;
  if (reste === null || !c.startsWith("temps")) return `cherche ${c}`;
  const part = Math.max(20, Math.min(Math.floor(reste / 30 + increment * 0.8), Math.floor(reste / 4)));
  return `cherche temps ${Math.min(part, Number(c.split(" ")[1]))}`;
}

// Fills the level's list: two groups, strengths first.
export function remplitNiveaux(select, choisi, textes) {
  select.innerHTML = "";
  for (const [titre, liste] of [[textes.forces, FORCES], [textes.budgetsFixes, BUDGETS_FIXES]]) {
    const g = document.createElement("optgroup");
    g.label = titre;
    for (const i of liste) {
      const o = document.createElement("option");
      o.value = i;
      o.textContent = nomNiveau(i, textes);
      g.appendChild(o);
    }
    select.appendChild(g);
  }
  select.value = choisi;
}
