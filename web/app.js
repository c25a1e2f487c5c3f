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
const PGN_MAX = 250000;
// The most half-moves a game can hold (the engine's PARTIE_MAX), so that an
// imported game never overflows it.
const COUPS_MAX = 12000;
// The engine's commands that search: a move ("cherche ...") or an analysis.
const estRecherche = (ligne) => ligne.startsWith("cherche") || ligne.startsWith("analyse");
// Each level: how the engine searches, and the name the player sees
// (textes.js).
const NIVEAUX = [["temps", 100], ["temps", 500], ["temps", 1000], ["temps", 3000], ["temps", 10000],
  ["prof", 1], ["prof", 3], ["prof", 5], ["prof", 7]];
const RESULTATS = ["1-0", "0-1", "1/2-1/2"];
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

// The board's promotion chooser, drawn from the middle of its square by
// the library, moved onto the square itself.
class ChoixPromotion extends PromotionDialog {
  redrawDialog() {
    super.redrawDialog();
    const groupe = this.promotionDialogGroup;
    groupe.removeAttribute("transform");
    const cadre = groupe.querySelector("rect.promotion-dialog");
    if (!cadre) return;
    const vue = this.chessboard.view;
    const p = vue.squareToPoint(this.state.dialogParams.square);
    const x = Math.min(p.x, vue.width - vue.squareWidth);
    const y = this.turned ? p.y - 3 * vue.squareHeight : p.y;
    groupe.setAttribute("transform",
      `translate(${x - Number(cadre.getAttribute("x"))} ${y - Number(cadre.getAttribute("y"))})`);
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
  recherche: "forte",
  analyse: false,
  orientation: "w",
  generation: 0,    // changes with every change of the game or mode
  recherche_en_cours: null,  // the promise of the search running, if any
  analyseEnMarche: false,
  analysee: null,   // half-moves of the position under analysis, if one runs
  analyseStoppee: false,  // the person stopped the analysis
  entetes: {},      // the PGN tags read with the game, written back on export
  resultat: "*",    // a result read with the game (a resignation, an agreed draw)
  commentaires: {}, // FEN -> comment read with the game
  date: "",         // the day the game started, YYYY.MM.DD
  adversaire: false,  // the engine played a move of this game
  infosFen: null,   // the position the score and line on screen are for
  parties: [],      // the games of the last PGN file read: {ligne, texte, entetes}
};

let moteur;
let plateau;
let chaine = Promise.resolve();

const t = () => TEXTES[page.langue];
const trait = () => page.fens[page.fens.length - 1].split(" ")[1];
// The game is over: by the rules (the engine's verdict) or by the result
// read with it.
const finie = () => page.fin !== "-" || page.resultat !== "*";
// The position shown is the over game's last: nothing to play or analyse.
const positionFinale = () => page.vue === page.coups.length && finie();

function aujourdhui() {
  const d = new Date();
  return `${d.getFullYear()}.${String(d.getMonth() + 1).padStart(2, "0")}.${String(d.getDate()).padStart(2, "0")}`;
}

// A new game (a new one, a set-up): nothing kept of the one before.
function partieNeuve() {
  Object.assign(page, {entetes: {}, resultat: "*", commentaires: {}, date: aujourdhui(), adversaire: false});
}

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
      recherche: page.recherche, analyse: page.analyse, orientation: page.orientation, langue: page.langue,
      entetes: page.entetes, resultat: page.resultat, commentaires: page.commentaires, date: page.date,
      adversaire: page.adversaire}));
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
  if (!page.analyse) page.adversaire = true;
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
  if (finie()) return;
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
  page.infosFen = null;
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

function surInfo(ligne) {
  const m = ligne.match(/^info prof (\d+) score (-?\d+) noeuds (\d+) nps (\d+) ms (\d+) pv ?(.*)$/);
  if (!m) return;
  const fen = page.fens[page.analysee ?? page.fens.length - 1];
  // Lines about another position than the one shown are not shown.
  if (fen !== page.fens[page.vue]) return;
  page.infosFen = fen;
  const blancs = fen.split(" ")[1] === "w";
  const score = Number(m[2]) * (blancs ? 1 : -1);
  const mat = Math.abs(score) > 9000;
  $("info-score").textContent = mat
    ? `${score > 0 ? "+" : "-"}M${Math.ceil((10000 - Math.abs(score)) / 2)}`
    : `${score > 0 ? "+" : ""}${(score / 100).toFixed(2)}`;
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
  $("info-ligne").textContent = ligneNumerotee(fen, texte);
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
    o.textContent = t().niveaux[i];
    sel.appendChild(o);
  });
  sel.value = choisi;
}

function statut() {
  if (!moteur || !moteur.pret && !page.recherche_en_cours) return t().chargement;
  if (page.fin !== "-") return t().fin[page.fin] || page.fin;
  if (page.resultat !== "*") return t().resultat(page.resultat);
  if (page.analyse) return page.analyseEnMarche ? t().analyseEnCours : t().analyseArretee;
  if (page.recherche_en_cours) return t().reflechit;
  return t().aVous;
}

function affiche() {
  const fen = page.fens[page.vue];
  // A score and a line are shown only beside their position.
  if (page.infosFen && page.infosFen !== fen) effaceInfos();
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
  // The moves as a score sheet: a row per move number, its number, then
  // White's move and Black's, the rows down.
  const liste = $("coups");
  liste.innerHTML = "";
  const premierNoir = page.fenDepart.split(" ")[1] === "b";
  const numero = Number(page.fenDepart.split(" ")[5]) || 1;
  let li = null;
  page.sans.forEach((s, i) => {
    const noir = (i % 2 === 1) !== premierNoir;
    if (!li || !noir) {
      li = document.createElement("li");
      const n = document.createElement("b");
      n.className = "numero";
      n.textContent = `${numero + Math.floor((i + (premierNoir ? 1 : 0)) / 2)}.`;
      li.appendChild(n);
      if (noir) li.appendChild(document.createElement("i"));
      liste.appendChild(li);
    }
    const span = document.createElement("span");
    span.textContent = s;
    span.dataset.demi = i + 1;
    if (i + 1 === page.vue) span.className = "vue";
    span.onclick = () => montre(i + 1);
    li.appendChild(span);
  });
  const vue = liste.querySelector(".vue");
  if (vue && vue.scrollIntoView) vue.scrollIntoView({block: "nearest"});
  $("statut").textContent = statut();
  $("analyse-bouton").hidden = !page.analyse;
  $("analyse-bouton").textContent = page.analyseEnMarche ? t().arreter : t().lancer;
  $("analyse-bouton").disabled = !page.analyseEnMarche && positionFinale();
  $("maintenant").disabled = page.analyse || !page.recherche_en_cours;
  if (!enAttente) afficheControles();
  $("fen").placeholder = page.fens[page.fens.length - 1];
  // The box shows the position on screen, unless the person is typing one.
  if (!($("fen").dataset.saisie === "1" && document.activeElement === $("fen"))) {
    $("fen").value = fen;
    $("fen").dataset.saisie = "0";
  }
  $("barre").classList.toggle("noirs-en-bas", page.orientation === "b");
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
      if (page.analyse && !positionFinale()) lanceAnalyse();
      else affiche();
    });
  }
}

// ---- The board's input ------------------------------------------------------
function peutJouer() {
  return moteur.pret && page.vue === page.coups.length && !finie() &&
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
  partieNeuve();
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
  // A game over by its result read goes on from the position taken back.
  page.resultat = "*";
  delete page.entetes.Result;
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
    if (page.analyse && !finie()) lanceAnalyse();
    else if (!page.analyse && !finie() && trait() !== page.humain) lanceRecherche();
    return;
  }
  partieNeuve();
  message("");
  effaceInfos();
  apresChangement();
}

// The level as the PGN keeps it: its name and the search.
const niveauTexte = () => `${t().niveaux[page.niveau]}, ${t().rechercheNom[page.recherche]}`;

function exportePgn() {
  const jeu = new Chess(page.fenDepart, {skipValidation: true});
  const commente = () => {
    const c = page.commentaires[jeu.fen()];
    if (c) jeu.setComment(c);
  };
  commente();
  for (const c of page.coups) {
    try {
      jeu.move({from: c.slice(0, 2), to: c.slice(2, 4), promotion: c[4]});
    } catch {
      break;
    }
    commente();
  }
  const lus = page.entetes;
  jeu.setHeader("Event", lus.Event || "Nelk");
  jeu.setHeader("Date", lus.Date || page.date || "????.??.??");
  // Nelk is named only for the side it played in a game against it.
  const nelk = (couleur) => (page.adversaire && page.humain !== couleur ? "Nelk" : "?");
  jeu.setHeader("White", lus.White || nelk("w"));
  jeu.setHeader("Black", lus.Black || nelk("b"));
  for (const [cle, valeur] of Object.entries(lus)) {
    if (!["FEN", "SetUp", "Result"].includes(cle)) jeu.setHeader(cle, valeur);
  }
  if (page.adversaire && !lus.NelkLevel) jeu.setHeader("NelkLevel", niveauTexte());
  const resultat = page.fin !== "-" ? page.fin.split(" ")[0] : page.resultat;
  jeu.setHeader("Result", resultat);
  let pgn = jeu.pgn();
  if (!/(\*|1-0|0-1|1\/2-1\/2)\s*$/.test(pgn)) pgn += ` ${resultat}`;
  $("pgn").value = pgn;
}

// A PGN file in its games: a game starts at a tag line after movetext.
// Each keeps the line it starts at and its tags, for the list.
function separeParties(texte) {
  const parties = [];
  let courante = null;
  let coups = false;
  texte.split(/\r?\n/).forEach((l, i) => {
    const tag = /^\s*\[/.test(l);
    if (!courante || (tag && coups)) {
      courante = {ligne: i + 1, lignes: [], entetes: {}};
      parties.push(courante);
      coups = false;
    }
    courante.lignes.push(l);
    const m = tag && !coups && /^\s*\[(\w+)\s+"((?:[^"\\]|\\.)*)"\s*\]/.exec(l);
    if (m) courante.entetes[m[1]] = m[2];
    else if (!tag && l.trim() && !l.startsWith("%")) coups = true;
  });
  return parties.map((p) => ({ligne: p.ligne, texte: p.lignes.join("\n"), entetes: p.entetes}))
    .filter((p) => p.texte.trim());
}

// Reads one game; on a fault, the page's own message naming the line of
// the file where reading stopped.
function litPartie(partie) {
  const jeu = new Chess();
  try {
    jeu.loadPgn(partie.texte);
    return {jeu};
  } catch (e) {
    const lignes = partie.texte.split(/\r?\n/);
    let n = 0;
    let raison = t().pgnIllisible;
    if (e && e.location && e.location.start) {
      n = e.location.start.line - 1;
      raison = e.found ? t().pgnSyntaxe(String(e.found).slice(0, 20)) : t().pgnFinAbrupte;
    } else {
      const m = /Invalid move in PGN: (\S+)/.exec(String(e && e.message));
      if (m) {
        const coup = m[1].slice(0, 20);
        const motif = new RegExp(`(^|[\\s.])${coup.replace(/[^\w]/g, "\\$&")}(?![\\w=])`);
        n = Math.max(0, lignes.findIndex((l) => !/^\s*\[/.test(l) && motif.test(l)));
        raison = t().pgnCoupIllegal(coup);
      } else if (/fen/i.test(String(e && e.message))) {
        n = Math.max(0, lignes.findIndex((l) => /^\s*\[FEN\b/.test(l)));
        raison = t().pgnFen;
      }
    }
    return {erreur: t().pgnLigne(partie.ligne + n, raison)};
  }
}

async function importePgn() {
  const texte = $("pgn").value;
  if (texte.length > PGN_MAX) return message(t().pgnTropLong);
  const parties = separeParties(texte);
  if (!parties.length) return message(t().pgnVide);
  page.parties = parties;
  const liste = $("parties");
  liste.innerHTML = "";
  parties.forEach((p, i) => {
    const o = document.createElement("option");
    const e = p.entetes;
    o.value = i;
    o.textContent = `${i + 1}. ${e.White || "?"} – ${e.Black || "?"}, ${e.Result || "*"}` +
      (e.Date ? `, ${e.Date}` : "") + (e.Event ? ` (${e.Event})` : "");
    liste.appendChild(o);
  });
  liste.value = "0";
  $("choix-partie").hidden = parties.length < 2;
  return ouvrePartie(0);
}

async function ouvrePartie(i) {
  const partie = page.parties[i];
  if (!partie) return;
  const {jeu, erreur} = litPartie(partie);
  if (erreur) return message(erreur);
  const entetes = jeu.getHeaders();
  const depart = entetes.FEN || FEN_DEPART;
  const coups = jeu.history({verbose: true}).map((m) => m.from + m.to + (m.promotion || ""));
  if (coups.length > COUPS_MAX) return message(t().pgnTropDeCoups(COUPS_MAX));
  await arreteTout();
  const r = await poseJeu(depart, coups);
  if (r.refus) {
    message(r.refus === "fen" ? t().pgnLigne(partie.ligne, t().pgnFen) : t().pgnRefuse(r.refus));
    affiche();
    return;
  }
  page.entetes = entetes;
  page.resultat = RESULTATS.includes(entetes.Result) ? entetes.Result : "*";
  page.commentaires = Object.fromEntries(jeu.getComments().map((c) => [c.fen, c.comment]));
  page.date = "";
  page.adversaire = false;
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
  } else if (page.analyse && !positionFinale()) {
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
    for (const k of ["humain", "niveau", "recherche", "analyse", "orientation", "langue", "date", "adversaire"]) {
      if (garde[k] !== undefined) page[k] = garde[k];
    }
    for (const k of ["entetes", "commentaires"]) {
      if (garde[k] && typeof garde[k] === "object") page[k] = garde[k];
    }
    if (RESULTATS.includes(garde.resultat)) page.resultat = garde.resultat;
    if (!["fr", "en"].includes(page.langue)) page.langue = "fr";
    if (!(page.niveau >= 0 && page.niveau < NIVEAUX.length)) page.niveau = 2;
  }
  if (!page.date) page.date = aujourdhui();
  traduit();
  plateau = new Chessboard($("plateau"), {
    position: FEN.start,
    orientation: page.orientation === "b" ? COLOR.black : COLOR.white,
    assetsUrl: "lib/cm-chessboard/assets/",
    style: {animationDuration: 150},
    extensions: [{class: Markers, props: {autoMarkers: MARKER_TYPE.frame}},
      {class: ChoixPromotion, props: {language: "en"}}],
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
    affiche();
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
  $("parties").onchange = (e) => {
    const i = Number(e.target.value);
    action(() => ouvrePartie(i));
  };
  $("fen").oninput = () => { $("fen").dataset.saisie = "1"; };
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
