// Comments and NAGs written on the move shown: shown on the score sheet,
// written to the PGN, read back with it; the review's scores kept in a
// comment edited; the game's own comment before its first move.
import test from "node:test";
import assert from "node:assert/strict";
import {prerequis, ouvrePage, attendDemiCoups, choisit, LONG} from "./outils.mjs";

const playwright = await prerequis();

const feuille = (page) => page.evaluate(() => ({
  nags: [...document.querySelectorAll("#coups span[data-nag]")].map((s) => `${s.textContent}${s.dataset.nag}`),
  notes: [...document.querySelectorAll("#coups li.variantes")].map((l) => l.textContent.trim()),
}));
const exporte = async (page) => (await page.click("#exporter"), page.inputValue("#pgn"));
const montre = async (page, demi) => {
  await page.click(`#coups span[data-demi='${demi}']`);
  await page.waitForFunction((d) => document.body.dataset.vue === String(d), demi, {timeout: LONG});
};

test("a comment and NAGs written, edited, deleted; out in the PGN and back", async () => {
  const o = await ouvrePage(playwright);
  try {
    await choisit(o.page, "niveau", 5);
    await o.page.fill("#pgn", "1. e4 e5 2. Nf3 {[%eval 0.35] ancien} Nc6 3. Bb5 a6 *");
    await o.page.click("#importer");
    await attendDemiCoups(o.page, 6);
    await o.page.waitForFunction(() => document.body.dataset.vue === "6", null, {timeout: LONG});

    // On 2. Nf3: its text is shown without the review's score.
    await montre(o.page, 3);
    assert.equal(await o.page.inputValue("#commentaire"), "ancien");
    await o.page.fill("#commentaire", "le coup  le plus joué");
    await o.page.click("#commenter");
    await o.page.selectOption("#nag-coup", {label: "!"});
    await o.page.selectOption("#nag-position", {label: "⩲"});
    // On 1... e5: a mark, then another in its place.
    await montre(o.page, 2);
    assert.equal(await o.page.inputValue("#commentaire"), "");
    await o.page.selectOption("#nag-coup", {label: "?!"});
    await o.page.selectOption("#nag-coup", {label: "!?"});
    // Before the first move: the game's comment; no NAG there.
    await o.page.click("#nav-debut");
    await o.page.waitForFunction(() => document.body.dataset.vue === "0");
    assert.equal(await o.page.isDisabled("#nag-coup"), true);
    await o.page.fill("#commentaire", "Partie d'essai");
    await o.page.click("#commenter");

    let f = await feuille(o.page);
    assert.deepEqual(f.nags, ["e5!?", "Nf3! ⩲"]);
    assert.deepEqual(f.notes, ["Partie d'essai", "le coup le plus joué"]);
    const attendu = /\{Partie d'essai\} 1\. e4 e5 \$5 2\. Nf3 \$1 \$14 \{\[%eval 0\.35\] le coup le plus joué\}\sNc6 3\. Bb5 a6 \*/;
    let pgn = await exporte(o.page);
    assert.match(pgn, attendu);

    // Read back: the same sheet, the same text and marks in the editor.
    await o.page.click("#nouvelle");
    await o.page.waitForFunction(() => Number(document.body.dataset.demiCoups) === 0);
    await o.page.fill("#pgn", pgn);
    await o.page.click("#importer");
    await attendDemiCoups(o.page, 6);
    await o.page.waitForFunction(() => document.querySelectorAll("#coups span[data-nag]").length === 2, null, {timeout: LONG});
    assert.deepEqual(await feuille(o.page), f);
    await montre(o.page, 3);
    assert.equal(await o.page.inputValue("#commentaire"), "le coup le plus joué");
    assert.equal(await o.page.inputValue("#nag-coup"), "1");
    assert.equal(await o.page.inputValue("#nag-position"), "14");

    // Deleted: the comment's text and the marks go, the score stays.
    await o.page.click("#effacer-commentaire");
    await o.page.selectOption("#nag-coup", {label: "–"});
    await o.page.selectOption("#nag-position", {label: "–"});
    f = await feuille(o.page);
    assert.deepEqual(f.nags, ["e5!?"]);
    assert.deepEqual(f.notes, ["Partie d'essai"]);
    pgn = await exporte(o.page);
    assert.match(pgn, /1\. e4 e5 \$5 2\. Nf3 \{\[%eval 0\.35\]\}\sNc6 3\. Bb5 a6 \*/);

    // Typed, then another move clicked: kept for the move it was about,
    // and kept across a reload.
    await o.page.fill("#commentaire", "vif");
    await montre(o.page, 4);
    assert.deepEqual((await feuille(o.page)).notes, ["Partie d'essai", "vif"]);
    await o.page.reload();
    await o.page.waitForFunction(() => document.body.dataset.pret === "1" && document.body.dataset.occupe === "0", null, {timeout: LONG});
    assert.deepEqual((await feuille(o.page)).notes, ["Partie d'essai", "vif"]);
    assert.deepEqual(o.erreurs, []);
  } finally {
    await o.ferme("annotations");
  }
});
