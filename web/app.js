// The page: a board, the game as the engine keeps it, and the engine in a
// worker. The engine is the judge of every move and of the game's end; the
// page keeps the list of moves to replay them into a new worker, and uses
// chess.js only to write moves in standard algebraic notation and PGN.
import {Chessboard, COLOR, INPUT_EVENT_TYPE, FEN} from "./lib/cm-chessboard/src/Chessboard.js";
import {Markers, MARKER_TYPE} from "./lib/cm-chessboard/src/extensions/markers/Markers.js";
import {PromotionDialog, PROMOTION_DIALOG_RESULT_TYPE} from "./lib/cm-chessboard/src/extensions/promotion-dialog/PromotionDialog.js";
import {Chess} from "./lib/chess.js/chess.js";
import {TEXTES} from "./textes.js";

const FEN_DEPART = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
// Longest texts taken from the user: a FEN, and a PGN.
const FEN_MAX = 120;
const PGN_MAX = 100000;
// The most half-moves a game can hold (the engine's history, with room to
// think), so that an imported game never overflows it.
const COUPS_MAX = 400;
// The engine's commands that search: a move ("cherche ...") or an analysis.
const estRecherche = (ligne) => ligne.startsWith("cherche") || ligne.startsWith("analyse");
const NIVEAUX = [["temps", 100], ["temps", 500], ["temps", 1000], ["temps", 3000], ["temps", 10000],
  ["prof", 1], ["prof", 3], ["prof", 5], ["prof", 7]];
const CLE_SAUVEGARDE = "nelk-partie";

const $ = (id) => document.getElementById(id);

// ---- The engine in its worker ----------------------------------------------
// Commands go one at a time; each resolves with the lines it printed. A
// search is stopped through the shared flag, or, without cross-origin
// isolation, by terminating the worker and starting a new one on the same
// game (the move played is then the first of the last line reported).
class Moteur {
  constructor(surInfo, surPanne, rejeu) {
    this.surInfo = surInfo;
    this.surPanne = surPanne;
    this.rejeu = rejeu;       // the commands that set a new worker to the game
    this.file = [];           // commands waiting: {ligne, ok, ko}
    this.enCours = null;      // the command the worker runs
    this.id = 0;
    this.partagee = typeof SharedArrayBuffer !== "undefined" && self.crossOriginIsolated;
    this.drapeau = this.partagee ? new Int32Array(new SharedArrayBuffer(4)) : null;
    this.dernierPv = "";
    this.pret = false;
  }

  async charge() {
    const [nelk, script, wasm, livre] = await Promise.all([
      fetch("nelk.js").then((r) => r.text()), fetch("moteur.js").then((r) => r.text()),
      fetch("nelk.wasm").then((r) => r.arrayBuffer()),
      fetch("nelkbiblio.txt").then((r) => (r.ok ? r.arrayBuffer() : null)).catch(() => null)]);
    this.url = URL.createObjectURL(new Blob([nelk, "\n", script], {type: "text/javascript"}));
    this.wasm = wasm;
    this.livre = livre;
  }

  demarre() {
    this.pret = false;
    this.worker = new Worker(this.url);
    return new Promise((ok) => {
      this.worker.onmessage = (e) => this.recoit(e.data, ok);
      this.worker.onerror = () => this.panne();
      this.worker.postMessage({type: "demarre", wasm: this.wasm, livre: this.livre,
        drapeau: this.drapeau ? this.drapeau.buffer : null});
    });
  }

  recoit(m, ok) {
    if (m.type === "pret") {
      this.pret = true;
      ok();
      this.suivante();
    } else if (m.type === "info") {
      const pv = m.ligne.split(" pv ")[1];
      if (pv) this.dernierPv = pv.split(" ")[0];
      this.surInfo(m.ligne);
    } else if (m.type === "reponse") {
      const c = this.enCours;
      this.enCours = null;
      if (c && c.id === m.id) c.ok(m.lignes);
      this.suivante();
    } else if (m.type === "panne") {
      this.panne();
    }
  }

  panne() {
    if (this.worker) this.worker.terminate();
    this.worker = null;
    this.pret = false;
    const perdues = [this.enCours, ...this.file].filter(Boolean);
    this.enCours = null;
    this.file = [];
    for (const c of perdues) c.ko(new Error("panne"));
    this.surPanne();
  }

  commande(ligne) {
    return new Promise((ok, ko) => {
      this.file.push({ligne, ok, ko, id: ++this.id});
      this.suivante();
    });
  }

  suivante() {
    if (!this.pret || this.enCours || !this.file.length) return;
    this.enCours = this.file.shift();
    if (estRecherche(this.enCours.ligne)) this.dernierPv = "";
    this.worker.postMessage({type: "commande", id: this.enCours.id, ligne: this.enCours.ligne});
  }

  // Before a search is sent: no stop request left from an earlier one.
  nouvelleRecherche() {
    if (this.drapeau) Atomics.store(this.drapeau, 0, 0);
  }

  // 1: play the best move now; 2: drop the search.
  async arrete(code) {
    if (this.drapeau) {
      Atomics.store(this.drapeau, 0, code);
      return;
    }
    const c = this.enCours;
    if (!c || !estRecherche(c.ligne)) return;
    const pv = this.dernierPv;
    this.worker.terminate();
    this.enCours = null;
    const attente = this.file;
    this.file = [];
    await this.demarreSur(this.rejeu());
    const analyse = c.ligne.startsWith("analyse");
    let lignes = analyse ? ["analyse finie"] : ["meilleur -"];
    if (code === 1 && !analyse) {
      lignes = pv ? [`meilleur ${pv}`] : await this.commande("cherche prof 1");
    }
    this.file.push(...attente);
    c.ok(lignes);
    this.suivante();
  }

  // A new worker set to the game.
  async demarreSur(commandes) {
    await this.demarre();
    for (const l of commandes) await this.commande(l);
  }
}

// ---- The game ---------------------------------------------------------------
const page = {
  langue: "fr",
  fenDepart: FEN_DEPART,
  coups: [],        // UCI moves from fenDepart
  sans: [],         // the same in SAN
  fens: [FEN_DEPART],  // FEN after each half-move, as the engine wrote it
  legaux: [],
  fin: "-",
  vue: 0,           // half-moves shown (coups.length when showing the game)
  humain: "w",
  niveau: 2,
  recherche: "classique",
  analyse: false,
  orientation: "w",
  generation: 0,    // changes with every change of the game or mode
  recherche_en_cours: null,  // the promise of the search running, if any
  analyseEnMarche: false,
  analysee: null,   // half-moves of the position under analysis, if one runs
  analyseStoppee: false,  // the person stopped the analysis
};

let moteur;
let plateau;
let chaine = Promise.resolve();

const t = () => TEXTES[page.langue];
const trait = () => page.fens[page.fens.length - 1].split(" ")[1];

// User actions run one after the other, each after the engine has stopped.
// While actions wait, the controls keep what the person chose last (see
// afficheControles).
let enAttente = 0;
function action(f) {
  enAttente++;
  chaine = chaine.then(f).catch((e) => {
    if (e && e.message !== "panne") console.error(e);
  }).finally(() => {
    if (--enAttente === 0) afficheControles();
  });
  return chaine;
}

function message(texte) {
  $("message").textContent = texte || "";
}

function sauvegarde() {
  try {
    localStorage.setItem(CLE_SAUVEGARDE, JSON.stringify({
      fenDepart: page.fenDepart, coups: page.coups, humain: page.humain, niveau: page.niveau,
      recherche: page.recherche, analyse: page.analyse, orientation: page.orientation, langue: page.langue}));
  } catch { /* storage refused: the game simply is not kept */ }
}

function lit(lignes, mot) {
  const l = lignes.find((x) => x.startsWith(mot + " ") || x === mot);
  return l === undefined ? null : l.slice(mot.length + 1);
}

// The engine's state lines after a change.
function etatMoteur(lignes) {
  page.legaux = (lit(lignes, "legaux") || "").split(" ").filter(Boolean);
  page.fin = lit(lignes, "fin") || "-";
  return lit(lignes, "position");
}

function san(fen, uci) {
  try {
    const c = new Chess(fen, {skipValidation: true});
    return c.move({from: uci.slice(0, 2), to: uci.slice(2, 4), promotion: uci[4]}).san;
  } catch {
    return uci;
  }
}

// Sets the engine and the page to a game; on a refusal, back to the game
// there was, and false.
async function poseJeu(fenDepart, coups) {
  const ancien = {fenDepart: page.fenDepart, coups: page.coups.slice()};
  const essai = async (fd, cs) => {
    let lignes = await moteur.commande(fd === FEN_DEPART ? "nouvelle" : `fen ${fd}`);
    let fen = etatMoteur(lignes);
    if (!fen) return {refus: "fen"};
    const fens = [fen], sans = [];
    for (const c of cs) {
      lignes = await moteur.commande(`coup ${c}`);
      const suivante = etatMoteur(lignes);
      if (!suivante) return {refus: c};
      sans.push(san(fen, c));
      fens.push(suivante);
      fen = suivante;
    }
    Object.assign(page, {fenDepart: fd, coups: cs.slice(), sans, fens, vue: cs.length});
    return {};
  };
  const r = await essai(fenDepart, coups);
  if (r.refus) await essai(ancien.fenDepart, ancien.coups);
  return r;
}

const rejeu = () => [page.fenDepart === FEN_DEPART ? "nouvelle" : `fen ${page.fenDepart}`,
  ...page.coups.map((c) => `coup ${c}`), `recherche ${page.recherche}`];

// Stops what the engine thinks about, dropping its move.
async function arreteTout() {
  page.generation++;
  if (page.recherche_en_cours) {
    moteur.arrete(2);
    await page.recherche_en_cours.catch(() => {});
  }
}

async function joue(uci) {
  const lignes = await moteur.commande(`coup ${uci}`);
  const fen = etatMoteur(lignes);
  if (!fen) {
    message(t().coupRefuse(uci));
    affiche();
    return false;
  }
  page.generation++;
  page.sans.push(san(page.fens[page.fens.length - 1], uci));
  page.coups.push(uci);
  page.fens.push(fen);
  page.vue = page.coups.length;
  message("");
  apresChangement();
  return true;
}

// After any change: show it, keep it, and let the engine think if it is its turn.
function apresChangement() {
  sauvegarde();
  affiche();
  if (page.fin !== "-") return;
  if (page.analyse) lanceAnalyse();
  else if (trait() !== page.humain) lanceRecherche();
}

function lanceRecherche() {
  const gen = page.generation;
  const [type, n] = NIVEAUX[page.niveau];
  moteur.nouvelleRecherche();
  const p = moteur.commande(`cherche ${type} ${n}`);
  page.recherche_en_cours = p;
  affiche();
  p.then((lignes) => {
    if (page.recherche_en_cours === p) page.recherche_en_cours = null;
    const m = lit(lignes, "meilleur");
    if (gen !== page.generation || !m || m === "-") {
      affiche();
      return;
    }
    action(() => (gen === page.generation ? joue(m) : null));
  }, () => {
    if (page.recherche_en_cours === p) page.recherche_en_cours = null;
  });
}

// The position on screen, the game's last one or an earlier one.
function lanceAnalyse() {
  moteur.nouvelleRecherche();
  const p = moteur.commande(`analyse ${page.coups.length - page.vue}`);
  page.recherche_en_cours = p;
  page.analyseEnMarche = true;
  page.analyseStoppee = false;
  page.analysee = page.vue;
  effaceInfos();
  affiche();
  const fin = () => {
    if (page.recherche_en_cours === p) {
      page.recherche_en_cours = null;
      page.analyseEnMarche = false;
      page.analysee = null;
      affiche();
    }
  };
  p.then(fin, fin);
}

// ---- Showing it -------------------------------------------------------------
function effaceInfos() {
  for (const id of ["info-score", "info-prof", "info-nps", "info-ligne"]) $(id).textContent = "";
  $("barre-blancs").style.height = "50%";
}

function surInfo(ligne) {
  const m = ligne.match(/^info prof (\d+) score (-?\d+) noeuds (\d+) nps (\d+) ms (\d+) pv ?(.*)$/);
  if (!m) return;
  const fen = page.fens[page.analysee ?? page.fens.length - 1];
  const blancs = fen.split(" ")[1] === "w";
  const score = Number(m[2]) * (blancs ? 1 : -1);
  const mat = Math.abs(score) > 9000;
  $("info-score").textContent = mat
    ? `${score > 0 ? "+" : "-"}M${Math.ceil((10000 - Math.abs(score)) / 2)}`
    : (score / 100).toFixed(2);
  $("info-prof").textContent = m[1];
  $("info-nps").textContent = Number(m[4]).toLocaleString(page.langue);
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
  $("info-ligne").textContent = texte.join(" ");
  const part = mat ? (score > 0 ? 100 : 0) : 50 + 50 * Math.tanh(score / 600);
  $("barre-blancs").style.height = `${part.toFixed(1)}%`;
}

function traduit() {
  document.documentElement.lang = page.langue;
  for (const el of document.querySelectorAll("[data-t]")) {
    const v = t()[el.dataset.t];
    if (typeof v === "string") el.textContent = v;
  }
  for (const el of document.querySelectorAll("[data-t-title]")) el.title = t()[el.dataset.tTitle];
  const sel = $("niveau");
  const choisi = page.niveau;
  sel.innerHTML = "";
  NIVEAUX.forEach(([type, n], i) => {
    const o = document.createElement("option");
    o.value = i;
    o.textContent = type === "temps" ? t().ms(n) : t().prof(n);
    sel.appendChild(o);
  });
  sel.value = choisi;
}

function statut() {
  if (!moteur || !moteur.pret && !page.recherche_en_cours) return t().chargement;
  if (page.fin !== "-") return t().fin[page.fin] || page.fin;
  if (page.analyse) return page.analyseEnMarche ? t().analyseEnCours : t().analyseArretee;
  if (page.recherche_en_cours) return t().reflechit;
  return t().aVous;
}

function affiche() {
  const fen = page.fens[page.vue];
  // The board drops a click made while it moves its pieces: the tests
  // wait for the end of the animation.
  document.body.dataset.anime = "1";
  const animation = plateau.setPosition(fen, true);
  page.animation = animation;
  animation.then(() => {
    if (page.animation === animation) document.body.dataset.anime = "0";
  });
  plateau.removeMarkers();
  if (page.vue > 0) {
    const c = page.coups[page.vue - 1];
    plateau.addMarker(MARKER_TYPE.square, c.slice(0, 2));
    plateau.addMarker(MARKER_TYPE.square, c.slice(2, 4));
  }
  try {
    const jeu = new Chess(fen, {skipValidation: true});
    if (jeu.inCheck()) {
      const roi = jeu.findPiece({type: "k", color: jeu.turn()})[0];
      if (roi) plateau.addMarker(MARKER_TYPE.circleDanger, roi);
    }
  } catch { /* a position chess.js cannot read is shown without the check mark */ }
  const liste = $("coups");
  liste.innerHTML = "";
  const premierNoir = page.fenDepart.split(" ")[1] === "b";
  const numero = Number(page.fenDepart.split(" ")[5]) || 1;
  let li = null;
  page.sans.forEach((s, i) => {
    const noir = (i % 2 === 1) !== premierNoir;
    if (!li || !noir) {
      li = document.createElement("li");
      li.value = numero + Math.floor((i + (premierNoir ? 1 : 0)) / 2);
      if (noir) li.append("… ");
      liste.appendChild(li);
    }
    const span = document.createElement("span");
    span.textContent = s;
    span.dataset.demi = i + 1;
    if (i + 1 === page.vue) span.className = "vue";
    span.onclick = () => montre(i + 1);
    li.appendChild(span);
  });
  $("statut").textContent = statut();
  $("analyse-bouton").hidden = !page.analyse;
  $("analyse-bouton").textContent = page.analyseEnMarche ? t().arreter : t().lancer;
  $("maintenant").disabled = page.analyse || !page.recherche_en_cours;
  if (!enAttente) afficheControles();
  $("fen").placeholder = page.fens[page.fens.length - 1];
  document.body.dataset.demiCoups = page.coups.length;
  document.body.dataset.occupe = page.recherche_en_cours ? "1" : "0";
}

// The controls show the game's settings, unless the person's last choices
// still wait for their actions.
function afficheControles() {
  $("analyse").checked = page.analyse;
  $("couleur").value = page.humain;
  $("niveau").value = page.niveau;
  $("type-recherche").value = page.recherche;
}

// The analysis follows the position shown, unless the person stopped it
// (one that ended by itself, on a mate, starts again).
function montre(n) {
  const vue = Math.max(0, Math.min(page.coups.length, n));
  if (vue === page.vue) return affiche();
  page.vue = vue;
  affiche();
  if (page.analyse && !page.analyseStoppee) {
    action(async () => {
      await arreteTout();
      if (page.analyse && page.fin === "-") lanceAnalyse();
      else affiche();
    });
  }
}

// ---- The board's input ------------------------------------------------------
function peutJouer() {
  return moteur.pret && page.vue === page.coups.length && page.fin === "-" &&
    (page.analyse || (trait() === page.humain && !page.recherche_en_cours));
}

function entreeCoup(e) {
  if (e.type === INPUT_EVENT_TYPE.moveInputStarted) {
    if (!peutJouer()) return false;
    const coups = page.legaux.filter((c) => c.startsWith(e.squareFrom));
    plateau.addLegalMovesMarkers(coups.map((c) => ({to: c.slice(2, 4), promotion: c[4]})));
    return coups.length > 0;
  }
  if (e.type === INPUT_EVENT_TYPE.validateMoveInput) {
    plateau.removeLegalMovesMarkers();
    const base = e.squareFrom + e.squareTo;
    if (!peutJouer()) return false;
    if (page.legaux.includes(base)) {
      action(() => coupHumain(base));
      return true;
    }
    if (page.legaux.includes(base + "q")) {
      const couleur = trait() === "w" ? COLOR.white : COLOR.black;
      plateau.showPromotionDialog(e.squareTo, couleur, (r) => {
        if (r && r.type === PROMOTION_DIALOG_RESULT_TYPE.pieceSelected) {
          action(() => coupHumain(base + r.piece.charAt(1)));
        } else {
          affiche();
        }
      });
      return true;
    }
    return false;
  }
  if (e.type === INPUT_EVENT_TYPE.moveInputCanceled) plateau.removeLegalMovesMarkers();
  return true;
}

async function coupHumain(uci) {
  if (!peutJouer() && !(page.analyse && page.recherche_en_cours)) return affiche();
  await arreteTout();
  await joue(uci);
}

// ---- Commands ---------------------------------------------------------------
async function nouvellePartie() {
  await arreteTout();
  effaceInfos();
  message("");
  await poseJeu(FEN_DEPART, []);
  apresChangement();
}

async function reprendre() {
  await arreteTout();
  // Back to the last position where it was the player's turn (one
  // half-move in analysis).
  let n = page.analyse ? 1 : (trait() === page.humain ? 2 : 1);
  n = Math.min(n, page.coups.length);
  if (n === 0) return affiche();
  const lignes = await moteur.commande(`reprends ${n}`);
  if (!etatMoteur(lignes)) return affiche();
  page.coups.splice(-n);
  page.sans.splice(-n);
  page.fens.splice(-n);
  page.vue = page.coups.length;
  effaceInfos();
  message("");
  sauvegarde();
  affiche();
  if (page.analyse) lanceAnalyse();
}

async function poseFen() {
  const texte = $("fen").value.trim().replace(/\s+/g, " ");
  if (!texte) return;
  if (texte.length > FEN_MAX) return message(t().fenTropLongue);
  await arreteTout();
  const r = await poseJeu(texte, []);
  if (r.refus) {
    message(t().fenRefusee);
    affiche();
    if (page.analyse && page.fin === "-") lanceAnalyse();
    else if (!page.analyse && page.fin === "-" && trait() !== page.humain) lanceRecherche();
    return;
  }
  message("");
  effaceInfos();
  apresChangement();
}

function exportePgn() {
  const jeu = new Chess(page.fenDepart, {skipValidation: true});
  for (const c of page.coups) {
    try {
      jeu.move({from: c.slice(0, 2), to: c.slice(2, 4), promotion: c[4]});
    } catch {
      break;
    }
  }
  jeu.setHeader("Event", "Nelk");
  jeu.setHeader("White", page.humain === "w" ? "?" : "Nelk");
  jeu.setHeader("Black", page.humain === "b" ? "?" : "Nelk");
  const resultat = page.fin === "-" ? "*" : page.fin.split(" ")[0];
  jeu.setHeader("Result", resultat);
  let pgn = jeu.pgn();
  if (!/(\*|1-0|0-1|1\/2-1\/2)\s*$/.test(pgn)) pgn += ` ${resultat}`;
  $("pgn").value = pgn;
}

async function importePgn() {
  const texte = $("pgn").value;
  if (texte.length > PGN_MAX) return message(t().pgnTropLong);
  const jeu = new Chess();
  try {
    jeu.loadPgn(texte);
  } catch (e) {
    return message(t().pgnRefuse(String(e.message || e).slice(0, 120)));
  }
  const entetes = jeu.getHeaders();
  const depart = entetes.FEN || FEN_DEPART;
  const coups = jeu.history({verbose: true}).map((m) => m.from + m.to + (m.promotion || ""));
  if (coups.length > COUPS_MAX) return message(t().pgnRefuse(`> ${COUPS_MAX}`));
  await arreteTout();
  const r = await poseJeu(depart, coups);
  if (r.refus) {
    message(t().pgnRefuse(r.refus));
    affiche();
    return;
  }
  message("");
  effaceInfos();
  apresChangement();
}

async function changeMode(analyse) {
  await arreteTout();
  page.analyse = analyse;
  effaceInfos();
  apresChangement();
}

async function basculeAnalyse() {
  if (page.analyseEnMarche) {
    page.analyseStoppee = true;
    await arreteTout();
    affiche();
  } else if (page.analyse && page.fin === "-") {
    lanceAnalyse();
  }
}

async function redemarre() {
  $("panne").hidden = true;
  await moteur.demarreSur(rejeu());
  page.vue = page.coups.length;
  apresChangement();
}

function surPanne() {
  page.recherche_en_cours = null;
  page.analyseEnMarche = false;
  $("panne").hidden = false;
  affiche();
}

// ---- Start ------------------------------------------------------------------
async function demarre() {
  let garde = null;
  try {
    garde = JSON.parse(localStorage.getItem(CLE_SAUVEGARDE) || "null");
  } catch { /* nothing kept */ }
  if (garde) {
    for (const k of ["humain", "niveau", "recherche", "analyse", "orientation", "langue"]) {
      if (garde[k] !== undefined) page[k] = garde[k];
    }
    if (!["fr", "en"].includes(page.langue)) page.langue = "fr";
    if (!(page.niveau >= 0 && page.niveau < NIVEAUX.length)) page.niveau = 2;
  }
  traduit();
  plateau = new Chessboard($("plateau"), {
    position: FEN.start,
    orientation: page.orientation === "b" ? COLOR.black : COLOR.white,
    assetsUrl: "lib/cm-chessboard/assets/",
    style: {animationDuration: 150},
    extensions: [{class: Markers, props: {autoMarkers: MARKER_TYPE.frame}},
      {class: PromotionDialog, props: {language: "en"}}],
  });
  plateau.enableMoveInput(entreeCoup);

  moteur = new Moteur(surInfo, surPanne, rejeu);
  $("avis").hidden = moteur.partagee;
  await moteur.charge();
  await moteur.demarre();
  await moteur.commande(`recherche ${page.recherche}`);
  if (garde && typeof garde.fenDepart === "string" && Array.isArray(garde.coups)) {
    await poseJeu(garde.fenDepart, garde.coups.map(String).slice(0, COUPS_MAX));
  } else {
    await poseJeu(FEN_DEPART, []);
  }

  $("langue").onclick = () => {
    page.langue = page.langue === "fr" ? "en" : "fr";
    traduit();
    sauvegarde();
    affiche();
  };
  $("nouvelle").onclick = () => action(nouvellePartie);
  $("reprendre").onclick = () => action(reprendre);
  $("maintenant").onclick = () => {
    if (page.recherche_en_cours && !page.analyse) moteur.arrete(1);
  };
  $("tourner").onclick = () => {
    page.orientation = page.orientation === "w" ? "b" : "w";
    plateau.setOrientation(page.orientation === "b" ? COLOR.black : COLOR.white);
    sauvegarde();
  };
  // Each handler takes the control's value when it changes: an action
  // runs later, after the ones before it, which may show the game again.
  $("analyse").onchange = (e) => {
    const analyse = e.target.checked;
    action(() => changeMode(analyse));
  };
  $("analyse-bouton").onclick = () => action(basculeAnalyse);
  $("couleur").onchange = (e) => {
    const couleur = e.target.value === "b" ? "b" : "w";
    action(() => changeCouleur(couleur));
  };
  const changeCouleur = async (couleur) => {
    await arreteTout();
    page.humain = couleur;
    page.orientation = page.humain;
    plateau.setOrientation(page.humain === "b" ? COLOR.black : COLOR.white);
    apresChangement();
  };
  $("niveau").onchange = (e) => {
    page.niveau = Number(e.target.value);
    sauvegarde();
  };
  $("type-recherche").onchange = (e) => {
    const recherche = e.target.value === "forte" ? "forte" : "classique";
    action(async () => {
      await arreteTout();
      page.recherche = recherche;
      await moteur.commande(`recherche ${page.recherche}`);
      apresChangement();
    });
  };
  $("poser").onclick = () => action(poseFen);
  $("exporter").onclick = exportePgn;
  $("importer").onclick = () => action(importePgn);
  $("nav-debut").onclick = () => montre(0);
  $("nav-prec").onclick = () => montre(page.vue - 1);
  $("nav-suiv").onclick = () => montre(page.vue + 1);
  $("nav-fin").onclick = () => montre(page.coups.length);
  $("redemarrer").onclick = () => action(redemarre);
  document.body.dataset.pret = "1";
  apresChangement();
}

// Offline once loaded, a reload included: the service worker keeps every
// file of the page (the browser allows one over https or on localhost; the
// page works without it).
if ("serviceWorker" in navigator) navigator.serviceWorker.register("hors_ligne.js").catch(() => {});
demarre();
