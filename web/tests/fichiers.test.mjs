// PGN with variations, comments and NAGs read and written back; files of
// many games opened from disk, listed, refused where they cannot be read
// with the page's message naming the line; a game saved to disk; FEN and
// PGN copied with one click.
import test from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import {prerequis, ouvrePage, etat, attendDemiCoups, choisit} from "./outils.mjs";

const playwright = await prerequis();

// Nested variations, a variation of the first move, comments before and
// after moves, NAGs as "$n" and as suffixes, an unknown tag.
const TAGS = `[Event "Open"]
[Site "Paris"]
[Date "2024.05.06"]
[Round "3"]
[White "Alice"]
[Black "Bob"]
[Result "1/2-1/2"]
[Opening "Ruy Lopez"]
`;
const ANNOTEE = `${TAGS}
{Une partie} 1. e4 (1. d4 d5 {symétrique}) 1... e5 2. Nf3! Nc6 (2... d6 3. d4 (3. Bc4 $5)
3... exd4) 3. Bb5 a6!? 4. Ba4 ( {ou} 4. Bxc6 dxc6 $14 ) 4... Nf6 1/2-1/2
`;

// Written back: the tags in their order, the ECO code of the opening
// added, NAGs as "$n", lines under 80 columns.
const ATTENDU = `${TAGS}[ECO "C77"]

{Une partie} 1. e4 (1. d4 d5 {symétrique}) 1... e5 2. Nf3 $1 Nc6 (2... d6 3. d4
(3. Bc4 $5) 3... exd4) 3. Bb5 a6 $5 4. Ba4 ({ou} 4. Bxc6 dxc6 $14) 4... Nf6
1/2-1/2
`;

async function importe(page, texte) {
  await page.fill("#pgn", texte);
  await page.click("#importer");
}

const message = (page) => page.waitForFunction(() => document.getElementById("message").textContent !== "" &&
  document.body.dataset.occupe === "0", null, {timeout: 120000}).then(() => etat(page));

test("variations, comments, NAGs, tags and result: read, shown, written back the same", async () => {
  const o = await ouvrePage(playwright);
  try {
    await choisit(o.page, "niveau", 5);
    await importe(o.page, ANNOTEE);
    await attendDemiCoups(o.page, 8);
    const vue = await o.page.evaluate(() => ({
      principale: [...document.querySelectorAll("#coups span[data-demi]")].map((s) => s.textContent),
      lignes: [...document.querySelectorAll("#coups li.variantes")].map((l) => l.textContent.trim()),
      nags: [...document.querySelectorAll("#coups span[data-nag]")].map((s) => `${s.textContent}${s.dataset.nag}`),
    }));
    assert.deepEqual(vue.principale, ["e4", "e5", "Nf3", "Nc6", "Bb5", "a6", "Ba4", "Nf6"]);
    assert.deepEqual(vue.lignes, ["Une partie", "(1. d4 d5 symétrique)", "(2... d6 3. d4 (3. Bc4) 3... exd4)",
      "(ou 4. Bxc6 dxc6)"]);
    assert.deepEqual(vue.nags, ["Nf3!", "Bc4!?", "a6!?", "dxc6⩲"]);
    assert.match((await etat(o.page)).statut, /1\/2-1\/2/);
    await o.page.click("#exporter");
    assert.equal(await o.page.inputValue("#pgn"), ATTENDU);
    // Read again over a new game: the same text once more.
    await o.page.click("#nouvelle");
    await o.page.waitForFunction(() => Number(document.body.dataset.demiCoups) === 0);
    await importe(o.page, ATTENDU);
    await attendDemiCoups(o.page, 8);
    await o.page.click("#exporter");
    assert.equal(await o.page.inputValue("#pgn"), ATTENDU);
    // A variation's move is shown with the engine's position (the person's
    // turn there: the engine leaves it).
    await o.page.locator("#coups span", {hasText: /^exd4$/}).click();
    await o.page.waitForFunction(() => document.querySelector("#coups span.vue")?.textContent === "exd4" &&
      document.body.dataset.occupe === "0");
    assert.match((await etat(o.page)).fen, /^rnbqkbnr\/ppp2ppp\/3p4\/8\/3pP3\/5N2\/PPP2PPP\/RNBQKB1R w KQkq - 0 4$/);
    assert.deepEqual(o.erreurs, []);
  } finally {
    await o.ferme("pgn-variantes");
  }
});

// n short games of 8 lines each, numbered from 1.
const partie = (k) => `[Event "Tournoi"]\n[White "Blanc ${k}"]\n[Black "Noir ${k}"]\n[Result "1-0"]\n[Date "2020.01.${String(1 + k % 28).padStart(2, "0")}"]\n\n1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0\n\n`;
const fichier = (n) => Array.from({length: n}, (_, k) => partie(k + 1)).join("");

test("files from disk: thousands of games listed, the rest refused naming the line; bad games refused, the game kept", async () => {
  const o = await ouvrePage(playwright);
  try {
    await choisit(o.page, "niveau", 5);
    // More games than the page lists (a megabyte): the first 10,000 listed.
    const gros = fichier(10050);
    assert.ok(gros.length > 1e6);
    await o.page.setInputFiles("#fichier", {name: "tournoi.pgn", mimeType: "application/x-chess-pgn", buffer: Buffer.from(gros)});
    let e = await message(o.page);
    // Each game takes 8 lines: the 10,001st starts on line 80,001.
    assert.match(e.message, new RegExp(`^Seules les 10\\s000 premières parties sont lues : lecture arrêtée à la ligne ${10000 * 8 + 1}\\.$`));
    assert.deepEqual(e.coups, ["e4", "e5", "Qh5", "Nc6", "Bc4", "Nf6", "Qxf7#"]);
    assert.equal(await o.page.locator("#parties option").count(), 10000);
    const titre = await o.page.textContent("#parties option[value='4999']");
    assert.match(titre, /^5000\. Blanc 5000 – Noir 5000, 1-0, 2020\.01\.17/);
    await o.page.selectOption("#parties", "4999");
    await o.page.waitForFunction(() => document.getElementById("message").textContent === "");

    // A file cut in the middle of a comment, an illegal move, a bad start,
    // an unknown tag: the readable games open, the others are refused
    // naming their line, in the page's language; the game on screen stays.
    const abime = `[Event "Inconnu"]\n[Couleur "verte"]\n\n1. d4 d5 *\n\n` +        // lines 1-4: fine
      `[Event "B"]\n\n1. e4 e5 2. Nf3 Nf3 *\n\n` +                                     // line 8: illegal
      `[Event "C"]\n[FEN "8/8/8/8/8/8/8/8 w - - 0 1"]\n\n1. e4 *\n\n` +               // line 11: no kings
      `[Event "D"]\n\n1. c4 (1. Nf3\n\n` +                                              // line 17: "(" left open
      `[Event "E"]\n\n1. e4 e5 2. Nf3 {coupé ici`;                                      // line 21: "{" left open
    await o.page.setInputFiles("#fichier", {name: "abime.pgn", mimeType: "text/plain", buffer: Buffer.from(abime)});
    await attendDemiCoups(o.page, 2);
    e = await etat(o.page);
    assert.deepEqual(e.coups, ["d4", "d5"]);
    await o.page.click("#exporter");
    assert.match(await o.page.inputValue("#pgn"), /\[Couleur "verte"\]/);
    const refus = [["fr", "1", /^PGN refusé : lecture arrêtée à la ligne 8 \(coup illégal Nf3\)/],
      ["fr", "2", /ligne 11 \(position de départ illégale\)/], ["fr", "3", /ligne 17 \(« \( » jamais refermé\)/],
      ["fr", "4", /ligne 21 \(« \{ » jamais refermé\)/], ["en", "4", /^PGN refused: reading stopped at line 21 \("\{" never closed\)/],
      ["en", "1", /line 8 \(illegal move Nf3\)/]];
    for (const [langue, i, attendu] of refus) {
      if (langue === "en" && (await o.page.textContent("#langue")) === "English") await o.page.click("#langue");
      await o.page.evaluate(() => { document.getElementById("message").textContent = ""; });
      await o.page.selectOption("#parties", i);
      const m = await message(o.page);
      assert.match(m.message, attendu);
      assert.deepEqual(m.coups, ["d4", "d5"]);
      await o.page.selectOption("#parties", "0");
    }
    assert.deepEqual(o.erreurs, []);
  } finally {
    await o.ferme("pgn-disque");
  }
});

test("a game saved to disk, its FEN and PGN copied with one click, with and without the clipboard API", async () => {
  const o = await ouvrePage(playwright);
  try {
    await o.page.context().grantPermissions(["clipboard-read", "clipboard-write"], {origin: o.adresse});
    await choisit(o.page, "niveau", 5);
    await importe(o.page, ANNOTEE);
    await attendDemiCoups(o.page, 8);
    const [telechargement] = await Promise.all([o.page.waitForEvent("download"), o.page.click("#enregistrer")]);
    assert.equal(telechargement.suggestedFilename(), "Alice-Bob.pgn");
    assert.equal(fs.readFileSync(await telechargement.path(), "utf8"), ATTENDU);

    const pressePapiers = () => o.page.evaluate(() => (window.presse || navigator.clipboard).readText());
    await o.page.click("#copier-pgn");
    await o.page.waitForFunction(() => /copié/.test(document.getElementById("message").textContent));
    assert.equal(await pressePapiers(), ATTENDU);
    await o.page.click("#coups span[data-demi='2']");
    await o.page.click("#copier-fen");
    await o.page.waitForFunction(() => /FEN copié/.test(document.getElementById("message").textContent));
    assert.equal(await pressePapiers(), await o.page.inputValue("#fen"));
    assert.match(await pressePapiers(), /^rnbqkbnr\/pppp1ppp\/8\/4p3\/4P3\/8\/PPPP1PPP\/RNBQKBNR w KQkq/);
    // Without the clipboard API (a page served over plain http): the old way.
    await o.page.evaluate(() => {
      window.presse = navigator.clipboard;
      Object.defineProperty(Navigator.prototype, "clipboard", {get: () => undefined, configurable: true});
      document.getElementById("message").textContent = "";
    });
    await o.page.click("#coups span[data-demi='1']");
    await o.page.click("#copier-fen");
    await o.page.waitForFunction(() => /FEN copié/.test(document.getElementById("message").textContent));
    assert.match(await pressePapiers(), /^rnbqkbnr\/pppppppp\/8\/8\/4P3\/8\/PPPP1PPP\/RNBQKBNR b KQkq/);
    assert.deepEqual(o.erreurs, []);
  } finally {
    await o.ferme("copie");
  }
});
