// Shared by the page's tests: the prerequisites (a built page, Chromium,
// playwright-core), a server of its own on a free port for each test file,
// a headless Chromium, and the person's gestures on the board.
import fs from "node:fs";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {createRequire} from "node:module";
import {lanceServeur} from "../serveur.mjs";

const ICI = path.dirname(fileURLToPath(import.meta.url));
export const DOSSIER_PAGE = process.env.NELK_WEB || path.join(ICI, "..", "..", "build", "web");
const CHROMIUM = process.env.CHROMIUM || "/usr/bin/chromium";
// ctest's code for a skipped test.
const SAUTE = 77;

// Without emcc, Chromium or the npm packages the tests are skipped, with
// the reason; under CI (CI set) they fail instead, so that a missing
// prerequisite never makes the suite smaller there.
export async function prerequis() {
  const manque = [];
  if (!fs.existsSync(path.join(DOSSIER_PAGE, "nelk.wasm")))
    manque.push(`${DOSSIER_PAGE}/nelk.wasm (emcc, Debian package emscripten, then cmake --build build --target web)`);
  if (!fs.existsSync(path.join(DOSSIER_PAGE, "lib", "chess.js", "chess.js")))
    manque.push(`the page's libraries in ${DOSSIER_PAGE}/lib (npm ci --prefix web, then build again)`);
  if (!fs.existsSync(CHROMIUM)) manque.push(`${CHROMIUM} (Debian package chromium)`);
  let playwright = null;
  try {
    playwright = await import("playwright-core");
  } catch {
    manque.push("playwright-core (npm ci --prefix web)");
  }
  if (manque.length) {
    console.log(`web test ${process.env.CI ? "FAILED" : "SKIPPED"}: missing ${manque.join("; ")}`);
    process.exit(process.env.CI ? 1 : SAUTE);
  }
  return playwright;
}

// A server and a browser page on it; the screenshot goes to the build folder.
// An isolated page searches on fils threads ("?fils=N"; null: as many as
// the browser's cores, coeurs when given, at most 8): two by default, so
// that a test takes two cores of a machine others share.
export async function ouvrePage(playwright, {isolation = true, largeur = 900, hauteur = 900, tactile = false,
  fils = 2, coeurs = null} = {}) {
  const serveur = await lanceServeur({dossier: DOSSIER_PAGE, port: 0, isolation});
  const navigateur = await playwright.chromium.launch({
    executablePath: CHROMIUM, headless: true, args: ["--no-sandbox", "--disable-dev-shm-usage"]});
  const contexte = await navigateur.newContext({viewport: {width: largeur, height: hauteur}, hasTouch: tactile});
  const page = await contexte.newPage();
  const erreurs = [];
  page.on("pageerror", (e) => erreurs.push(String(e)));
  if (coeurs) {
    await page.addInitScript((n) => Object.defineProperty(Navigator.prototype, "hardwareConcurrency", {get: () => n}),
      coeurs);
  }
  const adresse = `http://127.0.0.1:${serveur.address().port}/`;
  await page.goto(fils ? `${adresse}?fils=${fils}` : adresse);
  await attendPret(page);
  return {
    page, adresse, erreurs,
    async ferme(nom) {
      await page.screenshot({path: path.join(DOSSIER_PAGE, "..", `web-${nom}.png`)}).catch(() => {});
      await navigateur.close();
      serveur.close();
    },
  };
}

// Deadlines are generous: a loaded two-core machine must never miss them.
export const LONG = 120000;

export async function attendPret(page) {
  await page.waitForFunction(() => document.body.dataset.pret === "1" && document.body.dataset.occupe === "0",
    null, {timeout: LONG});
}

// The game as the page shows it: FEN after each half-move, moves, status.
export async function etat(page) {
  return page.evaluate(() => ({
    demi: Number(document.body.dataset.demiCoups),
    occupe: document.body.dataset.occupe === "1",
    statut: document.getElementById("statut").textContent,
    message: document.getElementById("message").textContent,
    coups: [...document.querySelectorAll("#coups span")].map((s) => s.textContent),
    fen: document.getElementById("fen").placeholder,
  }));
}

// A move made by clicking its two squares, as a person does.
// The board drops clicks made while it animates; and a first click is
// made again until the piece's destinations are marked, the second until
// they are gone (the move was taken).
export async function clique(page, de, vers) {
  const marques = "#plateau .marker-dot, #plateau .marker-bevel";
  const calme = () => page.waitForFunction(() => document.body.dataset.anime === "0", null, {timeout: LONG});
  for (let essai = 0; ; essai++) {
    await calme();
    if (!(await page.$(marques))) await page.click(`#plateau [data-square="${de}"]`);
    try {
      await page.waitForSelector(marques, {timeout: 1000});
    } catch (e) {
      if (essai === 20) throw e;
      continue;
    }
    await page.click(`#plateau [data-square="${vers}"]`);
    try {
      await page.waitForSelector(marques, {state: "detached", timeout: 1000});
      return;
    } catch (e) {
      if (essai === 20) throw e;
    }
  }
}

// Waits until the page holds n half-moves and the engine is idle.
export async function attendDemiCoups(page, n) {
  await page.waitForFunction((k) => Number(document.body.dataset.demiCoups) >= k &&
    document.body.dataset.occupe === "0", n, {timeout: LONG});
}

export async function choisit(page, id, valeur) {
  await page.selectOption(`#${id}`, String(valeur));
}

// Plays uci through the board: two clicks, and the chooser's piece for a
// promotion.
export async function joueCoup(page, uci) {
  await clique(page, uci.slice(0, 2), uci.slice(2, 4));
  if (uci.length === 5) {
    const bouton = page.locator(`#plateau .promotion-dialog-button[data-piece$="${uci[4]}"]`);
    await bouton.click({timeout: LONG});
  }
}

// Sets a position through the FEN field.
export async function poseFen(page, fen) {
  await page.fill("#fen", fen);
  await page.click("#poser");
}

// The placement the board shows, as a FEN's first field.
export async function placementAffiche(page) {
  const pieces = await page.evaluate(() => Object.fromEntries([...document.querySelectorAll("#plateau g[data-piece]")]
    .filter((g) => g.getAttribute("data-piece")).map((g) => [g.getAttribute("data-square"), g.getAttribute("data-piece")])));
  const rangs = [];
  for (let r = 8; r >= 1; r--) {
    let rang = "", vides = 0;
    for (const f of "abcdefgh") {
      const p = pieces[f + r];
      if (!p) {
        vides++;
        continue;
      }
      if (vides) rang += vides;
      vides = 0;
      rang += p[0] === "w" ? p[1].toUpperCase() : p[1];
    }
    rangs.push(rang + (vides || ""));
  }
  return rangs.join("/");
}

// The page's engine without threads (nelk.js) loaded in Node without the
// page, and a function that sends one command and returns the lines it
// printed.
export async function moteurNode() {
  const NelkModule = createRequire(import.meta.url)(path.join(DOSSIER_PAGE, "nelk.js"));
  let lignes = [];
  const M = await NelkModule({wasmBinary: fs.readFileSync(path.join(DOSSIER_PAGE, "nelk.wasm")),
    print: (l) => lignes.push(l), printErr: () => {}});
  M.ccall("nelk_web_demarre", null, [], []);
  return (commande) => {
    lignes = [];
    M.ccall("nelk_web_commande", null, ["string"], [commande]);
    return lignes;
  };
}
