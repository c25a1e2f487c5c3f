// Resigning and offering a draw: the engine's rule for a draw, then in the
// page a resignation, a draw declined and one accepted, in the status and
// the PGN.
import test from "node:test";
import assert from "node:assert/strict";
import {accepteNulle, nulleConnue, materielInsuffisant} from "../conclusion.js";
import {prerequis, ouvrePage, joueCoup, attendDemiCoups, choisit, poseFen} from "./outils.mjs";

test("the engine's rule for a draw offered", () => {
  const milieu = (n) => `r1bq1rk1/pp3ppp/2n2n2/3p4/3P4/2N2N2/PP3PPP/R1BQ1RK1 w - - 0 ${n}`;
  const cas = [
    [milieu(21), 30, true], [milieu(21), -30, true], [milieu(21), 31, false], [milieu(20), 0, false],
    [milieu(40), null, false], [milieu(40), -200, false],
    // Known draws, whatever the score and the move.
    ["kr6/8/8/8/8/8/8/KR6 w - - 0 1", null, true], ["kn6/8/8/8/8/8/8/KB6 w - - 0 1", 500, true],
    ["kq6/8/8/8/8/8/8/KR6 w - - 0 1", null, false], ["k7/p7/8/8/8/8/8/KB6 w - - 0 1", null, false],
  ];
  for (const [fen, score, attendu] of cas) assert.equal(accepteNulle(fen, score), attendu, `${fen} ${score}`);
  assert.equal(nulleConnue("k7/8/8/8/8/8/8/KR6 w - - 0 1"), false);
  for (const [fen, c, attendu] of [["k7/8/8/8/8/8/8/KN6 w - - 0 1", "w", true], ["k7/8/8/8/8/8/8/KN6 w - - 0 1", "b", true],
    ["k7/8/8/8/8/8/P7/K7 w - - 0 1", "w", false], ["kbb5/8/8/8/8/8/8/K7 w - - 0 1", "b", false]])
    assert.equal(materielInsuffisant(fen, c), attendu, `${fen} ${c}`);
});

test("resign, a draw declined, a draw accepted", async () => {
  const playwright = await prerequis();
  const o = await ouvrePage(playwright);
  const statut = () => o.page.textContent("#statut");
  const pgn = async () => (await o.page.click("#exporter"), o.page.inputValue("#pgn"));
  try {
    await choisit(o.page, "niveau", 5);
    await joueCoup(o.page, "e2e4");
    await attendDemiCoups(o.page, 2);
    // Early in the game the engine declines.
    await o.page.click("#proposer-nulle");
    await o.page.waitForFunction(() => /refuse la nulle/.test(document.getElementById("message").textContent));
    assert.doesNotMatch(await statut(), /1\/2/);

    await o.page.click("#abandonner");
    await o.page.waitForFunction(() => /0-1/.test(document.getElementById("statut").textContent));
    assert.match(await o.page.textContent("#message"), /Vous abandonnez : 0-1/);
    assert.match(await pgn(), /\[Result "0-1"\][^]*1\. e4 \S+ 0-1/);
    assert.ok(await o.page.isDisabled("#abandonner") && await o.page.isDisabled("#proposer-nulle"));

    // Rook against rook: accepted.
    await poseFen(o.page, "kr6/8/8/8/8/8/8/KR6 w - - 0 1");
    await o.page.waitForFunction(() => document.getElementById("fen").placeholder.startsWith("kr6/"));
    await o.page.click("#proposer-nulle");
    await o.page.waitForFunction(() => /1\/2-1\/2/.test(document.getElementById("statut").textContent));
    assert.match(await pgn(), /\[Result "1\/2-1\/2"\]/);
    assert.deepEqual(o.erreurs, []);
  } finally {
    await o.ferme("abandon");
  }
});
