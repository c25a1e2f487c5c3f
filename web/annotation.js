// The comment and the NAGs of the move shown, written by the person: a
// move's mark ("!", "?", "!!", "??", "!?", "?!": NAGs 1 to 6) and the
// position's assessment ("=", "∞", "⩲", "⩱", "±", "∓", "+−", "−+": NAGs
// 10, 13 to 19), one of each; other NAGs read with a game are kept. The
// commands a program keeps in a comment ("[%eval 0.35]") are kept too:
// the person edits only the text around them. Before the first move, the
// comment is the game's.
import {SYMBOLES} from "./pgn.js";
import {commentaireVisible} from "./qualite.js";

export const NAGS_COUP = [1, 2, 3, 4, 5, 6];
export const NAGS_POSITION = [10, 13, 14, 15, 16, 17, 18, 19];

// The node's NAGs with one of a family set (0: none of it), the move's
// mark first and the assessment next, as they are written.
export function avecNag(nags, famille, nag) {
  const coup = famille === NAGS_COUP ? nag : nags.find((n) => NAGS_COUP.includes(n)) || 0;
  const position = famille === NAGS_POSITION ? nag : nags.find((n) => NAGS_POSITION.includes(n)) || 0;
  const autres = nags.filter((n) => !NAGS_COUP.includes(n) && !NAGS_POSITION.includes(n));
  return [coup, position, ...autres].filter(Boolean);
}

// The comment with its text replaced, its commands kept.
export function avecTexte(commentaire, texte) {
  const commandes = ((commentaire || "").match(/\[%[^\]]*\]/g) || []).join(" ");
  const propre = texte.replace(/\s+/g, " ").trim();
  return [commandes, propre].filter(Boolean).join(" ");
}

const $ = (id) => document.getElementById(id);

function remplit(select, nags, vide) {
  select.innerHTML = "";
  for (const n of [0, ...nags]) {
    const o = document.createElement("option");
    o.value = n;
    o.textContent = n ? SYMBOLES[n] : vide;
    select.appendChild(o);
  }
}

// app: {courant, sauvegarde, affiche, t}. Answers {traduit, affiche}: the
// lists in the page's language, and the controls for the node shown.
export function brancheAnnotation(app) {
  const zone = $("commentaire");
  const change = (f) => {
    f(app.courant());
    app.sauvegarde();
    app.affiche();
  };
  const commente = () => change((n) => { n.commentaire = avecTexte(n.commentaire, zone.value); });
  $("commenter").onclick = commente;
  // Typed and left by a press on another move: written at once to the move
  // it was about, but shown once the press is over, so that the sheet is
  // not drawn again under the click.
  let presse = false;
  let enAttente = false;
  document.addEventListener("pointerdown", () => { presse = true; }, true);
  document.addEventListener("pointerup", () => {
    presse = false;
    if (enAttente) setTimeout(app.affiche, 0);
    enAttente = false;
  }, true);
  zone.onchange = () => {
    const n = app.courant();
    n.commentaire = avecTexte(n.commentaire, zone.value);
    app.sauvegarde();
    if (presse) enAttente = true;
    else app.affiche();
  };
  $("effacer-commentaire").onclick = () => {
    zone.value = "";
    change((n) => { n.commentaire = avecTexte(n.commentaire, ""); });
  };
  $("nag-coup").onchange = (e) => change((n) => { n.nags = avecNag(n.nags, NAGS_COUP, Number(e.target.value)); });
  $("nag-position").onchange = (e) => change((n) => { n.nags = avecNag(n.nags, NAGS_POSITION, Number(e.target.value)); });

  return {
    traduit() {
      remplit($("nag-coup"), NAGS_COUP, app.t().sansNag);
      remplit($("nag-position"), NAGS_POSITION, app.t().sansNag);
    },
    // The text box follows the node shown, not what is typed in it.
    affiche(noeud) {
      if (zone.dataset.noeud !== String(noeud.id)) {
        zone.value = commentaireVisible(noeud.commentaire);
        zone.dataset.noeud = noeud.id;
      }
      for (const [id, famille] of [["nag-coup", NAGS_COUP], ["nag-position", NAGS_POSITION]]) {
        $(id).value = noeud.nags.find((n) => famille.includes(n)) || 0;
        $(id).disabled = !noeud.parent;
      }
    },
  };
}
