// The quality of a game's moves from the engine's scores, without DOM:
// White's expected score from a score in centipawns, each move's loss of
// expected score for the side that played it, the marks players know
// ("?!", "?", "??" as NAGs 6, 2, 4) and the scores kept in the comments
// as "[%eval 0.35]" ("[%eval #3]": White mates in 3; "#-3": Black does).

// A score beyond this is a mate (the engine's scale: 10000 mated now).
const MAT = 10000;
const MAT_MIN = 9000;

// Loss of expected score from which a move is marked: blunder, mistake,
// inaccuracy (NAGs 4, 2, 6).
export const SEUILS = [[0.30, 4], [0.20, 2], [0.10, 6]];
export const NAGS_REVUE = [2, 4, 6];

// White's expected score: 1 / (1 + 10^(-cp/400)), a mate 1 or 0.
export function probabilite(cp) {
  if (cp > MAT_MIN) return 1;
  if (cp < -MAT_MIN) return 0;
  return 1 / (1 + 10 ** (-cp / 400));
}

export const nagDePerte = (perte) => (SEUILS.find(([s]) => perte >= s) || [0, 0])[1];

// A score from White's side as the comment keeps it: pawns with two
// decimals, or "#n" / "#-n" for a mate in n moves ("#0", "#-0" once given).
export function texteEval(cp) {
  if (Math.abs(cp) > MAT_MIN) return `#${cp < 0 ? "-" : ""}${Math.ceil((MAT - Math.abs(cp)) / 2)}`;
  return (cp / 100).toFixed(2);
}

const EVAL = /\[%eval\s+([^\]\s]*)\s*\]/;

// The score a comment keeps, in centipawns from White's side, or null.
export function litEval(commentaire) {
  const m = EVAL.exec(commentaire || "");
  if (!m) return null;
  const mat = /^#(-?)(\d+)$/.exec(m[1]);
  if (mat) {
    const cp = MAT - Math.max(0, 2 * Number(mat[2]) - 1);
    return mat[1] ? -cp : cp;
  }
  const v = Number(m[1]);
  return m[1] !== "" && Number.isFinite(v) ? Math.round(v * 100) : null;
}

// The comment with its score set (the one before replaced).
export function avecEval(commentaire, cp) {
  const reste = (commentaire || "").replace(new RegExp(EVAL.source, "g"), "").replace(/\s+/g, " ").trim();
  return `[%eval ${texteEval(cp)}]${reste ? " " + reste : ""}`;
}

// The comment as shown: without the commands "[%...]" a program keeps there.
export const commentaireVisible = (c) => (c || "").replace(/\[%[^\]]*\]/g, "").replace(/\s+/g, " ").trim();

// The review of a line of nodes (the root first), as far as their
// comments keep a score (a game played on after its review), or null
// under one move: each position's score and White's expected score, each
// move's loss and mark, and for each side the number of its moves, of
// each mark and its average loss.
export function bilan(tous) {
  const evals = [];
  for (const n of tous) {
    const e = litEval(n.commentaire);
    if (e === null) break;
    evals.push(e);
  }
  const noeuds = tous.slice(0, evals.length);
  if (noeuds.length < 2) return null;
  const probas = evals.map(probabilite);
  const pertes = [0];
  const cotes = {w: {coups: 0, perte: 0, 6: 0, 2: 0, 4: 0}, b: {coups: 0, perte: 0, 6: 0, 2: 0, 4: 0}};
  for (let i = 1; i < noeuds.length; i++) {
    const camp = noeuds[i - 1].fen.split(" ")[1] === "b" ? "b" : "w";
    const perte = Math.max(0, camp === "w" ? probas[i - 1] - probas[i] : probas[i] - probas[i - 1]);
    pertes.push(perte);
    const c = cotes[camp];
    c.coups++;
    c.perte += perte;
    const nag = nagDePerte(perte);
    if (nag) c[nag]++;
  }
  for (const c of Object.values(cotes)) c.moyenne = c.coups ? c.perte / c.coups : 0;
  return {evals, probas, pertes, nags: pertes.map((p, i) => (i ? nagDePerte(p) : 0)), cotes};
}

// Writes a review into the nodes: each position's score in its comment,
// each move's mark in its NAGs (the marks of an earlier review or of a
// person replaced; the other NAGs kept).
export function ecritRevue(noeuds, evals) {
  noeuds.forEach((n, i) => { n.commentaire = avecEval(n.commentaire, evals[i]); });
  const b = bilan(noeuds);
  noeuds.forEach((n, i) => {
    if (i === 0) return;
    n.nags = n.nags.filter((x) => !NAGS_REVUE.includes(x));
    if (b.nags[i]) n.nags.push(b.nags[i]);
  });
  return b;
}
