// The sounds of a move, a capture and a check, made with WebAudio (no
// files): a short tone each. window.nelkSons counts the sounds asked for,
// so that the tests see them without listening.
let contexte = null;

// Frequency (Hz), length (s) and wave of each sound.
const SONS = {coup: [520, 0.07, "sine"], prise: [300, 0.12, "triangle"], echec: [880, 0.18, "square"]};

const compte = {coup: 0, prise: 0, echec: 0};
if (typeof window !== "undefined") window.nelkSons = compte;

// The sound of the move whose SAN is san.
export const sonDuCoup = (san) => (/[+#]/.test(san) ? "echec" : san.includes("x") ? "prise" : "coup");

export function joueSon(type) {
  if (!SONS[type]) return;
  compte[type]++;
  try {
    const Ctx = window.AudioContext || window.webkitAudioContext;
    if (!Ctx) return;
    contexte = contexte || new Ctx();
    const [frequence, duree, onde] = SONS[type];
    const t = contexte.currentTime;
    const osc = contexte.createOscillator();
    const gain = contexte.createGain();
    osc.type = onde;
    osc.frequency.value = frequence;
    // A quick fade out: no click at the end.
    gain.gain.setValueAtTime(0.15, t);
    gain.gain.exponentialRampToValueAtTime(0.001, t + duree);
    osc.connect(gain).connect(contexte.destination);
    osc.start(t);
    osc.stop(t + duree);
  } catch { /* no sound: the game goes on */ }
}
