// The engine's best lines beside the board, one a row, best first: the
// score from White's side and the moves in SAN with their numbers, each
// move a button that plays the line up to it. The first row's moves are
// #info-ligne. The score, depth and bar are infos.js's.
import {texteScore, scoreBlancs, coupsSan} from "./infos.js";

const liste = () => document.getElementById("lignes-moteur");

export function effaceLignes() {
  const l = liste();
  while (l.children.length > 1) l.lastChild.remove();
  for (const e of l.firstElementChild.children) e.textContent = "";
}

// A line of the engine about the position fen; surClic(fen, moves up to
// the one clicked). A best line drops the rows of the iteration before
// (the others follow it at once). Returns the line's moves.
export function afficheLigne(info, fen, surClic) {
  const l = liste();
  if (info.rang === 1) while (l.children.length > 1) l.lastChild.remove();
  while (l.children.length < info.rang) {
    const li = document.createElement("li");
    li.innerHTML = '<b class="score-ligne"></b> <span class="coups-ligne"></span>';
    l.appendChild(li);
  }
  const li = l.children[info.rang - 1];
  li.querySelector(".score-ligne").textContent = texteScore(scoreBlancs(info.score, fen));
  const zone = li.querySelector(".coups-ligne");
  zone.textContent = "";
  const coups = coupsSan(fen, info.pv);
  coups.forEach((c, i) => {
    if (i) zone.appendChild(document.createTextNode(" "));
    if (c.numero) zone.appendChild(document.createTextNode(`${c.numero} `));
    const s = document.createElement("span");
    s.textContent = c.san;
    s.dataset.uci = c.uci;
    s.onclick = () => surClic(fen, coups.slice(0, i + 1).map((x) => x.uci));
    zone.appendChild(s);
  });
  return coups;
}
