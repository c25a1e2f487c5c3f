// The board on the page (the npm package cm-chessboard): the position
// shown with its last move and a king in check marked, the best move's
// arrow, and the person's moves by drag or click among the legal ones,
// with a chooser of four pieces for a promotion. What is legal and what a
// move does are the caller's.
import {Chessboard, COLOR, INPUT_EVENT_TYPE, FEN} from "./lib/cm-chessboard/src/Chessboard.js";
import {Markers, MARKER_TYPE} from "./lib/cm-chessboard/src/extensions/markers/Markers.js";
import {Arrows, ARROW_TYPE} from "./lib/cm-chessboard/src/extensions/arrows/Arrows.js";
import {PromotionDialog, PROMOTION_DIALOG_RESULT_TYPE} from "./lib/cm-chessboard/src/extensions/promotion-dialog/PromotionDialog.js";
import {Chess} from "./lib/chess.js/chess.js";

// The board's promotion chooser, drawn from the middle of its square by
// the library, moved onto the square itself.
class ChoixPromotion extends PromotionDialog {
  redrawDialog() {
    super.redrawDialog();
    const groupe = this.promotionDialogGroup;
    groupe.removeAttribute("transform");
    const cadre = groupe.querySelector("rect.promotion-dialog");
    if (!cadre) return;
    const vue = this.chessboard.view;
    const p = vue.squareToPoint(this.state.dialogParams.square);
    const x = Math.min(p.x, vue.width - vue.squareWidth);
    const y = this.turned ? p.y - 3 * vue.squareHeight : p.y;
    groupe.setAttribute("transform",
      `translate(${x - Number(cadre.getAttribute("x"))} ${y - Number(cadre.getAttribute("y"))})`);
  }
}

const couleur = (c) => (c === "b" ? COLOR.black : COLOR.white);

export class Plateau {
  // saisie: {peutJouer(), legaux() (UCI moves of the position shown),
  // trait() ("w" or "b" there), joue(uci), annule() (a promotion given up)}.
  constructor(element, orientation, saisie) {
    this.saisie = saisie;
    this.echiquier = new Chessboard(element, {
      position: FEN.start,
      orientation: couleur(orientation),
      assetsUrl: "lib/cm-chessboard/assets/",
      style: {animationDuration: 150},
      extensions: [{class: Markers, props: {autoMarkers: MARKER_TYPE.frame}}, {class: Arrows},
        {class: ChoixPromotion, props: {language: "en"}}],
    });
    this.echiquier.enableMoveInput((e) => this.entree(e));
  }

  tourne(orientation) {
    this.echiquier.setOrientation(couleur(orientation));
  }

  // The position after the move coup (UCI, or null at the start); the
  // promise of its animation.
  montre(fen, coup) {
    const b = this.echiquier;
    const animation = b.setPosition(fen, true);
    b.removeMarkers();
    if (coup) {
      b.addMarker(MARKER_TYPE.square, coup.slice(0, 2));
      b.addMarker(MARKER_TYPE.square, coup.slice(2, 4));
    }
    try {
      const jeu = new Chess(fen, {skipValidation: true});
      if (jeu.inCheck()) {
        const roi = jeu.findPiece({type: "k", color: jeu.turn()})[0];
        if (roi) b.addMarker(MARKER_TYPE.circleDanger, roi);
      }
    } catch { /* a position chess.js cannot read is shown without the check mark */ }
    return animation;
  }

  // The best move's arrow (UCI), or none.
  fleche(uci) {
    this.echiquier.removeArrows();
    if (uci) this.echiquier.addArrow(ARROW_TYPE.info, uci.slice(0, 2), uci.slice(2, 4));
  }

  entree(e) {
    const b = this.echiquier;
    const s = this.saisie;
    if (e.type === INPUT_EVENT_TYPE.moveInputStarted) {
      if (!s.peutJouer()) return false;
      const coups = s.legaux().filter((c) => c.startsWith(e.squareFrom));
      b.addLegalMovesMarkers(coups.map((c) => ({to: c.slice(2, 4), promotion: c[4]})));
      return coups.length > 0;
    }
    if (e.type === INPUT_EVENT_TYPE.validateMoveInput) {
      b.removeLegalMovesMarkers();
      const base = e.squareFrom + e.squareTo;
      if (!s.peutJouer()) return false;
      const legaux = s.legaux();
      if (legaux.includes(base)) {
        s.joue(base);
        return true;
      }
      if (legaux.includes(base + "q")) {
        b.showPromotionDialog(e.squareTo, couleur(s.trait()), (r) => {
          if (r && r.type === PROMOTION_DIALOG_RESULT_TYPE.pieceSelected) s.joue(base + r.piece.charAt(1));
          else s.annule();
        });
        return true;
      }
      return false;
    }
    if (e.type === INPUT_EVENT_TYPE.moveInputCanceled) b.removeLegalMovesMarkers();
    return true;
  }
}
