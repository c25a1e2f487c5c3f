// The rules of Nelk's console checked against chess.js.
//
// Seeded random games and scripted openings are played from the start
// position through the console.  In every position each legal move of
// chess.js is typed, must be accepted with the right board, then taken
// back with "undo"; every pseudo-legal move that leaves the own king
// attacked must be refused with "Coup illegal! (roi attaque)"; castling
// that chess.js refuses, moves no piece can make and malformed texts must
// be refused with "Coup illegal! (inconnu)".  Mate and stalemate lines must
// agree with chess.js; draw lines are only reported, since Nelk counts
// repetitions with its own keys.
//
//   GAMES=200 SEED=7 MAX_PLIES=300 NELK_BIN=../../build/nelk node --test regles.test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Chess } from 'chess.js';
import {
  Console, REFUS_ROI, REFUS_INCONNU, FRANCAIS, aleatoire, entierEnv,
  plateauChess, litEchiquier, lignesResultat, texteConsole,
} from './nelk.mjs';

const PARTIES = entierEnv('GAMES', 4);
const GRAINE = entierEnv('SEED', 1);
const MAX_DEMI_COUPS = Math.min(entierEnv('MAX_PLIES', 200), 400);  // Nelk's history holds 499
const MAX_ECHECS = 20;

// Totals over the whole run, printed at the end.
const bilan = {
  parties: 0, positions: 0, legaux: 0, roiAttaque: 0, inconnus: 0, plateaux: 0,
  mats: 0, pats: 0, nulles: { cinquante: [0, 0, 0], repetition: [0, 0, 0], materiel: [0, 0, 0] },
  exemplesNulles: [],
};

// The same key must come back for the same position reached the same way:
// Nelk's key covers the pieces, the side to move, which castlings were made
// and where en passant captures landed.  Shared by all games: the key
// tables are rebuilt identically at every start.
const cles = new Map();     // description -> key
const descriptions = new Map();  // key -> description

const FILES = 'abcdefgh';
const nomCase = (f, r) => FILES[f] + (r + 1);

// Pseudo-legal moves of the side to move but castling, written here
// independently of both programs: each piece's steps and slides, pawn
// pushes from the start rank, captures, en passant onto `caseEp`.
function pseudoLegaux(g, caseEp) {
  const b = g.board();
  const t = g.turn();
  const at = (f, r) => (f < 0 || f > 7 || r < 0 || r > 7 ? undefined : b[7 - r][f]);
  const coups = [];
  const ajoute = (f0, r0, f1, r1, promo) => {
    const base = { from: nomCase(f0, r0), to: nomCase(f1, r1) };
    if (promo) for (const p of 'qrbn') coups.push({ ...base, promotion: p });
    else coups.push(base);
  };
  const SAUTS = {
    n: [[1, 2], [2, 1], [-1, 2], [-2, 1], [1, -2], [2, -1], [-1, -2], [-2, -1]],
    k: [[1, 0], [-1, 0], [0, 1], [0, -1], [1, 1], [1, -1], [-1, 1], [-1, -1]],
  };
  const LIGNES = {
    r: [[1, 0], [-1, 0], [0, 1], [0, -1]],
    b: [[1, 1], [1, -1], [-1, 1], [-1, -1]],
  };
  LIGNES.q = [...LIGNES.r, ...LIGNES.b];
  for (let r = 0; r < 8; r++) {
    for (let f = 0; f < 8; f++) {
      const p = at(f, r);
      if (!p || p.color !== t) continue;
      if (p.type === 'p') {
        const sens = t === 'w' ? 1 : -1;
        const depart = t === 'w' ? 1 : 6;
        const derniere = t === 'w' ? 7 : 0;
        if (at(f, r + sens) === null) {
          ajoute(f, r, f, r + sens, r + sens === derniere);
          if (r === depart && at(f, r + 2 * sens) === null) ajoute(f, r, f, r + 2 * sens, false);
        }
        for (const df of [-1, 1]) {
          const q = at(f + df, r + sens);
          if (q && q.color !== t) ajoute(f, r, f + df, r + sens, r + sens === derniere);
          else if (q === null && nomCase(f + df, r + sens) === caseEp) ajoute(f, r, f + df, r + sens, false);
        }
      } else if (SAUTS[p.type]) {
        for (const [df, dr] of SAUTS[p.type]) {
          const q = at(f + df, r + dr);
          if (q === null || (q && q.color !== t)) ajoute(f, r, f + df, r + dr, false);
        }
      } else {
        for (const [df, dr] of LIGNES[p.type]) {
          for (let k = 1; ; k++) {
            const q = at(f + k * df, r + k * dr);
            if (q === undefined) break;
            if (q === null) { ajoute(f, r, f + k * df, r + k * dr, false); continue; }
            if (q.color !== t) ajoute(f, r, f + k * df, r + k * dr, false);
            break;
          }
        }
      }
    }
  }
  return coups;
}

// Independent confirmation, on a copy of the position, that a move
// chess.js does not list leaves the mover's king attacked.
function laisseRoiAttaque(g, m, caseEp) {
  const c = new Chess(g.fen(), { skipValidation: true });
  const t = g.turn();
  const p = c.get(m.from);
  c.remove(m.from);
  c.remove(m.to);
  if (p.type === 'p' && m.to === caseEp) c.remove(m.to[0] + m.from[1]);
  c.put({ type: m.promotion || p.type, color: t }, m.to);
  let roi = null;
  for (const rang of c.board())
    for (const x of rang)
      if (x && x.type === 'k' && x.color === t) roi = x.square;
  return c.isAttacked(roi, t === 'w' ? 'b' : 'w');
}

const cleCoup = (m) => m.from + m.to + (m.promotion || '');

function dessin(plateau) {
  const l = [];
  for (let r = 0; r < 8; r++) l.push(`${8 - r} ${plateau.slice(8 * r, 8 * r + 8)}`);
  return l.join('\n');
}

// One game through one console process.  `g` follows the game in chess.js;
// every command's check is queued with what the answer must show.
class Partie {
  constructor(nom) {
    this.nom = nom;
    this.g = new Chess();
    this.nelk = new Console();
    this.caseEp = null;           // the square the last half-move passed over
    this.roques = '';             // castlings made so far: K Q k q
    this.prisesEp = new Set();    // squares where an odd number of e.p. captures landed
    this.demiCoups = 0;
    this.ligne = [];              // descriptions of the game's positions, for the repetition report
    this.ligne.push(this.description(this.g, this.roques, this.prisesEp));
    const debut = this.etat(this.g);
    this.nelk.envoie('d', (rep) => this.verifiePlateau(rep, debut, 'start'));
    this.etats = [debut];         // the state after each half-move of the game
    this.joues = [];              // the game's moves
  }

  description(g, roques, prisesEp) {
    return `${plateauChess(g)} ${g.turn()} ${[...roques].sort().join('')} ${[...prisesEp].sort().join(',')}`;
  }

  etat(g, roques = this.roques, prisesEp = this.prisesEp, demiCoups = this.demiCoups) {
    const fen = g.fen();
    return {
      fen,
      plateau: plateauChess(g),
      trait: g.turn(),
      regle50: +fen.split(' ')[4],
      nbCoups: demiCoups,
      description: this.description(g, roques, prisesEp),
    };
  }

  // Board, side to move, counters and key of a board display.
  verifiePlateau(rep, attendu, quoi) {
    const e = litEchiquier(rep);
    bilan.plateaux++;
    if (e.plateau !== attendu.plateau)
      throw new Error(`${quoi}: board differs at ${attendu.fen}\nnelk:\n${dessin(e.plateau)}\nchess.js:\n${dessin(attendu.plateau)}`);
    if (e.trait !== attendu.trait) throw new Error(`${quoi}: side to move ${e.trait}, expected ${attendu.trait} at ${attendu.fen}`);
    if (e.regle50 !== attendu.regle50) throw new Error(`${quoi}: fifty-move counter ${e.regle50}, expected ${attendu.regle50} at ${attendu.fen}`);
    if (e.nbCoups !== attendu.nbCoups) throw new Error(`${quoi}: half-move count ${e.nbCoups}, expected ${attendu.nbCoups} at ${attendu.fen}`);
    const connue = cles.get(attendu.description);
    if (connue !== undefined && connue !== e.hash)
      throw new Error(`${quoi}: key ${e.hash} for a position that had key ${connue} (${attendu.fen})`);
    const autre = descriptions.get(e.hash);
    if (autre !== undefined && autre !== attendu.description)
      throw new Error(`${quoi}: key ${e.hash} shared by two positions:\n${autre}\n${attendu.description}`);
    cles.set(attendu.description, e.hash);
    descriptions.set(e.hash, attendu.description);
    return e;
  }

  // What must follow the move m from the current position.
  apres(m) {
    const g = this.g;
    const roques = this.roques + (m.flags.includes('k') ? (g.turn() === 'w' ? 'K' : 'k') : '')
      + (m.flags.includes('q') ? (g.turn() === 'w' ? 'Q' : 'q') : '');
    const prisesEp = new Set(this.prisesEp);
    if (m.flags.includes('e')) { if (prisesEp.has(m.to)) prisesEp.delete(m.to); else prisesEp.add(m.to); }
    g.move({ from: m.from, to: m.to, promotion: m.promotion });
    const a = this.etat(g, roques, prisesEp, this.demiCoups + 1);
    a.mat = g.isCheckmate();
    a.pat = g.isStalemate();
    a.trait = g.turn();
    a.cinquante = g.isDrawByFiftyMoves();
    a.repetition = g.isThreefoldRepetition();
    a.materiel = g.isInsufficientMaterial();
    a.roques = roques;
    a.prisesEp = prisesEp;
    a.repetitionsNelk = this.ligne.filter((d) => d === a.description).length + 1;
    g.undo();
    return a;
  }

  // Answer of a move that must stand.
  verifieAccepte(rep, a, texte) {
    if (rep.includes('Coup illegal')) throw new Error(`legal move ${texte} refused: ${rep.trim().split('\n')[0]}`);
    this.verifiePlateau(rep, a, `after ${texte}`);
    const res = lignesResultat(rep);
    const mat = a.trait === 'w' ? '0-1 {Black mates}' : '1-0 {White mates}';
    const attendus = a.mat ? [mat] : a.pat ? ['1/2-1/2 {Stalemate}'] : [];
    const fins = res.filter((l) => l.includes('mates') || l.includes('Stalemate'));
    if (fins.join('|') !== attendus.join('|'))
      throw new Error(`after ${texte} (${a.fen}): result lines ${JSON.stringify(res)}, expected ${JSON.stringify(attendus)}`);
    if (a.mat) bilan.mats++;
    if (a.pat) bilan.pats++;
    if (a.mat || a.pat) return;
    // Draw lines: reported, not asserted.
    const nelk = {
      cinquante: res.includes('1/2-1/2 {Draw by fifty move rule}'),
      repetition: res.includes('1/2-1/2 {Draw by threefold repetition}'),
      materiel: res.includes('1/2-1/2 {Draw by insufficient material}'),
    };
    for (const k of Object.keys(nelk)) {
      const [acc, seulNelk, seulChess] = bilan.nulles[k];
      if (nelk[k] && a[k]) bilan.nulles[k][0] = acc + 1;
      else if (nelk[k]) bilan.nulles[k][1] = seulNelk + 1;
      else if (a[k]) bilan.nulles[k][2] = seulChess + 1;
      if (nelk[k] !== a[k] && bilan.exemplesNulles.length < 12)
        bilan.exemplesNulles.push(`${k}: nelk ${nelk[k] ? 'draws' : 'plays on'}, chess.js ${a[k] ? 'draws' : 'plays on'} ` +
          `after ${texte}, giving ${a.fen}` + (k === 'repetition' ? ` (Nelk key seen ${a.repetitionsNelk} times)` : ''));
    }
  }

  refus(texte, message) {
    const fen = this.g.fen();
    this.nelk.envoie(texte, (rep) => {
      const l = rep.split('\n').filter((x) => x !== '');
      if (l.length !== 1 || l[0] !== message)
        throw new Error(`at ${fen}: expected "${message}", got ${JSON.stringify(rep.slice(0, 600))}`);
    });
  }

  // Every check of the current position: legal moves and their takeback,
  // moves leaving the king attacked, refused castling, impossible moves.
  verifiePosition(hasard) {
    const g = this.g;
    const avant = this.etat(g);
    const fen = avant.fen;
    bilan.positions++;
    const legaux = g.moves({ verbose: true });
    const cleLegaux = new Set(legaux.map(cleCoup));
    for (const m of legaux) {
      const a = this.apres(m);
      const texte = texteConsole(m);
      this.nelk.envoie(texte, (rep) => this.verifieAccepte(rep, a, `${texte} at ${fen}`));
      this.nelk.envoie('undo', (rep) => this.verifiePlateau(rep, avant, `undo of ${texte} at ${fen}`));
      bilan.legaux++;
    }
    const pseudo = pseudoLegaux(g, this.caseEp);
    const casesPseudo = new Set(pseudo.map((m) => m.from + m.to));
    for (const m of pseudo) {
      if (cleLegaux.has(cleCoup(m))) continue;
      if (!laisseRoiAttaque(g, m, this.caseEp))
        throw new Error(`harness: ${cleCoup(m)} neither legal for chess.js nor leaving the king attacked at ${fen}`);
      this.refus(m.from + m.to + (m.promotion ? FRANCAIS[m.promotion] : ''), REFUS_ROI);
      bilan.roiAttaque++;
    }
    for (const m of legaux)
      if (!casesPseudo.has(m.from + m.to) && !m.flags.includes('k') && !m.flags.includes('q'))
        throw new Error(`harness: chess.js move ${cleCoup(m)} missing from the pseudo-legal list at ${fen}`);
    // Castling that chess.js does not allow: Nelk tests castling fully
    // when it generates it, so such a text names no move.
    const rang = g.turn() === 'w' ? '1' : '8';
    const roi = g.get('e' + rang);
    if (roi && roi.type === 'k' && roi.color === g.turn()) {
      for (const c of ['g', 'c']) {
        const texte = 'e' + rang + c + rang;
        if (!cleLegaux.has(texte)) { this.refus(texte, REFUS_INCONNU); bilan.inconnus++; }
      }
    }
    // A few moves no piece can make: own pieces to squares they cannot
    // reach, the opponent's pieces, malformed texts.
    const cases = [];
    for (const rang8 of g.board()) for (const x of rang8) if (x) cases.push(x);
    for (let i = 0; i < 4; i++) {
      const x = hasard.choix(cases);
      const vers = nomCase(hasard.entier(8), hasard.entier(8));
      const texte = x.square + vers;
      if (x.square === vers || casesPseudo.has(texte) || cleLegaux.has(texte)) continue;
      this.refus(texte + (hasard() < 0.3 ? hasard.choix('dtfcQ') : ''), REFUS_INCONNU);
      bilan.inconnus++;
    }
    const FAUX = ['e2', 'E2E4', 'i2i4', 'e0e4', 'e9e1', 'a1', 'h9h8', 'xyz', '1234', 'a0a0t'];
    this.refus(hasard.choix(FAUX), REFUS_INCONNU);
    bilan.inconnus++;
    // The refusals left the position alone.
    this.nelk.envoie('d', (rep) => this.verifiePlateau(rep, avant, `display after the refused moves at ${fen}`));
    return legaux;
  }

  // Plays m in both programs.
  joue(m, texte = texteConsole(m)) {
    const a = this.apres(m);
    const fen = this.g.fen();
    this.nelk.envoie(texte, (rep) => this.verifieAccepte(rep, a, `${texte} at ${fen} (game move)`));
    this.g.move({ from: m.from, to: m.to, promotion: m.promotion });
    this.roques = a.roques;
    this.prisesEp = a.prisesEp;
    this.caseEp = m.flags.includes('b') ? m.to[0] + (m.color === 'w' ? '3' : '6') : null;
    this.ligne.push(a.description);
    this.demiCoups++;
    this.etats.push(a);
    this.joues.push({ m, texte });
  }

  // Takes the whole game back one "undo" at a time, checks that one more
  // "undo" does nothing, then plays the game again: the boards must come
  // back, and the keys with them.
  defaitEtRejoue() {
    for (let i = this.etats.length - 2; i >= 0; i--) {
      const e = this.etats[i];
      this.nelk.envoie('undo', (rep) => this.verifiePlateau(rep, e, `undo back to half-move ${i}`));
    }
    this.nelk.envoie('undo', (rep) => {
      if (rep !== '') throw new Error(`undo at the start printed ${JSON.stringify(rep.slice(0, 300))}`);
    });
    this.joues.forEach(({ texte }, i) => {
      const e = this.etats[i + 1];
      this.nelk.envoie(texte, (rep) => this.verifiePlateau(rep, e, `replay of ${texte} (half-move ${i + 1})`));
    });
  }

  async termine() {
    const echecs = await this.nelk.termine();
    bilan.parties++;
    if (echecs.length)
      assert.fail(`${this.nom}: ${echecs.length} faults\n` + echecs.slice(0, MAX_ECHECS).join('\n---\n'));
  }
}

// Scripted openings for the cases random play seldom meets.  A step is a
// move in SAN, or a check: {essai: text, attendu: 'accepte' | 'roi' |
// 'inconnu', comme: the chess.js move the text stands for}.
const SCRIPTS = [
  { nom: 'castling into check (g1 attacked)',
    pas: ['f4', 'e5', 'fxe5', 'Bc5', 'Nf3', 'd6', 'g3', 'Nc6', 'Bg2', 'Nge7', { essai: 'e1g1', attendu: 'inconnu' }] },
  { nom: 'castling through check (f1 attacked)',
    pas: ['e4', 'b6', 'Nf3', 'Ba6', 'g3', 'e6', 'Bh3', 'Nc6', { essai: 'e1g1', attendu: 'inconnu' }] },
  { nom: 'castling out of check',
    pas: ['e4', 'd5', 'exd5', 'Qxd5', 'Nf3', 'Nf6', 'g3', 'Bg4', 'Bg2', 'Qe5+', { essai: 'e1g1', attendu: 'inconnu' }] },
  { nom: 'queen-side castling with b1 attacked',
    pas: ['d4', 'Nc6', 'Nc3', 'Na5', 'Bf4', 'Nc4', 'Qd3', 'Na3', { essai: 'e1c1', attendu: 'accepte' }, 'O-O-O'] },
  { nom: 'black castling out of and through check',
    pas: ['e4', 'e5', 'Nf3', 'Nf6', 'Bc4', 'Bc5', 'd3', 'd6', 'Bg5', 'Nbd7', 'Nc3', 'b6', 'Nd5', 'Bb7',
      'Nxf6+', { essai: 'e8g8', attendu: 'inconnu' }, { essai: 'e8c8', attendu: 'inconnu' }, 'Qxf6', 'Bxf6',
      { essai: 'e8g8', attendu: 'accepte' }, { essai: 'e8c8', attendu: 'inconnu' }, 'O-O'] },
  { nom: 'rook moved and came back',
    pas: ['Nf3', 'a6', 'g3', 'a5', 'Bg2', 'a4', 'Rf1', 'Nf6', 'Rh1', 'g6', { essai: 'e1g1', attendu: 'inconnu' },
      'd4', 'Bg7', 'Nc3', 'Rg8', 'Bf4', 'Rh8', 'Qd2', 'd6', { essai: 'e1c1', attendu: 'accepte' }, 'Nb1',
      { essai: 'e8g8', attendu: 'inconnu' }] },
  { nom: 'king moved and came back',
    pas: ['e4', 'e5', 'Ke2', 'Ke7', 'Ke1', 'Ke8', 'Nf3', 'Nf6', 'Bc4', 'Bc5', { essai: 'e1g1', attendu: 'inconnu' },
      'd3', { essai: 'e8g8', attendu: 'inconnu' }] },
  { nom: 'corner rook captured: no castling on that side',
    pas: ['b3', 'g6', 'Bb2', 'Bg7', 'Bxg7', 'e6', 'Bxh8', 'Qf6', 'Nf3', 'Qxa1', 'g3', 'Nc6', 'Bg2', 'Nge7',
      { essai: 'e1g1', attendu: 'accepte' }, { essai: 'e1c1', attendu: 'inconnu' }, 'O-O', 'b6', 'd3', 'Bb7', 'Nc3',
      { essai: 'e8c8', attendu: 'accepte' }, { essai: 'e8g8', attendu: 'inconnu' }, 'O-O-O'] },
  { nom: 'en passant by a pinned pawn, file pin',
    pas: ['d4', 'e5', 'Nc3', 'exd4', 'Nf3', 'Ke7', 'a3', 'Kd6', 'e4', { essai: 'd4e3', attendu: 'roi' },
      { essai: 'd4c3', attendu: 'roi' }, 'Kc6'] },
  { nom: 'en passant by a pinned pawn, diagonal pin: off the line refused, along it allowed',
    pas: ['g3', 'e5', 'Bg2', 'e4', 'a3', 'Ke7', 'a4', 'Kd6', 'a5', 'Kc5', 'b3', 'Kc6', 'd4',
      { essai: 'e4d3', attendu: 'roi' }, 'a6', 'f4', { essai: 'e4f3', attendu: 'accepte' }, 'exf3'] },
  { nom: 'en passant by a pinned pawn, rank pin removing both pawns',
    pas: ['a4', 'e5', 'a5', 'e4', 'Ra4', 'Ke7', 'Na3', 'Kf6', 'Nb1', 'Kg5', 'Na3', 'Kh4', 'f4',
      { essai: 'e4f3', attendu: 'roi' }, 'a6', 'd4', { essai: 'e4d3', attendu: 'accepte' }] },
  { nom: 'en passant only on the very next half-move',
    pas: ['e4', 'a6', 'e5', 'd5', { essai: 'e5d6', attendu: 'accepte' }, 'a3', 'h6', { essai: 'e5d6', attendu: 'inconnu' },
      'a4', 'f5', 'exf6'] },
  { nom: 'black en passant on the next half-move only',
    pas: ['a3', 'e5', 'a4', 'e4', 'd4', { essai: 'e4d3', attendu: 'accepte' }, 'a6', 'a5', { essai: 'e4d3', attendu: 'inconnu' }] },
  { nom: 'white promotions with and without capture',
    pas: ['a4', 'b5', 'axb5', 'Nc6', 'b6', 'a5', 'b7', 'a4',
      { essai: 'b7b8', attendu: 'accepte', comme: 'b7b8q' }, { essai: 'b7b8Q', attendu: 'accepte', comme: 'b7b8q' },
      { essai: 'b7b8x', attendu: 'accepte', comme: 'b7b8q' }, { essai: 'b7a8t', attendu: 'accepte', comme: 'b7a8r' },
      { essai: 'b7c8c', attendu: 'accepte', comme: 'b7c8n' }, 'bxa8=N', 'a3', 'Nb6', 'axb2', 'Nxc8', 'bxc1=B'] },
  { nom: 'black promotions with and without capture',
    pas: ['Nc3', 'a5', 'b4', 'axb4', 'e3', 'b3', 'e4', 'b2', 'e5',
      { essai: 'b2b1f', attendu: 'accepte', comme: 'b2b1b' }, { essai: 'b2a1d', attendu: 'accepte', comme: 'b2a1q' },
      { essai: 'b2c1t', attendu: 'accepte', comme: 'b2c1r' }, 'bxc1=R', 'Qxc1', 'h5', 'g4', 'hxg4', 'h3', 'gxh3',
      'e6', 'h2', 'exd7+', 'Bxd7', 'd3', 'hxg1=N'] },
  { nom: "fool's mate", pas: ['f3', 'e5', 'g4', 'Qh4#'], fin: 'mat' },
  { nom: 'white mates', pas: ['e4', 'e5', 'Bc4', 'Nc6', 'Qh5', 'Nf6', 'Qxf7#'], fin: 'mat' },
  { nom: 'stalemate with black to move',
    pas: ['e3', 'a5', 'Qh5', 'Ra6', 'Qxa5', 'h5', 'h4', 'Rah6', 'Qxc7', 'f6', 'Qxd7+', 'Kf7', 'Qxb7', 'Qd3',
      'Qxb8', 'Qh7', 'Qxc8', 'Kg6', 'Qe6'], fin: 'pat' },
  { nom: 'threefold repetition (reported)',
    pas: ['Nf3', 'Nf6', 'Ng1', 'Ng8', 'Nf3', 'Nf6', 'Ng1', 'Ng8', 'Nf3'] },
  { nom: 'repetition after the castling rights were lost (reported)',
    pas: ['e4', 'e5', 'Ke2', 'Ke7', 'Ke1', 'Ke8', 'Ke2', 'Ke7', 'Ke1', 'Ke8', 'Nf3'] },
];

async function joueScript(s) {
  const p = new Partie(s.nom);
  try {
    deroule(s, p);
  } catch (e) {
    p.nelk.abandonne();
    throw e;
  }
  return p.termine();
}

function deroule(s, p) {
  const hasard = aleatoire(0x5eed);
  for (const pas of s.pas) {
    p.verifiePosition(hasard);
    if (typeof pas === 'string') {
      const m = p.g.moves({ verbose: true }).find((x) => x.san === pas || x.san === pas.replace(/[+#]$/, ''));
      if (!m) throw new Error(`${s.nom}: script move ${pas} not legal at ${p.g.fen()}`);
      p.joue(m);
      continue;
    }
    // A scripted check: chess.js must see the move the same way.
    const comme = pas.comme || pas.essai;
    const m = p.g.moves({ verbose: true }).find((x) => cleCoup(x) === comme);
    const fen = p.g.fen();
    if (pas.attendu === 'accepte') {
      if (!m) throw new Error(`${s.nom}: ${comme} is not legal for chess.js at ${fen}`);
      const a = p.apres(m);
      p.nelk.envoie(pas.essai, (rep) => p.verifieAccepte(rep, a, `${pas.essai} at ${fen}`));
      const avant = p.etat(p.g);
      p.nelk.envoie('undo', (rep) => p.verifiePlateau(rep, avant, `undo of ${pas.essai} at ${fen}`));
    } else {
      if (m) throw new Error(`${s.nom}: ${comme} is legal for chess.js at ${fen}`);
      const pseudo = pseudoLegaux(p.g, p.caseEp).some((x) => cleCoup(x) === comme);
      if (pseudo !== (pas.attendu === 'roi')) throw new Error(`${s.nom}: ${comme} is ${pseudo ? '' : 'not '}pseudo-legal at ${fen}`);
      p.refus(pas.essai, pas.attendu === 'roi' ? REFUS_ROI : REFUS_INCONNU);
    }
  }
  p.verifiePosition(hasard);
  if (s.fin === 'mat') assert.ok(p.g.isCheckmate(), `${s.nom}: not mate`);
  if (s.fin === 'pat') assert.ok(p.g.isStalemate(), `${s.nom}: not stalemate`);
}

// Random game: uniform among the legal moves but castling, which is
// preferred so that games castle now and then.
async function jouePartie(graine) {
  const p = new Partie(`random game, seed ${graine}`);
  try {
    deroulePartie(p, graine);
  } catch (e) {
    p.nelk.abandonne();
    throw e;
  }
  return p.termine();
}

function deroulePartie(p, graine) {
  const hasard = aleatoire(graine);
  for (let n = 0; n < MAX_DEMI_COUPS; n++) {
    const legaux = p.verifiePosition(hasard);
    if (p.g.isCheckmate() || p.g.isStalemate() || p.g.isInsufficientMaterial()) break;
    const roques = legaux.filter((m) => m.flags.includes('k') || m.flags.includes('q'));
    const m = roques.length && hasard() < 0.7 ? hasard.choix(roques) : hasard.choix(legaux);
    p.joue(m);
  }
  if (p.demiCoups === MAX_DEMI_COUPS) p.verifiePosition(hasard);
  p.defaitEtRejoue();
}

test('scripted openings', async (t) => {
  for (const s of SCRIPTS) await t.test(s.nom, () => joueScript(s));
});

test(`random games (GAMES=${PARTIES} SEED=${GRAINE} MAX_PLIES=${MAX_DEMI_COUPS})`, async (t) => {
  for (let i = 0; i < PARTIES; i++) await t.test(`seed ${GRAINE + i}`, () => jouePartie(GRAINE + i));
});

test('report', (t) => {
  const n = bilan.nulles;
  const ligne = (k) => `${k}: both ${n[k][0]}, only nelk ${n[k][1]}, only chess.js ${n[k][2]}`;
  const texte = [
    `games ${bilan.parties}, positions ${bilan.positions}, legal moves typed and taken back ${bilan.legaux}, ` +
    `refused (king attacked) ${bilan.roiAttaque}, refused (unknown) ${bilan.inconnus}, boards compared ${bilan.plateaux}, ` +
    `mates ${bilan.mats}, stalemates ${bilan.pats}`,
    `draw lines after accepted moves (reported, not asserted): ${ligne('cinquante')}; ${ligne('repetition')}; ${ligne('materiel')}`,
    ...bilan.exemplesNulles,
  ];
  for (const l of texte) t.diagnostic(l);
});
