// Text out of the page: to the clipboard, or to a file downloaded.

// navigator.clipboard where the browser allows it (https, localhost), else
// a hidden text area selected and copied. True when the text was copied.
export async function copie(texte) {
  try {
    await navigator.clipboard.writeText(texte);
    return true;
  } catch { /* no clipboard API here, or refused: the old way */ }
  const zone = document.createElement("textarea");
  zone.value = texte;
  zone.setAttribute("readonly", "");
  zone.style.position = "fixed";
  zone.style.opacity = "0";
  document.body.appendChild(zone);
  zone.select();
  let fait = false;
  try {
    fait = document.execCommand("copy");
  } catch { /* refused too */ }
  zone.remove();
  return fait;
}

export function telecharge(nom, texte, type) {
  const url = URL.createObjectURL(new Blob([texte], {type}));
  const a = document.createElement("a");
  a.href = url;
  a.download = nom;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}
