#!/usr/bin/env node
// The web engine measured: the benchmark page (banc.html) driven in
// headless Chromium prints the WebAssembly engine's nodes per second over
// the benchmark's search set, beside the native build's (build/bench_nelk
// --search-only); then the page's own analysis from the start position
// for SECONDES_ANALYSE seconds on 1 and 2 threads ("?fils=N"; the count
// list after --fils, "1,2" by default): its last nodes per second, over
// all threads; then the size of the main page's first load, each file as
// the browser fetched it, raw and compressed with gzip -9.
//   node web/banc.mjs [build folder] [--fils 1,2,4]
// Wall-clock figures: take them on an idle machine.
import {execFileSync} from "node:child_process";
import path from "node:path";
import zlib from "node:zlib";
import {fileURLToPath} from "node:url";
import {lanceServeur} from "./serveur.mjs";

const ICI = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const iFils = args.indexOf("--fils");
const FILS = iFils >= 0 ? args.splice(iFils, 2)[1].split(",").map(Number) : [1, 2];
const BUILD = path.resolve(args[0] || path.join(ICI, "..", "build"));
const SECONDES_ANALYSE = 20;
const CHROMIUM = process.env.CHROMIUM || "/usr/bin/chromium";
const {chromium} = await import("playwright-core");

const serveur = await lanceServeur({dossier: path.join(BUILD, "web"), port: 0});
const adresse = `http://127.0.0.1:${serveur.address().port}/`;
const navigateur = await chromium.launch({executablePath: CHROMIUM, headless: true, args: ["--no-sandbox", "--disable-dev-shm-usage"]});
try {
  const page = await navigateur.newPage();
  await page.goto(adresse + "banc.html");
  await page.waitForFunction(() => document.body.dataset.fini === "1", null, {timeout: 1800000});
  const lignes = (await page.textContent("#resultat")).split("\n").filter(Boolean);
  const totaux = {};
  for (const l of lignes) {
    const m = l.match(/^total (\w+) (\d+) (\d+)$/);
    if (m) totaux[m[1]] = {noeuds: Number(m[2]), ms: Number(m[3])};
  }
  const natif = execFileSync(path.join(BUILD, "bench_nelk"), ["--search-only"], {encoding: "utf8"});
  const nps = (motif) => Number((natif.match(motif) || [])[1] || 0);
  const natifs = {classique: nps(/^search nodes per second: (\d+)/m), forte: nps(/^strong search nodes per second: (\d+)/m)};
  const natifsNoeuds = {classique: nps(/^search nodes \(signature\): (\d+)/m), forte: nps(/^strong search nodes \(signature\): (\d+)/m)};
  for (const sorte of ["classique", "forte"]) {
    const t = totaux[sorte];
    if (!t) {
      console.log(`${sorte}: no result from the page`);
      process.exitCode = 1;
      continue;
    }
    const w = t.ms > 0 ? Math.round(t.noeuds * 1000 / t.ms) : 0;
    console.log(`${sorte} search: wasm ${t.noeuds} nodes in ${t.ms} ms = ${w} nodes/s; ` +
      `native ${natifsNoeuds[sorte]} nodes, ${natifs[sorte]} nodes/s; ` +
      `wasm/native ${(w / natifs[sorte]).toFixed(2)}` +
      `${t.noeuds === natifsNoeuds[sorte] ? "" : " (node counts DIFFER)"}`);
    if (t.noeuds !== natifsNoeuds[sorte]) process.exitCode = 1;
  }

  // The page's analysis on each thread count: the speed its last line gave.
  for (const fils of FILS) {
    const pa = await navigateur.newPage();
    await pa.goto(`${adresse}?fils=${fils}`);
    await pa.waitForFunction(() => document.body.dataset.pret === "1", null, {timeout: 120000});
    await pa.check("#analyse");
    await pa.waitForTimeout(SECONDES_ANALYSE * 1000);
    const a = await pa.evaluate(() => ({
      prof: document.getElementById("info-prof").textContent,
      nps: Number(document.getElementById("info-nps").textContent.split("(")[0].replace(/\D/g, "")),
      fils: document.getElementById("info-nps").dataset.fils,
    }));
    console.log(`page analysis, ${fils} thread(s) asked, ${a.fils} searching: ${a.nps} nodes/s, depth ${a.prof} ` +
      `after ${SECONDES_ANALYSE} s`);
    await pa.close();
  }

  // The main page's first load: every response, compressed as a server would.
  const contexte = await navigateur.newContext();
  const p2 = await contexte.newPage();
  const fichiers = new Map();
  p2.on("response", async (r) => {
    // The worker's script is made in the page from files already counted.
    if (r.url().startsWith("blob:")) return;
    try {
      fichiers.set(r.url(), await r.body());
    } catch { /* a response without a body */ }
  });
  await p2.goto(adresse);
  await p2.waitForFunction(() => document.body.dataset.pret === "1", null, {timeout: 120000});
  await p2.waitForTimeout(500);
  let brut = 0, gz = 0;
  for (const [url, corps] of [...fichiers].sort()) {
    const z = zlib.gzipSync(corps, {level: 9}).length;
    brut += corps.length;
    gz += z;
    console.log(`  ${url.replace(adresse, "")}: ${corps.length} bytes, ${z} gz`);
  }
  console.log(`first load: ${fichiers.size} files, ${brut} bytes, ${gz} bytes gzip -9`);
} finally {
  await navigateur.close();
  serveur.close();
}
