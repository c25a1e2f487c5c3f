// What the engine says about a position while it thinks: its "info" lines
// read, the score from White's side ("+0.34", "-1.20", "+M2") and its bar,
// the depth and the nodes per second; and the moves of a line in SAN with
// their numbers, for the lines beside the board (lignes.js).
import {Chess} from "./lib/chess.js/chess.js";

const $ = (id) => document.getElementById(id);

export function effaceInfos() {
  for (const id of ["info-score", "info-prof", "info-nps"]) $(id).textContent = "";
  $("barre-blancs").style.height = "50%";
}

// An engine's "info" line: its depth, score (the side to move's view),
// nodes per second (over all its threads), threads, rank among the lines
// (1 with one line) and moves (UCI); null if it is no such line.
export function litInfo(ligne) {
  const m = ligne.match(/^info prof (\d+) score (-?\d+) noeuds (\d+) nps (\d+) ms (\d+)(?: fils (\d+))?(?: multipv (\d+))? pv ?(.*)$/);
  if (!m) return null;
  return {prof: Number(m[1]), score: Number(m[2]), nps: Number(m[4]), fils: Number(m[6] || 1),
    rang: Number(m[7] || 1), pv: m[8].split(" ").filter(Boolean)};
}

// The threads beside the speed, when there are several.
const FILS = {fr: (n) => `${n} fils`, en: (n) => `${n} threads`};

// A score of the side to move in the position fen, from White's side.
export const scoreBlancs = (score, fen) => (fen.split(" ")[1] === "w" ? score : -score);
const estMat = (score) => Math.abs(score) > 9000;

// A score from White's side as players write it: "+0.34", "-1.20", "+M2".
export function texteScore(score) {
  if (estMat(score)) return `${score > 0 ? "+" : "-"}M${Math.ceil((10000 - Math.abs(score)) / 2)}`;
  return `${score > 0 ? "+" : ""}${(score / 100).toFixed(2)}`;
}

// The moves of a line (UCI) from the position fen, as far as they are
// legal: [{uci, san, numero}], numero "12." before White's moves, "12..."
// before Black's first, else null.
export function coupsSan(fen, pv) {
  const champs = fen.split(" ");
  let numero = Number(champs[5]) || 1;
  let blancs = champs[1] === "w";
  let jeu;
  try {
    jeu = new Chess(fen, {skipValidation: true});
  } catch {
    return [];
  }
  const coups = [];
  for (const uci of pv) {
    let coup;
    try {
      coup = jeu.move({from: uci.slice(0, 2), to: uci.slice(2, 4), promotion: uci[4]});
    } catch {
      break;
    }
    coups.push({uci, san: coup.san, numero: blancs ? `${numero}.` : coups.length ? null : `${numero}...`});
    if (!blancs) numero++;
    blancs = !blancs;
  }
  return coups;
}

// The best line's score, depth and speed, about the position fen.
export function afficheInfo(info, fen, langue) {
  const score = scoreBlancs(info.score, fen);
  $("info-score").textContent = texteScore(score);
  $("info-prof").textContent = info.prof;
  const fils = info.fils > 1 ? ` (${(FILS[langue] || FILS.fr)(info.fils)})` : "";
  $("info-nps").textContent = info.nps.toLocaleString(langue) + fils;
  $("info-nps").dataset.fils = info.fils;
  const part = estMat(score) ? (score > 0 ? 100 : 0) : 50 + 50 * Math.tanh(score / 600);
  $("barre-blancs").style.height = `${part.toFixed(1)}%`;
}
