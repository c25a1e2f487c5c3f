// The page's engine on several threads: how many the page asks for (the
// browser's cores, at most 8, or "?fils=N"; one without cross-origin
// isolation), what the engine answers when asked for more than it can run,
// and in the browser an isolated page whose analysis runs on them (its
// lines, depth and speed over all threads shown) and stops when asked,
// beside a page without isolation on the engine without threads.
import test from "node:test";
import assert from "node:assert/strict";
import {prerequis, ouvrePage, choisit, moteurNode, LONG} from "./outils.mjs";
import {filsVoulus, FILS_MAX} from "../liaison.js";

const playwright = await prerequis();

test("threads asked for: the cores or ?fils=N, within 1 .. 8, one without isolation", () => {
  assert.equal(FILS_MAX, 8);
  const CAS = [
    {partagee: true, recherche: "", coeurs: 4, attendus: 4},
    {partagee: true, recherche: "", coeurs: 15, attendus: 8},
    {partagee: true, recherche: "", coeurs: 0, attendus: 1},
    {partagee: true, recherche: "?fils=2", coeurs: 15, attendus: 2},
    {partagee: true, recherche: "?fils=1", coeurs: 15, attendus: 1},
    {partagee: true, recherche: "?fils=40", coeurs: 2, attendus: 8},
    {partagee: true, recherche: "?fils=0", coeurs: 3, attendus: 3},
    {partagee: true, recherche: "?fils=deux", coeurs: 3, attendus: 3},
    {partagee: true, recherche: "?fils=2.5", coeurs: 3, attendus: 3},
    {partagee: false, recherche: "?fils=4", coeurs: 15, attendus: 1},
  ];
  for (const c of CAS) assert.equal(filsVoulus(c.partagee, c.recherche, c.coeurs), c.attendus, JSON.stringify(c));
});

test("the engine without threads: fils gives the count in place, 1; nonsense refused", async () => {
  const envoie = await moteurNode();
  for (const [commande, reponse] of [["fils 4", "fils 1"], ["fils 1", "fils 1"], ["fils 0", "refus fils"],
    ["fils", "refus fils"], ["fils -2", "refus fils"], ["fils 3x", "refus fils"], ["fils 99999", "refus fils"]]) {
    assert.deepEqual(envoie(commande), [reponse], commande);
  }
  envoie("recherche forte");
  const infos = envoie("cherche prof 3").filter((l) => l.startsWith("info prof "));
  assert.ok(infos.length >= 3);
  for (const l of infos) assert.match(l, / ms \d+ fils 1 pv /);
});

// The speed cell and its thread count, the depth, and the lines shown.
const analyse = (page) => page.evaluate(() => ({
  prof: Number(document.getElementById("info-prof").textContent || 0),
  nps: document.getElementById("info-nps").textContent,
  fils: Number(document.getElementById("info-nps").dataset.fils || 0),
  lignes: [...document.querySelectorAll("#lignes-moteur .coups-ligne")].map((x) => x.textContent).filter(Boolean),
  moteurs: performance.getEntriesByType("resource").map((e) => e.name.split("/").pop())
    .filter((n) => n.endsWith(".wasm")),
}));

const CAS_PAGE = [
  {nom: "isolated, ?fils=2", options: {isolation: true, fils: 2}, fils: 2, wasm: "nelk_fils.wasm", texte: /^[\d\s]+ \(2 fils\)$/},
  {nom: "isolated, two cores, no ?fils", options: {isolation: true, fils: null, coeurs: 2}, fils: 2,
    wasm: "nelk_fils.wasm", texte: /\(2 fils\)$/},
  {nom: "not isolated, ?fils=4 ignored", options: {isolation: false, fils: 4}, fils: 1, wasm: "nelk.wasm", texte: /^[\d\s]+$/},
];

for (const [i, cas] of CAS_PAGE.entries()) {
  test(`an analysis on the engine's threads, then stopped (${cas.nom})`, async () => {
    const o = await ouvrePage(playwright, cas.options);
    try {
      await choisit(o.page, "nb-lignes", 2);
      await o.page.check("#analyse");
      await o.page.waitForFunction(() => Number(document.getElementById("info-prof").textContent || 0) >= 8 &&
        [...document.querySelectorAll("#lignes-moteur .coups-ligne")].filter((x) => x.textContent).length >= 2,
      null, {timeout: LONG});
      const a = await analyse(o.page);
      assert.equal(a.fils, cas.fils, JSON.stringify(a));
      assert.match(a.nps, cas.texte);
      assert.deepEqual(a.moteurs, [cas.wasm]);
      assert.equal(a.lignes.length, 2);
      // Printed, not asserted: a speed depends on the machine's load.
      console.log(`# ${cas.nom}: depth ${a.prof}, ${a.nps} nodes/s`);
      await o.page.click("#analyse-bouton");
      await o.page.waitForFunction(() => document.body.dataset.occupe === "0", null, {timeout: LONG});
      const arretee = await analyse(o.page);
      await new Promise((r) => setTimeout(r, 1500));
      assert.equal((await analyse(o.page)).prof, arretee.prof);
      assert.match(await o.page.textContent("#statut"), /Analyse arrêtée/);
      // Analysed again after the stop: the engine is still there.
      await o.page.click("#analyse-bouton");
      await o.page.waitForFunction(() => document.body.dataset.occupe === "1", null, {timeout: LONG});
      await o.page.click("#analyse-bouton");
      await o.page.waitForFunction(() => document.body.dataset.occupe === "0", null, {timeout: LONG});
      assert.deepEqual(o.erreurs, []);
    } finally {
      await o.ferme(`fils-${i}`);
    }
  });
}
