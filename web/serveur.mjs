#!/usr/bin/env node
// A static server for the page: serves a folder (build/web by default) with
// the headers that make the page cross-origin isolated (COOP/COEP), so that
// a search can be stopped at once through shared memory; prints the address.
//   node web/serveur.mjs [folder] [--port N] [--sans-isolation]
// --sans-isolation leaves those headers out, as a server that cannot send
// them would (the page then stops a search by restarting its worker).
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import {fileURLToPath} from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8", ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm", ".svg": "image/svg+xml", ".txt": "text/plain; charset=utf-8",
  ".json": "application/json", ".png": "image/png", ".webmanifest": "application/manifest+json",
};

export function lanceServeur({dossier, port = 0, isolation = true}) {
  const racine = path.resolve(dossier);
  const serveur = http.createServer((req, res) => {
    let chemin;
    try {
      chemin = decodeURIComponent(new URL(req.url, "http://x").pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (chemin.endsWith("/")) chemin += "index.html";
    const fichier = path.join(racine, path.normalize(chemin));
    if (!fichier.startsWith(racine + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(fichier, (err, donnees) => {
      if (err) {
        res.writeHead(404, {"Content-Type": "text/plain"}).end("not found");
        return;
      }
      const entetes = {
        "Content-Type": TYPES[path.extname(fichier)] || "application/octet-stream",
        "Cache-Control": "no-cache",
      };
      if (isolation) {
        entetes["Cross-Origin-Opener-Policy"] = "same-origin";
        entetes["Cross-Origin-Embedder-Policy"] = "require-corp";
      }
      res.writeHead(200, entetes).end(donnees);
    });
  });
  return new Promise((ok) => serveur.listen(port, "127.0.0.1", () => ok(serveur)));
}

if (process.argv[1] && fileURLToPath(import.meta.url) === path.resolve(process.argv[1])) {
  const args = process.argv.slice(2);
  let dossier = path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "build", "web");
  let port = 8080, isolation = true;
  for (let i = 0; i < args.length; i++) {
    if (args[i] === "--port") port = Number(args[++i]);
    else if (args[i] === "--sans-isolation") isolation = false;
    else dossier = args[i];
  }
  const serveur = await lanceServeur({dossier, port, isolation});
  console.log(`Nelk: http://127.0.0.1:${serveur.address().port}/ (${path.resolve(dossier)}` +
    `${isolation ? "" : ", without cross-origin isolation"})`);
}
