// Underpromotion through the board's chooser (with a pawn left, so that
// the game is not drawn by material): the piece picked is the one
// the engine puts on the board, and the engine answers from there.
import test from "node:test";
import assert from "node:assert/strict";
import {prerequis, ouvrePage, etat, joueCoup, attendDemiCoups, choisit, poseFen} from "./outils.mjs";

const playwright = await prerequis();
const {Chess} = await import("chess.js");

const CAS = [
  {couleur: "w", fen: "8/4P2k/8/8/8/8/6P1/4K3 w - - 0 1", coup: "e7e8n", san: "e8=N", rang: "4N3"},
  {couleur: "b", fen: "8/8/8/7p/8/7K/p7/4k3 b - - 0 1", coup: "a2a1r", san: "a1=R", rang: "r3k3"},
];

test("underpromotion through the chooser: the engine gets the piece chosen", async () => {
  const o = await ouvrePage(playwright);
  try {
    await choisit(o.page, "niveau", 5);
    for (const cas of CAS) {
      await choisit(o.page, "couleur", cas.couleur);
      await poseFen(o.page, cas.fen);
      await o.page.waitForFunction((f) => document.getElementById("fen").placeholder === f &&
        document.body.dataset.occupe === "0", cas.fen);
      await joueCoup(o.page, cas.coup);
      await attendDemiCoups(o.page, 2);
      const e = await etat(o.page);
      assert.equal(e.coups[0], cas.san);
      // The engine's position after its reply still has the piece chosen.
      const jeu = new Chess(cas.fen);
      jeu.move(e.coups[0]);
      assert.equal(jeu.fen().split(" ")[0].split("/")[cas.couleur === "w" ? 0 : 7], cas.rang);
      assert.doesNotThrow(() => jeu.move(e.coups[1]));
      assert.equal(jeu.fen().split(" ")[0], e.fen.split(" ")[0]);
    }
    assert.deepEqual(o.erreurs, []);
  } finally {
    await o.ferme("promotion");
  }
});
