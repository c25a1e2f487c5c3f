// The game as a tree: every position reached, each move with its children.
// A node's first child is its main line, the others its variations. Nodes
// hold the move (UCI), its SAN, the FEN after it, a comment after the move,
// one before it (a variation's opening comment) and its NAGs. No DOM here.
let prochainId = 1;

export class Noeud {
  constructor(parent, coup, san, fen) {
    this.id = prochainId++;
    this.parent = parent;
    this.coup = coup;
    this.san = san;
    this.fen = fen;
    this.enfants = [];
    this.commentaire = "";
    this.avant = "";
    this.nags = [];
  }
}

export const racine = (fen) => new Noeud(null, null, "", fen);

// The child for this move: the one there is, or a new one after the others
// (a new variation when the node already has a continuation).
export function ajoute(parent, coup, san, fen) {
  const deja = parent.enfants.find((n) => n.coup === coup);
  if (deja) return deja;
  const n = new Noeud(parent, coup, san, fen);
  parent.enfants.push(n);
  return n;
}

// The nodes from the root to n, both included.
export function chemin(n) {
  const c = [];
  for (let x = n; x; x = x.parent) c.push(x);
  return c.reverse();
}

// The path to n followed by n's main line to its end: the line the engine
// holds while n is shown.
export function ligne(n) {
  const c = chemin(n);
  for (let x = n; x.enfants.length;) {
    x = x.enfants[0];
    c.push(x);
  }
  return c;
}

// The first move of the variation n is in (n or an ancestor that is not its
// parent's first child); null on the main line.
export function debutVariante(n) {
  for (let x = n; x.parent; x = x.parent) {
    if (x.parent.enfants[0] !== x) return x;
  }
  return null;
}

// The variation n is in becomes the main line one level up; false on the
// main line.
export function promeut(n) {
  const x = debutVariante(n);
  if (!x) return false;
  const freres = x.parent.enfants;
  freres.splice(freres.indexOf(x), 1);
  freres.unshift(x);
  return true;
}

// Deletes the variation n is in, from its first move; on the main line, n
// and what follows it. Returns the node left to show (the one before).
export function supprime(n) {
  if (!n.parent) return n;
  const x = debutVariante(n) || n;
  const freres = x.parent.enfants;
  freres.splice(freres.indexOf(x), 1);
  return x.parent;
}

// Walks a line from its first move, each variation after the move it
// replaces: f.coup(x, force) for each move (force: a number is due even
// before Black's move, at the start of a line or after a variation),
// f.ouvre(v) and f.ferme(v) around each variation.
export function parcours(depart, f) {
  let force = true;
  for (let x = depart; x; x = x.enfants[0]) {
    f.coup(x, force);
    force = false;
    const freres = x.parent.enfants;
    if (freres[0] === x && freres.length > 1) {
      for (const v of freres.slice(1)) {
        f.ouvre(v);
        parcours(v, f);
        f.ferme(v);
      }
      force = true;
    }
  }
}

// The number written before a move: "12." before White's, "12..." before
// Black's when forced, else null.
export function numero(x, force) {
  const champs = x.parent.fen.split(" ");
  const n = Number(champs[5]) || 1;
  if (champs[1] === "w") return `${n}.`;
  return force ? `${n}...` : null;
}

export function compte(n) {
  let total = 1;
  const pile = [...n.enfants];
  while (pile.length) {
    const x = pile.pop();
    total++;
    pile.push(...x.enfants);
  }
  return total;
}

// For the browser's storage: plain objects, rebuilt by relit. Built with
// a stack, so that a long game never overflows the call stack.
export function serialise(r) {
  const objet = (n) => ({m: n.coup, s: n.san, f: n.fen, c: n.commentaire || undefined,
    a: n.avant || undefined, n: n.nags.length ? n.nags : undefined, e: []});
  const sortie = objet(r);
  const pile = [[r, sortie]];
  while (pile.length) {
    const [n, o] = pile.pop();
    for (const e of n.enfants) {
      const oe = objet(e);
      o.e.push(oe);
      pile.push([e, oe]);
    }
  }
  return sortie;
}

// The tree kept by serialise, or null if it is not one; at most max nodes.
export function relit(o, max) {
  if (!o || typeof o.f !== "string") return null;
  const r = racine(o.f);
  r.commentaire = typeof o.c === "string" ? o.c : "";
  const pile = [[o, r]];
  let total = 1;
  while (pile.length) {
    const [oo, n] = pile.pop();
    for (const oe of Array.isArray(oo.e) ? oo.e : []) {
      if (++total > max || typeof oe.m !== "string" || typeof oe.f !== "string") return null;
      const e = new Noeud(n, oe.m, String(oe.s || oe.m), oe.f);
      e.commentaire = typeof oe.c === "string" ? oe.c : "";
      e.avant = typeof oe.a === "string" ? oe.a : "";
      e.nags = Array.isArray(oe.n) ? oe.n.filter(Number.isInteger) : [];
      n.enfants.push(e);
      pile.push([oe, e]);
    }
  }
  return r;
}
