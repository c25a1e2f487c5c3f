// The sounds: a move, a capture and a check each ask for their own sound;
// "Sons" switched off, none, and the choice kept across a reload.
import test from "node:test";
import assert from "node:assert/strict";
import {sonDuCoup} from "../sons.js";
import {prerequis, ouvrePage, joueCoup, LONG, attendPret} from "./outils.mjs";

test("the sound of a move from its SAN", () => {
  for (const [san, son] of [["e4", "coup"], ["O-O", "coup"], ["exd5", "prise"], ["Bxf7+", "echec"], ["Qh4#", "echec"],
    ["e8=Q", "coup"], ["dxe8=Q+", "echec"]])
    assert.equal(sonDuCoup(san), son, san);
});

// An analysis runs on: only the moves are waited for.
const attendDemiCoups = (page, n) => page.waitForFunction((k) => Number(document.body.dataset.demiCoups) >= k, n,
  {timeout: LONG});
const sons = (page) => page.evaluate(() => ({...window.nelkSons}));

test("sounds asked for, switched off and kept", async () => {
  const playwright = await prerequis();
  const o = await ouvrePage(playwright);
  try {
    assert.equal(await o.page.isChecked("#sons"), true);
    // Analysis: the moves are the person's alone.
    await o.page.check("#analyse");
    await o.page.fill("#fen", "4k3/8/8/3p4/4P3/8/8/4K2R w K - 0 1");
    await o.page.click("#poser");
    await o.page.waitForFunction(() => document.getElementById("fen").placeholder.startsWith("4k3/8/8/3p4"));
    await joueCoup(o.page, "e4d5");
    await attendDemiCoups(o.page, 1);
    await joueCoup(o.page, "e8d7");
    await attendDemiCoups(o.page, 2);
    await joueCoup(o.page, "h1h7");
    await attendDemiCoups(o.page, 3);
    assert.deepEqual(await sons(o.page), {coup: 1, prise: 1, echec: 1});

    await o.page.uncheck("#sons");
    await o.page.reload();
    await attendPret(o.page);
    assert.equal(await o.page.isChecked("#sons"), false);
    await joueCoup(o.page, "d7d6");
    await attendDemiCoups(o.page, 4);
    assert.deepEqual(await sons(o.page), {coup: 0, prise: 0, echec: 0});
    assert.deepEqual(o.erreurs, []);
  } finally {
    await o.ferme("sons");
  }
});
