// The moves as a score sheet: a row per move number of the main line (its
// number, White's move, Black's), and after a move its comment and its
// variations, in parentheses, inline on a row of their own, as a player
// writes them. Every move is a span to click (data-id: the node; data-demi:
// its half-move on the main line); its NAGs are shown after it.
import {parcours, numero} from "./arbre.js";
import {SYMBOLES} from "./pgn.js";
import {commentaireVisible} from "./qualite.js";

const nags = (x) => x.nags.map((n) => SYMBOLES[n] || `$${n}`).join(" ");

function coup(x, courant, surClic) {
  const span = document.createElement("span");
  span.textContent = x.san;
  span.dataset.id = x.id;
  if (x.nags.length) span.dataset.nag = nags(x);
  if (x === courant) span.className = "vue";
  span.onclick = () => surClic(x);
  return span;
}

const texte = (parent, t) => parent.appendChild(document.createTextNode(t));

// A comment as a player reads it: the commands a program keeps there
// ("[%eval 0.35]") left out, nothing when only they are there.
function commentaire(parent, brut) {
  const c = commentaireVisible(brut);
  if (!c) return;
  const em = document.createElement("em");
  em.textContent = c;
  parent.appendChild(em);
  texte(parent, " ");
}

// The variations that replace x, with their own, inline.
function variantes(rang, x, courant, surClic) {
  for (const v of x.parent.enfants.slice(1)) {
    texte(rang, "(");
    if (v.avant) commentaire(rang, v.avant);
    parcours(v, {
      coup(y, force) {
        const num = numero(y, force);
        if (num) texte(rang, `${num} `);
        rang.appendChild(coup(y, courant, surClic));
        texte(rang, " ");
        if (y.commentaire) commentaire(rang, y.commentaire);
      },
      ouvre(w) {
        texte(rang, "(");
        if (w.avant) commentaire(rang, w.avant);
      },
      ferme() {
        rang.lastChild.textContent = rang.lastChild.textContent.trimEnd();
        texte(rang, ") ");
      },
    });
    rang.lastChild.textContent = rang.lastChild.textContent.trimEnd();
    texte(rang, ") ");
  }
}

export function afficheFeuille(liste, r, courant, surClic) {
  liste.innerHTML = "";
  const notes = () => {
    const li = document.createElement("li");
    li.className = "variantes";
    liste.appendChild(li);
    return li;
  };
  if (commentaireVisible(r.commentaire)) commentaire(notes(), r.commentaire);
  let li = null;
  let demi = 0;
  for (let x = r.enfants[0]; x; x = x.enfants[0]) {
    demi++;
    const noir = x.parent.fen.split(" ")[1] === "b";
    if (!li || !noir) {
      li = document.createElement("li");
      const n = document.createElement("b");
      n.className = "numero";
      n.textContent = numero(x, true).replace("...", ".");
      li.appendChild(n);
      if (noir) li.appendChild(document.createElement("i"));
      liste.appendChild(li);
    }
    const span = coup(x, courant, surClic);
    span.dataset.demi = demi;
    li.appendChild(span);
    const autres = x.parent.enfants.length > 1;
    if (commentaireVisible(x.commentaire) || autres) {
      const rang = notes();
      if (x.commentaire) commentaire(rang, x.commentaire);
      if (autres) variantes(rang, x, courant, surClic);
      li = null;
    }
  }
}
