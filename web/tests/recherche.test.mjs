// Searches through the page, with the shared stop flag (a server sending
// COOP/COEP) and without it (the worker restarted): "move now" during a
// long think plays at once, an analysis shows its lines updating and stops
// when asked, and a move during it restarts it on the new position.
import test from "node:test";
import assert from "node:assert/strict";
import {prerequis, ouvrePage, etat, joueCoup, attendDemiCoups, choisit, LONG} from "./outils.mjs";

const playwright = await prerequis();
const {Chess} = await import("chess.js");

const CAS = [
  {nom: "isolated", isolation: true},
  {nom: "not isolated", isolation: false},
];

const profondeur = (page) => page.evaluate(() => Number(document.getElementById("info-prof").textContent || 0));

for (const cas of CAS) {
  test(`move now during a 10 s think, then an analysis stopped (${cas.nom})`, async () => {
    const o = await ouvrePage(playwright, {isolation: cas.isolation});
    try {
      assert.equal(await o.page.evaluate(() => self.crossOriginIsolated), cas.isolation);
      assert.equal(await o.page.isHidden("#avis"), cas.isolation);
      await choisit(o.page, "niveau", 4);  // 10 s a move
      await choisit(o.page, "type-recherche", "forte");
      // Out of the book, so that the engine thinks.
      await joueCoup(o.page, "a2a3");
      await o.page.waitForFunction(() => document.body.dataset.occupe === "1");
      await o.page.waitForFunction(() => Number(document.getElementById("info-prof").textContent || 0) >= 2,
        null, {timeout: LONG});
      const debut = Date.now();
      await o.page.click("#maintenant");
      await attendDemiCoups(o.page, 2);
      // Timing is measured, not asserted: the answer is printed.
      console.log(`# move now answered in ${Date.now() - debut} ms`);
      const e = await etat(o.page);
      const jeu = new Chess();
      for (const s of e.coups) jeu.move(s);
      assert.equal(e.coups.length, 2);

      await o.page.check("#analyse");
      await o.page.waitForFunction(() => Number(document.getElementById("info-prof").textContent || 0) >= 3,
        null, {timeout: LONG});
      const p1 = await profondeur(o.page);
      await o.page.waitForFunction((p) => Number(document.getElementById("info-prof").textContent || 0) > p,
        p1, {timeout: LONG});
      assert.ok((await o.page.textContent("#info-ligne")).length > 0);
      // A move during the analysis: it goes on from the new position.
      await joueCoup(o.page, jeu.moves({verbose: true}).map((m) => m.from + m.to)[0]);
      await o.page.waitForFunction(() => Number(document.body.dataset.demiCoups) === 3 &&
        Number(document.getElementById("info-prof").textContent || 0) >= 2, null, {timeout: LONG});
      assert.equal((await etat(o.page)).occupe, true);
      await o.page.click("#analyse-bouton");
      await o.page.waitForFunction(() => document.body.dataset.occupe === "0", null, {timeout: LONG});
      const arretee = await profondeur(o.page);
      await new Promise((r) => setTimeout(r, 1500));
      assert.equal(await profondeur(o.page), arretee);
      assert.match((await etat(o.page)).statut, /Analyse arrêtée/);
      assert.equal((await etat(o.page)).demi, 3);
      assert.deepEqual(o.erreurs, []);
    } finally {
      await o.ferme(`recherche-${cas.isolation ? "isolee" : "sans-isolation"}`);
    }
  });
}
