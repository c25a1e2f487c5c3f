// The training positions' file (tools/format_donnees.h): records written and
// read back, every refusal naming its byte offset, and the committed sample
// of the data tool's output read as legal quiet positions.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "analyse.h"
#include "fen.h"
#include "format_donnees.h"
#include "globales.h"
#include "inits.h"

namespace {

// A record from the placement and side fields of a FEN.
ENREG enreg_de_fen(const char* fen, int16_t score, uint8_t resultat, uint32_t partie) {
    ENREG e;
    memset(e.cases, CASE_VIDE, sizeof e.cases);
    int rang = 7, col = 0;
    const char* p = fen;
    for (; *p && *p != ' '; p++) {
        if (*p == '/') {
            rang--;
            col = 0;
        } else if (*p >= '1' && *p <= '8') {
            col += *p - '0';
        } else {
            const char* t = strchr("pnbrqk", *p | 0x20);
            e.cases[8 * rang + col++] = (int8_t)((t - "pnbrqk") + (*p >= 'a' ? 8 : 0));
        }
    }
    e.trait = p[1] == 'b';
    e.score = score;
    e.resultat = resultat;
    e.partie = partie;
    return e;
}

void attend_egaux(const ENREG& a, const ENREG& b) {
    EXPECT_EQ(0, memcmp(a.cases, b.cases, sizeof a.cases));
    EXPECT_EQ(a.trait, b.trait);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.resultat, b.resultat);
    EXPECT_EQ(a.partie, b.partie);
}

// Positions at the edges of the format: full board, bare kings, the
// extreme scores and identifiers, both sides to move.
const std::vector<ENREG>& exemples() {
    static const std::vector<ENREG> v = {
        enreg_de_fen("8/8/4k3/8/8/3K4/8/8 b - - 0 1", 0, 1, 0xffffffffu),
        enreg_de_fen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 25, 1, 0),
        enreg_de_fen("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R b KQkq - 0 1", -8999, 0, 7),
        enreg_de_fen("k7/8/8/8/8/8/8/QQQQQQQK w - - 0 1", 8999, 2, 123456789),
        enreg_de_fen("7k/8/8/8/8/8/8/K7 w - - 0 1", -1, 2, 1u << 31),
    };
    return v;
}

// The bytes of records written to a temporary file, read back as a file.
FILE* fichier_de(const std::vector<uint8_t>& octets) {
    FILE* f = tmpfile();
    if (!f) return nullptr;
    if (!octets.empty()) fwrite(octets.data(), 1, octets.size(), f);
    rewind(f);
    return f;
}

std::vector<uint8_t> octets_de(const std::vector<ENREG>& v) {
    std::vector<uint8_t> o(v.size() * TAILLE_ENREG);
    for (size_t i = 0; i < v.size(); i++) code_enreg(v[i], &o[i * TAILLE_ENREG]);
    return o;
}

// Reads a whole file: the records, and the refusal's message or "".
std::string lit_tout(FILE* f, std::vector<ENREG>* lus) {
    LECTEUR_DONNEES l;
    ouvre_lecteur(&l, f);
    ENREG e;
    int r;
    while ((r = lit_enreg(&l, &e)) == 1) lus->push_back(e);
    return r < 0 ? l.message : "";
}

TEST(Donnees, EcritEtRelit) {
    FILE* f = tmpfile();
    ASSERT_NE(f, nullptr);
    for (const ENREG& e : exemples()) {
        ASSERT_EQ(defaut_enreg(e), nullptr);
        ASSERT_TRUE(ecrit_enreg(f, e));
    }
    EXPECT_EQ((size_t)ftell(f), exemples().size() * TAILLE_ENREG);
    rewind(f);
    std::vector<ENREG> lus;
    EXPECT_EQ(lit_tout(f, &lus), "");
    fclose(f);
    ASSERT_EQ(lus.size(), exemples().size());
    for (size_t i = 0; i < lus.size(); i++) attend_egaux(lus[i], exemples()[i]);
    // The FEN written back gives the placement and side it came from.
    char fen[100];
    fen_enreg(lus[2], fen);
    EXPECT_STREQ(fen, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R b - - 0 1");
}

TEST(Donnees, OctetsDocumentes) {
    // doc/donnees.md's example, byte for byte: kings on e1 and e8, a white
    // pawn on e2, black to move, score -37, white won, game 0x01020304.
    const ENREG e = enreg_de_fen("4k3/8/8/8/8/8/4P3/4K3 b - - 0 1", -37, 2, 0x01020304);
    uint8_t o[TAILLE_ENREG];
    code_enreg(e, o);
    const uint8_t attendus[TAILLE_ENREG] = {0x10, 0x10, 0, 0, 0, 0, 0, 0x10,  // e1, e2, e8
                                            0x05, 0x0d, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                            0xdb, 0xff, 2, 1, 4, 3, 2, 1};
    EXPECT_EQ(0, memcmp(o, attendus, TAILLE_ENREG));
}

TEST(Donnees, FichierVide) {
    FILE* f = fichier_de({});
    ASSERT_NE(f, nullptr);
    std::vector<ENREG> lus;
    EXPECT_EQ(lit_tout(f, &lus), "");
    EXPECT_TRUE(lus.empty());
    fclose(f);
}

TEST(Donnees, TronqueRefuse) {
    std::vector<uint8_t> o = octets_de(exemples());
    o.resize(2 * TAILLE_ENREG + 22);
    FILE* f = fichier_de(o);
    ASSERT_NE(f, nullptr);
    std::vector<ENREG> lus;
    EXPECT_EQ(lit_tout(f, &lus), "byte offset 64: truncated record (22 of 32 bytes)");
    EXPECT_EQ(lus.size(), 2u);
    fclose(f);
}

TEST(Donnees, EnregistrementCorrompuRefuse) {
    // Each corruption lands in the second record of the sample (its first
    // byte at offset 32, the initial position).
    struct CAS {
        int octet;
        uint8_t valeur;
        int octet2;  // a second byte changed, or -1
        uint8_t valeur2;
        const char* raison;
    };
    const CAS cas[] = {
        {3, 0x01, -1, 0, "more than 32 occupied squares"},             // a4 too
        {8, 0x66, -1, 0, "unknown piece code"},                        // code 6 on a1
        {8, 0x07, -1, 0, "unknown piece code"},                        // code 7 on a1
        {8, 0x55, -1, 0, "not one king of each colour"},               // kings on a1 and b1
        {22, 0xa4, -1, 0, "not one king of each colour"},              // a queen on e8
        {8, 0x00, -1, 0, "pawn on the first or last rank"},            // pawns on a1 and b1
        {16, 0x80, -1, 0, "more pieces or pawns than a side can have"}, // a7 white
        {26, 3, -1, 0, "result not 0, 1 or 2"},
        {27, 2, -1, 0, "side to move not 0 or 1"},
        {24, 0x28, 25, 0x23, "score beyond the bound"},                // 9000
        {24, 0xd8, 25, 0xdc, "score beyond the bound"},                // -9000
    };
    for (const CAS& c : cas) {
        std::vector<uint8_t> o = octets_de(exemples());
        o[TAILLE_ENREG + c.octet] = c.valeur;
        if (c.octet2 >= 0) o[TAILLE_ENREG + c.octet2] = c.valeur2;
        FILE* f = fichier_de(o);
        ASSERT_NE(f, nullptr);
        std::vector<ENREG> lus;
        EXPECT_EQ(lit_tout(f, &lus), std::string("byte offset 32: corrupt record: ") + c.raison)
            << "byte " << c.octet;
        EXPECT_EQ(lus.size(), 1u);
        fclose(f);
    }
    // Nibbles past the last piece must be zero: one encoding per record.
    std::vector<uint8_t> o = octets_de(exemples());
    o[4 * TAILLE_ENREG + 23] = 0x10;  // the last record, two kings: its last nibble
    FILE* f = fichier_de(o);
    ASSERT_NE(f, nullptr);
    std::vector<ENREG> lus;
    EXPECT_EQ(lit_tout(f, &lus), "byte offset 128: corrupt record: piece code past the last occupied square");
    fclose(f);
}

// The committed sample of `donnees` (tests/fixtures/reseau/donnees.bin,
// written by the command in tests/fixtures/reseau/LISEZMOI): whole games,
// each position legal, the side to move not in check, a score within the
// tool's bound, every position of a game with one identifier and result.
TEST(Donnees, EchantillonDeLOutil) {
    FILE* f = fopen(NELK_SOURCE_DIR "/tests/fixtures/reseau/donnees.bin", "rb");
    ASSERT_NE(f, nullptr);
    std::vector<ENREG> lus;
    EXPECT_EQ(lit_tout(f, &lus), "");
    fclose(f);
    ASSERT_GT(lus.size(), 100u);
    init();
    int parties = 0;
    for (size_t i = 0; i < lus.size(); i++) {
        const ENREG& e = lus[i];
        char fen[100];
        fen_enreg(e, fen);
        ASSERT_TRUE(pose_fen(fen)) << fen;
        EXPECT_FALSE(atak(side, pos_roi[side])) << fen;
        EXPECT_LT(e.score < 0 ? -e.score : e.score, 3000) << fen;
        if (i == 0 || e.partie != lus[i - 1].partie) parties++;
        else EXPECT_EQ(e.resultat, lus[i - 1].resultat) << fen;
    }
    EXPECT_GT(parties, 1);
}

}  // namespace
