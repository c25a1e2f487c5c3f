// What the page shows a player: the defaults (the strong search, levels
// in Elo or with names), the moves as a score sheet, the FEN of the position on
// screen in its box, the promotion chooser on its square, the favicon.
import test from "node:test";
import assert from "node:assert/strict";
import {prerequis, ouvrePage, etat, joueCoup, attendDemiCoups, choisit, poseFen, clique} from "./outils.mjs";

const playwright = await prerequis();
const {Chess} = await import("chess.js");

const PARTIE = ["e4", "e5", "Nf3", "Nc6", "Bb5", "a6", "Ba4", "Nf6", "O-O", "Be7"];

test("defaults, score sheet, FEN box and favicon", async () => {
  const o = await ouvrePage(playwright);
  try {
    // The strong search by default; every level has a name beside its budget.
    assert.equal(await o.page.inputValue("#type-recherche"), "forte");
    const niveaux = await o.page.$$eval("#niveau option", (os) => os.map((x) => x.textContent));
    assert.equal(new Set(niveaux.map((n) => n.split(" (")[0])).size, niveaux.length);
    for (const n of niveaux) assert.match(n, /^(Elo \d{3,4}|\p{L}+[^(]* \(.*(s par coup|profondeur \d)\))$/u);

    // The box holds the position shown, selectable, from the start.
    assert.equal(await o.page.inputValue("#fen"), new Chess().fen());

    await o.page.fill("#pgn", PARTIE.map((s, i) => (i % 2 ? s : `${i / 2 + 1}. ${s}`)).join(" "));
    await o.page.click("#importer");
    await attendDemiCoups(o.page, PARTIE.length);
    // One row per move number, its number apart from the moves, rows down.
    const rangs = await o.page.$$eval("#coups li", (lis) => lis.map((li) => {
      const r = li.getBoundingClientRect();
      return {numero: li.querySelector(".numero")?.textContent, coups: [...li.querySelectorAll("[data-demi]")]
        .map((s) => s.textContent), texte: li.innerText.trim().split(/\s+/), haut: r.top, gauche: r.left};
    }));
    assert.equal(rangs.length, 5);
    rangs.forEach((r, i) => {
      assert.equal(r.numero, `${i + 1}.`);
      assert.deepEqual(r.coups, PARTIE.slice(2 * i, 2 * i + 2));
      assert.deepEqual(r.texte, [`${i + 1}.`, ...r.coups]);
      if (i) assert.ok(r.haut > rangs[i - 1].haut && r.gauche === rangs[i - 1].gauche, JSON.stringify(rangs));
    });

    const jeu = new Chess();
    const fens = [jeu.fen()];
    for (const s of PARTIE) fens.push((jeu.move(s), jeu.fen()));
    assert.equal(await o.page.inputValue("#fen"), fens[10]);
    await o.page.click("#nav-prec");
    await o.page.click("#nav-prec");
    assert.equal(await o.page.inputValue("#fen"), fens[8]);
    await o.page.click("#nav-fin");

    // A FEN typed and set up is not kept once moves follow it.
    await choisit(o.page, "niveau", 5);
    const pose = "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1";
    await poseFen(o.page, pose);
    await o.page.waitForFunction((f) => document.getElementById("fen").placeholder === f, pose);
    await joueCoup(o.page, "e2e4");
    await attendDemiCoups(o.page, 2);
    const e = await etat(o.page);
    assert.notEqual(await o.page.inputValue("#fen"), pose);
    assert.equal(await o.page.inputValue("#fen"), e.fen);

    // The favicon is served, and kept for offline use.
    const icone = await o.page.evaluate(async () => {
      const lien = document.querySelector("link[rel=icon]");
      const r = lien ? await fetch(lien.href) : null;
      const sw = await (await fetch("hors_ligne.js")).text();
      return {statut: r && r.status, type: r && r.headers.get("content-type"),
        garde: lien ? sw.includes(`"${lien.getAttribute("href")}"`) : false};
    });
    assert.deepEqual(icone, {statut: 200, type: "image/svg+xml", garde: true});
    assert.deepEqual(o.erreurs, []);
  } finally {
    await o.ferme("affichage");
  }
});

// The chooser covers the promotion square and the three below it, board
// turned or not, on an edge file too.
const PROMOTIONS = [
  {fen: "8/4P2k/8/8/8/8/6P1/4K3 w - - 0 1", de: "e7", vers: "e8", couleur: "w"},
  {fen: "8/7P/1k6/8/8/8/6P1/4K3 w - - 0 1", de: "h7", vers: "h8", couleur: "w"},
  {fen: "8/8/8/7p/8/7K/p7/4k3 b - - 0 1", de: "a2", vers: "a1", couleur: "b"},
];

test("the promotion chooser sits on its square", async () => {
  const o = await ouvrePage(playwright, {largeur: 400, hauteur: 800});
  try {
    await choisit(o.page, "niveau", 5);
    for (const cas of PROMOTIONS) {
      await choisit(o.page, "couleur", cas.couleur);
      await poseFen(o.page, cas.fen);
      await o.page.waitForFunction((f) => document.getElementById("fen").placeholder === f &&
        document.body.dataset.occupe === "0", cas.fen);
      await clique(o.page, cas.de, cas.vers);
      await o.page.waitForSelector("#plateau .promotion-dialog");
      const boites = await o.page.evaluate((c) => {
        const r = (el) => el.getBoundingClientRect();
        const d = r(document.querySelector("#plateau .promotion-dialog"));
        const s = r(document.querySelector(`#plateau [data-square="${c}"]`));
        return {d: [d.left, d.top, d.width, d.height], s: [s.left, s.top, s.width, s.height]};
      }, cas.vers);
      const [dx, dy, dl, dh] = boites.d;
      const [sx, sy, sl, sh] = boites.s;
      const msg = `${cas.vers}: ${JSON.stringify(boites)}`;
      assert.ok(Math.abs(dx - sx) < 1.5 && Math.abs(dl - sl) < 1.5, msg);
      assert.ok(Math.abs(dh - 4 * sh) < 2, msg);
      assert.ok(Math.abs(dy - sy) < 1.5, msg);  // the square on top: the chooser runs down from it
      await o.page.click("#plateau .promotion-dialog-button[data-piece$=q]");
      await attendDemiCoups(o.page, 2);
    }
    assert.deepEqual(o.erreurs, []);
  } finally {
    await o.ferme("promotion-place");
  }
});
