// A game's review on screen: the graph of White's expected score over the
// main line (White's advantage up, the middle an even game; a mark on each
// move the review marked, a line at the position shown), which goes to the
// move clicked, and each side's summary. The review itself: qualite.js.
const NS = "http://www.w3.org/2000/svg";
const HAUT = 100;
const COULEURS = {6: "#d9a400", 2: "#e06000", 4: "#c00000"};

function element(parent, nom, attributs) {
  const e = document.createElementNS(NS, nom);
  for (const [k, v] of Object.entries(attributs)) e.setAttribute(k, v);
  parent.appendChild(e);
  return e;
}

// b: qualite.js's bilan, or null (no review: nothing shown); vue: the
// half-move shown on the main line (-1 elsewhere); surClic(half-move).
export function afficheCourbe(svg, b, vue, surClic) {
  svg.replaceChildren();
  // An SVG element has no "hidden" property: the attribute itself.
  svg.toggleAttribute("hidden", !b);
  if (!b) return;
  const n = b.probas.length - 1;
  svg.setAttribute("viewBox", `0 0 ${n} ${HAUT}`);
  svg.setAttribute("preserveAspectRatio", "none");
  const points = b.probas.map((p, i) => `${i},${(HAUT * (1 - p)).toFixed(2)}`);
  element(svg, "polygon", {points: `0,${HAUT} ${points.join(" ")} ${n},${HAUT}`, class: "avantage-blanc"});
  element(svg, "polyline", {points: points.join(" "), class: "courbe"});
  element(svg, "line", {x1: 0, x2: n, y1: HAUT / 2, y2: HAUT / 2, class: "milieu"});
  b.nags.forEach((nag, i) => {
    if (nag) element(svg, "line", {x1: i, x2: i, y1: 0, y2: HAUT, stroke: COULEURS[nag], class: "marque", "data-demi": i});
  });
  if (vue >= 0) element(svg, "line", {x1: vue, x2: vue, y1: 0, y2: HAUT, class: "vue"});
  svg.onclick = (e) => {
    const r = svg.getBoundingClientRect();
    surClic(Math.max(0, Math.min(n, Math.round(((e.clientX - r.left) / r.width) * n))));
  };
}

// Each side's moves, marks and average loss, in the page's words.
export function afficheBilan(table, b, t) {
  table.replaceChildren();
  table.hidden = !b;
  if (!b) return;
  const entete = table.insertRow();
  // The marks' symbols head their columns, their names in a tooltip.
  for (const [x, titre] of [["", ""], ["?!", t.imprecisions], ["?", t.erreurs], ["??", t.gaffes],
    [t.perteMoyenne, ""]]) {
    const th = document.createElement("th");
    th.textContent = x;
    if (titre) th.title = titre;
    entete.appendChild(th);
  }
  for (const camp of ["w", "b"]) {
    const c = b.cotes[camp];
    const r = table.insertRow();
    r.dataset.camp = camp;
    const th = document.createElement("th");
    th.textContent = camp === "w" ? t.blancsNom : t.noirsNom;
    r.appendChild(th);
    for (const v of [c[6], c[2], c[4], `${(100 * c.moyenne).toFixed(1)} %`]) r.insertCell().textContent = v;
  }
}
