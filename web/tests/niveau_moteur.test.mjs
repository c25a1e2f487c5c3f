// The page's engine (build/web/nelk.wasm) loaded in Node without the page:
// its "niveau" command takes a level or "max", refuses anything else
// keeping the level in force, and the next search follows it.
import test from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import {DOSSIER_PAGE, moteurNode as moteur} from "./outils.mjs";

const wasm = path.join(DOSSIER_PAGE, "nelk.wasm");
if (!fs.existsSync(wasm)) {
  console.log(`web test ${process.env.CI ? "FAILED" : "SKIPPED"}: missing ${wasm} (emcc, then cmake --build build --target web)`);
  process.exit(process.env.CI ? 1 : 77);
}

// The deepest iteration a search reported.
const profondeur = (lignes) => Math.max(0, ...lignes.filter((l) => l.startsWith("info prof "))
  .map((l) => Number(l.split(" ")[2])));

const FEN = "fen r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4";

test("niveau: levels and max taken, anything else refused, the next search follows", async () => {
  const envoie = await moteur();
  assert.deepEqual(envoie("recherche forte"), ["recherche forte"]);
  const cas = [
    ["niveau 800", "niveau 800"],
    ["niveau 2200", "niveau 2200"],
    ["niveau max", "niveau max"],
    ["niveau 1000", "niveau 1000"],
    ["niveau 799", "refus niveau"],
    ["niveau 2201", "refus niveau"],
    ["niveau", "refus niveau"],
    ["niveau fort", "refus niveau"],
    ["niveau 1200 1300", "refus niveau"],
    ["niveau -900", "refus niveau"],
  ];
  for (const [commande, reponse] of cas) assert.deepEqual(envoie(commande), [reponse], commande);
  envoie(FEN);
  // Still 1000 after the refusals: a depth or two at most.
  let r = envoie("cherche prof 6");
  assert.match(r.at(-1), /^meilleur [a-h][1-8][a-h][1-8]$/);
  assert.ok(profondeur(r) <= 2, r.join("\n"));
  envoie("niveau max");
  r = envoie("cherche prof 6");
  assert.equal(profondeur(r), 6);
  envoie("niveau 800");
  r = envoie("cherche prof 6");
  assert.equal(profondeur(r), 1);
});
