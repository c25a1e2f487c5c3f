// The engine's worker: loads the WebAssembly engine and the opening book,
// then runs the page's commands one at a time. Each command's printed
// lines come back in one "reponse" message; the lines a search prints
// while it thinks ("info ...") are sent as they come, so that the page
// shows them live. A search polls the shared flag the page writes to stop
// it (when the page is cross-origin isolated; else the page terminates
// this worker instead).
// The page starts it from the engine's script (nelk.js) followed by this
// one, and hands it the engine's code and the book it has fetched once,
// so that a restart needs no network. With the engine built with threads
// it also hands the engine's script alone and its threads' worker script
// (nelk_fils.js, nelk_fils.worker.js): the threads' Web Workers are
// started from them and loaded before the engine runs a command.
/* global NelkModule */

let moteur = null;
let drapeau = null;   // Int32Array over the page's SharedArrayBuffer, or null
let lignes = [];

function imprime(ligne) {
  if (ligne.startsWith("info ")) postMessage({type: "info", ligne});
  else lignes.push(ligne);
}

async function demarre(message) {
  drapeau = message.drapeau ? new Int32Array(message.drapeau) : null;
  const livre = message.livre;
  const options = {
    wasmBinary: message.wasm,
    print: imprime,
    printErr: () => {},
    demandeArret: () => (drapeau ? Atomics.load(drapeau, 0) : 0),
  };
  const fils = message.travailleur ? Math.max(1, message.fils | 0) : 1;
  if (message.travailleur) {
    const travailleur = URL.createObjectURL(new Blob([message.travailleur], {type: "text/javascript"}));
    Object.assign(options, {
      // At least one: the engine starts once its pool's Workers have
      // loaded, and with none (emcc 3.1.6) it would wait for ever.
      nelkAides: Math.max(1, fils - 1),
      mainScriptUrlOrBlob: new Blob([message.script], {type: "text/javascript"}),
      locateFile: (f) => (f.endsWith(".worker.js") ? travailleur : f),
    });
  }
  moteur = await NelkModule(options);
  if (livre) moteur.FS.writeFile("/nelkbiblio.txt", new Uint8Array(livre));
  moteur.ccall("nelk_web_demarre", null, [], []);
  lignes = [];
  moteur.ccall("nelk_web_commande", null, ["string"], [`fils ${fils}`]);
  const enPlace = lignes.find((l) => l.startsWith("fils "));
  postMessage({type: "pret", livre: !!livre, fils: enPlace ? Number(enPlace.slice(5)) : 1});
}

onmessage = async (e) => {
  const m = e.data;
  if (m.type === "demarre") {
    await demarre(m);
    return;
  }
  if (m.type !== "commande" || !moteur) return;
  lignes = [];
  try {
    moteur.ccall("nelk_web_commande", null, ["string"], [String(m.ligne).slice(0, 1000)]);
  } catch (err) {
    postMessage({type: "panne", message: String(err)});
    moteur = null;
    return;
  }
  postMessage({type: "reponse", id: m.id, lignes});
};
