// The benchmark page: runs the benchmark's search set in a worker, with
// the page's engine (which holds it), and shows its lines;
// document.body.dataset.fini is set at the end.
const [script, wasm] = await Promise.all([
  fetch("nelk.js").then((r) => r.text()), fetch("nelk.wasm").then((r) => r.arrayBuffer())]);
const travail = `
onmessage = async (e) => {
  const m = await NelkModule({wasmBinary: e.data, print: (l) => postMessage(l), printErr: () => {}});
  m.ccall("nelk_banc", null, [], []);
};`;
const url = URL.createObjectURL(new Blob([script, "\n", travail], {type: "text/javascript"}));
const worker = new Worker(url);
const sortie = document.getElementById("resultat");
sortie.textContent = "";
worker.onmessage = (e) => {
  sortie.textContent += e.data + "\n";
  if (e.data === "fin" || e.data.startsWith("banc ")) document.body.dataset.fini = "1";
};
worker.onerror = (e) => {
  sortie.textContent += `erreur : ${e.message}\n`;
  document.body.dataset.fini = "1";
};
worker.postMessage(wasm);
