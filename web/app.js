// The page: a board, the game as a tree of moves (arbre.js), and the engine
// in a worker (liaison.js). The engine holds one line of the tree, from its
// root through the position shown to the end of that position's main line;
// it is the judge of every move and of the game's end. chess.js only writes
// moves in SAN and reads them from PGN (pgn.js).
import {Plateau} from "./plateau.js";
import {Chess} from "./lib/chess.js/chess.js";
import {TEXTES} from "./textes.js";
import {Moteur} from "./liaison.js";
import {racine, ajoute, chemin, ligne as ligneDe, promeut, supprime, debutVariante} from "./arbre.js";
import {brancheRecueil} from "./recueil.js";
import {afficheFeuille} from "./feuille.js";
import {ouverture, nomOuverture} from "./ouvertures.js";
import {brancheAnnotation} from "./annotation.js";
import {ecritGarde, litGarde, partieGardee, LIGNES_MAX} from "./garde.js";
import {effaceInfos as videInfos, afficheInfo, litInfo} from "./infos.js";
import {effaceLignes, afficheLigne} from "./lignes.js";
import {BUDGETS} from "./revue.js";
import {brancheRevue} from "./revue_page.js";
import {copie} from "./fichiers.js";
import {joueSon, sonDuCoup} from "./sons.js";
import {Pendule, CADENCES, afficheFaces} from "./pendule.js";
import {materielInsuffisant, perdPour, accepteNulle} from "./conclusion.js";
import {NIVEAUX, NIVEAU_DEFAUT, DELAI_NIVEAU, commandeNiveau, commandeCherche, remplitNiveaux} from "./niveaux.js";

const FEN_DEPART = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
// The longest FEN taken from the user.
const FEN_MAX = 120;

const $ = (id) => document.getElementById(id);

// ---- The game ---------------------------------------------------------------
const page = {
  langue: "fr",
  racine: racine(FEN_DEPART),  // the game's tree (arbre.js)
  ligne: [],        // the line the engine holds: nodes from the root (none before it starts)
  vue: 0,           // the node shown: its place in ligne
  legaux: [],       // the engine's legal moves at the line's end
  fin: "-",         // the engine's verdict at the line's end
  humain: "w",
  niveau: NIVEAU_DEFAUT,  // niveaux.js
  recherche: "forte",
  analyse: false,
  orientation: "w",
  generation: 0,    // changes with every change of the game or mode
  recherche_en_cours: null,  // the promise of the search running, if any
  analyseEnMarche: false,
  analysee: null,   // the place in ligne of the position under analysis, if one runs
  analyseStoppee: false,  // the person stopped the analysis
  entetes: {},      // the PGN tags read with the game, written back on export
  resultat: "*",    // a result read with the game (a resignation, an agreed draw)
  date: "",         // the day the game started, YYYY.MM.DD
  adversaire: false,  // the engine played a move of this game
  infosFen: null,   // the position the score and line on screen are for
  parties: [],      // the games of the last PGN file read: {ligne, texte, entetes}
  lignes: 1,        // the best lines an analysis shows, 1 to LIGNES_MAX
  fleche: true,     // the best move drawn as an arrow
  fleche_coup: null,  // the best move of the lines on screen (UCI)
  budget: "prof 10",  // a review's depth or time a position (revue.js)
  revue: null,      // the review running, if one runs
  cadence: "",      // the time control of a new game (pendule.js), "" none
  pendule: null,    // the game's clock, if it has one
  sons: true,       // a sound for each move played
  scoreMoteur: null,  // the score of the engine's last move, its side's view, for a draw offered
};

let moteur;
let plateau;
let annotation;
let revue;
let chaine = Promise.resolve();

const t = () => TEXTES[page.langue];
const dernier = () => page.ligne[page.ligne.length - 1];
const demiCoups = () => page.ligne.length - 1;
const courant = () => page.ligne[page.vue];
const trait = () => dernier().fen.split(" ")[1];
// The result read with the game is about its main line's end.
const resultatLu = () => (debutVariante(dernier()) ? "*" : page.resultat);
// The line's end is over: by the rules (the engine's verdict) or by the
// result read with the game.
const finie = () => page.fin !== "-" || resultatLu() !== "*";
// The position shown is the over line's last: nothing to play or analyse.
const positionFinale = () => page.vue === demiCoups() && finie();

function aujourdhui() {
  const d = new Date();
  return `${d.getFullYear()}.${String(d.getMonth() + 1).padStart(2, "0")}.${String(d.getDate()).padStart(2, "0")}`;
}

// A new game (a new one, a set-up): nothing kept of the one before.
function partieNeuve() {
  Object.assign(page, {entetes: {}, resultat: "*", date: aujourdhui(), adversaire: false});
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

// An alert in red, or a plain note (a copy done).
function message(texte, note = false) {
  $("message").textContent = texte || "";
  $("message").classList.toggle("note", note);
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

// Sets the engine to a line of the tree: back to the part it shares with
// the line held, then forward. Each node takes the FEN the engine writes
// and its verdict. On a refusal, back to the line there was, and {refus}.
async function poseLigne(noeuds) {
  const ancienne = page.ligne;
  const essai = async (cible, commun) => {
    let lignes;
    if (commun === 0) {
      lignes = await moteur.commande(cible[0].fen === FEN_DEPART ? "nouvelle" : `fen ${cible[0].fen}`);
      const fen = etatMoteur(lignes);
      if (!fen) return {refus: "fen"};
      cible[0].fen = fen;
      commun = 1;
    } else if (ancienne.length > commun) {
      if (!etatMoteur(await moteur.commande(`reprends ${ancienne.length - commun}`))) return {refus: "reprends"};
    }
    for (let i = commun; i < cible.length; i++) {
      const fen = etatMoteur(await moteur.commande(`coup ${cible[i].coup}`));
      if (!fen) return {refus: cible[i].coup};
      cible[i].fen = fen;
    }
    return {};
  };
  let commun = 0;
  while (commun < noeuds.length && commun < ancienne.length && noeuds[commun] === ancienne[commun]) commun++;
  const r = await essai(noeuds, commun);
  if (r.refus) await essai(ancienne, 0);
  else page.ligne = noeuds.slice();
  return r;
}

const rejeu = () => [page.racine.fen === FEN_DEPART ? "nouvelle" : `fen ${page.racine.fen}`,
  ...page.ligne.slice(1).map((n) => `coup ${n.coup}`), `recherche ${page.recherche}`, niveauEnvoye];

// Stops what the engine thinks about, dropping its move.
async function arreteTout() {
  page.generation++;
  if (page.recherche_en_cours) {
    moteur.arrete(2);
    await page.recherche_en_cours.catch(() => {});
  }
}

// A move at the line's end: a new node of the tree.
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
  const avant = dernier();
  if (page.pendule && !page.analyse) page.pendule.coupJoue(trait(), performance.now());
  const n = ajoute(avant, uci, san(avant.fen, uci), fen);
  n.fen = fen;
  page.ligne.push(n);
  page.vue = demiCoups();
  if (page.sons) joueSon(sonDuCoup(n.san));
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

// The clock's time left for the engine and the increment, when there is one.
const tempsMoteur = () => (page.pendule ? [page.pendule.reste(trait(), performance.now()), page.pendule.increment] : []);

// The clock runs for the side to move in a game not over, once a move has
// been played on it; it stops in analysis and at the game's end.
function synchronisePendule() {
  const p = page.pendule;
  const maintenant = performance.now();
  if (p) {
    if (!page.analyse && !finie() && p.coups > 0) p.demarre(trait(), maintenant);
    else p.arrete(maintenant);
  }
  afficheFaces($("pendule-haut"), $("pendule-bas"), p, page.orientation, maintenant);
}

// A flag fallen: the game lost by that side, or drawn when the other
// cannot mate.
let chute = false;
function surveillePendule() {
  synchronisePendule();
  const c = page.pendule && page.pendule.enMarche() && page.pendule.tombee(performance.now());
  if (!c || chute) return;
  chute = true;
  action(async () => {
    try {
      if (!page.pendule || finie()) return;
      const gagnant = c === "w" ? "b" : "w";
      const r = materielInsuffisant(dernier().fen, gagnant) ? "1/2-1/2" : perdPour(c);
      await termine(r, "time forfeit", t().tempsEcoule(c, r));
    } finally {
      chute = false;
    }
  });
}

// The game ended off the board (time, resignation, agreed draw): its
// result kept as a result read with a game, the engine stopped.
async function termine(resultat, raison, texte) {
  await arreteTout();
  if (page.pendule) page.pendule.arrete(performance.now());
  page.resultat = resultat;
  page.entetes.Termination = raison;
  effaceInfos();
  message(texte, true);
  sauvegarde();
  affiche();
}

// The engine's level for what it searches next, shown for the tests.
// The level the engine was last told (a new engine starts at full
// strength): sent only when it changes, so that a search is not held
// behind a command that changes nothing, and given again to a worker
// started afresh (rejeu).
let niveauEnvoye = "niveau max";
function niveauMoteur(commande) {
  if (commande === niveauEnvoye) return;
  niveauEnvoye = commande;
  moteur.commande(commande).then((l) => { document.body.dataset.niveauMoteur = (lit(l, "niveau") || "refus"); },
    () => {});
}

function lanceRecherche() {
  const gen = page.generation;
  const debut = performance.now();
  const niveau = page.niveau;
  niveauMoteur(commandeNiveau(niveau));
  moteur.nouvelleRecherche();
  const cherche = moteur.commande(commandeCherche(niveau, ...tempsMoteur()));
  // A levelled move waits a natural delay before it is shown.
  const p = !NIVEAUX[niveau].elo ? cherche : cherche.then(async (lignes) => {
    const reste = debut + DELAI_NIVEAU - performance.now();
    if (reste > 0 && gen === page.generation) await new Promise((ok) => setTimeout(ok, reste));
    return lignes;
  });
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

// The position on screen, the line's last one or an earlier one.
function lanceAnalyse() {
  // An analysis is always at full strength.
  niveauMoteur("niveau max");
  moteur.nouvelleRecherche();
  const p = moteur.commande(`analyse ${demiCoups() - page.vue} ${page.lignes}`);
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

const sauvegarde = () => ecritGarde(page);

// ---- Showing it -------------------------------------------------------------
function effaceInfos() {
  videInfos();
  effaceLignes();
  page.infosFen = null;
  page.fleche_coup = null;
  dessineFleche();
}

// The best move's arrow, when wanted and there is one.
function dessineFleche() {
  if (plateau) plateau.fleche(page.fleche && page.fleche_coup);
}

function surInfo(ligne) {
  if (!page.analyse && page.recherche_en_cours) {
    const i = litInfo(ligne);
    if (i && i.rang === 1) page.scoreMoteur = i.score;
  }
  const n = page.ligne[page.analysee ?? demiCoups()];
  // Lines about another position than the one shown are not shown.
  if (!n || n !== courant()) return;
  const info = litInfo(ligne);
  if (!info) return;
  if (page.infosFen !== n.fen) effaceInfos();
  page.infosFen = n.fen;
  const coups = afficheLigne(info, n.fen, (fen, ucis) => action(() => joueLigne(fen, ucis)));
  if (info.rang !== 1) return;
  afficheInfo(info, n.fen, page.langue);
  page.fleche_coup = coups.length ? coups[0].uci : null;
  dessineFleche();
}

// The moves of a line clicked, from the position shown: played on the
// board as a variation (or the main line, at the game's end), in analysis.
async function joueLigne(fen, ucis) {
  if (!page.analyse || courant().fen !== fen) return;
  let n = courant();
  for (const uci of ucis) {
    let apres;
    try {
      const jeu = new Chess(n.fen, {skipValidation: true});
      jeu.move({from: uci.slice(0, 2), to: uci.slice(2, 4), promotion: uci[4]});
      apres = jeu.fen();
    } catch {
      break;
    }
    n = ajoute(n, uci, san(n.fen, uci), apres);
  }
  if (n !== courant()) await passeA(n);
}

function traduit() {
  document.documentElement.lang = page.langue;
  for (const el of document.querySelectorAll("[data-t]")) {
    const v = t()[el.dataset.t];
    if (typeof v === "string") el.textContent = v;
  }
  for (const el of document.querySelectorAll("[data-t-title]")) el.title = t()[el.dataset.tTitle];
  for (const el of document.querySelectorAll("[data-t-placeholder]")) el.placeholder = t()[el.dataset.tPlaceholder];
  annotation.traduit();
  remplitNiveaux($("niveau"), page.niveau, t());
  const cadence = $("cadence");
  cadence.innerHTML = "";
  for (const c of CADENCES) {
    const o = document.createElement("option");
    o.value = c;
    o.textContent = c ? `${c.replace("+", " min + ")} s` : t().sansPendule;
    cadence.appendChild(o);
  }
  cadence.value = page.cadence;
  const budget = $("revue-budget");
  budget.innerHTML = "";
  BUDGETS.forEach((b, i) => {
    const o = document.createElement("option");
    o.value = b;
    o.textContent = t().budgets[i];
    budget.appendChild(o);
  });
  budget.value = page.budget;
}

function statut() {
  if (!moteur || !moteur.pret && !page.recherche_en_cours) return t().chargement;
  if (page.fin !== "-") return t().fin[page.fin] || page.fin;
  if (resultatLu() !== "*") return t().resultat(page.resultat);
  if (page.analyse) return page.analyseEnMarche ? t().analyseEnCours : t().analyseArretee;
  if (page.recherche_en_cours) return t().reflechit;
  return t().aVous;
}

function affiche() {
  const noeud = courant();
  const fen = noeud.fen;
  // A score and a line are shown only beside their position.
  if (page.infosFen && page.infosFen !== fen) effaceInfos();
  // The board drops a click made while it moves its pieces: the tests
  // wait for the end of the animation.
  document.body.dataset.anime = "1";
  const animation = plateau.montre(fen, noeud.coup);
  page.animation = animation;
  animation.then(() => {
    if (page.animation === animation) document.body.dataset.anime = "0";
  });
  afficheFeuille($("coups"), page.racine, noeud, allerSur);
  annotation.affiche(noeud);
  const vue = $("coups").querySelector(".vue");
  if (vue && vue.scrollIntoView) vue.scrollIntoView({block: "nearest"});
  $("statut").textContent = statut();
  $("ouverture").textContent = nomOuverture(ouverture(page.ligne.slice(0, page.vue + 1)), page.langue);
  $("analyse-bouton").hidden = !page.analyse;
  $("analyse-bouton").textContent = page.analyseEnMarche ? t().arreter : t().lancer;
  $("analyse-bouton").disabled = !page.analyseEnMarche && positionFinale();
  $("maintenant").disabled = page.analyse || !page.recherche_en_cours;
  $("abandonner").disabled = page.analyse || finie();
  $("proposer-nulle").disabled = page.analyse || finie();
  $("promouvoir").disabled = !debutVariante(noeud);
  $("supprimer").disabled = !noeud.parent;
  if (!enAttente) afficheControles();
  $("fen").placeholder = dernier().fen;
  // The box shows the position on screen, unless the person is typing one.
  if (!($("fen").dataset.saisie === "1" && document.activeElement === $("fen"))) {
    $("fen").value = fen;
    $("fen").dataset.saisie = "0";
  }
  $("barre").classList.toggle("noirs-en-bas", page.orientation === "b");
  revue.affiche();
  synchronisePendule();
  document.body.dataset.demiCoups = demiCoups();
  document.body.dataset.vue = page.vue;
  document.body.dataset.occupe = page.recherche_en_cours ? "1" : "0";
}

// The controls show the game's settings, unless the person's last choices
// still wait for their actions.
function afficheControles() {
  $("analyse").checked = page.analyse;
  $("couleur").value = page.humain;
  $("niveau").value = page.niveau;
  $("type-recherche").value = page.recherche;
  $("nb-lignes").value = page.lignes;
  $("fleche").checked = page.fleche;
  $("revue-budget").value = page.budget;
  $("cadence").value = page.cadence;
  $("sons").checked = page.sons;
}

// A step along the line the engine holds. The analysis follows the
// position shown, unless the person stopped it (one that ended by itself,
// on a mate, starts again).
function montre(n) {
  const vue = Math.max(0, Math.min(demiCoups(), n));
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

// Any node of the tree: a step when it is on the line held, else the
// engine is set to the line through it first.
function allerSur(noeud) {
  const i = page.ligne.indexOf(noeud);
  if (i >= 0) return montre(i);
  return action(() => passeA(noeud));
}

async function passeA(noeud) {
  await arreteTout();
  const r = await poseLigne(ligneDe(noeud));
  if (r.refus) {
    message(t().coupRefuse(r.refus));
    return affiche();
  }
  page.vue = page.ligne.indexOf(noeud);
  message("");
  effaceInfos();
  sauvegarde();
  affiche();
  // In a game the engine plays only at the line's end shown; an analysis
  // follows the position shown.
  if (page.analyse) {
    if (!page.analyseStoppee && !positionFinale()) lanceAnalyse();
  } else if (page.vue === demiCoups() && !finie() && trait() !== page.humain) {
    lanceRecherche();
  }
}

// ---- The board's input ------------------------------------------------------
// A move is taken in the position shown: at the line's end in the engine's
// list; earlier, in chess.js's (the engine judges it when it is played).
function legauxVus() {
  if (page.vue === demiCoups()) return page.legaux;
  try {
    return new Chess(courant().fen).moves({verbose: true}).map((m) => m.from + m.to + (m.promotion || ""));
  } catch {
    return [];
  }
}

function peutJouer() {
  if (!moteur.pret || positionFinale()) return false;
  if (page.analyse) return true;
  // In a game, the person's moves only, the engine not thinking at the
  // line's end shown.
  const traitVu = courant().fen.split(" ")[1];
  return traitVu === page.humain && !(page.vue === demiCoups() && page.recherche_en_cours);
}

// A move from the position shown: the next one of the line is a step
// forward, a move the tree has is shown, another from an earlier position
// starts a variation (the main line kept), at the end it goes on.
async function coupHumain(uci) {
  if (!peutJouer() && !(page.analyse && page.recherche_en_cours)) return affiche();
  const n = courant();
  if (page.vue < demiCoups()) {
    if (page.ligne[page.vue + 1].coup === uci) return montre(page.vue + 1);
    const deja = n.enfants.find((x) => x.coup === uci);
    if (deja) return passeA(deja);
    await arreteTout();
    const r = await poseLigne(chemin(n));
    if (r.refus) {
      message(t().coupRefuse(r.refus));
      return affiche();
    }
  } else {
    await arreteTout();
  }
  await joue(uci);
}

// ---- Commands ---------------------------------------------------------------
// A game from its root alone (a new game, a set-up); false if the engine
// refuses the position.
async function nouvelleRacine(fen) {
  const r = racine(fen);
  if ((await poseLigne([r])).refus) return false;
  page.racine = r;
  page.vue = 0;
  partieNeuve();
  page.pendule = page.cadence ? new Pendule(page.cadence) : null;
  page.scoreMoteur = null;
  message("");
  effaceInfos();
  return true;
}

async function nouvellePartie() {
  await arreteTout();
  await nouvelleRacine(FEN_DEPART);
  apresChangement();
}

async function reprendre() {
  await arreteTout();
  // Back to the last position where it was the player's turn (one
  // half-move in analysis): those moves leave the tree.
  let n = page.analyse ? 1 : (trait() === page.humain ? 2 : 1);
  n = Math.min(n, demiCoups());
  if (n === 0) return affiche();
  const premier = page.ligne[page.ligne.length - n];
  const parent = premier.parent;
  const place = parent.enfants.indexOf(premier);
  parent.enfants.splice(place, 1);
  if ((await poseLigne(ligneDe(parent))).refus) {
    parent.enfants.splice(place, 0, premier);
    return affiche();
  }
  page.vue = page.ligne.indexOf(parent);
  // A game over by its result read goes on from the position taken back.
  page.resultat = "*";
  delete page.entetes.Result;
  delete page.entetes.Termination;
  effaceInfos();
  message("");
  sauvegarde();
  affiche();
  if (page.analyse) lanceAnalyse();
}

// The person resigns the game at the line's end.
async function abandonne() {
  if (page.analyse || finie()) return;
  const r = perdPour(page.humain);
  await termine(r, "normal", t().abandon(r));
}

// A draw offered: the engine accepts a known draw, or an even game (its
// last score within 0.30) from move 21 on (conclusion.js).
async function proposeNulle() {
  if (page.analyse || finie()) return;
  if (accepteNulle(dernier().fen, page.scoreMoteur)) await termine("1/2-1/2", "normal", t().nulleAcceptee);
  else message(t().nulleRefusee);
}

async function promeutVariante() {
  if (!promeut(courant())) return;
  // The line held is the same; the tree's order only has changed.
  sauvegarde();
  affiche();
}

async function supprimeVariante() {
  if (!courant().parent) return;
  await arreteTout();
  const reste = supprime(courant());
  await poseLigne(ligneDe(reste));
  page.vue = Math.max(0, page.ligne.indexOf(reste));
  effaceInfos();
  message("");
  sauvegarde();
  affiche();
  if (page.analyse && !page.analyseStoppee && !positionFinale()) lanceAnalyse();
}

async function poseFen() {
  const texte = $("fen").value.trim().replace(/\s+/g, " ");
  if (!texte) return;
  if (texte.length > FEN_MAX) return message(t().fenTropLongue);
  await arreteTout();
  if (!(await nouvelleRacine(texte))) {
    message(t().fenRefusee);
    affiche();
    if (page.analyse && !finie()) lanceAnalyse();
    else if (!page.analyse && !finie() && trait() !== page.humain) lanceRecherche();
    return;
  }
  apresChangement();
}

async function copieFen() {
  message(await copie(courant().fen) ? t().fenCopie : t().copieRatee, true);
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
  page.vue = demiCoups();
  apresChangement();
}

function surPanne() {
  page.recherche_en_cours = null;
  page.analyseEnMarche = false;
  $("panne").hidden = false;
  affiche();
}

// The keys players know from analysis boards: left and right a move back
// and forward (along the main line of the position shown), up and down
// (or Home and End) the start and the end; not while typing.
function clavier(e) {
  if (e.altKey || e.ctrlKey || e.metaKey || e.shiftKey) return;
  const cible = e.target;
  if (cible && (cible.isContentEditable || ["INPUT", "TEXTAREA", "SELECT"].includes(cible.tagName))) return;
  const pas = {ArrowLeft: page.vue - 1, ArrowRight: page.vue + 1, ArrowUp: 0, Home: 0,
    ArrowDown: demiCoups(), End: demiCoups()}[e.key];
  if (pas === undefined) return;
  e.preventDefault();
  montre(pas);
}

// ---- Start ------------------------------------------------------------------
async function demarre() {
  const garde = litGarde(page);
  if (!page.date) page.date = aujourdhui();
  // A comment or NAG written: kept and shown; the engine's line is the same.
  annotation = brancheAnnotation({t, courant, sauvegarde, affiche});
  revue = brancheRevue({page, t, moteur: () => moteur, courant, allerSur, sauvegarde, affiche});
  traduit();
  plateau = new Plateau($("plateau"), page.orientation, {peutJouer, legaux: legauxVus,
    trait: () => courant().fen.split(" ")[1], joue: (uci) => action(() => coupHumain(uci)), annule: affiche});

  moteur = new Moteur(surInfo, surPanne, rejeu);
  $("avis").hidden = moteur.partagee;
  await moteur.charge();
  await moteur.demarre();
  await moteur.commande(`recherche ${page.recherche}`);
  const gardee = garde && partieGardee(garde);
  if (gardee && !(await poseLigne(gardee.noeuds)).refus) {
    page.racine = gardee.noeuds[0];
    if (gardee.sansSan) gardee.noeuds.slice(1).forEach((n) => { n.san = san(n.parent.fen, n.coup); });
    page.vue = gardee.vue >= 0 && gardee.vue <= demiCoups() ? gardee.vue : demiCoups();
  } else {
    await poseLigne([page.racine]);
  }

  $("langue").onclick = () => {
    page.langue = page.langue === "fr" ? "en" : "fr";
    traduit();
    sauvegarde();
    affiche();
  };
  $("nouvelle").onclick = () => action(nouvellePartie);
  $("reprendre").onclick = () => action(reprendre);
  $("abandonner").onclick = () => action(abandonne);
  $("proposer-nulle").onclick = () => action(proposeNulle);
  $("maintenant").onclick = () => {
    if (page.recherche_en_cours && !page.analyse) moteur.arrete(1);
  };
  $("tourner").onclick = () => {
    page.orientation = page.orientation === "w" ? "b" : "w";
    plateau.tourne(page.orientation);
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
    plateau.tourne(page.humain);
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
  const recueil = brancheRecueil({page, t, message, dernier, arreteTout, poseLigne, affiche, effaceInfos, apresChangement});
  $("exporter").onclick = recueil.exporte;
  $("importer").onclick = () => action(recueil.importe);
  $("copier-pgn").onclick = recueil.copiePgn;
  $("copier-fen").onclick = copieFen;
  $("enregistrer").onclick = recueil.enregistre;
  $("fichier").onchange = (e) => {
    const fichier = e.target.files && e.target.files[0];
    e.target.value = "";
    action(() => recueil.ouvreFichier(fichier));
  };
  $("promouvoir").onclick = () => action(promeutVariante);
  $("supprimer").onclick = () => action(supprimeVariante);
  document.addEventListener("keydown", clavier);
  $("parties").onchange = (e) => {
    const i = Number(e.target.value);
    action(() => recueil.ouvrePartie(i));
  };
  $("fen").oninput = () => { $("fen").dataset.saisie = "1"; };
  $("nav-debut").onclick = () => montre(0);
  $("nav-prec").onclick = () => montre(page.vue - 1);
  $("nav-suiv").onclick = () => montre(page.vue + 1);
  $("nav-fin").onclick = () => montre(demiCoups());
  $("redemarrer").onclick = () => action(redemarre);
  $("nb-lignes").onchange = (e) => {
    const n = Number(e.target.value);
    action(async () => {
      page.lignes = n >= 1 && n <= LIGNES_MAX ? n : 1;
      sauvegarde();
      // An analysis running starts again with the new count.
      if (page.analyseEnMarche) {
        await arreteTout();
        if (!positionFinale()) lanceAnalyse();
      }
    });
  };
  $("sons").onchange = (e) => {
    page.sons = e.target.checked;
    sauvegarde();
  };
  $("fleche").onchange = (e) => {
    page.fleche = e.target.checked;
    sauvegarde();
    dessineFleche();
  };
  $("revue-budget").onchange = (e) => {
    page.budget = e.target.value;
    sauvegarde();
  };
  $("revue-lancer").onclick = revue.lance;
  $("cadence").onchange = (e) => {
    const cadence = CADENCES.includes(e.target.value) ? e.target.value : "";
    action(() => {
      // A new clock for the game on screen, full for both sides.
      page.cadence = cadence;
      page.pendule = cadence ? new Pendule(cadence) : null;
      sauvegarde();
      affiche();
    });
  };
  setInterval(surveillePendule, 100);
  $("revue-annuler").onclick = revue.annule;
  document.body.dataset.pret = "1";
  apresChangement();
}

// Offline once loaded, a reload included: the service worker keeps every
// file of the page (the browser allows one over https or on localhost; the
// page works without it).
if ("serviceWorker" in navigator) navigator.serviceWorker.register("hors_ligne.js").catch(() => {});
demarre();
