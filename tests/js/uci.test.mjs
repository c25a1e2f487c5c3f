// Nelk against itself through UCI: one process told "uci", then for every
// half-move "position startpos moves ..." (or "position fen ...") and a
// "go" of one of its forms. Every "bestmove" and every pv of every info
// line is checked with chess.js from the position sent; the move is then
// played. The game stops at mate, stalemate, a draw chess.js recognises or
// the half-move cap.
//
//   UCI_GAMES=20 SEED=7 UCI_DEPTH=3 NELK_BIN=../../build/nelk node --test uci.test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Chess } from 'chess.js';
import { XBoard as Moteur, aleatoire, entierEnv } from './nelk.mjs';

const PARTIES = entierEnv('UCI_GAMES', 4);
const GRAINE = entierEnv('SEED', 1);
const PROFONDEUR = entierEnv('UCI_DEPTH', 3);
const MAX_DEMI_COUPS = entierEnv('UCI_MAX_PLIES', 160);
const OUVERTURE = entierEnv('UCI_OPENING', 6);
const DELAI = entierEnv('UCI_TIMEOUT', 120) * 1000;

const RE_INFO = /^info depth (\d+) seldepth \d+ score (cp -?\d+|mate -?\d+) nodes \d+ nps \d+(?: hashfull \d+)? time \d+ pv((?: [a-h][1-8][a-h][1-8][qrbn]?)+)$/;
const RE_COURANT = /^info currmove ([a-h][1-8][a-h][1-8][qrbn]?) currmovenumber \d+$/;
const bilan = { parties: 0, coups: 0, pvs: 0, coupsDePv: 0, fen: 0 };

// The "go" forms taken in turn.
function commandeGo(i) {
  switch (i % 4) {
    case 0: return `go depth ${PROFONDEUR}`;
    case 1: return 'go nodes 4000';
    case 2: return 'go wtime 2000 btime 2000 winc 20 binc 20';
    default: return 'go movetime 30';
  }
}

// Plays a UCI move text on g; null when it is no legal move there.
function joue(g, texte) {
  try {
    return g.move({ from: texte.slice(0, 2), to: texte.slice(2, 4), promotion: texte[4] });
  } catch {
    return null;
  }
}

async function partie(graine) {
  const hasard = aleatoire(graine);
  const g = new Chess();
  const e = new Moteur('uci');
  const echecs = [];
  try {
    e.envoie('uci');
    if ((await e.attendLigne((l) => l === 'uciok', 20000)) === null) throw new Error('no uciok');
    e.envoie('setoption name Ponder value true');
    for (let i = 0; i < OUVERTURE && !g.isGameOver(); i++) g.move(hasard.choix(g.moves()));
    // Every other game starts from the FEN reached by its opening.
    const depuisFen = graine % 2 === 0;
    const fenDepart = g.fen();
    const debut = g.history({ verbose: true }).length;
    if (depuisFen) bilan.fen++;
    let n = 0;
    while (!g.isGameOver() && g.history().length < MAX_DEMI_COUPS) {
      const coups = g.history({ verbose: true }).slice(depuisFen ? debut : 0)
        .map((m) => m.from + m.to + (m.promotion || ''));
      const base = depuisFen ? `position fen ${fenDepart}` : 'position startpos';
      e.envoie(coups.length ? `${base} moves ${coups.join(' ')}` : base);
      const fen = g.fen();
      const debutLignes = e.lues;
      e.envoie(commandeGo(n++));
      const l = await e.attendLigne((x) => x.startsWith('bestmove '), DELAI);
      if (l === null) throw new Error(`no bestmove within ${DELAI / 1000} s at ${fen}`);
      // Every pv from the position searched.
      for (const info of e.lignes.slice(debutLignes, e.lues)) {
        if (!info.startsWith('info ') || info.startsWith('info string')) continue;
        // A root move begun (long searches only): legal where searched.
        const courant = RE_COURANT.exec(info);
        if (courant) {
          if (!joue(new Chess(fen), courant[1])) echecs.push(`currmove ${courant[1]} illegal at ${fen}`);
          continue;
        }
        const m = RE_INFO.exec(info);
        if (!m) { echecs.push(`info line "${info}" at ${fen}`); continue; }
        const essai = new Chess(fen);
        for (const t of m[3].trim().split(' ')) {
          if (!joue(essai, t)) { echecs.push(`pv "${m[3].trim()}": ${t} illegal at ${fen}`); break; }
          bilan.coupsDePv++;
        }
        bilan.pvs++;
      }
      const [, texte, , ponder] = l.split(' ');
      const coup = joue(g, texte);
      if (!coup) throw new Error(`bestmove "${texte}" is not a legal move at ${fen}`);
      if (ponder !== undefined && !joue(new Chess(g.fen()), ponder))
        echecs.push(`ponder "${ponder}" illegal after ${texte} at ${fen}`);
      bilan.coups++;
    }
    // With no move left, "bestmove 0000".
    if (g.isCheckmate() || g.isStalemate()) {
      const coups = g.history({ verbose: true }).slice(depuisFen ? debut : 0)
        .map((m) => m.from + m.to + (m.promotion || ''));
      e.envoie(`${depuisFen ? `position fen ${fenDepart}` : 'position startpos'} moves ${coups.join(' ')}`);
      e.envoie('go depth 2');
      const l = await e.attendLigne((x) => x.startsWith('bestmove '), DELAI);
      if (l !== 'bestmove 0000') echecs.push(`"${l}" with no legal move at ${g.fen()}`);
    }
    e.envoie('quit');
  } catch (err) {
    e.proc.kill('SIGKILL');
    await e.fin;
    throw err;
  }
  const fin = await e.termine();
  bilan.parties++;
  if (fin.code !== 0) echecs.push(`exit code ${fin.code}, signal ${fin.signal} ${fin.stderr.slice(0, 1500)}`);
  if (echecs.length) assert.fail(`seed ${graine}:\n${echecs.slice(0, 20).join('\n')}\nmoves: ${g.history().join(' ')}`);
}

test(`self-play over UCI (UCI_GAMES=${PARTIES} SEED=${GRAINE} UCI_DEPTH=${PROFONDEUR} ` +
  `UCI_MAX_PLIES=${MAX_DEMI_COUPS})`, async (t) => {
  for (let i = 0; i < PARTIES; i++) await t.test(`seed ${GRAINE + i}`, () => partie(GRAINE + i));
});

test('UCI self-play report', (t) => {
  t.diagnostic(`games ${bilan.parties} (${bilan.fen} from a FEN), bestmoves checked ${bilan.coups}, ` +
    `pv lines ${bilan.pvs} (${bilan.coupsDePv} moves)`);
});
