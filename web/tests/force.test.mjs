// The levels as strengths: Elo 800 to 2200 and Maximum first in the list,
// the engine told the level before each move (and its full strength before
// an analysis), a levelled move shown after a natural delay, the level
// named in the PGN.
import test from "node:test";
import assert from "node:assert/strict";
import {prerequis, ouvrePage, joueCoup, attendDemiCoups, choisit} from "./outils.mjs";

const playwright = await prerequis();

const niveauMoteur = (page) => page.evaluate(() => document.body.dataset.niveauMoteur);

test("strengths in Elo, the engine's level, the delay, the PGN", async () => {
  const o = await ouvrePage(playwright);
  try {
    const groupes = await o.page.$$eval("#niveau optgroup", (gs) => gs.map((g) => ({
      titre: g.label, options: [...g.querySelectorAll("option")].map((x) => x.textContent)})));
    assert.equal(groupes[0].titre, "Force");
    assert.deepEqual(groupes[0].options, ["Elo 800", "Elo 1000", "Elo 1200", "Elo 1400", "Elo 1600", "Elo 1800",
      "Elo 2000", "Elo 2200", "Maximum (10 s par coup)"]);
    // The default is a strength.
    const choisi = await o.page.$eval("#niveau", (s) => s.selectedOptions[0].textContent);
    assert.equal(choisi, "Elo 1400");

    const valeur = await o.page.$eval("#niveau", (s) => [...s.options].find((x) => x.textContent === "Elo 800").value);
    await choisit(o.page, "niveau", valeur);
    const debut = Date.now();
    await joueCoup(o.page, "e2e4");
    await attendDemiCoups(o.page, 2);
    // A lower bound only: a loaded machine is slower, never faster.
    assert.ok(Date.now() - debut >= 700, `answered after ${Date.now() - debut} ms`);
    assert.equal(await niveauMoteur(o.page), "800");

    await o.page.click("#exporter");
    assert.match(await o.page.inputValue("#pgn"), /\[NelkLevel "Elo 800, recherche forte"\]/);

    // An analysis is at full strength; the game's level comes back after.
    await o.page.check("#analyse");
    await o.page.waitForFunction(() => document.body.dataset.niveauMoteur === "max", null, {timeout: 60000});
    await o.page.uncheck("#analyse");
    await attendDemiCoups(o.page, 2);
    await joueCoup(o.page, "d2d4");
    await attendDemiCoups(o.page, 4);
    assert.equal(await niveauMoteur(o.page), "800");

    await o.page.click("#langue");
    const en = await o.page.$$eval("#niveau optgroup", (gs) => gs.map((g) => g.label));
    assert.deepEqual(en, ["Strength", "Fixed time or depth"]);
    assert.deepEqual(o.erreurs, []);
  } finally {
    await o.ferme("force");
  }
});
