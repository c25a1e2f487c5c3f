// The game's clock: the engine's share of its time, the faces above and
// below the board, the increment, a flag fallen (lost, or drawn when the
// other side cannot mate) in the status and the PGN, across a reload.
import test from "node:test";
import assert from "node:assert/strict";
import {commandeCherche, MAXIMUM, NIVEAUX} from "../niveaux.js";
import {texteTemps} from "../pendule.js";
import {prerequis, ouvrePage, joueCoup, attendDemiCoups, choisit, poseFen, attendPret} from "./outils.mjs";

test("the engine's share of its clock, the time as shown", () => {
  const elo800 = NIVEAUX.findIndex((n) => n.elo === 800);
  const cas = [
    [[MAXIMUM], "cherche temps 10000"],
    [[MAXIMUM, 300000, 0], "cherche temps 10000"],
    [[MAXIMUM, 60000, 0], "cherche temps 2000"],
    [[MAXIMUM, 60000, 5000], "cherche temps 6000"],
    [[MAXIMUM, 2000, 0], "cherche temps 66"],
    [[MAXIMUM, 0, 0], "cherche temps 20"],
    [[elo800, 600000, 5000], "cherche temps 2000"],
    [[5, 1000, 0], "cherche prof 1"],
  ];
  for (const [args, attendu] of cas) assert.equal(commandeCherche(...args), attendu, JSON.stringify(args));
  for (const [ms, texte] of [[300000, "5:00"], [65000, "1:05"], [10000, "0:10"], [9950, "0:09.9"], [0, "0:00.0"]])
    assert.equal(texteTemps(ms), texte);
});

const faces = (page) => page.evaluate(() => ["pendule-haut", "pendule-bas"].map((id) => {
  const f = document.getElementById(id);
  return {cache: f.hidden, couleur: f.dataset.couleur, texte: f.textContent, active: f.classList.contains("active")};
}));

// The clock kept by the page, with a side's time set short, and the page
// loaded again.
async function tempsCourt(page, couleur, ms) {
  await page.evaluate(([c, t]) => {
    const g = JSON.parse(localStorage.getItem("nelk-partie"));
    g.pendule[c] = t;
    localStorage.setItem("nelk-partie", JSON.stringify(g));
  }, [couleur, ms]);
  await page.reload();
  await attendPret(page);
}

const exportePgn = async (page) => (await page.click("#exporter"), page.inputValue("#pgn"));

test("the clock in a game: increment, flag fallen, a draw against a bare king", async () => {
  const playwright = await prerequis();
  const o = await ouvrePage(playwright);
  try {
    assert.deepEqual((await faces(o.page)).map((f) => f.cache), [true, true]);
    await choisit(o.page, "niveau", 5);
    await choisit(o.page, "cadence", "10+5");
    let f = await faces(o.page);
    assert.deepEqual(f.map((x) => [x.cache, x.couleur, x.texte, x.active]),
      [[false, "b", "10:00", false], [false, "w", "10:00", false]]);
    await joueCoup(o.page, "e2e4");
    await attendDemiCoups(o.page, 2);
    f = await faces(o.page);
    // White moved within five seconds: the increment puts it above 10:00.
    assert.match(f[1].texte, /^10:0\d$/);
    assert.ok(f[1].active && !f[0].active, JSON.stringify(f));
    assert.match(await exportePgn(o.page), /\[TimeControl "600\+5"\]/);

    // White's flag falls: lost.
    await tempsCourt(o.page, "w", 1500);
    await o.page.waitForFunction(() => /0-1/.test(document.getElementById("statut").textContent), null,
      {timeout: 60000});
    assert.match(await o.page.textContent("#message"), /Temps écoulé pour les Blancs : 0-1/);
    let pgn = await exportePgn(o.page);
    assert.match(pgn, /\[Result "0-1"\]/);
    assert.match(pgn, /\[Termination "time forfeit"\]/);
    f = await faces(o.page);
    assert.ok(!f[0].active && !f[1].active && f[1].texte === "0:00.0", JSON.stringify(f));

    // Against a bare king a fallen flag is a draw.
    await poseFen(o.page, "k7/8/8/8/8/8/P7/K7 w - - 0 1");
    await o.page.waitForFunction(() => document.getElementById("fen").placeholder.startsWith("k7/"));
    await joueCoup(o.page, "a2a3");
    await attendDemiCoups(o.page, 2);
    await tempsCourt(o.page, "w", 1000);
    await o.page.waitForFunction(() => /1\/2-1\/2/.test(document.getElementById("statut").textContent), null,
      {timeout: 60000});
    pgn = await exportePgn(o.page);
    assert.match(pgn, /\[Result "1\/2-1\/2"\]/);
    assert.deepEqual(o.erreurs, []);
  } finally {
    await o.ferme("pendule");
  }
});
