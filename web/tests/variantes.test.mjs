// The game as a tree: a move tried from an earlier position starts a
// variation (the main line kept) and the engine answers in it; the next
// main-line move only steps forward; variations shown in parentheses,
// clicked, promoted and deleted; the keys of analysis boards.
import test from "node:test";
import assert from "node:assert/strict";
import {prerequis, ouvrePage, etat, joueCoup, attendDemiCoups, choisit, placementAffiche} from "./outils.mjs";

const playwright = await prerequis();
const {Chess} = await import("chess.js");

// What the sheet shows: the main line (data-demi), the variation rows'
// text, the move shown.
async function feuille(page) {
  return page.evaluate(() => ({
    principale: [...document.querySelectorAll("#coups span[data-demi]")].map((s) => s.textContent),
    variantes: [...document.querySelectorAll("#coups li.variantes")].map((l) => l.textContent.trim()),
    vue: document.querySelector("#coups span.vue")?.textContent ?? null,
    demiVue: Number(document.body.dataset.vue),
  }));
}

const calme = (page) => page.waitForFunction(() => document.body.dataset.anime === "0" &&
  document.body.dataset.occupe === "0", null, {timeout: 120000});

// The board shows the position after these SAN moves.
async function montreApres(page, sans) {
  const jeu = new Chess();
  for (const s of sans) jeu.move(s);
  await calme(page);
  assert.equal(await placementAffiche(page), jeu.fen().split(" ")[0], sans.join(" "));
}

const cliqueCoup = (page, texte, n = 0) => page.locator("#coups span", {hasText: new RegExp(`^${texte}$`)}).nth(n).click();

test("a move from an earlier position starts a variation the engine answers; promoted, deleted", async () => {
  const o = await ouvrePage(playwright);
  try {
    await choisit(o.page, "niveau", 5);
    await o.page.fill("#pgn", "1. e4 e5 2. Nf3 Nc6 *");
    await o.page.click("#importer");
    await attendDemiCoups(o.page, 4);
    // Back to the position after 1... e5, where White tries 2. d4.
    await cliqueCoup(o.page, "e5");
    await calme(o.page);
    await joueCoup(o.page, "d2d4");
    await o.page.waitForFunction(() => document.querySelectorAll("#coups li.variantes span").length === 2 &&
      document.body.dataset.occupe === "0", null, {timeout: 120000});
    let f = await feuille(o.page);
    assert.deepEqual(f.principale, ["e4", "e5", "Nf3", "Nc6"]);
    assert.equal(f.variantes.length, 1);
    // The engine's answer, the variation's second move.
    const reponse = await o.page.evaluate(() => [...document.querySelectorAll("#coups li.variantes span")].at(-1).textContent);
    assert.match(f.variantes[0], new RegExp(`^\\(2\\. d4 ${reponse.replace(/[+]/g, "\\+")}\\)$`));
    assert.equal(f.vue, reponse);
    await montreApres(o.page, ["e4", "e5", "d4", reponse]);
    assert.equal((await etat(o.page)).demi, 4);

    // The next main-line move from there only steps forward.
    await cliqueCoup(o.page, "e5");
    await calme(o.page);
    await joueCoup(o.page, "g1f3");
    await o.page.waitForFunction(() => document.querySelector("#coups span.vue")?.textContent === "Nf3");
    f = await feuille(o.page);
    assert.deepEqual(f.principale, ["e4", "e5", "Nf3", "Nc6"]);
    assert.equal(f.variantes.length, 1);
    assert.equal(await o.page.locator("#coups span").count(), 6);

    // A click on the variation shows it; promoted, it is the main line.
    await cliqueCoup(o.page, "d4");
    await o.page.waitForFunction(() => document.querySelector("#coups span.vue")?.textContent === "d4");
    await montreApres(o.page, ["e4", "e5", "d4"]);
    await o.page.click("#promouvoir");
    await o.page.waitForFunction(() => document.querySelector("#coups span[data-demi='3']")?.textContent === "d4");
    f = await feuille(o.page);
    assert.deepEqual(f.principale, ["e4", "e5", "d4", reponse]);
    assert.deepEqual(f.variantes, ["(2. Nf3 Nc6)"]);
    await o.page.click("#exporter");
    assert.match(await o.page.inputValue("#pgn"), new RegExp(`1\\. e4 e5 2\\. d4 \\(2\\. Nf3 Nc6\\) 2\\.\\.\\. ${reponse.replace(/[+]/g, "\\+")} \\*`));
    // Deleted: the variation's moves leave the tree, the one before is shown.
    await cliqueCoup(o.page, "Nc6");
    await o.page.waitForFunction(() => document.querySelector("#coups span.vue")?.textContent === "Nc6");
    await o.page.click("#supprimer");
    await o.page.waitForFunction(() => !document.querySelector("#coups li.variantes"));
    f = await feuille(o.page);
    assert.deepEqual(f.principale, ["e4", "e5", "d4", reponse]);
    assert.equal(f.vue, "e5");
    await montreApres(o.page, ["e4", "e5"]);
    // The tree is kept across a reload.
    await o.page.reload();
    await o.page.waitForFunction(() => document.body.dataset.pret === "1");
    assert.deepEqual((await feuille(o.page)).principale, ["e4", "e5", "d4", reponse]);
    assert.deepEqual(o.erreurs, []);
  } finally {
    await o.ferme("variantes");
  }
});

test("keys: left and right step, up and down (Home, End) to the start and the end, not while typing", async () => {
  const o = await ouvrePage(playwright);
  try {
    // The person has Black: the engine leaves the game's end alone.
    await choisit(o.page, "niveau", 5);
    await choisit(o.page, "couleur", "b");
    await attendDemiCoups(o.page, 1);
    await o.page.fill("#pgn", "1. e4 e5 2. Nf3 (2. Bc4 Nf6 3. d3) 2... Nc6 3. Bb5 *");
    await o.page.click("#importer");
    await attendDemiCoups(o.page, 5);
    await o.page.click("h2");  // the focus out of the text area
    const vue = async () => (await feuille(o.page)).demiVue;
    for (const [touche, attendue] of [["ArrowLeft", 4], ["ArrowLeft", 3], ["ArrowRight", 4], ["ArrowUp", 0],
      ["ArrowRight", 1], ["ArrowDown", 5], ["Home", 0], ["End", 5]]) {
      await o.page.keyboard.press(touche);
      assert.equal(await vue(), attendue, touche);
    }
    await montreApres(o.page, ["e4", "e5", "Nf3", "Nc6", "Bb5"]);
    // Forward from a variation's move follows that variation.
    await cliqueCoup(o.page, "Bc4");
    await o.page.waitForFunction(() => document.querySelector("#coups span.vue")?.textContent === "Bc4");
    await o.page.click("h2");
    await o.page.keyboard.press("ArrowRight");
    await o.page.keyboard.press("ArrowRight");
    assert.equal((await feuille(o.page)).vue, "d3");
    await montreApres(o.page, ["e4", "e5", "Bc4", "Nf6", "d3"]);
    await o.page.keyboard.press("ArrowRight");
    assert.equal((await feuille(o.page)).vue, "d3");
    // Typing in a field moves its caret, not the game.
    await o.page.click("#fen");
    await o.page.keyboard.press("ArrowLeft");
    await o.page.keyboard.press("Home");
    assert.equal((await feuille(o.page)).vue, "d3");
    assert.deepEqual(o.erreurs, []);
  } finally {
    await o.ferme("clavier");
  }
});
