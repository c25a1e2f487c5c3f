// PGN read and written by the page itself: a file split in its games (in
// slices, so that a file of megabytes never freezes the page), one game
// read into a tree with its variations, comments, NAGs, tags and result,
// and a tree written back. chess.js only reads each SAN move. A fault is
// reported in the page's words (textes.js), naming the line of the file.
import {Chess} from "./lib/chess.js/chess.js";
import {racine, ajoute, parcours, numero} from "./arbre.js";

export const RESULTATS = ["1-0", "0-1", "1/2-1/2"];
// The move suffixes read as NAGs, and the symbol shown for NAGs 1 to 6
// and for the common assessments of a position (10, 13 to 19).
const SUFFIXES = {"!": 1, "?": 2, "!!": 3, "??": 4, "!?": 5, "?!": 6};
export const SYMBOLES = ["", "!", "?", "!!", "??", "!?", "?!", "", "", "", "=", "", "", "∞",
  "⩲", "⩱", "±", "∓", "+−", "−+"];
// The tags every export starts with, in this order.
const ROSTER = ["Event", "Site", "Date", "Round", "White", "Black", "Result"];
// Variations inside variations, at most (the writer recurses on them).
const IMBRICATION_MAX = 64;

const pause = () => new Promise((ok) => setTimeout(ok, 0));

// The games of a file: a game starts at a tag line after movetext. Each
// keeps the line it starts at and its tags, for the list. Reads at most
// max games; `coupee` is then the line of the first game left out. The
// text is walked line by line in place (no copy of the whole file), and
// between slices of lines the page gets its turn: `progres(fait, total)`
// in characters, and `abandon()` true stops the reading (another file
// was opened), the answer then null.
export async function separeParties(texte, {max, abandon = () => false, progres = () => {}, tranche = 5000}) {
  const parties = [];
  let courante = null;
  let coups = false;
  let coupee = 0;
  let debut = 0;       // where the line starts in the text
  for (let i = 0; debut <= texte.length; i++) {
    if (i % tranche === tranche - 1) {
      progres(debut, texte.length);
      await pause();
      if (abandon()) return null;
    }
    let fin = texte.indexOf("\n", debut);
    if (fin < 0) fin = texte.length;
    const l = texte.slice(debut, fin > debut && texte[fin - 1] === "\r" ? fin - 1 : fin);
    const tag = /^\s*\[/.test(l);
    if (!courante || (tag && coups)) {
      if (courante && !courante.fin) courante.fin = debut;
      if (parties.length === max) {
        coupee = i + 1;
        break;
      }
      courante = {ligne: i + 1, debut, fin: 0, entetes: {}, vide: true};
      parties.push(courante);
      coups = false;
    }
    if (l.trim()) courante.vide = false;
    const m = tag && !coups && /^\s*\[(\w+)\s+"((?:[^"\\]|\\.)*)"\s*\]/.exec(l);
    if (m) courante.entetes[m[1]] = deguillemette(m[2]);
    else if (!tag && l.trim() && !l.startsWith("%")) coups = true;
    debut = fin + 1;
  }
  if (courante && !courante.fin) courante.fin = texte.length;
  progres(texte.length, texte.length);
  return {
    parties: parties.filter((p) => !p.vide).map((p) => ({ligne: p.ligne, entetes: p.entetes,
      texte: texte.slice(p.debut, p.fin)})),
    coupee,
  };
}

const deguillemette = (v) => v.replace(/\\(["\\])/g, "$1");
const guillemette = (v) => String(v).replace(/[\\"]/g, "\\$&").replace(/[\r\n]+/g, " ");

// One game into a tree. t: the page's texts; limites: {demiCoups, noeuds}.
// Answers {racine, entetes, resultat} or {erreur: the page's message}.
export function litPartie(partie, t, limites) {
  const texte = partie.texte;
  const n = texte.length;
  let i = 0;
  let ligne = 0;          // line of the game's text, from 0
  const entetes = {};
  let ligneFen = 0;
  let r = null;           // the root, made at the first movetext token
  let courant = null;     // the node the next move is played from
  let profondeur = 0;     // half-moves from the root to courant
  let noeuds = 1;
  let avant = "";         // a comment that opens a variation, for its first move
  let avantOuvert = false;  // just after "(", before the variation's first move
  let resultat = "*";
  const pile = [];        // at each "(": the node and depth to go back to
  let jeu = null, jeuNoeud = null;

  const refus = (raison, l = ligne) => ({erreur: t.pgnLigne(partie.ligne + l, raison)});
  const colle = (re) => {
    re.lastIndex = i;
    return re.exec(texte);
  };
  // The root from the FEN tag, once the tags are read.
  const commence = () => {
    if (r) return null;
    const fen = entetes.FEN || new Chess().fen();
    try {
      jeu = new Chess(fen);
    } catch {
      return refus(t.pgnFen, ligneFen);
    }
    r = racine(fen);
    courant = jeuNoeud = r;
    return null;
  };

  while (i < n) {
    const c = texte[i];
    if (c === "\n") {
      ligne++;
      i++;
      continue;
    }
    if (c === " " || c === "\t" || c === "\r" || c === "\f" || c === "\v") {
      i++;
      continue;
    }
    // A line escaped with "%", a comment to the end of the line.
    if (c === ";" || (c === "%" && (i === 0 || texte[i - 1] === "\n"))) {
      const f = texte.indexOf("\n", i);
      i = f < 0 ? n : f;
      continue;
    }
    if (c === "[") {
      if (r) return refus(t.pgnSyntaxe("["));
      const m = colle(/\[[ \t]*([A-Za-z0-9_]+)[ \t]+"((?:[^"\\\n]|\\.)*)"[ \t]*\]/y);
      if (!m) return refus(texte.indexOf("]", i) < 0 ? t.pgnNonFerme("[") : t.pgnSyntaxe(texte.slice(i, i + 20).split("\n")[0]));
      entetes[m[1]] = deguillemette(m[2]);
      if (m[1] === "FEN") ligneFen = ligne;
      i += m[0].length;
      continue;
    }
    const faute = commence();
    if (faute) return faute;
    if (c === "{") {
      const f = texte.indexOf("}", i);
      if (f < 0) return refus(t.pgnNonFerme("{"));
      const corps = texte.slice(i + 1, f);
      const commentaire = corps.replace(/\s+/g, " ").trim();
      for (let k = 0; k < corps.length; k++) if (corps[k] === "\n") ligne++;
      i = f + 1;
      if (!commentaire) continue;
      // Before the game's first move: the game's comment; just after "(":
      // the variation's opening comment; else the comment of the last move.
      if (courant === r && !pile.length) r.commentaire = joint(r.commentaire, commentaire);
      else if (avantOuvert) avant = joint(avant, commentaire);
      else courant.commentaire = joint(courant.commentaire, commentaire);
      continue;
    }
    if (c === "(") {
      if (courant === r || pile.length >= IMBRICATION_MAX) return refus(t.pgnSyntaxe("("));
      pile.push({noeud: courant, profondeur, ligne});
      courant = courant.parent;
      profondeur--;
      avant = "";
      avantOuvert = true;
      i++;
      continue;
    }
    if (c === ")") {
      if (!pile.length) return refus(t.pgnSyntaxe(")"));
      ({noeud: courant, profondeur} = pile.pop());
      avantOuvert = false;
      i++;
      continue;
    }
    let m;
    if ((m = colle(/(1-0|0-1|1\/2-1\/2|\*)(?![\w/-])/y))) {
      if (pile.length) return refus(t.pgnSyntaxe(m[1]));
      resultat = m[1];
      break;
    }
    if ((m = colle(/\$(\d{1,3})(?!\d)/y)) || (m = colle(/(!!|\?\?|!\?|\?!|!|\?)(?![!?])/y))) {
      const nag = m[0][0] === "$" ? Number(m[1]) : SUFFIXES[m[1]];
      if (courant !== r && !courant.nags.includes(nag)) courant.nags.push(nag);
      i += m[0].length;
      continue;
    }
    if ((m = colle(/\d+(?:\s*\.)*/y))) {
      for (const x of m[0]) if (x === "\n") ligne++;
      i += m[0].length;
      continue;
    }
    if ((m = colle(/[A-Za-z][A-Za-z0-9=+#:-]*/y))) {
      const san = m[0];
      if (jeuNoeud !== courant) {
        jeu = new Chess(courant.fen);
        jeuNoeud = courant;
      }
      let coup;
      try {
        coup = jeu.move(san);
      } catch {
        return refus(t.pgnCoupIllegal(san.slice(0, 20)));
      }
      if (++profondeur > limites.demiCoups) return {erreur: t.pgnTropDeCoups(limites.demiCoups)};
      if (++noeuds > limites.noeuds) return {erreur: t.pgnTropDeNoeuds(limites.noeuds)};
      const suivant = ajoute(courant, coup.from + coup.to + (coup.promotion || ""), coup.san, jeu.fen());
      if (avantOuvert && avant) suivant.avant = joint(suivant.avant, avant);
      avant = "";
      avantOuvert = false;
      courant = jeuNoeud = suivant;
      i += san.length;
      continue;
    }
    return refus(t.pgnSyntaxe(texte.slice(i, i + 1)));
  }
  if (pile.length) return refus(t.pgnNonFerme("("), pile[pile.length - 1].ligne);
  const faute = commence();
  if (faute) return faute;
  return {racine: r, entetes, resultat: RESULTATS.includes(resultat) ? resultat : "*"};
}

const joint = (a, b) => (a ? `${a} ${b}` : b);

const commentaire = (c) => `{${c.replace(/}/g, ")")}}`;

// The movetext tokens of a line from its first move.
function ecritSuite(depart, sortie) {
  parcours(depart, {
    coup(x, force) {
      const num = numero(x, force);
      if (num) sortie.push(num);
      sortie.push(x.san);
      for (const nag of x.nags) sortie.push(`$${nag}`);
      if (x.commentaire) sortie.push(commentaire(x.commentaire));
    },
    ouvre(v) {
      sortie.push("(");
      if (v.avant) sortie.push(commentaire(v.avant));
    },
    ferme() {
      sortie.push(")");
    },
  });
}

// A game as PGN: its tags (the seven first, in their order; FEN and SetUp
// for a set-up position), the movetext wrapped under 80 columns, the result.
export function ecritPgn(entetes, r, resultat) {
  const tags = {...entetes, Result: resultat};
  delete tags.FEN;
  delete tags.SetUp;
  const depart = new Chess().fen();
  if (r.fen.split(" ").slice(0, 4).join(" ") !== depart.split(" ").slice(0, 4).join(" ")) {
    tags.SetUp = "1";
    tags.FEN = r.fen;
  }
  const cles = [...ROSTER.filter((k) => k in tags), ...Object.keys(tags).filter((k) => !ROSTER.includes(k))];
  const tete = cles.map((k) => `[${k} "${guillemette(tags[k])}"]`);
  const jetons = [];
  if (r.commentaire) jetons.push(commentaire(r.commentaire));
  if (r.enfants.length) {
    // The root's variations are alternatives to its first move.
    ecritSuite(r.enfants[0], jetons);
  }
  jetons.push(resultat);
  const lignes = [];
  let l = "";
  for (const j of jetons) {
    const colle = l.endsWith("(") || j === ")";
    if (l && !colle && l.length + 1 + j.length > 79) {
      lignes.push(l);
      l = j;
    } else {
      l = l ? l + (colle ? "" : " ") + j : j;
    }
  }
  lignes.push(l);
  return `${tete.join("\n")}\n\n${lignes.join("\n")}\n`;
}
