// A big PGN file (thousands of games, megabytes) read while the page keeps
// answering: its timers run and a button works during the reading, a
// progress bar shows how far it is, and the game list appears at the end.
import test from "node:test";
import assert from "node:assert/strict";
import {prerequis, ouvrePage, choisit, LONG} from "./outils.mjs";

const playwright = await prerequis();
const {Chess} = await import("chess.js");

// One legal game of 80 half-moves (random moves from a fixed seed), as
// movetext wrapped like a database writes it.
function mouvements() {
  const jeu = new Chess();
  let graine = 12345;
  const hasard = (n) => {
    graine = (graine * 1103515245 + 12345) % 2147483648;
    return graine % n;
  };
  while (jeu.history().length < 80 && !jeu.isGameOver()) {
    const coups = jeu.moves();
    jeu.move(coups[hasard(coups.length)]);
  }
  const jetons = jeu.history().map((c, i) => (i % 2 ? c : `${i / 2 + 1}. ${c}`));
  const lignes = [];
  for (let i = 0; i < jetons.length; i += 12) lignes.push(jetons.slice(i, i + 12).join(" "));
  return lignes.join("\n");
}

test("a file of 9,000 games: timers and buttons answer during the reading, a progress bar, the list at the end", async () => {
  const coups = mouvements();
  const partie = (k) => `[Event "Championnat ${k % 50}"]\n[Site "Lyon"]\n[Date "2021.03.04"]\n[Round "${k}"]\n` +
    `[White "Blanc ${k}"]\n[Black "Noir ${k}"]\n[Result "*"]\n[WhiteElo "2100"]\n[BlackElo "2050"]\n\n${coups} *\n\n`;
  const n = 9000;
  const texte = Array.from({length: n}, (_, k) => partie(k + 1)).join("");
  assert.ok(texte.length > 5e6);
  const o = await ouvrePage(playwright);
  try {
    await choisit(o.page, "niveau", 5);
    // In the page: the longest gap between the ticks of a 20 ms timer
    // while the file is read, the ticks counted then, and the progress bar
    // seen part way.
    await o.page.evaluate(() => {
      const s = window.suivi = {ticks: 0, ecart: 0, progres: false, vu: false};
      let avant = performance.now();
      setInterval(() => {
        const maintenant = performance.now();
        if (document.body.dataset.lecture === "1") {
          s.vu = true;
          s.ticks++;
          s.ecart = Math.max(s.ecart, maintenant - avant);
          const p = document.getElementById("lecture-progres");
          if (p && !p.hidden && p.value > 0 && p.value < p.max) s.progres = true;
        }
        avant = maintenant;
      }, 20);
    });
    await o.page.setInputFiles("#fichier", {name: "gros.pgn", mimeType: "application/x-chess-pgn", buffer: Buffer.from(texte)});
    // A button pressed during the reading does its work at once (the
    // board turned, and the score bar with it).
    await o.page.waitForFunction(() => document.body.dataset.lecture === "1", null, {timeout: LONG});
    const avant = await o.page.evaluate(() => document.getElementById("barre").classList.contains("noirs-en-bas"));
    const debut = Date.now();
    await o.page.click("#tourner");
    await o.page.waitForFunction((a) => document.getElementById("barre").classList.contains("noirs-en-bas") !== a,
      avant, {timeout: LONG});
    const reponse = Date.now() - debut;
    const enCours = await o.page.evaluate(() => document.body.dataset.lecture === "1");
    await o.page.waitForFunction((k) => document.querySelectorAll("#parties option").length === k &&
      document.body.dataset.lecture === "0" && Number(document.body.dataset.demiCoups) === 80, n, {timeout: LONG});
    const s = await o.page.evaluate(() => window.suivi);
    console.log(`reading ${(texte.length / 1e6).toFixed(1)} MB: ${s.ticks} ticks, longest gap ${Math.round(s.ecart)} ms, ` +
      `button answered in ${reponse} ms${enCours ? " during the reading" : ""}`);
    assert.ok(s.vu && s.ticks >= 3, `timers ran during the reading: ${s.ticks} ticks`);
    // Generous: a loaded two-core machine must never miss it.
    assert.ok(s.ecart < 1500, `longest gap between timer ticks while reading: ${s.ecart} ms`);
    assert.ok(reponse < 3000, `button answered in ${reponse} ms`);
    assert.ok(s.progres, "a progress bar shown part way through the reading");
    assert.equal(await o.page.isHidden("#lecture-progres"), true);
    assert.match(await o.page.textContent("#parties option[value='8999']"), /^9000\. Blanc 9000 – Noir 9000, \*, 2021\.03\.04 \(Championnat 0\)$/);
    assert.deepEqual(o.erreurs, []);
  } finally {
    await o.ferme("lecture");
  }
});
