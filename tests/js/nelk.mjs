// Talking to the nelk binary from Node: one process per game, its console
// fed a whole script of tokens whose answers are split on the prompt, or its
// XBoard loop driven line by line.  Also the board and move translations
// shared by the rules test and the self-play test.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const ici = path.dirname(fileURLToPath(import.meta.url));

export const PROMPT = '<--- Nelk attend votre coup --->';
export const REFUS_ROI = 'Coup illegal! (roi attaque)';
export const REFUS_INCONNU = 'Coup illegal! (inconnu)';

// Path of the engine: NELK_BIN (relative to the current directory) or the
// default build of the repository.
export function cheminNelk() {
  const p = process.env.NELK_BIN
    ? path.resolve(process.env.NELK_BIN)
    : path.resolve(ici, '../../build/nelk');
  if (!existsSync(p)) throw new Error(`nelk binary not found: ${p} (set NELK_BIN)`);
  return p;
}

export function entierEnv(nom, defaut) {
  const v = process.env[nom];
  if (v === undefined || v === '') return defaut;
  const n = Number.parseInt(v, 10);
  if (!Number.isFinite(n)) throw new Error(`${nom} must be an integer, got "${v}"`);
  return n;
}

// Small seeded generator (mulberry32), so a failing game is replayed by its
// seed alone.
export function aleatoire(graine) {
  let a = graine >>> 0;
  const suivant = () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  suivant.entier = (n) => Math.floor(suivant() * n);
  suivant.choix = (tab) => tab[Math.floor(suivant() * tab.length)];
  return suivant;
}

// Runs the engine in a fresh empty directory, so no opening book is found
// and the game is deterministic.
function lance() {
  const dossier = mkdtempSync(path.join(tmpdir(), 'nelk-js-'));
  const proc = spawn(cheminNelk(), [], { cwd: dossier, stdio: ['pipe', 'pipe', 'pipe'] });
  proc.stdout.setEncoding('latin1');
  proc.stderr.setEncoding('latin1');
  let stderr = '';
  proc.stderr.on('data', (d) => { if (stderr.length < 20000) stderr += d; });
  proc.stdin.on('error', () => {});  // the process may die first; reported on exit
  const fin = new Promise((resolve) => {
    proc.on('close', (code, signal) => {
      rmSync(dossier, { recursive: true, force: true });
      resolve({ code, signal, stderr });
    });
  });
  return { proc, fin };
}

// Console session.  Every token sent is answered by whatever the engine
// prints up to its next prompt; the answers arrive in order, so each token
// carries the check of its answer.  Tokens are queued without waiting: the
// console does not flush its output, and the script never depends on the
// answers.
export class Console {
  constructor() {
    const { proc, fin } = lance();
    this.proc = proc;
    this.fin = fin;
    this.reste = '';
    this.attentes = [];   // {texte, verif}
    this.prochaine = -1;  // -1: the banner comes first
    this.echecs = [];
    this.reponses = 0;
    proc.stdout.on('data', (d) => this.#recoit(d));
    this.tampon = [];
  }

  #recoit(d) {
    this.reste += d;
    let i;
    while ((i = this.reste.indexOf(PROMPT + '\n')) >= 0) {
      const reponse = this.reste.slice(0, i);
      this.reste = this.reste.slice(i + PROMPT.length + 1);
      this.#traite(reponse);
    }
  }

  #traite(reponse) {
    if (this.prochaine < 0) { this.prochaine = 0; return; }
    const a = this.attentes[this.prochaine];
    this.attentes[this.prochaine++] = null;  // let finished checks go
    this.reponses++;
    if (!a) {
      this.echecs.push(`answer without a command: ${JSON.stringify(reponse.slice(0, 300))}`);
      return;
    }
    try {
      if (a.verif) a.verif(reponse);
    } catch (e) {
      this.echecs.push(`${a.texte}: ${e.message}`);
    }
  }

  // Queues the token `texte`; `verif(reponse)` throws to report a fault.
  envoie(texte, verif) {
    this.attentes.push({ texte, verif });
    this.tampon.push(texte);
    if (this.tampon.length >= 256) this.#vide();
  }

  #vide() {
    if (this.tampon.length) this.proc.stdin.write(this.tampon.join('\n') + '\n');
    this.tampon = [];
  }

  // Stops the engine after a fault of the script itself.
  abandonne() {
    this.proc.kill('SIGKILL');
  }

  // Closes the input, waits for the end and returns the faults found.
  async termine() {
    this.#vide();
    this.proc.stdin.end();
    const { code, signal, stderr } = await this.fin;
    if (this.reste.trim() !== '') {
      // Output after the last prompt: the answer of a token whose prompt
      // never came (the process ended) or a stray line.
      const a = this.attentes[this.prochaine];
      this.echecs.push(`${a ? a.texte : 'end'}: output after the last prompt: ` +
        JSON.stringify(this.reste.slice(0, 400)));
    }
    const manquants = this.attentes.length - this.prochaine;
    if (manquants > 0) {
      const a = this.attentes[this.prochaine];
      this.echecs.push(`the engine ended (code ${code}, signal ${signal}) with ${manquants} ` +
        `commands unanswered, first: ${a ? a.texte : '?'}` +
        (stderr ? `\nstderr: ${stderr.slice(0, 2000)}` : ''));
    } else if (code !== 0) {
      this.echecs.push(`exit code ${code}, signal ${signal}` +
        (stderr ? `\nstderr: ${stderr.slice(0, 2000)}` : ''));
    }
    return this.echecs;
  }
}

// XBoard session: lines are read as they come (the protocol loop flushes
// before every read), so the caller can wait for a "move" line.
export class XBoard {
  constructor(nom) {
    const { proc, fin } = lance();
    this.nom = nom;
    this.proc = proc;
    this.fin = fin;
    this.reste = '';
    this.lignes = [];        // every line received
    this.lues = 0;           // lines already handed out by attendLigne
    this.attente = null;
    this.fini = null;
    proc.stdout.on('data', (d) => {
      this.reste += d;
      let i;
      while ((i = this.reste.indexOf('\n')) >= 0) {
        this.lignes.push(this.reste.slice(0, i));
        this.reste = this.reste.slice(i + 1);
      }
      this.#reveille();
    });
    fin.then((r) => { this.fini = r; this.#reveille(); });
  }

  #reveille() {
    if (this.attente) { const f = this.attente; this.attente = null; f(); }
  }

  envoie(ligne) { this.proc.stdin.write(ligne + '\n'); }

  // Next line satisfying `test`, skipping the others (which stay in
  // `lignes` for later inspection); null at the end of the process or after
  // `delai` ms.
  async attendLigne(test, delai) {
    const limite = Date.now() + delai;
    for (;;) {
      while (this.lues < this.lignes.length) {
        const l = this.lignes[this.lues++];
        if (test(l)) return l;
      }
      if (this.fini) return null;
      const reste = limite - Date.now();
      if (reste <= 0) return null;
      await new Promise((resolve) => {
        const t = setTimeout(resolve, reste);
        this.attente = () => { clearTimeout(t); resolve(); };
      });
    }
  }

  async termine(delai = 60000) {
    this.proc.stdin.end();
    const t = setTimeout(() => this.proc.kill('SIGKILL'), delai);
    const r = await this.fin;
    clearTimeout(t);
    if (this.reste) this.lignes.push(this.reste);
    return r;
  }
}

// ---- Boards and moves --------------------------------------------------

const LETTRE = { p: 'P', n: 'C', b: 'F', r: 'T', q: 'D', k: 'R' };
export const FRANCAIS = { q: 'd', r: 't', b: 'f', n: 'c' };
const ANGLAIS = { d: 'q', t: 'r', f: 'b', c: 'n' };

// 64 characters, rank 8 to rank 1, files a to h, Nelk's piece letters
// (upper case white), '.' for an empty square.
export function plateauChess(g) {
  let s = '';
  for (const rang of g.board())
    for (const c of rang)
      s += c ? (c.color === 'w' ? LETTRE[c.type] : LETTRE[c.type].toLowerCase()) : '.';
  return s;
}

const RE_RANG = /^([1-8])  \|((?:(?: [PCFTDRpcftdr] |   )\|){8})$/;

// Reads the board display out of an answer: the position, the side to
// move, the fifty-move counter, the half-move count and the key.  Throws
// when the display is not there or not whole.
export function litEchiquier(texte) {
  const lignes = texte.split('\n');
  const rangs = {};
  let trait = null, regle50 = null, nbCoups = null, hash = null;
  for (const l of lignes) {
    let m;
    if ((m = RE_RANG.exec(l))) {
      let s = '';
      for (let f = 0; f < 8; f++) {
        const c = m[2][4 * f + 1];
        s += c === ' ' ? '.' : c;
      }
      rangs[m[1]] = s;
    } else if (l === '           |   BLANC JOUE  |') trait = 'w';
    else if (l === '           |   NOIR JOUE   |') trait = 'b';
    else if ((m = /^nbre coups \(pour rd 50 coups\) : (-?\d+)$/.exec(l))) regle50 = +m[1];
    else if ((m = /^nb coups   (-?\d+)$/.exec(l))) nbCoups = +m[1];
    else if ((m = /^hash code : ( *\d+)$/.exec(l)) && m[1].length === 20) hash = m[1].trim();
  }
  let plateau = '';
  for (let r = 8; r >= 1; r--) {
    if (!rangs[r]) throw new Error(`no board display (rank ${r} missing) in ${JSON.stringify(texte.slice(0, 300))}`);
    plateau += rangs[r];
  }
  if (!trait || regle50 === null || nbCoups === null || hash === null)
    throw new Error(`incomplete board display in ${JSON.stringify(texte.slice(0, 1500))}`);
  return { plateau, trait, regle50, nbCoups, hash };
}

export const RE_RESULTAT = /^(?:1-0|0-1|1\/2-1\/2) \{[^}]*\}$/;

export function lignesResultat(texte) {
  return texte.split('\n').filter((l) => RE_RESULTAT.test(l));
}

// Nelk's console text of a chess.js move: the king's squares for castling,
// a French letter for promotions.
export function texteConsole(m) {
  return m.from + m.to + (m.promotion ? FRANCAIS[m.promotion] : '');
}

// The move of a "move" line of the XBoard loop, as chess.js wants it, for
// the side `trait` ('w' or 'b'); null for an unreadable text.
export function coupXBoard(texte, trait) {
  const r = trait === 'w' ? '1' : '8';
  if (texte === ' o-o ') return { from: 'e' + r, to: 'g' + r };
  if (texte === 'o-o-o') return { from: 'e' + r, to: 'c' + r };
  const m = /^([a-h][1-8])([a-h][1-8])([qrbn]?)$/.exec(texte);
  if (!m) return null;
  return m[3] ? { from: m[1], to: m[2], promotion: m[3] } : { from: m[1], to: m[2] };
}

export { ANGLAIS };
