// What the engine says about a position while it thinks: the score from
// White's side ("+0.34", "-1.20", "+M2") and its bar, the depth, the nodes
// per second and the best line in SAN with move numbers.
import {Chess} from "./lib/chess.js/chess.js";

const $ = (id) => document.getElementById(id);

export function effaceInfos() {
  for (const id of ["info-score", "info-prof", "info-nps", "info-ligne"]) $(id).textContent = "";
  $("barre-blancs").style.height = "50%";
}

// Moves in SAN with their numbers ("12. Nf3 Nc6", "12... Nc6 13. Nf3"),
// from the position fen.
function ligneNumerotee(fen, sans) {
  const champs = fen.split(" ");
  let numero = Number(champs[5]) || 1;
  let blancs = champs[1] === "w";
  const texte = [];
  sans.forEach((s, i) => {
    if (blancs) texte.push(`${numero}.`);
    else if (i === 0) texte.push(`${numero}...`);
    texte.push(s);
    if (!blancs) numero++;
    blancs = !blancs;
  });
  return texte.join(" ");
}

// An engine's "info" line about the position fen; false if it is no such line.
export function afficheInfo(ligne, fen, langue) {
  const m = ligne.match(/^info prof (\d+) score (-?\d+) noeuds (\d+) nps (\d+) ms (\d+) pv ?(.*)$/);
  if (!m) return false;
  const blancs = fen.split(" ")[1] === "w";
  const score = Number(m[2]) * (blancs ? 1 : -1);
  const mat = Math.abs(score) > 9000;
  $("info-score").textContent = mat
    ? `${score > 0 ? "+" : "-"}M${Math.ceil((10000 - Math.abs(score)) / 2)}`
    : `${score > 0 ? "+" : ""}${(score / 100).toFixed(2)}`;
  $("info-prof").textContent = m[1];
  $("info-nps").textContent = Number(m[4]).toLocaleString(langue);
  // The best line in SAN, from the position it was found for.
  const pv = m[6].split(" ").filter(Boolean);
  const jeu = new Chess(fen, {skipValidation: true});
  const texte = [];
  for (const c of pv) {
    let coup;
    try {
      coup = jeu.move({from: c.slice(0, 2), to: c.slice(2, 4), promotion: c[4]});
    } catch {
      break;
    }
    texte.push(coup.san);
  }
  $("info-ligne").textContent = ligneNumerotee(fen, texte);
  const part = mat ? (score > 0 ? 100 : 0) : 50 + 50 * Math.tanh(score / 600);
  $("barre-blancs").style.height = `${part.toFixed(1)}%`;
  return true;
}
