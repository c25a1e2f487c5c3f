// The opening's name: every row of the table read, the deepest name along
// the line shown, found through a transposition, in the page's language,
// and written to the PGN as ECO and Opening unless the game has them.
import test from "node:test";
import assert from "node:assert/strict";
import path from "node:path";
import {pathToFileURL} from "node:url";
import {prerequis, ouvrePage, attendDemiCoups, choisit, DOSSIER_PAGE, LONG} from "./outils.mjs";
import {TABLE} from "../ouvertures_table.js";

const playwright = await prerequis();

test("the table: every row a legal line to its own position, codes and both names given", async () => {
  const {table} = await import(pathToFileURL(path.join(DOSSIER_PAGE, "ouvertures.js")));
  const {index, fautes} = table();
  assert.deepEqual(fautes, []);
  const rangs = TABLE.split("\n").filter((l) => l.trim());
  assert.ok(rangs.length >= 300, `${rangs.length} rows`);
  // No two rows reach the same position: one would hide the other.
  assert.equal(index.size, rangs.length);
});

// A game imported, and its last move on screen.
async function importe(page, pgn, demi) {
  await page.fill("#pgn", pgn);
  await page.click("#importer");
  const dernier = pgn.replace(/\(.*\)/g, "").trim().split(/\s+/).at(-2);
  await page.waitForFunction(([n, san]) => Number(document.body.dataset.demiCoups) === n &&
    document.querySelector("#coups span.vue")?.textContent === san, [demi, dernier], {timeout: LONG});
  await attendDemiCoups(page, demi);
}
const nom = (page) => page.textContent("#ouverture");

test("the page: the deepest name of the line shown, transpositions, both languages, the PGN's tags", async () => {
  const o = await ouvrePage(playwright);
  try {
    await choisit(o.page, "niveau", 5);
    assert.equal(await nom(o.page), "");
    await importe(o.page, "1. e4 e5 2. Nf3 Nc6 3. Bb5 Nf6 4. O-O Nxe4 5. Re1 Nd6 *", 10);
    // Past the table's last position of the line: its deepest name.
    assert.equal(await nom(o.page), "C67 Espagnole, défense berlinoise, variante ouverte");
    await o.page.click("#coups span[data-demi='6']");
    await o.page.waitForFunction(() => document.getElementById("ouverture").textContent.startsWith("C65"));
    assert.equal(await nom(o.page), "C65 Espagnole, défense berlinoise");
    await o.page.click("#langue");
    assert.equal(await nom(o.page), "C65 Ruy Lopez, Berlin Defence");
    await o.page.click("#coups span[data-demi='3']");
    await o.page.waitForFunction(() => document.getElementById("ouverture").textContent.startsWith("C40"));
    assert.equal(await nom(o.page), "C40 King's Knight Opening");
    await o.page.click("#nav-debut");
    await o.page.waitForFunction(() => document.getElementById("ouverture").textContent === "");

    // Moves in another order than the table's: the position finds its name.
    await importe(o.page, "1. Nf3 Nf6 2. c4 e6 3. d4 d5 4. Nc3 h6 *", 8);
    assert.equal(await nom(o.page), "D37 Queen's Gambit Declined, Three Knights Variation");
    await importe(o.page, "1. e4 c6 2. d4 d5 3. Nd2 dxe4 4. Nxe4 Bf5 *", 8);
    assert.equal(await nom(o.page), "B18 Caro-Kann Defence, Classical Variation");
    await o.page.click("#langue");
    assert.equal(await nom(o.page), "B18 Défense Caro-Kann, variante classique");

    // Exported: the main line's opening in English, as databases name it;
    // a game's own tags are kept.
    await o.page.click("#exporter");
    let pgn = await o.page.inputValue("#pgn");
    assert.match(pgn, /\n\[ECO "B18"\]\n\[Opening "Caro-Kann Defence, Classical Variation"\]\n/);
    await importe(o.page, '[ECO "B12"]\n[Opening "Caro-Kann"]\n\n1. e4 c6 2. d4 d5 3. Nd2 dxe4 4. Nxe4 Bf5 *', 8);
    await o.page.click("#exporter");
    pgn = await o.page.inputValue("#pgn");
    assert.match(pgn, /\[ECO "B12"\]\n\[Opening "Caro-Kann"\]/);
    assert.doesNotMatch(pgn, /B18/);
    // A variation's opening is shown while its moves are; the export keeps
    // the main line's.
    await importe(o.page, "1. d4 Nf6 2. c4 g6 (2... e6 3. Nc3 Bb4) 3. Nc3 d5 *", 6);
    assert.equal(await nom(o.page), "D80 Défense Grünfeld");
    await o.page.locator("#coups span", {hasText: /^Bb4$/}).click();
    await o.page.waitForFunction(() => document.getElementById("ouverture").textContent.startsWith("E20"));
    assert.equal(await nom(o.page), "E20 Défense nimzo-indienne");
    await o.page.click("#exporter");
    assert.match(await o.page.inputValue("#pgn"), /\[ECO "D80"\]\n\[Opening "Grünfeld Defence"\]/);
    assert.deepEqual(o.erreurs, []);
  } finally {
    await o.ferme("ouvertures");
  }
});
