// The game in and out as PGN: a file of many games (pasted or opened from
// disk) read, listed and one of its games opened; the game on screen
// exported, copied and saved to disk. The page's state and its moves are
// app.js's, given to brancheRecueil.
import {separeParties, litPartie, ecritPgn, RESULTATS} from "./pgn.js";
import {ligne as ligneDe} from "./arbre.js";
import {copie, telecharge} from "./fichiers.js";
import {litCadence} from "./pendule.js";
import {nomNiveau} from "./niveaux.js";
import {ouverture} from "./ouvertures.js";

// Longest PGN file taken (read in slices); the most games listed from one.
const PGN_MAX = 32 * 1024 * 1024;
const PARTIES_MAX = 10000;
// Games added to the list at a time.
const TRANCHE_LISTE = 1000;
// The most half-moves a line can hold (the engine's longest game), so that
// an imported game never overflows it; the most moves of a game, its
// variations included.
export const COUPS_MAX = 12000;
export const NOEUDS_MAX = 20000;

const $ = (id) => document.getElementById(id);

// app: {page, t, message, dernier, arreteTout, poseLigne, affiche,
// effaceInfos, apresChangement}.
export function brancheRecueil(app) {
  const {page, t, message} = app;

  // The level as the PGN keeps it: its name and the search.
  const niveauTexte = () => `${nomNiveau(page.niveau, t())}, ${t().rechercheNom[page.recherche]}`;

  // The game as PGN: the tags read with it, else what the page knows (the
  // opening of its main line, named in English as databases do); the
  // result of the main line's end.
  function textePgn() {
    const lus = page.entetes;
    // Nelk is named only for the side it played in a game against it.
    const nelk = (couleur) => (page.adversaire && page.humain !== couleur ? "Nelk" : "?");
    const entetes = {Event: lus.Event || "Nelk", Site: lus.Site || "?", Date: lus.Date || page.date || "????.??.??",
      Round: lus.Round || "?", White: lus.White || nelk("w"), Black: lus.Black || nelk("b"), ...lus};
    entetes.White = entetes.White || "?";
    if (page.adversaire && !lus.NelkLevel) entetes.NelkLevel = niveauTexte();
    const cadence = page.pendule && litCadence(page.pendule.cadence);
    if (cadence && !lus.TimeControl) entetes.TimeControl = `${cadence.base / 1000}+${cadence.increment / 1000}`;
    const o = ouverture(ligneDe(page.racine));
    if (o && !lus.ECO) entetes.ECO = o.eco;
    if (o && !lus.Opening) entetes.Opening = o.en;
    let fin = page.racine;
    while (fin.enfants.length) fin = fin.enfants[0];
    const verdict = fin === app.dernier() ? page.fin : "-";
    return ecritPgn(entetes, page.racine, verdict !== "-" ? verdict.split(" ")[0] : page.resultat);
  }

  const exporte = () => { $("pgn").value = textePgn(); };

  async function copiePgn() {
    message(await copie(textePgn()) ? t().pgnCopie : t().copieRatee, true);
  }

  // The file's name from the players, as databases name them.
  function enregistre() {
    const nom = [page.entetes.White, page.entetes.Black].filter((x) => x && x !== "?").join("-")
      .replace(/[^\p{L}\p{N}_-]+/gu, "_").slice(0, 60) || "nelk";
    telecharge(`${nom}.pgn`, textePgn(), "application/x-chess-pgn");
  }

  // The reading's progress bar and its words; hidden once done.
  function progres(fait, total) {
    const barre = $("lecture-progres");
    barre.hidden = fait === null;
    $("lecture-etat").textContent = fait === null ? "" : t().lecture(Math.floor(100 * fait / Math.max(1, total)));
    if (fait !== null) {
      barre.max = total;
      barre.value = fait;
    }
  }

  // The game list, filled in slices too: a file's ten thousand games.
  async function remplitListe(parties, abandon) {
    const liste = $("parties");
    liste.innerHTML = "";
    for (let debut = 0; debut < parties.length; debut += TRANCHE_LISTE) {
      if (debut) {
        await new Promise((ok) => setTimeout(ok, 0));
        if (abandon()) return false;
      }
      const bloc = document.createDocumentFragment();
      parties.slice(debut, debut + TRANCHE_LISTE).forEach((p, k) => {
        const o = document.createElement("option");
        const e = p.entetes;
        o.value = debut + k;
        o.textContent = `${debut + k + 1}. ${e.White || "?"} – ${e.Black || "?"}, ${e.Result || "*"}` +
          (e.Date ? `, ${e.Date}` : "") + (e.Event ? ` (${e.Event})` : "");
        bloc.appendChild(o);
      });
      liste.appendChild(bloc);
    }
    liste.value = "0";
    return true;
  }

  // A PGN file, pasted or opened from disk: its games listed, the first
  // opened. A later file stops the reading of an earlier one.
  let lecture = 0;
  async function litFichier(texte) {
    if (texte.length > PGN_MAX) return message(t().pgnTropLong);
    const numero = ++lecture;
    const abandon = () => numero !== lecture;
    document.body.dataset.lecture = "1";
    let lu;
    try {
      lu = await separeParties(texte, {max: PARTIES_MAX, abandon, progres});
      if (!lu) return;
      if (!lu.parties.length) return message(t().pgnVide);
      if (!(await remplitListe(lu.parties, abandon))) return;
    } finally {
      if (!abandon()) {
        document.body.dataset.lecture = "0";
        progres(null);
      }
    }
    page.parties = lu.parties;
    $("choix-partie").hidden = lu.parties.length < 2;
    await ouvrePartie(0);
    // Games left out: said once the first is on screen, unless it was refused.
    if (lu.coupee && !$("message").textContent) message(t().pgnCoupe(PARTIES_MAX, lu.coupee));
  }

  const importe = () => litFichier($("pgn").value);

  async function ouvreFichier(fichier) {
    if (!fichier) return;
    if (fichier.size > PGN_MAX) return message(t().pgnTropLong);
    let texte;
    try {
      texte = await fichier.text();
    } catch {
      return message(t().fichierIllisible);
    }
    await litFichier(texte);
  }

  async function ouvrePartie(i) {
    const partie = page.parties[i];
    if (!partie) return;
    const lu = litPartie(partie, t(), {demiCoups: COUPS_MAX, noeuds: NOEUDS_MAX});
    if (lu.erreur) return message(lu.erreur);
    await app.arreteTout();
    const r = await app.poseLigne(ligneDe(lu.racine));
    if (r.refus) {
      message(r.refus === "fen" ? t().pgnLigne(partie.ligne, t().pgnFen) : t().pgnRefuse(r.refus));
      app.affiche();
      return;
    }
    page.racine = lu.racine;
    page.vue = page.ligne.length - 1;
    page.entetes = lu.entetes;
    page.resultat = lu.resultat !== "*" ? lu.resultat : (RESULTATS.includes(lu.entetes.Result) ? lu.entetes.Result : "*");
    page.date = "";
    page.adversaire = false;
    page.pendule = null;
    message("");
    app.effaceInfos();
    app.apresChangement();
  }

  return {exporte, copiePgn, enregistre, importe, ouvreFichier, ouvrePartie};
}
