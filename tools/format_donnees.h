// The training positions' binary file (doc/donnees.md): 32-byte records,
// no header, so that the outputs of several runs are joined with cat.
// Standalone: neither the writer nor the reader needs the engine.
#ifndef NELK_FORMAT_DONNEES_H
#define NELK_FORMAT_DONNEES_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

constexpr size_t TAILLE_ENREG = 32;
constexpr int CASE_VIDE = -1;
// Bound of the scores a record may hold: the mate scores start beyond it.
constexpr int SCORE_ENREG_MAX = 8999;

// A position as the file holds it. cases[s] (s = 0 for a1, 1 for b1, ...,
// 63 for h8): CASE_VIDE, or the piece's type 0..5 (pawn, knight, bishop,
// rook, queen, king) plus 8 for a black piece.
struct ENREG {
    int8_t cases[64];
    uint8_t trait;      // side to move: 0 white, 1 black
    int16_t score;      // the search's score, side to move's view, centipawns
    uint8_t resultat;   // game result for white: 0 loss, 1 draw, 2 win
    uint32_t partie;    // the game's identifier, the same for all its positions
};

// Why a record is refused, or nullptr when it is valid.
const char* defaut_enreg(const ENREG& e);

// Writes e (valid) as its 32 bytes.
void code_enreg(const ENREG& e, uint8_t octets[TAILLE_ENREG]);

// Reads 32 bytes into e. Returns nullptr, or why they are refused (then e
// is left in an unspecified state). Only a valid record's bytes are
// accepted, and each has one encoding: code_enreg gives them back.
const char* decode_enreg(const uint8_t octets[TAILLE_ENREG], ENREG* e);

// Reading a file record after record.
struct LECTEUR_DONNEES {
    FILE* f;
    uint64_t position;     // byte offset of the next record
    char message[160];     // the refusal, naming its byte offset
};
void ouvre_lecteur(LECTEUR_DONNEES* l, FILE* f);
// 1 with the next record in e, 0 at the clean end of the file, -1 when the
// file is refused (truncated or a corrupt record), with l->message.
int lit_enreg(LECTEUR_DONNEES* l, ENREG* e);

// Writes a valid record; 1 when written.
int ecrit_enreg(FILE* f, const ENREG& e);

// The record's position as a FEN (no castling, no en passant square).
void fen_enreg(const ENREG& e, char fen[100]);

#endif
