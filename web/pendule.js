// The game's clock: minutes for the game and seconds added after each
// move. It runs for the side to move once the game holds a move since it
// was set; the page starts, stops and turns it (app.js). No DOM but the
// two faces drawn by afficheFaces.

// The time controls offered: "" none, else "minutes+seconds".
export const CADENCES = ["", "5+0", "10+5", "15+10"];

export function litCadence(c) {
  const m = /^(\d+)\+(\d+)$/.exec(c || "");
  return m ? {base: Number(m[1]) * 60000, increment: Number(m[2]) * 1000} : null;
}

const autre = (c) => (c === "w" ? "b" : "w");

export class Pendule {
  constructor(cadence, garde = null) {
    const {base, increment} = litCadence(cadence);
    this.cadence = cadence;
    this.increment = increment;
    this.restes = {w: base, b: base};
    this.coups = 0;         // moves played since it was set
    this.trait = "w";
    this.depuis = null;     // when the side to move's time began to run, if it runs
    if (garde && Number.isFinite(garde.w) && Number.isFinite(garde.b)) {
      this.restes = {w: Math.max(0, garde.w), b: Math.max(0, garde.b)};
      this.coups = Number(garde.coups) || 0;
    }
  }

  enMarche() {
    return this.depuis !== null;
  }

  // Runs for the side c (stopped first if it ran for the other).
  demarre(c, maintenant) {
    if (this.enMarche() && this.trait === c) return;
    this.arrete(maintenant);
    this.trait = c;
    this.depuis = maintenant;
  }

  arrete(maintenant) {
    if (!this.enMarche()) return;
    this.restes[this.trait] = this.reste(this.trait, maintenant);
    this.depuis = null;
  }

  // The side c has moved: its time taken, the increment added.
  coupJoue(c, maintenant) {
    if (this.enMarche() && this.trait === c) this.arrete(maintenant);
    if (this.restes[c] > 0) this.restes[c] += this.increment;
    this.coups++;
    this.trait = autre(c);
  }

  reste(c, maintenant) {
    const r = this.restes[c] - (this.enMarche() && this.trait === c ? maintenant - this.depuis : 0);
    return Math.max(0, r);
  }

  // The side whose time is out, or null.
  tombee(maintenant) {
    return ["w", "b"].find((c) => this.reste(c, maintenant) <= 0) || null;
  }

  garde(maintenant) {
    return {w: this.reste("w", maintenant), b: this.reste("b", maintenant), coups: this.coups};
  }
}

// "4:59", "0:07.3" under ten seconds.
export function texteTemps(ms) {
  const s = Math.floor(ms / 1000);
  const m = Math.floor(s / 60);
  if (ms < 10000) return `0:0${s}.${Math.floor((ms % 1000) / 100)}`;
  return `${m}:${String(s % 60).padStart(2, "0")}`;
}

// The two faces, the side at the bottom of the board below it; hidden
// without a clock.
export function afficheFaces(haut, bas, pendule, enBas, maintenant) {
  for (const [face, c] of [[haut, autre(enBas)], [bas, enBas]]) {
    face.hidden = !pendule;
    if (!pendule) continue;
    face.dataset.couleur = c;
    face.textContent = texteTemps(pendule.reste(c, maintenant));
    face.classList.toggle("active", pendule.enMarche() && pendule.trait === c);
    face.classList.toggle("bas", pendule.reste(c, maintenant) < 10000);
  }
}
