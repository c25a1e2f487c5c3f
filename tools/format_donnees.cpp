// The training positions' binary file: see format_donnees.h and doc/donnees.md.
#include "format_donnees.h"

#include <cstring>

namespace {

// Starts at p[7] and shifts down to p[0], so the lowest byte comes first in the file whatever the
// host's byte order: bytes 01 02 followed by six zeros give 0x0201 = 513.
uint64_t lit_u64(const uint8_t* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; i--) v = v << 8 | p[i];
    return v;
}

void ecrit_u64(uint8_t* p, uint64_t v) {
    for (int i = 0; i < 8; i++) p[i] = (uint8_t)(v >> (8 * i));
}

}  // namespace

// Returns the first fault met, squares before totals and totals before the scalar fields.
// decode_enreg ends with it; the writing path does not call it.
const char* defaut_enreg(const ENREG& e) {
    int pieces[2] = {0, 0}, pions[2] = {0, 0}, rois[2] = {0, 0};
    for (int s = 0; s < 64; s++) {
        const int c = e.cases[s];
        if (c == CASE_VIDE) continue;
        // Must precede the counting: a code of 16 or more would give camp 2 or above, past the
        // two-element arrays. The mask refuses 6, 7, 14 and 15.
        if (c < 0 || (c & 7) > 5 || c > 13) return "unknown piece code";
        const int camp = c >> 3, type = c & 7;
        pieces[camp]++;
        if (type == 0) {
            pions[camp]++;
            if (s < 8 || s >= 56) return "pawn on the first or last rank";
        }
        if (type == 5) rois[camp]++;
    }
    if (rois[0] != 1 || rois[1] != 1) return "not one king of each colour";
    if (pieces[0] > 16 || pieces[1] > 16 || pions[0] > 8 || pions[1] > 8)
        return "more pieces or pawns than a side can have";
    if (e.trait > 1) return "side to move not 0 or 1";
    if (e.resultat > 2) return "result not 0, 1 or 2";
    if (e.score < -SCORE_ENREG_MAX || e.score > SCORE_ENREG_MAX) return "score beyond the bound";
    return nullptr;
}

void code_enreg(const ENREG& e, uint8_t o[TAILLE_ENREG]) {
    // The piece codes are ORed in below, so the bytes must start at zero; decode_enreg also
    // refuses nonzero nibbles after the last piece.
    memset(o, 0, TAILLE_ENREG);
    uint64_t occupees = 0;
    int k = 0;
    for (int s = 0; s < 64; s++) {
        if (e.cases[s] == CASE_VIDE) continue;
        occupees |= 1ULL << s;
        // Two pieces share a byte, the even k in the low half. A black knight (1 + 8 = 9) with k =
        // 3 puts 0x90 into o[9]. A 33rd piece would spill into o[24], the score, hence the need
        // for a valid record.
        o[8 + k / 2] |= (uint8_t)((e.cases[s] & 15) << (4 * (k & 1)));
        k++;
    }
    ecrit_u64(o, occupees);
    const uint16_t score = (uint16_t)e.score;
    o[24] = (uint8_t)score;
    o[25] = (uint8_t)(score >> 8);
    o[26] = e.resultat;
    o[27] = e.trait;
    for (int i = 0; i < 4; i++) o[28 + i] = (uint8_t)(e.partie >> (8 * i));
}

const char* decode_enreg(const uint8_t o[TAILLE_ENREG], ENREG* e) {
    const uint64_t occupees = lit_u64(o);
    int k = 0;
    for (int s = 0; s < 64; s++) {
        if (!(occupees >> s & 1)) {
            e->cases[s] = CASE_VIDE;
            continue;
        }
        // Checked before the read, since k = 32 would take the score's byte as a piece code.
        if (k == 32) return "more than 32 occupied squares";
        e->cases[s] = (int8_t)(o[8 + k / 2] >> (4 * (k & 1)) & 15);
        k++;
    }
    // The nibbles past the last piece are zero: one encoding per record.
    for (int j = k; j < 32; j++)
        if (o[8 + j / 2] >> (4 * (j & 1)) & 15) return "piece code past the last occupied square";
    // Passing through uint16_t brings the sign back: bytes FE FF give 65534, then -2.
    e->score = (int16_t)(uint16_t)(o[24] | o[25] << 8);
    e->resultat = o[26];
    e->trait = o[27];
    e->partie = (uint32_t)o[28] | (uint32_t)o[29] << 8 | (uint32_t)o[30] << 16 | (uint32_t)o[31] << 24;
    return defaut_enreg(*e);
}

void ouvre_lecteur(LECTEUR_DONNEES* l, FILE* f) {
    l->f = f;
    l->position = 0;
    l->message[0] = '\0';
}

int lit_enreg(LECTEUR_DONNEES* l, ENREG* e) {
    uint8_t o[TAILLE_ENREG];
    const size_t lus = fread(o, 1, TAILLE_ENREG, l->f);
    // Only zero bytes without a read error count as the end; 1 to 31 bytes, or an error, fall into
    // the refusal below.
    if (lus == 0 && !ferror(l->f)) return 0;
    if (lus < TAILLE_ENREG) {
        snprintf(l->message, sizeof l->message, "byte offset %llu: %s (%zu of %zu bytes)",
                 (unsigned long long)l->position, ferror(l->f) ? "read error" : "truncated record", lus,
                 TAILLE_ENREG);
        return -1;
    }
    if (const char* pourquoi = decode_enreg(o, e)) {
        snprintf(l->message, sizeof l->message, "byte offset %llu: corrupt record: %s",
                 (unsigned long long)l->position, pourquoi);
        return -1;
    }
    // Advanced only after a valid record, so a refusal's message gives the offset where the bad
    // record starts.
    l->position += TAILLE_ENREG;
    return 1;
}

int ecrit_enreg(FILE* f, const ENREG& e) {
    uint8_t o[TAILLE_ENREG];
    code_enreg(e, o);
    return fwrite(o, 1, TAILLE_ENREG, f) == TAILLE_ENREG;
}

void fen_enreg(const ENREG& e, char fen[100]) {
    static const char lettres[] = "pnbrqk";
    int n = 0;
    // FEN lists rank 8 first while cases starts at a1, so ranks run downwards: rang 7 reads
    // indices 56 to 63.
    for (int rang = 7; rang >= 0; rang--) {
        int vides = 0;
        for (int col = 0; col < 8; col++) {
            const int c = e.cases[8 * rang + col];
            if (c == CASE_VIDE) {
                vides++;
                continue;
            }
            if (vides) fen[n++] = (char)('0' + vides);
            vides = 0;
            const char l = lettres[c & 7];
            fen[n++] = c & 8 ? l : (char)(l - 'a' + 'A');
        }
        if (vides) fen[n++] = (char)('0' + vides);
        if (rang) fen[n++] = '/';
    }
    // The placement takes at most 64 + 7 = 71 characters, and this tail 10 plus the terminator, so
    // 100 suffice.
    snprintf(fen + n, (size_t)(100 - n), " %c - - 0 1", e.trait ? 'b' : 'w');
}
