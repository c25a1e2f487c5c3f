#!/usr/bin/env node
// Soak referee: one long-lived nelk process in XBoard mode plays N games in
// a row against fairymax. The referee relays the moves, keeps both clocks
// (sudden death plus increment), checks every move on its own board
// (chess.js), ends games on mate, stalemate, the draw rules or a move cap,
// and after every game records nelk's resident memory and open file
// descriptors. Any crash, refused or illegal move, hang or loss on time by
// nelk, or memory growth beyond the allowed slack, fails the run.
//
// Settings (environment): SOAK_GAMES (100), SOAK_BASE_MS (5000),
// SOAK_INC_MS (100), SOAK_MAX_PLIES (400), SOAK_GRACE_MS (3000, extra wait
// before a silent engine counts as hung), SOAK_RSS_SLACK_KB (1024),
// NELK_BIN, NELK_DIR (working directory of nelk, where it looks for its
// book), FAIRYMAX (/usr/games/fairymax), SOAK_LOG (transcript of nelk's
// input and output).
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import { readFileSync, readdirSync, createWriteStream } from 'node:fs';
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
const BASE = entier('SOAK_BASE_MS', 5000);
const INC = entier('SOAK_INC_MS', 100);
const MAX_DEMI_COUPS = entier('SOAK_MAX_PLIES', 400);
const GRACE = entier('SOAK_GRACE_MS', 3000);
const MARGE_RSS = entier('SOAK_RSS_SLACK_KB', 1024);
const NELK = path.resolve(process.env.NELK_BIN || path.join(racine, 'build/nelk'));
const FAIRYMAX = process.env.FAIRYMAX || '/usr/games/fairymax';
const DOSSIER_NELK = process.env.NELK_DIR || process.cwd();
const journal = process.env.SOAK_LOG ? createWriteStream(process.env.SOAK_LOG) : null;

class Echec extends Error {}

// An engine process read line by line.
class Moteur {
  constructor(nom, commande, cwd) {
    this.nom = nom;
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
        this.lignes.push(l);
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

  // The next line, or an Echec on exit or after `delai` ms of silence.
  async ligne(delai) {
    const limite = Date.now() + delai;
    for (;;) {
      if (this.lignes.length) return this.lignes.shift();
      if (this.fin) {
        throw new Echec(`${this.nom} exited (code ${this.fin.code}, signal ${this.fin.signal})` +
                        (this.stderr ? `: ${this.stderr.slice(0, 2000)}` : ''));
      }
      const reste = limite - Date.now();
      if (reste <= 0) throw new Echec(`${this.nom} silent for ${delai} ms (hang)`);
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

// nelk's move text: castling is " o-o " or "o-o-o"; everything else is
// from-square, to-square and an optional promotion letter.
function versCoup(texte, trait) {
  const t = texte.trim();
  const rang = trait === 'w' ? '1' : '8';
  if (t === 'o-o') return { from: 'e' + rang, to: 'g' + rang };
  if (t === 'o-o-o') return { from: 'e' + rang, to: 'c' + rang };
  const m = /^([a-h][1-8])([a-h][1-8])([qrbn]?)$/.exec(t);
  if (!m) return null;
  return m[3] ? { from: m[1], to: m[2], promotion: m[3] } : { from: m[1], to: m[2] };
}

const nelk = new Moteur('nelk', NELK, DOSSIER_NELK);
const fm = new Moteur('fairymax', FAIRYMAX, DOSSIER_NELK);

// Waits for a "move" line of engine `m`, reading at most `delai` ms.
// nelk's refusals and errors are failures; its result lines are kept.
async function attendCoup(m, delai, partie) {
  const limite = Date.now() + delai;
  for (;;) {
    const l = await m.ligne(Math.max(1, limite - Date.now()));
    const c = /^move\s+(.*\S)\s*$/.exec(l);
    if (c) return c[1];
    if (m === nelk && /^(Illegal move|Error)/.test(l)) throw new Echec(`nelk refused a move: "${l}"`);
    if (m === fm && /^Illegal move/.test(l)) throw new Echec(`fairymax refused nelk's move: "${l}"`);
    if (m === fm && /^resign/.test(l)) return 'resign';
    if (m === nelk && /^(1-0|0-1|1\/2-1\/2) \{/.test(l)) partie.annonces.push(l);
  }
}

// Reads nelk's output up to the echo of a marker line: every earlier reply
// has then been seen.
async function synchroNelk(marque) {
  nelk.envoie(`${marque}\n`);
  for (;;) {
    const l = await nelk.ligne(GRACE + 30000);
    if (l.startsWith(`Illegal move: ${marque}`)) return;
    if (/^(Illegal move|Error)/.test(l)) throw new Echec(`nelk refused a move: "${l}"`);
  }
}

async function synchroFm(n) {
  fm.envoie(`ping ${n}\n`);
  for (;;) if ((await fm.ligne(GRACE + 30000)) === `pong ${n}`) return;
}

const cs = (ms) => Math.max(1, Math.round(ms / 10));
const secondes = (ms) => `${Math.floor(ms / 60000)}:${String(Math.floor(ms / 1000) % 60).padStart(2, '0')}`;

async function joue(numero) {
  const nelkBlanc = numero % 2 === 1;
  const jeu = new Chess();
  const partie = { numero, nelkBlanc, annonces: [], resultat: '', raison: '' };
  const horloge = { nelk: BASE, fm: BASE };
  const parti = { nelk: false, fm: false };  // engine has been told "go"
  let pireMarge = Infinity;

  nelk.envoie('new\nforce\n');
  fm.envoie(`new\nforce\nlevel 0 ${secondes(BASE)} ${Math.round(INC / 1000)}\n`);
  let dernier = null;  // last move, still to be sent to the side to move
  for (;;) {
    const trait = jeu.turn();
    const aNelk = (trait === 'w') === nelkBlanc;
    const m = aNelk ? nelk : fm;
    const cle = aNelk ? 'nelk' : 'fm';
    const autre = aNelk ? 'fm' : 'nelk';
    let texte = `time ${cs(horloge[cle])}\notim ${cs(horloge[autre])}\n`;
    if (!parti[cle]) {
      // Still in force mode: the last move is just recorded, then "go".
      if (dernier) m.envoie(`${dernier}\n`);
      texte += 'go\n';
      parti[cle] = true;
    } else if (dernier) {
      texte += `${dernier}\n`;
    }
    const t0 = Date.now();
    m.envoie(texte);
    const brut = await attendCoup(m, horloge[cle] + GRACE, partie);
    const ecoule = Date.now() - t0;
    horloge[cle] -= ecoule;
    if (aNelk) pireMarge = Math.min(pireMarge, horloge[cle]);
    if (brut === 'resign') {
      partie.resultat = nelkBlanc ? '1-0' : '0-1';
      partie.raison = 'fairymax resigns';
      break;
    }
    if (horloge[cle] < 0) {
      if (aNelk) throw new Echec(`nelk lost on time in game ${numero} (${-horloge[cle]} ms over)`);
      partie.resultat = nelkBlanc ? '1-0' : '0-1';
      partie.raison = 'fairymax lost on time';
      break;
    }
    horloge[cle] += INC;
    const coup = versCoup(brut, trait);
    let joue = null;
    try {
      joue = coup && jeu.move(coup);
    } catch {
      joue = null;
    }
    if (!joue) {
      throw new Echec(`${m.nom} played an illegal move "${brut}" in game ${numero} ` +
                      `after ${jeu.history().join(' ')}`);
    }
    dernier = joue.from + joue.to + (joue.promotion || '');
    if (jeu.isCheckmate()) {
      partie.resultat = trait === 'w' ? '1-0' : '0-1';
      partie.raison = 'mate';
    } else if (jeu.isStalemate()) {
      partie.resultat = '1/2-1/2';
      partie.raison = 'stalemate';
    } else if (jeu.isInsufficientMaterial()) {
      partie.resultat = '1/2-1/2';
      partie.raison = 'insufficient material';
    } else if (jeu.isThreefoldRepetition()) {
      partie.resultat = '1/2-1/2';
      partie.raison = 'repetition';
    } else if (jeu.isDraw()) {
      partie.resultat = '1/2-1/2';
      partie.raison = 'fifty moves';
    } else if (jeu.history().length >= MAX_DEMI_COUPS) {
      partie.resultat = '1/2-1/2';
      partie.raison = 'move cap';
    }
    if (partie.resultat) break;
  }
  // Let both engines see the last move in force mode, then wait until each
  // has answered everything sent so far.
  nelk.envoie('force\n');
  fm.envoie('force\n');
  if (dernier) {
    const versNelk = jeu.turn() === 'w' ? nelkBlanc : !nelkBlanc;
    (versNelk ? nelk : fm).envoie(`${dernier}\n`);
  }
  fm.envoie(`result ${partie.resultat} {${partie.raison}}\n`);
  await synchroNelk(`soak-fin-${numero}`);
  await synchroFm(numero);
  partie.demiCoups = jeu.history().length;
  partie.pireMarge = pireMarge;
  partie.memoire = nelk.memoire();
  return partie;
}

async function principal() {
  nelk.envoie('xboard\nprotover 2\n');
  for (;;) if ((await nelk.ligne(10000)).startsWith('feature done=1')) break;
  fm.envoie('xboard\nprotover 2\n');
  for (;;) if ((await fm.ligne(10000)).startsWith('feature done=1')) break;

  const parties = [];
  const score = { gagne: 0, nul: 0, perdu: 0 };
  const debut = Date.now();
  let echec = null;
  try {
    for (let g = 1; g <= PARTIES; g++) {
      const p = await joue(g);
      parties.push(p);
      const gain = p.resultat === '1/2-1/2' ? 'nul' : (p.resultat === '1-0') === p.nelkBlanc ? 'gagne' : 'perdu';
      score[gain]++;
      console.log(`game ${String(g).padStart(3)}  nelk ${p.nelkBlanc ? 'white' : 'black'}  ` +
                  `${p.resultat.padEnd(7)} ${p.raison.padEnd(21)} ${String(p.demiCoups).padStart(3)} plies  ` +
                  `nelk clock low ${String(p.pireMarge).padStart(5)} ms  RSS ${p.memoire.rss} kB  fds ${p.memoire.fd}`);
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
    console.log(`time control ${BASE} ms + ${INC} ms; lowest nelk clock ${Math.min(...parties.map((p) => p.pireMarge))} ms`);
    console.log(`nelk RSS first ${rss[0]} kB, last ${rss[rss.length - 1]} kB, min ${Math.min(...rss)} kB, ` +
                `max ${Math.max(...rss)} kB, peak ${parties[parties.length - 1].memoire.pic} kB; ` +
                `open fds ${parties[0].memoire.fd} -> ${parties[parties.length - 1].memoire.fd}`);
  }
  if (problemes.length) {
    console.log('\nFAILED:\n  ' + problemes.join('\n  '));
    process.exitCode = 1;
  } else {
    console.log('\nOK: no crash, no illegal or refused move, no hang, no loss on time, memory flat');
  }
  if (journal) journal.end();
}

principal().catch((e) => {
  console.error(e);
  process.exit(2);
});
