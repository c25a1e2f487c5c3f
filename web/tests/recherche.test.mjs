// Searches through the page, with the shared stop flag (a server sending
// COOP/COEP) and without it (the worker restarted): "move now" during a
// long think plays at once, an analysis shows its lines updating and stops
// when asked, and a move during it restarts it on the new position; an
// analysis follows the position stepped to in the move list; the score bar
// leans towards the side ahead.
import test from "node:test";
import assert from "node:assert/strict";
import {prerequis, ouvrePage, etat, joueCoup, attendDemiCoups, choisit, poseFen, LONG} from "./outils.mjs";

const playwright = await prerequis();
const {Chess} = await import("chess.js");

const CAS = [
  {nom: "isolated", isolation: true},
  {nom: "not isolated", isolation: false},
];

// The best line's first move, its number left out.
const premierCoup = (page) => page.evaluate(() => document.getElementById("info-ligne").textContent
  .split(" ").find((x) => !/^\d+\./.test(x)));
const infos = (page) => page.evaluate(() => ({
  score: document.getElementById("info-score").textContent,
  ligne: document.getElementById("info-ligne").textContent,
}));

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

test("an analysis follows the position stepped to, and comes back to the game's", async () => {
  const o = await ouvrePage(playwright);
  try {
    // After 3...Nf6 White mates at once; not after 4...a6.
    await o.page.fill("#pgn", "1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qe2 a6");
    await o.page.click("#importer");
    await attendDemiCoups(o.page, 8);
    await o.page.check("#analyse");
    const premier = () => premierCoup(o.page);
    await o.page.waitForFunction(() => document.getElementById("info-ligne").textContent !== "", null, {timeout: LONG});
    const fin = new Chess();
    for (const s of (await etat(o.page)).coups) fin.move(s);
    assert.ok(fin.moves().includes(await premier()));

    await o.page.click("#nav-prec");
    await o.page.click("#nav-prec");
    await o.page.waitForFunction(() => document.getElementById("info-ligne").textContent.startsWith("4. Qxf7#"),
      null, {timeout: LONG});
    assert.match(await o.page.textContent("#info-score"), /^\+M1$/);

    // Back at the game's end: its moves again, and the engine still holds
    // the whole game (a move is taken).
    await o.page.click("#nav-fin");
    await o.page.waitForFunction(() => document.getElementById("info-ligne").textContent !== "" &&
      !document.getElementById("info-ligne").textContent.startsWith("4. Qxf7"), null, {timeout: LONG});
    assert.ok(fin.moves().includes(await premier()));
    await joueCoup(o.page, "b1c3");
    await o.page.waitForFunction(() => Number(document.body.dataset.demiCoups) === 9, null, {timeout: LONG});
    const e = await etat(o.page);
    assert.equal(e.message, "");
    assert.equal(e.coups[8], "Nc3");
    assert.deepEqual(o.erreurs, []);
  } finally {
    await o.ferme("analyse-vue");
  }
});

// White's share of the bar, in percent, from the side ahead by a queen.
const BARRE = [
  {nom: "White a queen up, White to move", fen: "rnb1kbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", blancs: true},
  {nom: "White a queen up, Black to move", fen: "rnb1kbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1", blancs: true},
  {nom: "Black a queen up, White to move", fen: "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNB1KBNR w KQkq - 0 1", blancs: false},
];

// Where White's share of the bar stands: at the bar's bottom, or its top.
const partBlanche = (page) => page.evaluate(() => {
  const b = document.getElementById("barre").getBoundingClientRect();
  const w = document.getElementById("barre-blancs").getBoundingClientRect();
  return {enHaut: Math.abs(w.top - b.top) < 1.5, enBas: Math.abs(w.bottom - b.bottom) < 1.5};
});

test("the score bar leans towards the side a queen up, and turns with the board", async () => {
  const o = await ouvrePage(playwright);
  try {
    await o.page.check("#analyse");
    for (const cas of BARRE) {
      await poseFen(o.page, cas.fen);
      await o.page.waitForFunction((f) => document.getElementById("fen").placeholder === f &&
        Number(document.getElementById("info-prof").textContent || 0) >= 3, cas.fen, {timeout: LONG});
      const part = await o.page.evaluate(() => parseFloat(document.getElementById("barre-blancs").style.height));
      const score = await o.page.textContent("#info-score");
      if (cas.blancs) assert.ok(part > 75 && /^\+\d/.test(score), `${cas.nom}: ${part}%, ${score}`);
      else assert.ok(part < 25 && /^-\d/.test(score), `${cas.nom}: ${part}%, ${score}`);
      assert.deepEqual(await partBlanche(o.page), {enHaut: false, enBas: true});
    }
    // Black at the bottom: White's share comes down from the top.
    await o.page.click("#tourner");
    await o.page.waitForFunction(() => document.body.dataset.anime === "0");
    assert.deepEqual(await partBlanche(o.page), {enHaut: true, enBas: false});
    await o.page.click("#tourner");
    assert.deepEqual(await partBlanche(o.page), {enHaut: false, enBas: true});
    assert.deepEqual(o.erreurs, []);
  } finally {
    await o.ferme("barre");
  }
});

// A score and a line stay only beside the position they are about: gone
// when another position is shown with the analysis stopped, and when the
// game ends; the line numbers its moves, and "Analyser" is off once the
// game is over.
test("no stale analysis: another position or the game's end clears the score and the line", async () => {
  const o = await ouvrePage(playwright);
  try {
    await o.page.fill("#pgn", "1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6");
    await o.page.click("#importer");
    await attendDemiCoups(o.page, 6);
    await o.page.click("#nav-debut");
    await o.page.check("#analyse");
    await o.page.waitForFunction(() => Number(document.getElementById("info-prof").textContent || 0) >= 2,
      null, {timeout: LONG});
    assert.match((await infos(o.page)).ligne, /^1\. \S+ \S+ 2\. /);
    await o.page.click("#analyse-bouton");
    await o.page.waitForFunction(() => document.body.dataset.occupe === "0", null, {timeout: LONG});
    assert.notEqual((await infos(o.page)).score, "");
    await o.page.click("#nav-fin");
    await o.page.waitForFunction(() => document.body.dataset.anime === "0");
    assert.deepEqual(await infos(o.page), {score: "", ligne: ""});

    // Analysed again at the end: mate in one, then played.
    await o.page.click("#analyse-bouton");
    await o.page.waitForFunction(() => document.getElementById("info-ligne").textContent.startsWith("4. Qxf7#"),
      null, {timeout: LONG});
    assert.equal((await infos(o.page)).score, "+M1");
    await joueCoup(o.page, "h5f7");
    await o.page.waitForFunction(() => Number(document.body.dataset.demiCoups) === 7 &&
      document.body.dataset.occupe === "0", null, {timeout: LONG});
    const e = await etat(o.page);
    assert.match(e.statut, /Les Blancs matent/);
    assert.deepEqual(await infos(o.page), {score: "", ligne: ""});
    assert.equal(await o.page.isDisabled("#analyse-bouton"), true);
    // An earlier position of the game over is still analysed.
    await o.page.click("#nav-prec");
    await o.page.waitForFunction(() => document.getElementById("info-ligne").textContent.startsWith("4. Qxf7#"),
      null, {timeout: LONG});
    assert.deepEqual(o.erreurs, []);
  } finally {
    await o.ferme("analyse-perimee");
  }
});
