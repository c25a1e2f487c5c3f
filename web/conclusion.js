// How a game ends apart from the rules of the board: a flag fallen, a
// resignation, a draw offered to the engine. No DOM.

// The pieces of side c ("w" or "b") in a FEN, kings left out, as letters
// in lower case.
function pieces(fen, c) {
  const placement = fen.split(" ")[0];
  return [...placement].filter((x) => /[pnbrq]/i.test(x) && (x === x.toUpperCase()) === (c === "w"))
    .map((x) => x.toLowerCase());
}

// Side c cannot mate by any series of moves: a bare king, or a king and
// one knight or bishop. A flag fallen against such a side is a draw.
export function materielInsuffisant(fen, c) {
  const p = pieces(fen, c);
  return p.length === 0 || (p.length === 1 && "nb".includes(p[0]));
}

// A position known as drawn: no pawns, and each side has at most one
// piece besides its king, minor against minor, or the same rook or queen
// on both sides.
export function nulleConnue(fen) {
  const w = pieces(fen, "w");
  const b = pieces(fen, "b");
  if (w.includes("p") || b.includes("p") || w.length > 1 || b.length > 1) return false;
  const mineure = (x) => x.length === 0 || "nb".includes(x[0]);
  return (mineure(w) && mineure(b)) || (w.length === 1 && w[0] === b[0]);
}

// The engine accepts a draw offered in the position fen when the position
// is a known draw, or from move 21 on when its last score (centipawns,
// either side's view) is within 0.30 of equality.
export const NUMERO_NULLE = 21;
export const MARGE_NULLE = 30;
export function accepteNulle(fen, score) {
  if (nulleConnue(fen)) return true;
  const numero = Number(fen.split(" ")[5]) || 1;
  return numero >= NUMERO_NULLE && Number.isFinite(score) && Math.abs(score) <= MARGE_NULLE;
}

// The result when side c loses (on time or by resigning).
export const perdPour = (c) => (c === "w" ? "0-1" : "1-0");
