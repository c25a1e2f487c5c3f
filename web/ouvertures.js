// The name of the opening on screen: the deepest position of the line
// shown that the table (ouvertures_table.js) names. Positions are matched
// by placement, side to move and castling rights, so that the same moves
// in another order find the same name; the en passant square is left
// out, as the engine and chess.js do not always write it alike. No DOM.
import {Chess} from "./lib/chess.js/chess.js";
import {TABLE} from "./ouvertures_table.js";

export const cle = (fen) => fen.split(" ").slice(0, 3).join(" ");

// The table read once, when first asked: {index: position -> {eco, en,
// fr}, fautes: the rows that cannot be read}.
let lue = null;
export function table() {
  if (lue) return lue;
  lue = {index: new Map(), fautes: []};
  for (const rang of TABLE.split("\n")) {
    if (!rang.trim()) continue;
    const [eco, en, fr, coups] = rang.split("|");
    try {
      const jeu = new Chess();
      for (const c of coups.trim().split(/\s+/)) jeu.move(c);
      if (!/^[A-E]\d\d$/.test(eco) || !en || !fr) throw new Error(rang);
      lue.index.set(cle(jeu.fen()), {eco, en, fr});
    } catch {
      lue.fautes.push(rang);
    }
  }
  return lue;
}

// The opening of the last of these nodes (from the root): the deepest one
// named, or null.
export function ouverture(noeuds) {
  const {index} = table();
  for (let i = noeuds.length - 1; i >= 0; i--) {
    const o = index.get(cle(noeuds[i].fen));
    if (o) return o;
  }
  return null;
}

// As players write it: "C65 Ruy Lopez, Berlin Defence".
export const nomOuverture = (o, langue) => (o ? `${o.eco} ${langue === "fr" ? o.fr : o.en}` : "");
