// Set-ups and games pasted in: an illegal or oversized FEN or PGN is
// refused with a message and the game goes on, page and engine together;
// a PGN exported and imported again gives the same game.
import test from "node:test";
import assert from "node:assert/strict";
import {prerequis, ouvrePage, etat, joueCoup, attendDemiCoups, choisit, poseFen} from "./outils.mjs";

const playwright = await prerequis();
const {Chess} = await import("chess.js");

const FEN_REFUSES = [
  "8/8/8/8/8/8/8/8 w - - 0 1",                     // no kings
  "4k3/8/8/8/8/8/4R3/4K3 w - - 0 1",               // the side not to move in check
  "4k3/8/8/8/8/8/8/P3K3 w - - 0 1",                // a pawn on the first rank
  "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR",   // no side to move
  "n'importe quoi",
  "x".repeat(20000),
];

const PGN_REFUSES = [
  "1. e4 e5 2. Ke3 Ke6 3. Qxf7 *",                 // an illegal move
  "[FEN \"8/8/8/8/8/8/8/8 w - - 0 1\"]\n\n1. e4 *",  // an impossible start
  "\u0000\u0001 {{{ ]]] 1. ... ???",
  "1. e4 e5 ".repeat(20000),
];

async function partieDeQuatre(page) {
  for (const c of ["e2e4", "g1f3"]) {
    const n = (await etat(page)).demi;
    await joueCoup(page, c);
    await attendDemiCoups(page, n + 2);
  }
  return etat(page);
}

test("an illegal or oversized FEN or PGN is refused and the game kept", async () => {
  const o = await ouvrePage(playwright);
  try {
    await choisit(o.page, "niveau", 5);
    const avant = await partieDeQuatre(o.page);
    const essais = [...FEN_REFUSES.map((f) => ["fen", f]), ...PGN_REFUSES.map((p) => ["pgn", p])];
    for (const [sorte, texte] of essais) {
      if (sorte === "fen") {
        await poseFen(o.page, texte);
      } else {
        await o.page.fill("#pgn", texte);
        await o.page.click("#importer");
      }
      await o.page.waitForFunction(() => document.getElementById("message").textContent !== "" &&
        document.body.dataset.occupe === "0");
      const e = await etat(o.page);
      assert.match(e.message, /refusé/, texte.slice(0, 40));
      assert.deepEqual(e.coups, avant.coups);
      assert.equal(e.fen, avant.fen);
      await o.page.evaluate(() => { document.getElementById("message").textContent = ""; });
    }
    // The engine kept the game too: the next move is taken and answered.
    await joueCoup(o.page, "f1c4");
    await attendDemiCoups(o.page, 6);
    assert.equal((await etat(o.page)).coups[4], "Bc4");
    assert.deepEqual(o.erreurs, []);
  } finally {
    await o.ferme("refus");
  }
});

const DEPARTS = [
  null,
  "r3k2r/pppq1ppp/2n2n2/3pp3/3PP3/2N2N2/PPPQ1PPP/R3K2R w KQkq - 4 8",
];

test("a PGN exported, then imported over a new game, gives the same game", async () => {
  const o = await ouvrePage(playwright);
  try {
    await choisit(o.page, "niveau", 5);
    for (const depart of DEPARTS) {
      if (depart) {
        await poseFen(o.page, depart);
        await o.page.waitForFunction((f) => document.getElementById("fen").placeholder === f, depart);
        for (const c of ["e1c1", null]) {
          const e = await etat(o.page);
          const n = e.demi;
          // Then any legal move after the engine's reply.
          const m = new Chess(e.fen, {skipValidation: true}).moves({verbose: true})[0];
          await joueCoup(o.page, c || m.from + m.to + (m.promotion || ""));
          await attendDemiCoups(o.page, n + 2);
        }
      } else {
        await partieDeQuatre(o.page);
      }
      const partie = await etat(o.page);
      await o.page.click("#exporter");
      const pgn = await o.page.inputValue("#pgn");
      if (depart) assert.match(pgn, /\[FEN "r3k2r/);
      await o.page.click("#nouvelle");
      await o.page.waitForFunction(() => Number(document.body.dataset.demiCoups) === 0);
      await o.page.fill("#pgn", pgn);
      await o.page.click("#importer");
      await attendDemiCoups(o.page, partie.demi);
      const relue = await etat(o.page);
      assert.deepEqual(relue.coups, partie.coups);
      assert.equal(relue.fen, partie.fen);
      assert.equal(relue.message, "");
    }
    assert.deepEqual(o.erreurs, []);
  } finally {
    await o.ferme("pgn");
  }
});

// A file of four games as databases write them: the first ended by
// resignation, the second goes on, the third has an illegal move on line
// 25 and the fourth a syntax fault on line 32.
const FICHIER = `[Event "Club"]
[Site "Lyon"]
[Date "2021.03.04"]
[Round "1"]
[White "Durand"]
[Black "Martin"]
[Result "1-0"]

1. e4 e5 2. Nf3 Nc6 3. Bb5 {Espagnole} a6
4. Ba4 1-0

[Event "Club"]
[White "Martin"]
[Black "Durand"]
[Result "*"]

1. d4 d5 2. c4 *

[Event "Club"]
[White "X"]
[Black "Y"]
[Result "0-1"]

1. e4 e5
2. Ke3 Ke6 0-1

[Event "Club"]
[White "Z"]
[Black "W"]
[Result "0-1"]

1. e4 e5 2. ]]] 0-1
`;

test("a file of several games: listed, each opened, its tags and result kept and written back", async () => {
  const o = await ouvrePage(playwright);
  try {
    await choisit(o.page, "niveau", 5);
    await o.page.fill("#pgn", FICHIER);
    await o.page.click("#importer");
    await attendDemiCoups(o.page, 7);
    let e = await etat(o.page);
    assert.deepEqual(e.coups, ["e4", "e5", "Nf3", "Nc6", "Bb5", "a6", "Ba4"]);
    assert.equal(e.message, "");
    assert.match(e.statut, /1-0/);
    assert.equal(await o.page.isVisible("#parties"), true);
    const titres = await o.page.$$eval("#parties option", (os) => os.map((x) => x.textContent));
    assert.equal(titres.length, 4);
    assert.match(titres[0], /Durand.*Martin.*1-0.*2021\.03\.04/);
    // Over by its result: the engine does not play Black's move.
    await new Promise((r) => setTimeout(r, 1500));
    assert.equal((await etat(o.page)).demi, 7);
    await o.page.click("#exporter");
    const pgn = await o.page.inputValue("#pgn");
    for (const tag of ['[Event "Club"]', '[Site "Lyon"]', '[Date "2021.03.04"]', '[Round "1"]',
      '[White "Durand"]', '[Black "Martin"]', '[Result "1-0"]']) assert.ok(pgn.includes(tag), `${tag} in ${pgn}`);
    assert.match(pgn, /3\. Bb5 \{Espagnole\} a6 4\. Ba4 1-0\s*$/);

    await o.page.fill("#pgn", FICHIER);
    await o.page.click("#importer");
    await attendDemiCoups(o.page, 7);
    await o.page.selectOption("#parties", "1");
    await o.page.waitForFunction(() => document.querySelector("#coups [data-demi]").textContent === "d4");
    await attendDemiCoups(o.page, 4);
    e = await etat(o.page);
    assert.deepEqual(e.coups.slice(0, 3), ["d4", "d5", "c4"]);
    // The faulty ones: refused in the page's words, naming the line.
    for (const [langue, partie, attendu] of [["fr", "2", /refusé.*ligne 25.*Ke3/], ["fr", "3", /refusé.*ligne 32/],
      ["en", "2", /refused.*line 25.*Ke3/]]) {
      if (langue === "en") await o.page.click("#langue");
      await o.page.evaluate(() => { document.getElementById("message").textContent = ""; });
      await o.page.selectOption("#parties", partie);
      await o.page.waitForFunction(() => document.getElementById("message").textContent !== "");
      const m = (await etat(o.page)).message;
      assert.match(m, attendu);
      assert.doesNotMatch(m, /Expected|Invalid/);
      assert.deepEqual((await etat(o.page)).coups, e.coups);
    }
    assert.deepEqual(o.erreurs, []);
  } finally {
    await o.ferme("pgn-fichier");
  }
});

// The export names Nelk only for the side it played in a game against it,
// and gives the day and the level.
test("export headers: Nelk's side, the date, the level; nobody's name after an analysis", async () => {
  const o = await ouvrePage(playwright);
  try {
    await choisit(o.page, "niveau", 5);
    await choisit(o.page, "couleur", "b");
    await attendDemiCoups(o.page, 1);
    await joueCoup(o.page, "g8f6");
    await attendDemiCoups(o.page, 3);
    await o.page.click("#exporter");
    let pgn = await o.page.inputValue("#pgn");
    const d = new Date();
    const jour = `${d.getFullYear()}.${String(d.getMonth() + 1).padStart(2, "0")}.${String(d.getDate()).padStart(2, "0")}`;
    assert.ok(pgn.includes('[White "Nelk"]') && pgn.includes('[Black "?"]'), pgn);
    assert.ok(pgn.includes(`[Date "${jour}"]`), pgn);
    assert.match(pgn, /\[NelkLevel "[^"]*profondeur 1[^"]*forte"\]/);

    await o.page.check("#analyse");
    await o.page.click("#nouvelle");
    await o.page.waitForFunction(() => Number(document.body.dataset.demiCoups) === 0);
    await joueCoup(o.page, "e2e4");
    await o.page.waitForFunction(() => Number(document.body.dataset.demiCoups) === 1);
    await o.page.click("#exporter");
    pgn = await o.page.inputValue("#pgn");
    assert.ok(pgn.includes('[White "?"]') && pgn.includes('[Black "?"]'), pgn);
    assert.doesNotMatch(pgn, /(White|Black) "Nelk"|NelkLevel/);
    assert.deepEqual(o.erreurs, []);
  } finally {
    await o.ferme("pgn-entetes");
  }
});
