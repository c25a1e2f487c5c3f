// The command sequences four graphical interfaces really sent to Nelk
// (tests/fixtures/gui, taken from their own engine logs), replayed line by
// line through pipes against `nelk --xboard` / `nelk --uci`, started as the
// interface registered it, in a fresh folder holding the opening book.
//
// Every line Nelk prints is checked: it must be protocol (XBoard: feature,
// move, pong, thinking lines, #, tellusererror, Error, Illegal move,
// results, stat01; UCI: id, option, uciok, readyok, info, bestmove), every
// move legal in its position (tracked with chess.js), and no Error or
// Illegal move may answer what the interface sent; a tellusererror only
// answers a set-up that chess.js refuses too.
//
// The replay waits where the interface waited: protover (feature done=1),
// ping, uci, isready, a go or a move that makes the engine move, ponderhit,
// a stop that ends a search; after analyze or go infinite it waits for a
// first thinking line (the analysis pane must not stay empty).
//
// UCI interfaces send the whole move list with every position, so they are
// replayed as recorded, whatever Nelk answers. An XBoard interface sends
// only its own moves, which may be illegal after another engine move than
// the recorded one (Nelk's choice depends on time and book draws): when
// Nelk's move differs from the recorded one (the fixture's "#< move"), the
// replay takes it back and plays the recorded one ("force", "undo", the
// move); the engine is then in force mode, so when the interface next sends
// a move it expects an answer to, the replay adds a "go" after it. The time
// controls are the recorded ones (3 s a move at most, PyChess's clock about
// 6 s); every wait has a generous deadline and nothing is timed.
//
//   NELK_BIN=../../build/nelk node --test interfaces.test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, readFileSync, copyFileSync, readdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Chess } from 'chess.js';
import { cheminNelk, entierEnv } from './nelk.mjs';

const ici = path.dirname(fileURLToPath(import.meta.url));
const FIXTURES = path.resolve(ici, '../fixtures/gui');
const LIVRE = path.resolve(ici, '../../book/nelkbiblio.txt');
const DELAI = entierEnv('GUI_TIMEOUT', 60) * 1000;

const COUP = '[a-h][1-8][a-h][1-8][qrbn]?';
const RE_COUP = new RegExp(`^${COUP}$`);

// A fixture: segments (one engine process each), each a list of
// { ligne, enregistres: [recorded answers] }.
function litFixture(nom) {
  const segments = [];
  let seg = null;
  for (const brute of readFileSync(path.join(FIXTURES, nom), 'utf8').split('\n')) {
    const l = brute.replace(/\r$/, '');
    if (l.startsWith('#@ start ')) {
      seg = { args: l.slice('#@ start '.length).trim().split(/\s+/).slice(1), lignes: [] };
      segments.push(seg);
    } else if (l === '#@ restart') {
      seg = { args: seg.args, lignes: [] };
      segments.push(seg);
    } else if (l.startsWith('#< ')) {
      if (seg.lignes.length) seg.lignes.at(-1).enregistres.push(l.slice(3));
    } else if (l.startsWith('#') || l === '') {
      continue;
    } else {
      seg.lignes.push({ ligne: l, enregistres: [] });
    }
  }
  return segments;
}

// One engine process in a fresh folder with the book, lines read as they
// come; `verifie` sees every line first.
class Moteur {
  constructor(args, verifie) {
    this.dossier = mkdtempSync(path.join(tmpdir(), 'nelk-gui-'));
    copyFileSync(LIVRE, path.join(this.dossier, 'nelkbiblio.txt'));
    this.proc = spawn(cheminNelk(), args, { cwd: this.dossier, stdio: ['pipe', 'pipe', 'pipe'] });
    this.proc.stdout.setEncoding('latin1');
    this.proc.stdin.on('error', () => {});
    this.lignes = [];
    this.lues = 0;
    this.reste = '';
    this.stderr = '';
    this.reveil = null;
    this.fini = null;
    this.proc.stderr.on('data', (d) => { if (this.stderr.length < 4000) this.stderr += d; });
    this.proc.stdout.on('data', (d) => {
      this.reste += d;
      let i;
      while ((i = this.reste.indexOf('\n')) >= 0) {
        const l = this.reste.slice(0, i);
        this.reste = this.reste.slice(i + 1);
        this.lignes.push(l);
        verifie(l);
      }
      this.#reveille();
    });
    this.fin = new Promise((resolve) => this.proc.on('close', (code, signal) => {
      this.fini = { code, signal };
      rmSync(this.dossier, { recursive: true, force: true });
      this.#reveille();
      resolve(this.fini);
    }));
  }

  #reveille() { if (this.reveil) { const f = this.reveil; this.reveil = null; f(); } }

  envoie(l) { this.proc.stdin.write(l + '\n'); }

  // Next unread line satisfying `test` (the others are skipped: they were
  // checked on arrival); throws after the deadline or at the end.
  async attend(test, quoi) {
    const limite = Date.now() + DELAI;
    for (;;) {
      while (this.lues < this.lignes.length) {
        const l = this.lignes[this.lues++];
        if (test(l)) return l;
      }
      if (this.fini) throw new Error(`engine ended (code ${this.fini.code}) while waiting for ${quoi}; stderr: ${this.stderr}`);
      const reste = limite - Date.now();
      if (reste <= 0) throw new Error(`no ${quoi} after ${DELAI / 1000} s`);
      await new Promise((resolve) => {
        const t = setTimeout(resolve, reste);
        this.reveil = () => { clearTimeout(t); resolve(); };
      });
    }
  }

  async termine(fermer) {
    if (fermer) this.proc.stdin.end();
    const t = setTimeout(() => this.proc.kill('SIGKILL'), DELAI);
    const r = await this.fin;
    clearTimeout(t);
    return r;
  }
}

function joue(g, texte) {
  try {
    return g.move({ from: texte.slice(0, 2), to: texte.slice(2, 4), promotion: texte[4] });
  } catch {
    return null;
  }
}

function charge(fen) {
  try { return new Chess(fen); } catch { return null; }
}

// ---------------------------------------------------------------- XBoard

const RE_XB = [
  /^feature( [a-zA-Z]+=(-?\d+|"[^"]*"))+$/,
  new RegExp(`^move ${COUP}$`),
  /^pong -?\d+$/,
  new RegExp(`^ *\\d+ +-?\\d+ +\\d+ +\\d+( +${COUP})* *$`),  // depth score time nodes pv
  /^#/,
  /^tellusererror .+$/,
  /^telluser .+$/,
  /^Error \([^)]+\): .+$/,
  /^Illegal move( \([^)]+\))?: .+$/,
  /^(1-0|0-1|1\/2-1\/2) \{[^}]*\}$/,
  /^stat01: \d+ \d+ \d+ \d+ \d+( \S+)?$/,
  /^(resign|offer draw)$/,
];
const RE_PENSEE = RE_XB[3];

async function rejoueXBoard(seg, echecs) {
  const s = { g: new Chess(), refuse: false, forceGui: false, forceMoteur: false,
    cote: 'b', analyse: false, attendCoup: false, dernier: '', refusees: new Set() };
  const moteur = new Moteur(seg.args, (l) => {
    if (!RE_XB.some((re) => re.test(l))) { echecs.push(`not XBoard protocol: ${JSON.stringify(l)} (after "${s.dernier}")`); return; }
    if (/^(Error|Illegal move)/.test(l)) echecs.push(`"${s.dernier}" answered ${JSON.stringify(l)}`);
    if (l.startsWith('tellusererror') && ![...s.refusees].some((f) => l.endsWith(f))) {
      echecs.push(`"${s.dernier}" answered ${JSON.stringify(l)}`);
    }
    if (l.startsWith('move ')) {
      if (!s.attendCoup) echecs.push(`move without being asked: ${l} (after "${s.dernier}")`);
      else if (!joue(s.g, l.slice(5))) echecs.push(`illegal ${l} in ${s.g.fen()}`);
      s.attendCoup = false;
      s.coupRecu = l.slice(5);
    }
  });
  const envoie = (l) => { s.dernier = l; moteur.envoie(l); };
  try {
    for (const { ligne, enregistres } of seg.lignes) {
      const mots = ligne.trim().split(/\s+/);
      const coup = mots[0] === 'usermove' ? mots[1] : mots[0];
      envoie(ligne);
      if (mots[0] === 'protover') {
        await moteur.attend((l) => l === 'feature done=1', 'feature done=1');
      } else if (mots[0] === 'ping') {
        await moteur.attend((l) => l === `pong ${mots[1]}`, `pong ${mots[1]}`);
      } else if (mots[0] === 'new') {
        s.g = new Chess(); s.refuse = false; s.forceGui = s.forceMoteur = false; s.cote = 'b'; s.analyse = false;
      } else if (mots[0] === 'force') {
        s.forceGui = s.forceMoteur = true;
      } else if (mots[0] === 'setboard') {
        const fen = ligne.trim().slice('setboard '.length);
        const g = charge(fen);
        if (g) { s.g = g; s.refuse = false; } else { s.refuse = true; s.refusees.add(fen); }
        if (s.analyse && g) await moteur.attend((l) => RE_PENSEE.test(l), 'a thinking line');
      } else if (mots[0] === 'undo' || mots[0] === 'remove') {
        if (!s.refuse) { s.g.undo(); if (mots[0] === 'remove') s.g.undo(); }
        if (mots[0] === 'undo') s.forceMoteur = true;
      } else if (mots[0] === 'analyze') {
        s.analyse = true;
        if (!s.refuse) await moteur.attend((l) => RE_PENSEE.test(l), 'a thinking line');
      } else if (mots[0] === 'exit') {
        s.analyse = false;
      } else if (mots[0] === 'quit') {
        break;
      } else if (mots[0] === 'go' || RE_COUP.test(coup)) {
        if (mots[0] === 'go') {
          s.forceGui = s.forceMoteur = false; s.cote = s.g.turn();
        } else {
          if (!joue(s.g, coup)) throw new Error(`the fixture's move ${coup} is illegal in ${s.g.fen()}`);
          if (s.forceGui || s.analyse || s.g.turn() !== s.cote) continue;
          if (s.forceMoteur) { envoie('go'); s.forceMoteur = false; }  // after a repair
        }
        if (s.analyse) continue;
        s.attendCoup = true;
        s.coupRecu = null;
        await moteur.attend((l) => l.startsWith('move '), `a move after "${ligne}"`);
        const enregistre = enregistres.find((r) => r.startsWith('move '));
        if (enregistre && s.coupRecu && enregistre.slice(5) !== s.coupRecu) {
          // Back on the recorded game: the interface's next moves need it.
          envoie('force'); envoie('undo'); s.g.undo();
          envoie(enregistre.slice(5));
          if (!joue(s.g, enregistre.slice(5))) throw new Error(`recorded ${enregistre} illegal`);
          s.forceMoteur = true;
        }
      }
    }
    // Without a quit, the interface's last lines are read before its
    // input closes: a ping shows they were.
    if (seg.lignes.at(-1)?.ligne !== 'quit') {
      envoie('ping 999');
      await moteur.attend((l) => l === 'pong 999', 'pong 999');
    }
    const r = await moteur.termine(true);
    if (r.code !== 0) echecs.push(`exit code ${r.code}, signal ${r.signal}`);
  } catch (e) {
    moteur.proc.kill('SIGKILL');
    echecs.push(e.message);
  }
  return moteur.lignes;
}

// ------------------------------------------------------------------- UCI

const CLES_INFO = { depth: 1, seldepth: 1, multipv: 1, nodes: 1, nps: 1, hashfull: 1, time: 1,
  currmovenumber: 1, tbhits: 1 };

// Throws when an info line is not UCI; returns its pv (or []).
function litInfo(l) {
  const m = l.split(' ');
  let pv = [];
  for (let i = 1; i < m.length;) {
    const k = m[i];
    if (k === 'string') return [];
    if (k === 'pv') { pv = m.slice(i + 1); if (!pv.length || !pv.every((c) => RE_COUP.test(c))) throw new Error('bad pv'); break; }
    if (k === 'score') {
      if (!/^(cp|mate)$/.test(m[i + 1]) || !/^-?\d+$/.test(m[i + 2])) throw new Error('bad score');
      i += 3;
      if (m[i] === 'lowerbound' || m[i] === 'upperbound') i++;
    } else if (k === 'currmove') {
      if (!RE_COUP.test(m[i + 1] ?? '')) throw new Error('bad currmove'); i += 2;
    } else if (CLES_INFO[k]) {
      if (!/^\d+$/.test(m[i + 1] ?? '')) throw new Error(`bad ${k}`); i += 2;
    } else throw new Error(`unknown field ${k}`);
  }
  return pv;
}

async function rejoueUCI(seg, echecs) {
  const s = { pos: null, recherches: [], dernier: '' };  // positions of the searches not yet answered
  const moteur = new Moteur(seg.args, (l) => {
    const enCours = s.recherches[0];
    if (/^(id (name|author) .+|uciok|readyok)$/.test(l)) return;
    if (/^option name .+ type (check|spin|combo|button|string)( .*)?$/.test(l)) return;
    if (l.startsWith('info ')) {
      let pv;
      try { pv = litInfo(l); } catch (e) { echecs.push(`not UCI (${e.message}): ${l}`); return; }
      if (enCours && pv.length) {
        const g = new Chess(enCours.fen());
        for (const c of pv) if (!joue(g, c)) { echecs.push(`illegal pv move ${c} in ${l} (${enCours.fen()})`); break; }
      }
      return;
    }
    const m = l.match(new RegExp(`^bestmove (${COUP})( ponder (${COUP}))?$`));
    if (m) {
      if (!enCours) { echecs.push(`bestmove without a search: ${l}`); return; }
      s.recherches.shift();
      const g = new Chess(enCours.fen());
      if (!joue(g, m[1])) echecs.push(`illegal ${l} in ${enCours.fen()}`);
      else if (m[3] && !joue(g, m[3])) echecs.push(`illegal ponder move in ${l}`);
      return;
    }
    echecs.push(`not UCI: ${JSON.stringify(l)} (after "${s.dernier}")`);
  });
  try {
    let enRecherche = false;
    for (const { ligne } of seg.lignes) {
      const mots = ligne.trim().split(/\s+/);
      s.dernier = ligne;
      moteur.envoie(ligne);
      if (mots[0] === 'uci') await moteur.attend((l) => l === 'uciok', 'uciok');
      else if (mots[0] === 'isready') await moteur.attend((l) => l === 'readyok', 'readyok');
      else if (mots[0] === 'position') {
        const i = mots.indexOf('moves');
        const fen = mots[1] === 'startpos' ? undefined : mots.slice(2, i < 0 ? mots.length : i).join(' ');
        const g = fen ? new Chess(fen) : new Chess();
        if (i >= 0) for (const c of mots.slice(i + 1)) if (!joue(g, c)) throw new Error(`fixture move ${c} illegal`);
        s.pos = g;
      } else if (mots[0] === 'go') {
        s.recherches.push(s.pos);
        if (mots.includes('infinite')) {
          enRecherche = true;
          await moteur.attend((l) => /^info depth /.test(l), `an info line after "${ligne}"`);
        } else if (mots.includes('ponder')) {
          enRecherche = true;
        } else {
          await moteur.attend((l) => l.startsWith('bestmove '), `bestmove after "${ligne}"`);
        }
      } else if ((mots[0] === 'stop' || mots[0] === 'ponderhit') && enRecherche) {
        enRecherche = false;
        await moteur.attend((l) => l.startsWith('bestmove '), `bestmove after "${ligne}"`);
      } else if (mots[0] === 'quit') break;
    }
    const r = await moteur.termine(true);
    if (r.code !== 0) echecs.push(`exit code ${r.code}, signal ${r.signal}`);
    if (s.recherches.length) echecs.push(`${s.recherches.length} search(es) without bestmove`);
  } catch (e) {
    moteur.proc.kill('SIGKILL');
    echecs.push(e.message);
  }
  return moteur.lignes;
}

const fichiers = readdirSync(FIXTURES).filter((f) => f.endsWith('.txt')).sort();

test('every interface has its fixtures', () => {
  for (const gui of ['gnome', 'pychess', 'scid', 'chessx']) {
    assert.ok(fichiers.some((f) => f.startsWith(gui + '_')), `no fixture for ${gui}`);
  }
});

for (const f of fichiers) {
  test(`replay ${f}`, async () => {
    const echecs = [];
    for (const seg of litFixture(f)) {
      const xboard = seg.args.includes('--xboard');
      if (!xboard && !seg.args.includes('--uci')) throw new Error(`${f}: no protocol start`);
      const lignes = xboard ? await rejoueXBoard(seg, echecs) : await rejoueUCI(seg, echecs);
      assert.ok(lignes.length > 0, `${f}: the engine printed nothing`);
    }
    assert.deepEqual(echecs, [], `${f}:\n${echecs.join('\n')}`);
  });
}
