// The engine's several best lines beside the board: as many as chosen (no
// more than the legal moves), each with its score from White's side and
// its moves in SAN with their numbers, different first moves, the best
// one drawn as an arrow that can be switched off; the choices kept across
// a reload; the lines cleared when another position is shown; a move of
// a line clicked plays the line up to it as a variation.
import test from "node:test";
import assert from "node:assert/strict";
import {prerequis, ouvrePage, attendDemiCoups, choisit, poseFen, etat, LONG} from "./outils.mjs";

const playwright = await prerequis();
const {Chess} = await import("chess.js");

const SCORE = /^([+-](\d+\.\d\d|M\d+)|0\.00)$/;

// The rows on screen: score, moves text, first move's UCI; the arrow and
// the score above.
const lignes = (page) => page.evaluate(() => ({
  score: document.getElementById("info-score").textContent,
  rangs: [...document.querySelectorAll("#lignes-moteur li")].filter((li) => li.querySelector(".coups-ligne").textContent)
    .map((li) => ({score: li.querySelector(".score-ligne").textContent, coups: li.querySelector(".coups-ligne").textContent,
      premier: li.querySelector(".coups-ligne span")?.dataset.uci})),
  fleches: [...document.querySelectorAll("#plateau g.arrow")].map((g) => g.dataset.arrow),
}));

// How many lines the engine has in each position: as many as asked, or as
// the legal moves when there are fewer.
const CAS = [
  {nom: "start, 3 lines", fen: "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", voulues: 3, attendues: 3},
  {nom: "Black to move, 5 lines", fen: "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 3 3", voulues: 5, attendues: 5},
  {nom: "one legal move, 4 asked", fen: "7k/8/8/8/8/8/6q1/K7 w - - 0 1", voulues: 4, attendues: 1},
  {nom: "two legal moves, 4 asked", fen: "k7/8/2Q5/8/8/8/8/7K b - - 0 1", voulues: 4, attendues: 2},
];

test("several lines, scores, moves numbered, best move arrow", async () => {
  const o = await ouvrePage(playwright);
  try {
    await o.page.check("#analyse");
    for (const cas of CAS) {
      await choisit(o.page, "nb-lignes", cas.voulues);
      await poseFen(o.page, cas.fen);
      await o.page.waitForFunction(({f, n}) => document.getElementById("fen").placeholder === f &&
        Number(document.getElementById("info-prof").textContent || 0) >= 4 &&
        [...document.querySelectorAll("#lignes-moteur .coups-ligne")].filter((x) => x.textContent).length >= n,
      {f: cas.fen, n: cas.attendues}, {timeout: LONG});
      // Stopped, so that the lines stay those of one iteration.
      await o.page.click("#analyse-bouton");
      await o.page.waitForFunction(() => document.body.dataset.occupe === "0", null, {timeout: LONG});
      const l = await lignes(o.page);
      assert.equal(l.rangs.length, cas.attendues, `${cas.nom}: ${JSON.stringify(l.rangs)}`);
      const jeu = new Chess(cas.fen);
      const legaux = jeu.moves({verbose: true}).map((m) => m.from + m.to + (m.promotion || ""));
      const premiers = l.rangs.map((r) => r.premier);
      assert.equal(new Set(premiers).size, premiers.length, `${cas.nom}: first moves differ`);
      const numero = cas.fen.split(" ")[5];
      const debut = cas.fen.split(" ")[1] === "w" ? `${numero}. ` : `${numero}... `;
      for (const r of l.rangs) {
        assert.match(r.score, SCORE, cas.nom);
        assert.ok(legaux.includes(r.premier), `${cas.nom}: ${r.premier}`);
        assert.ok(r.coups.startsWith(debut), `${cas.nom}: ${r.coups}`);
        // The moves in SAN, legal one after the other.
        const suite = new Chess(cas.fen);
        for (const s of r.coups.split(" ").filter((x) => !/^\d+\.+$/.test(x))) suite.move(s);
      }
      assert.equal(l.score, l.rangs[0].score);
      assert.deepEqual(l.fleches, [l.rangs[0].premier.slice(0, 4)]);
    }
    // The white queen up: "+".
    assert.match((await lignes(o.page)).rangs[0].score, /^\+/);

    // The arrow off, and both choices kept across a reload.
    await o.page.uncheck("#fleche");
    assert.deepEqual((await lignes(o.page)).fleches, []);
    await o.page.reload();
    // Ready, the analysis started again (never idle): not attendPret.
    await o.page.waitForFunction(() => document.body.dataset.pret === "1", null, {timeout: LONG});
    assert.equal(await o.page.isChecked("#fleche"), false);
    assert.equal(await o.page.inputValue("#nb-lignes"), "4");
    await o.page.waitForFunction(() => Number(document.getElementById("info-prof").textContent || 0) >= 3,
      null, {timeout: LONG});
    assert.deepEqual((await lignes(o.page)).fleches, []);
    await o.page.check("#fleche");
    assert.equal((await lignes(o.page)).fleches.length, 1);
    assert.deepEqual(o.erreurs, []);
  } finally {
    await o.ferme("lignes");
  }
});

test("no stale lines beside another position; a move of a line clicked plays the line to it", async () => {
  const o = await ouvrePage(playwright);
  try {
    await choisit(o.page, "nb-lignes", 3);
    await o.page.fill("#pgn", "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6");
    await o.page.click("#importer");
    await attendDemiCoups(o.page, 6);
    await o.page.check("#analyse");
    await o.page.waitForFunction(() => document.querySelectorAll("#lignes-moteur li").length === 3 &&
      Number(document.getElementById("info-prof").textContent || 0) >= 3, null, {timeout: LONG});
    // Stopped, then another position shown: no line, no arrow left.
    await o.page.click("#analyse-bouton");
    await o.page.waitForFunction(() => document.body.dataset.occupe === "0", null, {timeout: LONG});
    await o.page.click("#nav-prec");
    await o.page.waitForFunction(() => document.body.dataset.anime === "0");
    assert.deepEqual(await lignes(o.page), {score: "", rangs: [], fleches: []});

    // Back at the end, analysed again: the third move of the second line
    // clicked makes those three moves a variation, the main line kept.
    await o.page.click("#nav-fin");
    await o.page.click("#analyse-bouton");
    await o.page.waitForFunction(() => document.querySelectorAll("#lignes-moteur li").length === 3 &&
      [...document.querySelectorAll("#lignes-moteur li")][1].querySelectorAll(".coups-ligne span").length >= 3 &&
      Number(document.getElementById("info-prof").textContent || 0) >= 5, null, {timeout: LONG});
    await o.page.click("#analyse-bouton");
    await o.page.waitForFunction(() => document.body.dataset.occupe === "0", null, {timeout: LONG});
    const ligne = await o.page.evaluate(() => [...[...document.querySelectorAll("#lignes-moteur li")][1]
      .querySelectorAll(".coups-ligne span")].map((s) => s.textContent));
    await o.page.click("#lignes-moteur li:nth-child(2) .coups-ligne span:nth-of-type(3)");
    await o.page.waitForFunction(() => Number(document.body.dataset.vue) === 9, null, {timeout: LONG});
    const e = await etat(o.page);
    assert.deepEqual(e.coups.slice(0, 6), ["e4", "e5", "Nf3", "Nc6", "Bb5", "a6"]);
    assert.deepEqual(e.coups.slice(-3), ligne.slice(0, 3));
    assert.equal(e.demi, 9);
    assert.equal(await o.page.textContent("#coups .vue"), ligne[2]);
    assert.deepEqual(o.erreurs, []);
  } finally {
    await o.ferme("lignes-perimees");
  }
});
