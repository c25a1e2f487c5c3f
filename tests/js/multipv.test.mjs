// Several best lines over UCI, checked with chess.js: from set positions
// (castling, en passant, promotions, few legal moves) and from positions
// reached by random openings, "setoption name MultiPV" then "go depth":
// at every depth, min(MultiPV, legal moves) lines ranked 1, 2, ..., first
// moves apart, scores not increasing, every pv legal from the position, and
// the bestmove heads the last depth's first line. Then "go searchmoves"
// with a random part of the legal moves: every line and the bestmove start
// with one of them.
//
//   MULTIPV_POSITIONS=6 SEED=3 MULTIPV_DEPTH=4 NELK_BIN=../../build/nelk node --test multipv.test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Chess } from 'chess.js';
import { XBoard as Moteur, aleatoire, entierEnv } from './nelk.mjs';

const ALEATOIRES = entierEnv('MULTIPV_POSITIONS', 6);
const GRAINE = entierEnv('SEED', 1);
const PROFONDEUR = entierEnv('MULTIPV_DEPTH', 4);
const DELAI = 120000;

const RE_INFO = /^info depth (\d+) seldepth \d+ multipv (\d+) score (cp|mate) (-?\d+) nodes \d+ nps \d+(?: hashfull \d+)? time \d+ pv((?: [a-h][1-8][a-h][1-8][qrbn]?)+)$/;

const FIXES = [
  'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1',
  'r3k2r/pppq1ppp/2npbn2/4p3/2B1P3/2NP1N2/PPPQ1PPP/R3K2R w KQkq - 4 8',
  'rnbqkbnr/ppp2ppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3',
  '8/1P4k1/8/8/8/8/5p2/4K3 w - - 0 1',
  '7k/8/8/8/8/8/7p/7K w - - 0 1',
  '7k/8/8/8/8/8/6q1/K7 w - - 0 1',
];

// Plays a UCI move text on g; null when it is no legal move there.
function joue(g, texte) {
  try {
    return g.move({ from: texte.slice(0, 2), to: texte.slice(2, 4), promotion: texte[4] });
  } catch {
    return null;
  }
}

const uci = (m) => m.from + m.to + (m.promotion || '');

// A score as one number: mates beyond every evaluation, nearer ones higher.
const valeur = (genre, v) => (genre === 'cp' ? v : v > 0 ? 100000 - v : -100000 - v);

// Runs "go" from fen and returns the info lines by depth and the bestmove;
// every pv is checked, failures pushed onto echecs.
async function cherche(e, fen, go, echecs) {
  e.envoie(`position fen ${fen}`);
  const debut = e.lues;
  e.envoie(go);
  const l = await e.attendLigne((x) => x.startsWith('bestmove '), DELAI);
  if (l === null) throw new Error(`no bestmove for "${go}" at ${fen}`);
  const parProf = new Map();
  for (const info of e.lignes.slice(debut, e.lues)) {
    if (!info.startsWith('info depth')) continue;
    const m = RE_INFO.exec(info);
    if (!m) { echecs.push(`info line "${info}" at ${fen}`); continue; }
    const essai = new Chess(fen);
    const pv = m[5].trim().split(' ');
    for (const t of pv) {
      if (!joue(essai, t)) { echecs.push(`pv "${m[5].trim()}": ${t} illegal at ${fen}`); break; }
    }
    const d = Number(m[1]);
    if (!parProf.has(d)) parProf.set(d, []);
    parProf.get(d).push({ rang: Number(m[2]), score: valeur(m[3], Number(m[4])), premier: pv[0] });
  }
  return { parProf, meilleur: l.split(' ')[1] };
}

async function verifie(e, fen, lignes, hasard, echecs) {
  const legaux = new Chess(fen).moves({ verbose: true }).map(uci);
  const attendues = Math.min(lignes, legaux.length);
  e.envoie(`setoption name MultiPV value ${lignes}`);
  const { parProf, meilleur } = await cherche(e, fen, `go depth ${PROFONDEUR}`, echecs);
  if (parProf.size !== PROFONDEUR) echecs.push(`${parProf.size} depths of ${PROFONDEUR} at ${fen}`);
  for (const [d, l] of parProf) {
    const ou = `depth ${d} at ${fen}`;
    if (l.length !== attendues) echecs.push(`${l.length} lines, ${attendues} expected, ${ou}`);
    if (new Set(l.map((x) => x.premier)).size !== l.length) echecs.push(`first moves repeated, ${ou}`);
    l.forEach((x, i) => {
      if (x.rang !== i + 1) echecs.push(`line ${i + 1} numbered ${x.rang}, ${ou}`);
      if (i > 0 && x.score > l[i - 1].score) echecs.push(`line ${i + 1} scores above line ${i}, ${ou}`);
    });
  }
  const derniere = parProf.get(Math.max(...parProf.keys()));
  if (!derniere || derniere[0].premier !== meilleur)
    echecs.push(`bestmove ${meilleur} does not head the first line at ${fen}`);

  // A random part of the legal moves, at least one.
  const permis = legaux.filter(() => hasard() < 0.3);
  if (permis.length === 0) permis.push(hasard.choix(legaux));
  const r = await cherche(e, fen, `go depth ${PROFONDEUR} searchmoves ${permis.join(' ')}`, echecs);
  if (!permis.includes(r.meilleur)) echecs.push(`bestmove ${r.meilleur} not in searchmoves ${permis} at ${fen}`);
  for (const [d, l] of r.parProf) {
    if (l.length !== Math.min(lignes, permis.length))
      echecs.push(`searchmoves: ${l.length} lines at depth ${d} at ${fen}`);
    for (const x of l) {
      if (!permis.includes(x.premier)) echecs.push(`searchmoves: line starts with ${x.premier} at ${fen}`);
    }
  }
}

test(`MultiPV lines checked with chess.js (MULTIPV_POSITIONS=${ALEATOIRES} SEED=${GRAINE} ` +
  `MULTIPV_DEPTH=${PROFONDEUR})`, async () => {
  const hasard = aleatoire(GRAINE);
  const positions = [...FIXES];
  while (positions.length < FIXES.length + ALEATOIRES) {
    const g = new Chess();
    const n = 4 + hasard.entier(30);
    for (let i = 0; i < n && !g.isGameOver(); i++) g.move(hasard.choix(g.moves()));
    if (!g.isGameOver()) positions.push(g.fen());
  }
  const echecs = [];
  for (const threads of [1, 2]) {
    const e = new Moteur('uci');
    try {
      e.envoie('uci');
      if ((await e.attendLigne((l) => l === 'uciok', 20000)) === null) throw new Error('no uciok');
      e.envoie(`setoption name Threads value ${threads}`);
      for (const [i, fen] of positions.entries()) await verifie(e, fen, 2 + (i % 4), hasard, echecs);
      e.envoie('quit');
    } catch (err) {
      e.proc.kill('SIGKILL');
      await e.fin;
      throw err;
    }
    const fin = await e.termine();
    if (fin.code !== 0) echecs.push(`exit code ${fin.code}, signal ${fin.signal} ${fin.stderr.slice(0, 1500)}`);
  }
  if (echecs.length) assert.fail(`seed ${GRAINE}:\n${echecs.slice(0, 30).join('\n')}`);
});
