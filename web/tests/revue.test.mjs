// A game's review: the expected score and the marks from the scores (the
// page's module, in Node), then in the page: every position of the main
// line scored in a worker of its own, the marks on the score sheet, each
// side's summary, the graph that goes to the move clicked, the review kept
// in the comments and NAGs across an export, an import and a reload; a
// review cancelled leaves nothing, and the page answers meanwhile.
import test from "node:test";
import assert from "node:assert/strict";
import {prerequis, ouvrePage, attendPret, attendDemiCoups, choisit, LONG} from "./outils.mjs";
import {probabilite, texteEval, litEval, avecEval, nagDePerte, bilan, commentaireVisible} from "../qualite.js";

const playwright = await prerequis();
const {Chess} = await import("chess.js");

test("expected score, marks and the scores kept in comments", () => {
  for (const [cp, p] of [[0, 0.5], [400, 1 / 1.1], [-400, 1 - 1 / 1.1], [9995, 1], [-10000, 0]])
    assert.ok(Math.abs(probabilite(cp) - p) < 1e-9, `${cp}`);
  for (const [perte, nag] of [[0.05, 0], [0.0999, 0], [0.10, 6], [0.19, 6], [0.20, 2], [0.2999, 2], [0.30, 4], [0.9, 4]])
    assert.equal(nagDePerte(perte), nag, `${perte}`);
  // Written, read back, written again the same.
  for (const [cp, texte] of [[35, "0.35"], [-120, "-1.20"], [0, "0.00"], [9995, "#3"], [9996, "#2"],
    [-9999, "#-1"], [10000, "#0"], [-10000, "#-0"]]) {
    assert.equal(texteEval(cp), texte);
    assert.equal(texteEval(litEval(`[%eval ${texte}]`)), texte);
  }
  assert.equal(litEval("good move"), null);
  assert.equal(litEval("[%eval abc]"), null);
  assert.equal(avecEval("[%eval 1.00] nice [%clk 0:01:00]", -50), "[%eval -0.50] nice [%clk 0:01:00]");
  assert.equal(commentaireVisible("[%eval -0.50] nice [%clk 0:01:00]"), "nice");
  // A line: White's second move loses a queen, Black's loses nothing.
  const fens = ["x w", "x b", "x w", "x b"].map((f) => `${f} - - 0 1`);
  const noeuds = [0, 30, 20, -900].map((e, i) => ({fen: fens[i], commentaire: `[%eval ${texteEval(e)}]`}));
  const b = bilan(noeuds);
  assert.deepEqual(b.nags, [0, 0, 0, 4]);
  assert.equal(b.cotes.w.coups, 2);
  assert.equal(b.cotes.b.coups, 1);
  assert.equal(b.cotes.w[4], 1);
  assert.ok(b.cotes.w.moyenne > 0.2 && b.cotes.b.moyenne < 0.05);
  assert.equal(bilan(noeuds.slice(0, 1)), null);
  // Played on after its review: the part reviewed.
  assert.deepEqual(bilan([...noeuds, {fen: fens[0], commentaire: ""}]), b);
  assert.equal(bilan([{fen: fens[0], commentaire: ""}, ...noeuds]), null);
});

// The marks on the score sheet, move by move.
const feuille = (page) => page.evaluate(() => [...document.querySelectorAll("#coups span[data-demi]")]
  .map((s) => [s.textContent, s.dataset.nag || ""]));
const revueFinie = (page) => page.waitForFunction(() => document.body.dataset.revue === "0" &&
  !document.getElementById("courbe").hasAttribute("hidden"), null, {timeout: LONG});
const bilanAffiche = (page) => page.evaluate(() => Object.fromEntries([...document.querySelectorAll("#bilan tr[data-camp]")]
  .map((r) => [r.dataset.camp, [...r.cells].slice(1).map((c) => c.textContent)])));

// Games with one sure blunder each: mated at once, a queen given away.
const PARTIES = [
  {nom: "fool's mate", pgn: "1. f3 e5 2. g4 Qh4#", gaffe: "g4", camp: "w", derniere: "#-0"},
  {nom: "a queen taken", pgn: "1. e4 e5 2. Qh5 Nc6 3. Qxe5+ Nxe5", gaffe: "Qxe5+", camp: "w"},
  {nom: "Black's queen lost", pgn: "1. e4 e5 2. Nf3 Qh4 3. Nxh4 Nc6", gaffe: "Qh4", camp: "b"},
];

test("review: marks, summary, graph, kept across export, import and reload", async () => {
  const o = await ouvrePage(playwright);
  try {
    await choisit(o.page, "revue-budget", "prof 8");
    for (const cas of PARTIES) {
      await o.page.fill("#pgn", cas.pgn);
      await o.page.click("#importer");
      const demi = cas.pgn.split(" ").filter((x) => !/^\d+\.$/.test(x)).length;
      await o.page.waitForFunction((n) => Number(document.body.dataset.demiCoups) === n &&
        document.getElementById("courbe").hasAttribute("hidden"), demi, {timeout: LONG});
      await o.page.click("#revue-lancer");
      await revueFinie(o.page);
      const marques = await feuille(o.page);
      const gaffe = marques.find(([s]) => s === cas.gaffe);
      assert.equal(gaffe[1], "??", `${cas.nom}: ${JSON.stringify(marques)}`);
      // The summary counts it on its side; the graph has a point a position.
      const b = await bilanAffiche(o.page);
      assert.ok(Number(b[cas.camp][2]) >= 1, `${cas.nom}: ${JSON.stringify(b)}`);
      assert.match(b[cas.camp][3], /^\d+\.\d %$/);
      const points = await o.page.getAttribute("#courbe polyline", "points");
      assert.equal(points.split(" ").length, demi + 1);
      // The comments shown hold no score.
      assert.equal(await o.page.$$eval("#coups em", (e) => e.length), 0);
      await o.page.click("#exporter");
      const pgn = await o.page.inputValue("#pgn");
      assert.equal((pgn.match(/\[%eval /g) || []).length, demi + 1, pgn);
      assert.match(pgn, /\$4/);
      if (cas.derniere) assert.match(pgn, new RegExp(`\\[%eval ${cas.derniere}\\]\\}[^{]*$`));
    }
    // The graph clicked at its second move's place: that position shown.
    const boite = await o.page.locator("#courbe").boundingBox();
    await o.page.mouse.click(boite.x + boite.width * (2 / 6), boite.y + boite.height / 2);
    await o.page.waitForFunction(() => document.body.dataset.vue === "2", null, {timeout: LONG});
    assert.ok(await o.page.$("#courbe line.vue"));

    // Exported and imported again, then reloaded: marks and graph still there.
    const avant = await feuille(o.page);
    await o.page.click("#exporter");
    await o.page.click("#nouvelle");
    await o.page.waitForFunction(() => document.getElementById("courbe").hasAttribute("hidden"), null, {timeout: LONG});
    await o.page.click("#importer");
    await attendDemiCoups(o.page, 6);
    await o.page.waitForFunction(() => !document.getElementById("courbe").hasAttribute("hidden"), null, {timeout: LONG});
    assert.deepEqual(await feuille(o.page), avant);
    await o.page.reload();
    await attendPret(o.page);
    assert.deepEqual(await feuille(o.page), avant);
    assert.equal(await o.page.isHidden("#courbe"), false);
    assert.equal(await o.page.inputValue("#revue-budget"), "prof 8");
    assert.deepEqual(o.erreurs, []);
  } finally {
    await o.ferme("revue");
  }
});

// A 40-move game the engine played against itself.
const PARTIE_40 = "b1c3 g8f6 d2d4 d7d5 g1f3 b8c6 c1f4 c8f5 e2e3 a7a5 f1d3 f6e4 e1g1 e7e6 d3e4 d5e4 f3d2 f8e7 f4g3 " +
  "e8g8 d1e2 f5g6 d2e4 a5a4 a2a3 d8c8 f2f3 h7h5 c3b5 f7f5 e4c3 h5h4 g3c7 g8h8 d4d5 c6a7 d5d6 e7f6 c3a4 c8e8 a4b6 " +
  "e8b5 e2b5 a7b5 b6a8 f8a8 a1d1 f6e5 f3f4 e5b2 d1b1 b5c7 d6c7 a8c8 b1b2 c8c7 f1d1 h8h7 d1d6 g6f7 a3a4 h7g6 d6d8 " +
  "g6f6 d8h8 g7g5 f4g5 f6g5 b2b6 c7c2 b6b7 c2c1 g1f2 c1c2 f2f1 c2c1 f1e2 f7g6 b7b2 c1a1";
function pgn40() {
  const jeu = new Chess();
  for (const c of PARTIE_40.split(" ")) jeu.move({from: c.slice(0, 2), to: c.slice(2, 4), promotion: c[4]});
  return jeu.pgn();
}

test("a review cancelled leaves nothing and the page answers meanwhile; a 40-move game at depth 10", async () => {
  const o = await ouvrePage(playwright);
  try {
    await o.page.fill("#pgn", pgn40());
    await o.page.click("#importer");
    await attendDemiCoups(o.page, 80);
    await choisit(o.page, "revue-budget", "temps 1000");
    await o.page.click("#revue-lancer");
    await o.page.waitForFunction(() => Number(document.getElementById("revue-progres").value) >= 2, null, {timeout: LONG});
    // The page steps through the game while the review runs.
    await o.page.click("#nav-debut");
    await o.page.waitForFunction(() => document.body.dataset.vue === "0", null, {timeout: 5000});
    await o.page.click("#revue-annuler");
    await o.page.waitForFunction(() => document.body.dataset.revue === "0", null, {timeout: 5000});
    assert.match(await o.page.textContent("#revue-etat"), /Revue annulée/);
    assert.equal(await o.page.isHidden("#courbe"), true);
    assert.equal(await o.page.isHidden("#revue-progres"), true);
    await o.page.click("#exporter");
    assert.doesNotMatch(await o.page.inputValue("#pgn"), /%eval/);

    // The figure the documentation gives: printed, not asserted.
    await choisit(o.page, "revue-budget", "prof 10");
    const debut = Date.now();
    await o.page.click("#revue-lancer");
    await revueFinie(o.page);
    console.log(`# review of a 40-move game (81 positions) at depth 10: ${((Date.now() - debut) / 1000).toFixed(1)} s`);
    console.log(`# summary: ${JSON.stringify(await bilanAffiche(o.page))}`);
    assert.equal((await feuille(o.page)).length, 80);
    assert.deepEqual(o.erreurs, []);
  } finally {
    await o.ferme("revue-annulee");
  }
});
