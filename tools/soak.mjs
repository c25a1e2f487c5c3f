#!/usr/bin/env node
// Soak referee: one long-lived nelk process in XBoard mode plays N games in
// a row against fairymax, with the habits of a person at a graphical
// interface. The referee relays the moves, keeps both clocks (sudden death
// plus increment), checks every move on its own board (chess.js), ends
// games on mate, stalemate, the draw rules or a move cap, and after every
// game records nelk's resident memory and open file descriptors.
//
// The habits, drawn per game from SOAK_SEED and the game's number: nelk
// ponders ("hard"); the person takes back one or two half-moves ("undo",
// "remove") and plays on; switches to analysis for a moment ("analyze",
// ".", a step back and forth, "exit"); asks for the move now ("?"); pings
// during nelk's search. Any crash, refused or illegal move, move out of
// turn or during analysis, hang, loss on time by nelk, or memory or file
// descriptor growth fails the run.
//
// Settings (environment): SOAK_GAMES (100), SOAK_FIRST (1, number of the
// first game: SOAK_FIRST=37 SOAK_GAMES=1 replays game 37's colour and
// habits), SOAK_SEED (1), SOAK_BASE_MS (5000), SOAK_INC_MS (100),
// SOAK_MAX_PLIES (400), SOAK_GRACE_MS (3000, extra wait before a silent
// engine counts as hung), SOAK_RSS_SLACK_KB (1024), NELK_BIN, NELK_DIR
// (working directory of nelk, where it looks for its book), FAIRYMAX
// (/usr/games/fairymax), SOAK_LOG (transcript of nelk's input and output,
// with a "#" line at the start of every game).
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import { readFileSync, readdirSync, createWriteStream } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const racine = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const require = createRequire(path.join(racine, 'tests/js/package.json'));
const { Chess } = require('chess.js');

function entier(nom, defaut) {
  const v = process.env[nom];
  if (v === undefined || v === '') return defaut;
  const n = Number.parseInt(v, 10);
  if (!Number.isFinite(n)) throw new Error(`${nom} must be an integer, got "${v}"`);
  return n;
}

const PARTIES = entier('SOAK_GAMES', 100);
const PREMIERE = entier('SOAK_FIRST', 1);
const GRAINE = entier('SOAK_SEED', 1);
const BASE = entier('SOAK_BASE_MS', 5000);
const INC = entier('SOAK_INC_MS', 100);
const MAX_DEMI_COUPS = entier('SOAK_MAX_PLIES', 400);
const GRACE = entier('SOAK_GRACE_MS', 3000);
const MARGE_RSS = entier('SOAK_RSS_SLACK_KB', 1024);
const NELK = path.resolve(process.env.NELK_BIN || path.join(racine, 'build/nelk'));
const FAIRYMAX = process.env.FAIRYMAX || '/usr/games/fairymax';
const DOSSIER_NELK = process.env.NELK_DIR || process.cwd();
const journal = process.env.SOAK_LOG ? createWriteStream(process.env.SOAK_LOG) : null;
// Replies to ping, "force" and the like come at once; this only bounds a hang.
const ATTENTE_REPONSE = GRACE + 10000;

class Echec extends Error {}

// An engine process read line by line. Every line read goes through
// `controle`, which throws on the lines that must never come.
class Moteur {
  constructor(nom, commande, cwd, controle) {
    this.nom = nom;
    this.controle = controle;
    this.lignes = [];
    this.attente = null;
    this.fin = null;
    this.proc = spawn(commande, [], { cwd, stdio: ['pipe', 'pipe', 'pipe'] });
    this.proc.stdin.on('error', () => {});
    let reste = '';
    this.proc.stdout.setEncoding('latin1');
    this.proc.stdout.on('data', (d) => {
      reste += d;
      let i;
      while ((i = reste.indexOf('\n')) >= 0) {
        const l = reste.slice(0, i).replace(/\r$/, '');
        reste = reste.slice(i + 1);
        if (journal && nom === 'nelk') journal.write(`< ${l}\n`);
        this.lignes.push({ l, t: Date.now() });
      }
      this.reveille();
    });
    this.stderr = '';
    this.proc.stderr.setEncoding('latin1');
    this.proc.stderr.on('data', (d) => { if (this.stderr.length < 20000) this.stderr += d; });
    this.proc.on('exit', (code, signal) => {
      this.fin = { code, signal };
      this.reveille();
    });
  }

  reveille() {
    if (this.attente) {
      const a = this.attente;
      this.attente = null;
      a();
    }
  }

  envoie(texte) {
    if (journal && this.nom === 'nelk') journal.write(texte.replace(/^/gm, '> ').replace(/> $/, ''));
    this.proc.stdin.write(texte);
  }

  // The next line, or an Echec on exit or after `delai` ms of silence;
  // with `silencePermis`, null after `delai` ms of silence. The line's
  // arrival time is left in `arrivee`.
  async ligne(delai, silencePermis = false) {
    const limite = Date.now() + delai;
    for (;;) {
      if (this.lignes.length) {
        const { l, t } = this.lignes.shift();
        this.arrivee = t;
        this.controle(l);
        return l;
      }
      if (this.fin) {
        throw new Echec(`${this.nom} exited (code ${this.fin.code}, signal ${this.fin.signal})` +
                        (this.stderr ? `: ${this.stderr.slice(0, 2000)}` : ''));
      }
      const reste = limite - Date.now();
      if (reste <= 0) {
        if (silencePermis) return null;
        throw new Echec(`${this.nom} silent for ${delai} ms (hang)`);
      }
      await new Promise((ok) => {
        const t = setTimeout(() => { this.attente = null; ok(); }, reste);
        this.attente = () => { clearTimeout(t); ok(); };
      });
    }
  }

  memoire() {
    const st = readFileSync(`/proc/${this.proc.pid}/status`, 'utf8');
    const kb = (champ) => Number((st.match(new RegExp(`^${champ}:\\s+(\\d+)`, 'm')) || [0, 0])[1]);
    return { rss: kb('VmRSS'), pic: kb('VmHWM'), fd: readdirSync(`/proc/${this.proc.pid}/fd`).length };
  }
}

// nelk's move text: from-square, to-square and an optional promotion
// letter (castling as the king's move); the console's castling words " o-o "
// and "o-o-o" are still read.
function versCoup(texte, trait) {
  const t = texte.trim();
  const rang = trait === 'w' ? '1' : '8';
  if (t === 'o-o') return { from: 'e' + rang, to: 'g' + rang };
  if (t === 'o-o-o') return { from: 'e' + rang, to: 'c' + rang };
  const m = /^([a-h][1-8])([a-h][1-8])([qrbn]?)$/.exec(t);
  if (!m) return null;
  return m[3] ? { from: m[1], to: m[2], promotion: m[3] } : { from: m[1], to: m[2] };
}

// The pongs owed for pings sent during nelk's searches, oldest first.
const pongsDus = [];

// nelk never refuses a move the referee sends (the boards would disagree),
// never reports an error; fairymax never refuses one of nelk's moves.
const nelk = new Moteur('nelk', NELK, DOSSIER_NELK, (l) => {
  if (/^(Illegal move|Error|tellusererror)/.test(l)) throw new Echec(`nelk: "${l}"`);
  if (l === pongsDus[0]) pongsDus.shift();
});
const fm = new Moteur('fairymax', FAIRYMAX, DOSSIER_NELK, (l) => {
  if (/^Illegal move/.test(l)) throw new Echec(`fairymax refused a move: "${l}"`);
});

const estCoup = (l) => /^move\s+(.*\S)\s*$/.exec(l);

// Seeded generator (mulberry32): the same seed gives the same draws.
function hasard(graine) {
  let a = graine >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}
const entre = (r, a, b) => a + Math.floor(r() * (b - a + 1));

// What the person at the interface does in game `numero`, from the seed and
// the number alone. Games 1 and 2 have every habit within their first 24
// half-moves, so that the short soak of the CI covers them all.
function planDe(numero) {
  const r = hasard(Math.imul(GRAINE, 0x9e3779b1) ^ numero);
  const tous = numero <= 2;
  const dernierPli = tous ? 24 : 80;
  // Chance of a ping during a search of nelk's without "?": higher in the
  // first two games, which must have one.
  const plan = { r, ponder: tous || r() < 0.5, reprises: [], analyse: null, question: 0, ping: tous ? 0.5 : 0.1 };
  if (tous || r() < 0.35) {
    const combien = tous ? 1 : entre(r, 1, 2);
    for (let i = 0; i < combien; i++) {
      // Game 1 retracts two half-moves with fairymax on move ("remove"
      // alone, nelk keeping its colour), game 2 one ("undo").
      const pli = numero === 1 ? entre(r, 1, dernierPli / 2) * 2 + 1 : entre(r, 3, dernierPli);
      const n = tous ? 3 - numero : entre(r, 1, 2);
      const tirage = numero === 1 || r() < 0.5;
      // "remove" alone only when the person (fairymax) is on move.
      const fmAuTrait = (pli % 2 === 0) !== (numero % 2 === 1);
      plan.reprises.push({ pli, n, seul: n === 2 && fmAuTrait && tirage });
    }
  }
  if (tous || r() < 0.35) {
    plan.analyse = {
      pli: entre(r, 2, dernierPli),
      duree: entre(r, 200, 600),
      point: tous || r() < 0.5,
      feuillette: tous || r() < 0.5,
    };
  }
  // Chance that a move of nelk's gets a "?" at a random moment.
  if (tous || r() < 0.35) plan.question = 0.3;
  return plan;
}

let numeroPing = 0;

// Sends ping to nelk and reads up to its pong: every earlier reply has
// then been seen. nelk is never on move here, so a move is a fault.
async function synchroNelk(vu = () => {}) {
  const n = ++numeroPing;
  nelk.envoie(`ping ${n}\n`);
  for (;;) {
    const l = await nelk.ligne(ATTENTE_REPONSE);
    if (l === `pong ${n}`) {
      // Pongs come in the order of their pings: an earlier one still owed
      // will never come.
      if (pongsDus.length) throw new Echec(`nelk never answered "${pongsDus[0].replace('pong', 'ping')}"`);
      return;
    }
    if (estCoup(l)) throw new Echec(`nelk moved out of turn: "${l}"`);
    vu(l);
  }
}

async function synchroFm() {
  const n = ++numeroPing;
  fm.envoie(`ping ${n}\n`);
  for (;;) if ((await fm.ligne(ATTENTE_REPONSE)) === `pong ${n}`) return;
}

// Reads nelk's lines for `ms` milliseconds, each shown to `vu`.
async function lisPendant(ms, vu) {
  const limite = Date.now() + ms;
  for (;;) {
    const reste = limite - Date.now();
    if (reste <= 0) return;
    const l = await nelk.ligne(reste, true);
    if (l !== null) vu(l);
  }
}

const cs = (ms) => Math.max(1, Math.round(ms / 10));
const secondes = (ms) => `${Math.floor(ms / 60000)}:${String(Math.floor(ms / 1000) % 60).padStart(2, '0')}`;
const texteCoup = (c) => c.from + c.to + (c.promotion || '');
// A thinking line: depth, score, centiseconds, nodes, then the best line.
const REFLEXION = /^\d+ -?\d+ \d+ +\d+ /;

// One game's state, as the referee holds it.
class Partie {
  constructor(numero) {
    this.numero = numero;
    this.nelkBlanc = numero % 2 === 1;
    this.plan = planDe(numero);
    this.jeu = new Chess();
    this.horloge = { nelk: BASE, fm: BASE };
    // Both clocks at the start of every half-move, for takebacks.
    this.pendules = [{ ...this.horloge }];
    this.parti = { nelk: false, fm: false };  // engine has been told "go"
    this.dernier = null;  // last move, not yet sent to the side to move
    this.resultat = '';
    this.raison = '';
    this.pireMarge = Infinity;
    this.habitudes = { reprises: [], analyses: 0, stat01: 0, feuillete: 0, questions: 0, pings: 0, pondere: 0, seuls: 0 };
  }

  nelkAuTrait() {
    return (this.jeu.turn() === 'w') === this.nelkBlanc;
  }

  // Both engines to force mode, the side to move's engine given the last
  // move: both then hold the game as the referee does.
  auPas() {
    nelk.envoie('force\n');
    fm.envoie('force\n');
    if (this.dernier) (this.nelkAuTrait() ? nelk : fm).envoie(`${this.dernier}\n`);
    this.dernier = null;
    this.parti = { nelk: false, fm: false };
  }

  // The person takes back n half-moves. Like xboard, the interface puts the
  // clocks back to what they showed in the position returned to.
  async reprise({ n, seul }) {
    if (seul) {
      // Planned only with the person on move; nelk then always plays its
      // colour, unless the referee itself went wrong.
      if (this.nelkAuTrait() || !this.parti.nelk) {
        throw new Echec(`a "remove" alone was planned in game ${this.numero} at half-move ` +
                        `${this.jeu.history().length}, but nelk is not playing the other side`);
      }
      // On move, the person retracts their move and nelk's reply: the
      // interface sends "remove" alone and nelk keeps its colour.
      fm.envoie(`force\n${this.dernier ? this.dernier + '\n' : ''}remove\n`);
      nelk.envoie('remove\n');
      this.dernier = null;
      this.parti.fm = false;
      this.habitudes.seuls++;
    } else {
      this.auPas();
      const ordre = n === 1 ? 'undo\n' : 'remove\n';
      nelk.envoie(ordre);
      fm.envoie(ordre);
    }
    for (let i = 0; i < n; i++) this.jeu.undo();
    this.pendules.length -= n;
    this.horloge = { ...this.pendules[this.pendules.length - 1] };
    await synchroNelk();
    await synchroFm();
    this.habitudes.reprises.push(n);
  }

  // A moment of analysis: thinking lines must come, "." is answered with a
  // stat01 line, a step back and forth restarts it, and no move comes.
  async analyse({ duree, point, feuillette }) {
    this.auPas();
    let pensees = 0, stat = 0;
    const vu = (l) => {
      if (estCoup(l)) throw new Echec(`nelk moved during analysis: "${l}"`);
      if (REFLEXION.test(l)) pensees++;
      if (/^stat01: \d+ \d+ \d+ \d+ \d+$/.test(l)) stat++;
    };
    nelk.envoie('analyze\n');
    while (!pensees) vu(await nelk.ligne(ATTENTE_REPONSE));
    await lisPendant(duree / 2, vu);
    if (point) nelk.envoie('.\n');
    if (feuillette) {
      const coups = this.jeu.history({ verbose: true });
      nelk.envoie(`undo\n${texteCoup(coups[coups.length - 1])}\n`);
    }
    await lisPendant(duree / 2, vu);
    nelk.envoie('exit\n');
    await synchroNelk(vu);
    if (point && !stat) throw new Echec(`nelk did not answer "." with a stat01 line in game ${this.numero}`);
    this.habitudes.analyses++;
    this.habitudes.stat01 += point ? 1 : 0;
    this.habitudes.feuillete += feuillette ? 1 : 0;
  }

  // Waits for nelk's move, asked for at t0. A planned "?" or ping goes out
  // after a random delay within the budget nelk gives itself (a thirtieth
  // of its clock), unless the move has come first; a pong must not come
  // before the move. Thinking lines that arrived before t0 were thought on
  // fairymax's time: pondering, which "easy" must have turned off.
  async coupNelk(delai, question, t0) {
    const r = this.plan.r;
    let envoi = null, attenduPong = null, minuterie = null;
    if (question || r() < this.plan.ping) {
      const apres = Math.floor(r() * this.horloge.nelk / 30);
      minuterie = setTimeout(() => {
        envoi = Date.now();
        if (question) {
          nelk.envoie('?\n');
        } else {
          attenduPong = `pong ${++numeroPing}`;
          pongsDus.push(attenduPong);
          nelk.envoie(`ping ${numeroPing}\n`);
        }
      }, apres);
    }
    try {
      const limite = Date.now() + delai;
      for (;;) {
        const l = await nelk.ligne(Math.max(1, limite - Date.now()));
        if (REFLEXION.test(l) && nelk.arrivee < t0) {
          if (!this.plan.ponder) throw new Echec(`nelk thought on fairymax's time with pondering off: "${l}"`);
          this.habitudes.pondere++;
        }
        const c = estCoup(l);
        if (c) {
          if (envoi !== null && question) {
            this.habitudes.questions++;
            latencesQuestion.push(Date.now() - envoi);
          } else if (this.jeu.history().length > 30) {
            dureesHorsLivre.push(Date.now() - t0);
          }
          if (attenduPong) this.habitudes.pings++;
          return c[1];
        }
        if (attenduPong && l === attenduPong) throw new Echec(`nelk answered "${l}" before its move`);
      }
    } finally {
      clearTimeout(minuterie);
    }
  }

  async coupFm(delai) {
    const limite = Date.now() + delai;
    for (;;) {
      const l = await fm.ligne(Math.max(1, limite - Date.now()));
      const c = estCoup(l);
      if (c) return c[1];
      if (/^resign/.test(l)) return 'resign';
    }
  }

  // The game to its end; returns once both engines have answered
  // everything sent.
  async joue() {
    const { plan } = this;
    if (journal) journal.write(`# game ${this.numero}, seed ${GRAINE}: ${JSON.stringify({ ...plan, r: undefined })}\n`);
    nelk.envoie(`new\nforce\npost\n${plan.ponder ? 'hard' : 'easy'}\n`);
    fm.envoie(`new\nforce\nlevel 0 ${secondes(BASE)} ${Math.round(INC / 1000)}\n`);
    for (;;) {
      // The habits planned at this half-move, each once.
      const pli = this.jeu.history().length;
      const reprise = plan.reprises.find((t) => !t.fait && t.pli === pli);
      if (reprise) {
        reprise.fait = true;
        await this.reprise(reprise);
        continue;
      }
      if (plan.analyse && !plan.analyse.fait && plan.analyse.pli === pli) {
        plan.analyse.fait = true;
        await this.analyse(plan.analyse);
      }
      if (await this.unCoup()) break;
    }
    // Both engines see the last move and the result in force mode, then
    // each answers everything sent so far.
    this.auPas();
    const fin = `result ${this.resultat} {${this.raison}}\n`;
    nelk.envoie(fin);
    fm.envoie(fin);
    await synchroNelk();
    await synchroFm();
  }

  // The side to move is given the clocks and the last move (or "go") and
  // plays; true when the game is over.
  async unCoup() {
    const trait = this.jeu.turn();
    const aNelk = this.nelkAuTrait();
    const m = aNelk ? nelk : fm;
    const cle = aNelk ? 'nelk' : 'fm';
    const autre = aNelk ? 'fm' : 'nelk';
    let texte = `time ${cs(this.horloge[cle])}\notim ${cs(this.horloge[autre])}\n`;
    if (!this.parti[cle]) {
      // Still in force mode: the last move is just recorded, then "go".
      if (this.dernier) m.envoie(`${this.dernier}\n`);
      texte += 'go\n';
      this.parti[cle] = true;
    } else if (this.dernier) {
      texte += `${this.dernier}\n`;
    }
    const question = aNelk && this.plan.question > 0 && this.plan.r() < this.plan.question;
    const t0 = Date.now();
    m.envoie(texte);
    const delai = this.horloge[cle] + GRACE;
    const brut = aNelk ? await this.coupNelk(delai, question, t0) : await this.coupFm(delai);
    this.horloge[cle] -= Date.now() - t0;
    if (aNelk) this.pireMarge = Math.min(this.pireMarge, this.horloge.nelk);
    if (brut === 'resign') return this.termine(this.nelkBlanc ? '1-0' : '0-1', 'fairymax resigns');
    if (this.horloge[cle] < 0) {
      if (aNelk) {
        throw new Echec(`nelk lost on time in game ${this.numero} (${-this.horloge.nelk} ms over; ` +
                        `load average ${os.loadavg().map((x) => x.toFixed(2)).join(' ')})`);
      }
      return this.termine(this.nelkBlanc ? '1-0' : '0-1', 'fairymax lost on time');
    }
    this.horloge[cle] += INC;
    const coup = versCoup(brut, trait);
    let joue = null;
    try {
      joue = coup && this.jeu.move(coup);
    } catch {
      joue = null;
    }
    if (!joue) {
      throw new Echec(`${m.nom} played an illegal move "${brut}" in game ${this.numero} ` +
                      `after ${this.jeu.history().join(' ')}`);
    }
    this.pendules.push({ ...this.horloge });
    this.dernier = texteCoup(joue);
    const jeu = this.jeu;
    if (jeu.isCheckmate()) return this.termine(trait === 'w' ? '1-0' : '0-1', 'mate');
    if (jeu.isStalemate()) return this.termine('1/2-1/2', 'stalemate');
    if (jeu.isInsufficientMaterial()) return this.termine('1/2-1/2', 'insufficient material');
    if (jeu.isThreefoldRepetition()) return this.termine('1/2-1/2', 'repetition');
    if (jeu.isDraw()) return this.termine('1/2-1/2', 'fifty moves');
    if (jeu.history().length >= MAX_DEMI_COUPS) return this.termine('1/2-1/2', 'move cap');
    return false;
  }

  termine(resultat, raison) {
    this.resultat = resultat;
    this.raison = raison;
    return true;
  }

  // The habits this game really had, for its line of the report.
  marques() {
    const h = this.habitudes;
    const m = [];
    if (this.plan.ponder) m.push('ponder');
    if (h.reprises.length) m.push(`takeback ${h.reprises.join('+')}`);
    if (h.analyses) m.push('analysis');
    if (h.questions) m.push(`?x${h.questions}`);
    if (h.pings) m.push(`ping x${h.pings}`);
    return m.join(', ');
  }
}

// Milliseconds from "?" to nelk's move; from the clocks to nelk's move,
// out of the book and without "?".
const latencesQuestion = [];
const dureesHorsLivre = [];
const mediane = (v) => [...v].sort((a, b) => a - b)[v.length >> 1];

async function principal() {
  nelk.envoie('xboard\nprotover 2\n');
  for (;;) if ((await nelk.ligne(10000)).startsWith('feature done=1')) break;
  fm.envoie('xboard\nprotover 2\n');
  for (;;) if ((await fm.ligne(10000)).startsWith('feature done=1')) break;

  const parties = [];
  const score = { gagne: 0, nul: 0, perdu: 0 };
  const charges = [];
  const debut = Date.now();
  let echec = null;
  try {
    for (let g = PREMIERE; g < PREMIERE + PARTIES; g++) {
      const p = new Partie(g);
      try {
        await p.joue();
      } catch (e) {
        if (e instanceof Echec) e.message += ` [game ${g}, seed ${GRAINE}]`;
        throw e;
      }
      p.memoire = nelk.memoire();
      p.demiCoups = p.jeu.history().length;
      charges.push(os.loadavg()[0]);
      parties.push(p);
      const gain = p.resultat === '1/2-1/2' ? 'nul' : (p.resultat === '1-0') === p.nelkBlanc ? 'gagne' : 'perdu';
      score[gain]++;
      console.log(`game ${String(g).padStart(3)}  nelk ${p.nelkBlanc ? 'white' : 'black'}  ` +
                  `${p.resultat.padEnd(7)} ${p.raison.padEnd(21)} ${String(p.demiCoups).padStart(3)} plies  ` +
                  `nelk clock low ${String(p.pireMarge).padStart(5)} ms  RSS ${p.memoire.rss} kB  fds ${p.memoire.fd}` +
                  (p.marques() ? `  [${p.marques()}]` : ''));
    }
  } catch (e) {
    if (!(e instanceof Echec)) throw e;
    echec = e.message;
  }
  nelk.envoie('quit\n');
  fm.envoie('quit\n');
  const sortieNelk = await new Promise((ok) => {
    if (nelk.fin) return ok(nelk.fin);
    const t = setTimeout(() => ok(null), 5000);
    nelk.proc.on('exit', (code, signal) => { clearTimeout(t); ok({ code, signal }); });
  });
  fm.proc.kill();

  const problemes = [];
  if (echec) problemes.push(echec);
  if (!echec && (!sortieNelk || sortieNelk.code !== 0)) problemes.push(`nelk did not exit cleanly on quit: ${JSON.stringify(sortieNelk)}`);
  if (nelk.stderr) problemes.push(`nelk wrote to stderr: ${nelk.stderr.slice(0, 500)}`);
  if (parties.length >= 2) {
    const premier = parties[0].memoire, dernier = parties[parties.length - 1].memoire;
    if (dernier.rss - premier.rss > MARGE_RSS)
      problemes.push(`nelk RSS grew from ${premier.rss} kB to ${dernier.rss} kB`);
    if (dernier.fd !== premier.fd) problemes.push(`nelk open files went from ${premier.fd} to ${dernier.fd}`);
  }
  const rss = parties.map((p) => p.memoire.rss);
  const plies = parties.reduce((s, p) => s + p.demiCoups, 0);
  console.log(`\n${parties.length}/${PARTIES} games in ${Math.round((Date.now() - debut) / 1000)} s, ` +
              `${plies} half-moves; nelk +${score.gagne} =${score.nul} -${score.perdu}`);
  if (parties.length) {
    const compte = (f) => parties.filter(f).length;
    const somme = (f) => parties.reduce((s, p) => s + f(p), 0);
    const reprises = parties.flatMap((p) => p.habitudes.reprises);
    console.log(`time control ${BASE} ms + ${INC} ms; lowest nelk clock ${Math.min(...parties.map((p) => p.pireMarge))} ms; ` +
                `load average (1 min) after a game ${Math.min(...charges).toFixed(2)} to ${Math.max(...charges).toFixed(2)}`);
    console.log(`nelk RSS first ${rss[0]} kB, last ${rss[rss.length - 1]} kB, min ${Math.min(...rss)} kB, ` +
                `max ${Math.max(...rss)} kB, peak ${parties[parties.length - 1].memoire.pic} kB; ` +
                `open fds ${parties[0].memoire.fd} -> ${parties[parties.length - 1].memoire.fd}`);
    const pondere = parties.filter((p) => p.plan.ponder);
    console.log(`habits (seed ${GRAINE}): ${pondere.length} games pondered ` +
                `(${somme((p) => p.habitudes.pondere)} thinking lines on fairymax's time); ` +
                `${reprises.length} takebacks in ${compte((p) => p.habitudes.reprises.length > 0)} games ` +
                `(${reprises.filter((n) => n === 1).length} undo, ${reprises.filter((n) => n === 2).length} remove, ` +
                `${somme((p) => p.habitudes.seuls)} of them alone); ` +
                `${somme((p) => p.habitudes.analyses)} analysis interludes ` +
                `(${somme((p) => p.habitudes.stat01)} with ".", ${somme((p) => p.habitudes.feuillete)} stepping back and forth); ` +
                `${latencesQuestion.length} "?" before nelk's move in ${compte((p) => p.habitudes.questions > 0)} games` +
                (latencesQuestion.length ? ` (move after median ${mediane(latencesQuestion)} ms, ` +
                                          `max ${Math.max(...latencesQuestion)} ms)` : '') +
                `; ${somme((p) => p.habitudes.pings)} pings during nelk's search`);
    if (dureesHorsLivre.length) {
      console.log(`nelk's moves out of the book without "?": median ${mediane(dureesHorsLivre)} ms, ` +
                  `max ${Math.max(...dureesHorsLivre)} ms`);
    }
    // Games 1 and 2 are planned to have every habit: when the run played
    // them (the short soak of the CI), each must have happened.
    const premieres = parties.filter((p) => p.numero <= 2);
    if (premieres.length === 2) {
      const s2 = (f) => premieres.reduce((s, p) => s + f(p), 0);
      const faits = [
        ['thinking lines on fairymax\'s time', s2((p) => p.habitudes.pondere)],
        ['undo', s2((p) => p.habitudes.reprises.filter((n) => n === 1).length)],
        ['remove', s2((p) => p.habitudes.reprises.filter((n) => n === 2).length)],
        ['remove alone', s2((p) => p.habitudes.seuls)],
        ['analysis interludes', s2((p) => p.habitudes.analyses)],
        ['of them with "."', s2((p) => p.habitudes.stat01)],
        ['of them stepping back and forth', s2((p) => p.habitudes.feuillete)],
        ['"?" before nelk\'s move', s2((p) => p.habitudes.questions)],
        ['pings during nelk\'s search', s2((p) => p.habitudes.pings)],
      ];
      console.log(`habits of games 1 and 2: ${faits.map(([nom, n]) => `${n} ${nom}`).join(', ')}`);
      const manquent = faits.filter(([, n]) => n === 0).map(([nom]) => nom);
      if (manquent.length) problemes.push(`games 1 and 2 did not have every habit: none of ${manquent.join(', ')}`);
    }
    // Pondering games that went past the book must show some thinking on
    // fairymax's time.
    if (pondere.some((p) => p.demiCoups > 40) && !somme((p) => p.habitudes.pondere))
      problemes.push('nelk never thought on fairymax\'s time in the games with pondering');
  }
  if (problemes.length) {
    console.log('\nFAILED:\n  ' + problemes.join('\n  '));
    process.exitCode = 1;
  } else {
    console.log('\nOK: no crash, no illegal or refused move, no move out of turn or during analysis, ' +
                'no hang, no loss on time, memory and open files flat');
  }
  if (journal) journal.end();
}

principal().catch((e) => {
  console.error(e);
  process.exit(2);
});
