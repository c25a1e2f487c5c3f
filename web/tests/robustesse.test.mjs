// What a person can do to the page at the wrong moment: the engine's
// worker failing, takebacks, new games and mode switches during a think,
// clicks in a row, a small screen, the network gone. The page and the
// engine must stay on one game: every move of the list legal for
// chess.js, no move refused afterwards.
import test from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import {prerequis, ouvrePage, etat, joueCoup, attendDemiCoups, choisit, attendPret, DOSSIER_PAGE, LONG} from "./outils.mjs";

const playwright = await prerequis();
const {Chess} = await import("chess.js");

// The list replayed by chess.js, each move legal; the page's position is
// the one reached.
function verifiePartie(e) {
  const jeu = new Chess();
  for (const s of e.coups) assert.doesNotThrow(() => jeu.move(s), `illegal move ${s}`);
  assert.equal(jeu.fen().split(" ").slice(0, 3).join(" "), e.fen.split(" ").slice(0, 3).join(" "));
  return jeu;
}

// Two more moves by the person, each answered: the engine still has the
// page's game.
async function continue2(page) {
  for (let i = 0; i < 2; i++) {
    const e = await etat(page);
    const m = verifiePartie(e).moves({verbose: true})[0];
    await joueCoup(page, m.from + m.to + (m.promotion || ""));
    await attendDemiCoups(page, e.demi + 2);
  }
  const e = await etat(page);
  assert.equal(e.message, "");
  verifiePartie(e);
}

const attendOccupe = (page) => page.waitForFunction(() => document.body.dataset.occupe === "1", null, {timeout: LONG});
const attendLibre = (page) => page.waitForFunction(() => document.body.dataset.occupe === "0", null, {timeout: LONG});

test("a worker that fails is reported with a restart, and the game is kept", async () => {
  const o = await ouvrePage(playwright);
  try {
    await choisit(o.page, "niveau", 5);
    await joueCoup(o.page, "e2e4");
    await attendDemiCoups(o.page, 2);
    const avant = await etat(o.page);
    assert.equal(await o.page.isHidden("#panne"), true);
    // An error thrown in the worker, as a failing engine would.
    const [worker] = o.page.workers();
    await worker.evaluate(() => setTimeout(() => { throw new Error("panne"); }));
    await o.page.waitForSelector("#panne", {state: "visible", timeout: LONG});
    assert.deepEqual((await etat(o.page)).coups, avant.coups);
    await o.page.click("#redemarrer");
    await o.page.waitForSelector("#panne", {state: "hidden", timeout: LONG});
    await continue2(o.page);
    // The English switch, while at it.
    await o.page.click("#langue");
    assert.match((await etat(o.page)).statut, /Your move/);
    assert.equal(await o.page.textContent("#nouvelle"), "New game");
  } finally {
    await o.ferme("panne");
  }
});

for (const isolation of [true, false]) {
  test(`takeback, new game, mode switches and clicks during a think (${isolation ? "isolated" : "not isolated"})`, async () => {
    const o = await ouvrePage(playwright, {isolation});
    try {
      await choisit(o.page, "niveau", 4);  // 10 s a move: always interrupted
      await joueCoup(o.page, "a2a3");
      await attendOccupe(o.page);
      // A takeback during the think: back to the start, the engine idle.
      await o.page.click("#reprendre");
      await o.page.waitForFunction(() => Number(document.body.dataset.demiCoups) === 0 &&
        document.body.dataset.occupe === "0", null, {timeout: LONG});
      // Analysis switched on and off during a think, clicks in a row.
      await joueCoup(o.page, "h2h3");
      await attendOccupe(o.page);
      await o.page.check("#analyse");
      await o.page.uncheck("#analyse");
      await o.page.click("#reprendre");
      await o.page.click("#nouvelle");
      await o.page.click("#nouvelle");
      await attendLibre(o.page);
      let e = await etat(o.page);
      assert.equal(e.demi, 0);
      await choisit(o.page, "niveau", 5);
      await continue2(o.page);
      // The black pieces while the engine would think for White: it plays.
      await o.page.click("#nouvelle");
      await choisit(o.page, "couleur", "b");
      await attendDemiCoups(o.page, 1);
      e = await etat(o.page);
      verifiePartie(e);
      assert.deepEqual(o.erreurs, []);
    } finally {
      await o.ferme(`robustesse-${isolation ? "isolee" : "sans-isolation"}`);
    }
  });
}

test("a phone-sized screen: nothing wider than the screen, a move by taps", async () => {
  const o = await ouvrePage(playwright, {largeur: 360, hauteur: 740, tactile: true});
  try {
    const largeurs = await o.page.evaluate(() => ({
      page: document.documentElement.scrollWidth,
      plateau: document.getElementById("plateau").getBoundingClientRect().right,
    }));
    assert.ok(largeurs.page <= 360, `page ${largeurs.page} px wide`);
    assert.ok(largeurs.plateau <= 360, `board ends at ${largeurs.plateau} px`);
    await choisit(o.page, "niveau", 5);
    await o.page.tap('#plateau [data-square="d2"]');
    await o.page.tap('#plateau [data-square="d4"]');
    await attendDemiCoups(o.page, 2);
    verifiePartie(await etat(o.page));
  } finally {
    await o.ferme("telephone");
  }
});

test("offline once loaded: the page reloads and plays with the network cut", async () => {
  const o = await ouvrePage(playwright);
  try {
    await choisit(o.page, "niveau", 5);
    // Every file of the page's folder, as the build left it.
    const fichiers = ["./", ...fs.readdirSync(DOSSIER_PAGE, {recursive: true})
      .filter((f) => fs.statSync(`${DOSSIER_PAGE}/${f}`).isFile() && f !== "hors_ligne.js")];
    // Cut only once the worker serves the page and has kept every file.
    // (waitForFunction would take the predicate's promise for a true value.)
    const garde = await o.page.evaluate(async ({liste, delai}) => {
      const fin = Date.now() + delai;
      const pret = async () => {
        if (!navigator.serviceWorker.controller) return false;
        for (const f of liste) if (!(await caches.match(new URL(f, location.href).href))) return false;
        return true;
      };
      while (!(await pret())) {
        if (Date.now() > fin) return false;
        await new Promise((r) => setTimeout(r, 200));
      }
      return true;
    }, {liste: fichiers, delai: LONG});
    assert.ok(garde, "the service worker has not kept every file of the page");
    await o.page.context().setOffline(true);
    await o.page.reload();
    await attendPret(o.page);
    await joueCoup(o.page, "c2c4");
    await attendDemiCoups(o.page, 2);
    verifiePartie(await etat(o.page));
    // The engine with threads came from the kept files too.
    await o.page.check("#analyse");
    await o.page.waitForFunction(() => document.getElementById("info-nps").dataset.fils === "2", null, {timeout: LONG});
    assert.deepEqual(o.erreurs, []);
  } finally {
    await o.page.context().setOffline(false);
    await o.ferme("hors-ligne");
  }
});
