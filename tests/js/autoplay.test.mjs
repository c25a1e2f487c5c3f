// Nelk against itself through the XBoard protocol: two processes, each
// told "xboard", "protover 2", "new", "force" and a depth or time limit,
// the same seeded random opening sent to both, then "go" to the side to
// move; every "move" line one prints is checked with chess.js and relayed
// to the other.  The game stops at mate, stalemate, a draw chess.js
// recognises or the half-move cap.
//
//   XB_GAMES=20 SEED=7 XB_DEPTH=3 NELK_BIN=../../build/nelk node --test autoplay.test.mjs
//   XB_ST=1 uses "st 1" (one second a move) in place of a depth.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Chess } from 'chess.js';
import {
  XBoard, RE_RESULTAT, aleatoire, entierEnv, coupXBoard, texteConsole,
} from './nelk.mjs';

const PARTIES = entierEnv('XB_GAMES', 4);
const GRAINE = entierEnv('SEED', 1);
const PROFONDEUR = entierEnv('XB_DEPTH', 3);
const SECONDES = entierEnv('XB_ST', 0);
const MAX_DEMI_COUPS = Math.min(entierEnv('XB_MAX_PLIES', 200), 400);
const OUVERTURE = entierEnv('XB_OPENING', 6);
const DELAI = entierEnv('XB_TIMEOUT', 120) * 1000;  // per engine move, generous for sanitizer builds

const bilan = { parties: 0, coups: 0, roques: 0, promotions: 0, sousPromotions: 0, enPassant: 0, parInterface: 0, fins: {}, nulles: [] };

const estResultat = (l) => RE_RESULTAT.test(l);

async function partie(graine) {
  const hasard = aleatoire(graine);
  const g = new Chess();
  const moteurs = { w: new XBoard('white'), b: new XBoard('black') };
  const echecs = [];
  const tous = [moteurs.w, moteurs.b];
  try {
    for (const e of tous) {
      for (const l of ['xboard', 'protover 2', 'new', 'force', SECONDES > 0 ? `st ${SECONDES}` : `sd ${PROFONDEUR}`])
        e.envoie(l);
      if ((await e.attendLigne((l) => l === 'feature done=1', 20000)) === null)
        throw new Error(`${e.nom}: no "feature done=1" after protover`);
    }
    // The same random opening for both, in force mode.
    for (let i = 0; i < OUVERTURE && !g.isGameOver(); i++) {
      const m = hasard.choix(g.moves({ verbose: true }));
      g.move(m);
      for (const e of tous) e.envoie(texteConsole(m));
    }
    const lance = { w: false, b: false };
    let demiCoups = OUVERTURE;
    while (!g.isGameOver() && demiCoups < MAX_DEMI_COUPS) {
      demiCoups++;
      const t = g.turn();
      const e = moteurs[t];
      if (!lance[t]) { e.envoie('go'); lance[t] = true; }
      const fen = g.fen();
      const l = await e.attendLigne((x) => x.startsWith('move ') || x.startsWith('Illegal move'), DELAI);
      if (l === null)
        throw new Error(`${e.nom}: no move within ${DELAI / 1000} s at ${fen}` +
          (e.fini ? ` (process ended: code ${e.fini.code}, signal ${e.fini.signal}) ${e.fini.stderr.slice(0, 1500)}` : ''));
      if (l.startsWith('Illegal move'))
        throw new Error(`${e.nom} refused the relayed move: "${l}" at ${fen}`);
      const texte = l.slice(5);
      const c = coupXBoard(texte, t);
      let m = null;
      try { m = c && g.move(c); } catch { m = null; }
      if (!m) throw new Error(`${e.nom} played "${texte}", not a legal move at ${fen}`);
      const roque = m.flags.includes('k') || m.flags.includes('q');
      // Coordinate notation, castling as the king's move, as interfaces read it.
      const attendu = m.from + m.to + (m.promotion || '');
      if (texte !== attendu) echecs.push(`${e.nom}: move text "${texte}" for ${m.san} at ${fen}, expected "${attendu}"`);
      bilan.coups++;
      if (roque) bilan.roques++;
      if (m.promotion) { bilan.promotions++; if (m.promotion !== 'q') bilan.sousPromotions++; }
      if (m.flags.includes('e')) bilan.enPassant++;
      // Relayed as an interface writes it: an English promotion letter.
      moteurs[t === 'w' ? 'b' : 'w'].envoie(m.from + m.to + (m.promotion || ''));
    }
  } catch (err) {
    for (const e of tous) e.proc.kill('SIGKILL');
    await Promise.all(tous.map((e) => e.fin));
    throw err;
  }
  const fins = await Promise.all(tous.map((e) => e.termine()));
  bilan.parties++;
  fins.forEach((f, i) => {
    if (f.code !== 0) echecs.push(`${tous[i].nom}: exit code ${f.code}, signal ${f.signal} ${f.stderr.slice(0, 1500)}`);
  });
  // Refusals of relayed moves, and the result lines of both engines.
  const resultats = [];
  for (const e of tous) {
    for (const l of e.lignes) {
      if (l.startsWith('Illegal move')) echecs.push(`${e.nom}: "${l}"`);
      if (estResultat(l)) resultats.push(`${e.nom}: ${l}`);
    }
  }
  let fin = 'cap';
  if (g.isCheckmate()) fin = g.turn() === 'w' ? '0-1 {Black mates}' : '1-0 {White mates}';
  else if (g.isStalemate()) fin = '1/2-1/2 {Stalemate}';
  else if (g.isInsufficientMaterial()) fin = 'insufficient material';
  else if (g.isThreefoldRepetition()) fin = 'threefold repetition';
  else if (g.isDrawByFiftyMoves()) fin = 'fifty moves';
  bilan.fins[fin] = (bilan.fins[fin] || 0) + 1;
  const finales = resultats.filter((r) => r.includes('mates') || r.includes('Stalemate'));
  const attendues = fin.startsWith('0-1') || fin.startsWith('1-0') || fin.startsWith('1/2-1/2')
    ? [`white: ${fin}`, `black: ${fin}`] : [];
  if (finales.join('|') !== attendues.join('|'))
    echecs.push(`mate and stalemate lines ${JSON.stringify(finales)}, expected ${JSON.stringify(attendues)} (${g.fen()})`);
  // Draw lines are only reported.
  const nulles = resultats.filter((r) => r.includes('Draw'));
  bilan.nulles.push(`seed ${graine}: ${g.history().length} half-moves, chess.js: ${fin}; ` +
    `Nelk draw lines: ${nulles.length ? [...new Set(nulles.map((r) => r.replace(/^\w+: /, '')))].join(', ') : 'none'}`);
  if (echecs.length) assert.fail(`seed ${graine}:\n${echecs.slice(0, 20).join('\n')}\nmoves: ${g.history().join(' ')}`);
}

test(`self-play over XBoard (XB_GAMES=${PARTIES} SEED=${GRAINE} ` +
  `${SECONDES > 0 ? `XB_ST=${SECONDES}` : `XB_DEPTH=${PROFONDEUR}`} XB_MAX_PLIES=${MAX_DEMI_COUPS})`, async (t) => {
  for (let i = 0; i < PARTIES; i++) await t.test(`seed ${GRAINE + i}`, () => partie(GRAINE + i));
});

// An interface's player under-promotes (English letter), then keeps moving
// the new piece where it can while Nelk answers: a refusal, or an answer
// that is illegal on chess.js's board, means the two boards differ.
async function sousPromotion(piece, graine) {
  const hasard = aleatoire(graine);
  const g = new Chess('8/4P3/8/p7/8/8/k7/7K w - - 0 1');
  const e = new XBoard('black');
  const echecs = [];
  try {
    for (const l of ['xboard', 'protover 2', 'new', 'force', `sd ${PROFONDEUR}`, `setboard ${g.fen()}`])
      e.envoie(l);
    if ((await e.attendLigne((l) => l === 'feature done=1', 20000)) === null)
      throw new Error('no "feature done=1" after protover');
    let promue = 'e8';
    let m = g.move({ from: 'e7', to: 'e8', promotion: piece });
    e.envoie(m.from + m.to + m.promotion);
    e.envoie('go');
    for (let i = 0; i < 8 && !g.isGameOver(); i++) {
      const fen = g.fen();
      const l = await e.attendLigne((x) => x.startsWith('move ') || x.startsWith('Illegal move'), DELAI);
      if (l === null) throw new Error(`no move within ${DELAI / 1000} s at ${fen}`);
      if (l.startsWith('Illegal move')) throw new Error(`refused "${l}" at ${fen}`);
      const c = coupXBoard(l.slice(5), 'b');
      let r = null;
      try { r = c && g.move(c); } catch { r = null; }
      if (!r) throw new Error(`played "${l.slice(5)}", not a legal move at ${fen}`);
      if (g.isGameOver()) break;
      // White moves the promoted piece when it can.
      const coups = g.moves({ verbose: true });
      const siens = coups.filter((x) => x.from === promue);
      m = hasard.choix(siens.length ? siens : coups);
      g.move(m);
      if (m.from === promue) promue = m.to;
      e.envoie(m.from + m.to);
    }
    if (!g.isGameOver()) {
      // The last move sent is answered too.
      const l = await e.attendLigne((x) => x.startsWith('move ') || x.startsWith('Illegal move'), DELAI);
      if (l === null || l.startsWith('Illegal move')) throw new Error(`"${l}" at ${g.fen()}`);
      const c = coupXBoard(l.slice(5), 'b');
      let r = null;
      try { r = c && g.move(c); } catch { r = null; }
      if (!r) throw new Error(`played "${l.slice(5)}", not a legal move at ${g.fen()}`);
    }
  } catch (err) {
    echecs.push(String(err.message || err));
    e.proc.kill('SIGKILL');
  }
  await e.termine();
  for (const l of e.lignes) if (l.startsWith('Illegal move')) echecs.push(`"${l}"`);
  bilan.parInterface++;
  if (echecs.length) assert.fail(`e7e8${piece}: ${echecs.join('\n')}\nmoves: ${g.history().join(' ')}`);
}

test('under-promotion from the interface, then the game goes on', async (t) => {
  for (const piece of ['n', 'b', 'r', 'q'])
    await t.test(`e7e8${piece}`, () => sousPromotion(piece, GRAINE));
});

test('self-play report', (t) => {
  t.diagnostic(`games ${bilan.parties}, engine moves checked ${bilan.coups}, castlings ${bilan.roques}, ` +
    `promotions ${bilan.promotions} (under-promotions ${bilan.sousPromotions}), en passant ${bilan.enPassant}, ` +
    `promotions from the interface ${bilan.parInterface}; ` +
    `endings ${JSON.stringify(bilan.fins)}`);
  for (const l of bilan.nulles) t.diagnostic(l);
});
