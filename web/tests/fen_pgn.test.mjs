// Set-ups and games pasted in: an illegal or oversized FEN or PGN is
// refused with a message and the game goes on, page and engine together;
// a PGN exported and imported again gives the same game.
import test from "node:test";
import assert from "node:assert/strict";
import {prerequis, ouvrePage, etat, joueCoup, attendDemiCoups, choisit, poseFen} from "./outils.mjs";

const playwright = await prerequis();
const {Chess} = await import("chess.js");

const FEN_REFUSES = [
  "8/8/8/8/8/8/8/8 w - - 0 1",                     // no kings
  "4k3/8/8/8/8/8/4R3/4K3 w - - 0 1",               // the side not to move in check
  "4k3/8/8/8/8/8/8/P3K3 w - - 0 1",                // a pawn on the first rank
  "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR",   // no side to move
  "n'importe quoi",
  "x".repeat(20000),
];

const PGN_REFUSES = [
  "1. e4 e5 2. Ke3 Ke6 3. Qxf7 *",                 // an illegal move
  "[FEN \"8/8/8/8/8/8/8/8 w - - 0 1\"]\n\n1. e4 *",  // an impossible start
  "\u0000\u0001 {{{ ]]] 1. ... ???",
  "1. e4 e5 ".repeat(20000),
];

async function partieDeQuatre(page) {
  for (const c of ["e2e4", "g1f3"]) {
    const n = (await etat(page)).demi;
    await joueCoup(page, c);
    await attendDemiCoups(page, n + 2);
  }
  return etat(page);
}

test("an illegal or oversized FEN or PGN is refused and the game kept", async () => {
  const o = await ouvrePage(playwright);
  try {
    await choisit(o.page, "niveau", 5);
    const avant = await partieDeQuatre(o.page);
    const essais = [...FEN_REFUSES.map((f) => ["fen", f]), ...PGN_REFUSES.map((p) => ["pgn", p])];
    for (const [sorte, texte] of essais) {
      if (sorte === "fen") {
        await poseFen(o.page, texte);
      } else {
        await o.page.fill("#pgn", texte);
        await o.page.click("#importer");
      }
      await o.page.waitForFunction(() => document.getElementById("message").textContent !== "" &&
        document.body.dataset.occupe === "0");
      const e = await etat(o.page);
      assert.match(e.message, /refusé/, texte.slice(0, 40));
      assert.deepEqual(e.coups, avant.coups);
      assert.equal(e.fen, avant.fen);
      await o.page.evaluate(() => { document.getElementById("message").textContent = ""; });
    }
    // The engine kept the game too: the next move is taken and answered.
    await joueCoup(o.page, "f1c4");
    await attendDemiCoups(o.page, 6);
    assert.equal((await etat(o.page)).coups[4], "Bc4");
    assert.deepEqual(o.erreurs, []);
  } finally {
    await o.ferme("refus");
  }
});

const DEPARTS = [
  null,
  "r3k2r/pppq1ppp/2n2n2/3pp3/3PP3/2N2N2/PPPQ1PPP/R3K2R w KQkq - 4 8",
];

test("a PGN exported, then imported over a new game, gives the same game", async () => {
  const o = await ouvrePage(playwright);
  try {
    await choisit(o.page, "niveau", 5);
    for (const depart of DEPARTS) {
      if (depart) {
        await poseFen(o.page, depart);
        await o.page.waitForFunction((f) => document.getElementById("fen").placeholder === f, depart);
        for (const c of ["e1c1", null]) {
          const e = await etat(o.page);
          const n = e.demi;
          // Then any legal move after the engine's reply.
          const m = new Chess(e.fen, {skipValidation: true}).moves({verbose: true})[0];
          await joueCoup(o.page, c || m.from + m.to + (m.promotion || ""));
          await attendDemiCoups(o.page, n + 2);
        }
      } else {
        await partieDeQuatre(o.page);
      }
      const partie = await etat(o.page);
      await o.page.click("#exporter");
      const pgn = await o.page.inputValue("#pgn");
      if (depart) assert.match(pgn, /\[FEN "r3k2r/);
      await o.page.click("#nouvelle");
      await o.page.waitForFunction(() => Number(document.body.dataset.demiCoups) === 0);
      await o.page.fill("#pgn", pgn);
      await o.page.click("#importer");
      await attendDemiCoups(o.page, partie.demi);
      const relue = await etat(o.page);
      assert.deepEqual(relue.coups, partie.coups);
      assert.equal(relue.fen, partie.fen);
      assert.equal(relue.message, "");
    }
    assert.deepEqual(o.erreurs, []);
  } finally {
    await o.ferme("pgn");
  }
});
