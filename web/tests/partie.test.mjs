// A whole game through the page at a short level, the person's moves
// chosen at random among chess.js's legal moves and clicked on the board;
// every move in the list checked legal by chess.js, the end announced as
// chess.js sees it; then a takeback, a reload in the middle of a game and
// the list stepped through.
import test from "node:test";
import assert from "node:assert/strict";
import {prerequis, ouvrePage, etat, joueCoup, attendDemiCoups, choisit, attendPret, placementAffiche} from "./outils.mjs";

const playwright = await prerequis();
const {Chess} = await import("chess.js");
const MAX_DEMI = 240;

// A small seeded generator, so that a failing game can be replayed.
function hasard(graine) {
  let x = graine >>> 0 || 1;
  return () => ((x = (x * 1103515245 + 12345) >>> 0) / 2 ** 32);
}

// The game in the page's list, replayed by chess.js: every move must be legal.
function rejoue(sans) {
  const jeu = new Chess();
  for (const s of sans) assert.doesNotThrow(() => jeu.move(s), `illegal move ${s} after ${jeu.fen()}`);
  return jeu;
}

test("a whole game at depth 1: every move legal, the end announced as chess.js sees it", async () => {
  const o = await ouvrePage(playwright);
  try {
    await choisit(o.page, "niveau", 5);  // depth 1
    const tire = hasard(Number(process.env.SEED || 11));
    let e = await etat(o.page);
    while (e.demi < MAX_DEMI && !/1-0|0-1|1\/2/.test(e.statut)) {
      const jeu = rejoue(e.coups);
      // The en-passant field differs by convention: the engine names every
      // double step's square, chess.js only one a pawn can take on.
      assert.equal(jeu.fen().split(" ").slice(0, 3).join(" "), e.fen.split(" ").slice(0, 3).join(" "));
      const coups = jeu.moves({verbose: true});
      const m = coups[Math.floor(tire() * coups.length)];
      await joueCoup(o.page, m.from + m.to + (m.promotion || ""));
      await attendDemiCoups(o.page, e.demi + 1);
      // The engine's reply, unless the game ended with the person's move.
      await o.page.waitForFunction((k) => document.body.dataset.occupe === "0" &&
        (Number(document.body.dataset.demiCoups) >= k || /1-0|0-1|1\/2/.test(document.getElementById("statut").textContent)),
      e.demi + 2, {timeout: 120000});
      e = await etat(o.page);
    }
    const jeu = rejoue(e.coups);
    if (jeu.isCheckmate()) assert.match(e.statut, jeu.turn() === "w" ? /Noirs matent : 0-1/ : /Blancs matent : 1-0/);
    else if (jeu.isStalemate()) assert.match(e.statut, /Pat/);
    else if (e.demi < MAX_DEMI) assert.match(e.statut, /Nulle/);
    assert.deepEqual(o.erreurs, []);
  } finally {
    await o.ferme("partie");
  }
});

test("takeback and reload in the middle of a game keep the page and the engine together; the list steps through the game", async () => {
  const o = await ouvrePage(playwright);
  try {
    await choisit(o.page, "niveau", 5);
    for (const c of ["e2e4", "d2d4", "g1f3"]) {
      const avant = (await etat(o.page)).demi;
      await joueCoup(o.page, c);
      await attendDemiCoups(o.page, avant + 2);
    }
    const six = await etat(o.page);
    assert.equal(six.demi, 6);
    await o.page.click("#reprendre");
    await o.page.waitForFunction(() => Number(document.body.dataset.demiCoups) === 4);
    const quatre = await etat(o.page);
    assert.deepEqual(quatre.coups, six.coups.slice(0, 4));
    assert.equal(quatre.fen.split(" ")[0], rejoue(quatre.coups).fen().split(" ")[0]);
    // The engine's game was taken back too: a move it would refuse now
    // (the knight already on f3) is legal again.
    await joueCoup(o.page, "g1f3");
    await attendDemiCoups(o.page, 6);
    const apres = await etat(o.page);
    assert.equal(apres.coups[4], "Nf3");
    await o.page.reload();
    await attendPret(o.page);
    const relu = await etat(o.page);
    assert.deepEqual(relu.coups, apres.coups);
    assert.equal(relu.fen, apres.fen);
    assert.equal(relu.message, "");
    // Stepping through the list shows the positions of the game, then the
    // game again.
    const calme = () => o.page.waitForFunction(() => document.body.dataset.anime === "0");
    const placement = (fen) => fen.split(" ")[0];
    const jeu = new Chess();
    await o.page.click("#nav-debut");
    await calme();
    assert.equal(await placementAffiche(o.page), placement(jeu.fen()));
    await o.page.click("#coups span[data-demi='1']");
    await calme();
    jeu.move(relu.coups[0]);
    assert.equal(await placementAffiche(o.page), placement(jeu.fen()));
    assert.equal(await o.page.textContent("#coups span.vue"), relu.coups[0]);
    await o.page.click("#nav-fin");
    await calme();
    assert.equal(await placementAffiche(o.page), placement(relu.fen));
    assert.deepEqual(o.erreurs, []);
  } finally {
    await o.ferme("reprise");
  }
});
