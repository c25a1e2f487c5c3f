// The strong evaluation's weights, in one table of middle-game/end-game
// pairs that the evaluation reads and the tuner (tools/accordeur.cpp)
// changes. The compiled-in values are the tuner's last result.
#ifndef NELK_POIDS_FORTE_H
#define NELK_POIDS_FORTE_H

// A middle-game and an end-game value; the game phase blends them.
struct MG_EG {
    int mg, eg;
};

// Piece-square weights per piece, over half a board: the files e-h read
// those of d-a (the values are symmetric), ranks from the piece's own side.
constexpr int CASES_PAR_PIECE = 32;

// Index of each weight in the table. Runs of several weights start at
// their first; pieces run pawn, knight, bishop, rook, queen (king).
enum INDEX_POIDS : int {
    P_MATERIEL = 0,                                 // pawn..queen
    P_CASES = P_MATERIEL + 5,                       // pawn..king, CASES_PAR_PIECE each
    P_MOBILITE = P_CASES + 6 * CASES_PAR_PIECE,     // knight..queen, per square reached
    P_PAIRE_FOUS = P_MOBILITE + 4,
    P_TOUR_OUVERTE,
    P_TOUR_DEMI_OUVERTE,
    P_TOUR_SEPTIEME,
    P_PION_DOUBLE,
    P_PION_ISOLE,
    P_PION_PASSE,                                   // ranks 2..7 from the pawn's side
    P_TRAIT = P_PION_PASSE + 6,                     // the side to move
    P_UNITES_ATTAQUE,                               // king attack, knight..queen (mg)
    P_SECURITE_MAX = P_UNITES_ATTAQUE + 4,          // bound of the king attack (mg)
    P_ABRI_ABSENT,                                  // a shield file without pawn
    P_ABRI_LOIN,                                    // its pawn two ranks or more ahead
    P_PASSE_ROI_ADVERSE,                            // passed pawn: enemy king's distance
    P_PASSE_ROI_PROPRE,                             // ... own king's distance
    P_PASSE_BLOQUE,                                 // ... a piece on the square ahead
    P_MENACE_PION,                                  // a piece attacked by an enemy pawn
    P_MENACE_MINEURE,                               // a rook or queen attacked by an enemy minor
    NB_POIDS
};

// The values compiled in.
extern const MG_EG POIDS_FORTE_DEFAUT[NB_POIDS];

// The value in use of weight i (0 <= i < NB_POIDS).
MG_EG poids_forte(int i);
// Sets weight i (0 <= i < NB_POIDS; others are ignored); what the
// evaluation derives from it, and the pawn hash, follow.
void change_poids_forte(int i, MG_EG v);

// Name of weight i ("materiel.cavalier", "cases.roi.g1", "passe.6"), in
// a buffer of at least TAILLE_NOM_POIDS characters.
constexpr int TAILLE_NOM_POIDS = 32;
void nom_poids_forte(int i, char nom[TAILLE_NOM_POIDS]);

#endif
