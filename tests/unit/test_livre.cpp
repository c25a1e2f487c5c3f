// The shipped opening book: rebuilt from its source it is the committed
// file byte for byte, every record's move is legal in its position, and
// the builder refuses faulty lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../../tools/construit_biblio.h"
#include "position.h"

namespace {

// The root comes from the build's NELK_SOURCE_DIR when it is defined, else from this source's own
// path. Searching from the right cuts at the last "/tests/unit/", so a root whose own path holds
// such a directory stays whole.
std::string racine() {
#ifdef NELK_SOURCE_DIR
    return NELK_SOURCE_DIR;
#else
    const std::string f = __FILE__;  // <root>/tests/unit/test_livre.cpp
    return f.substr(0, f.rfind("/tests/unit/"));
#endif
}

// Everything in f from its start.
std::string lit_tout(FILE* f) {
    // A stream just written to must be flushed or repositioned before it is read. The loop below
    // then reads to the end, which leaves the position there, so text reported later is added
    // after what was read.
    fflush(f);
    rewind(f);
    std::string s;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    return s;
}

std::string lit_fichier(const std::string& chemin) {
    FILE* f = fopen(chemin.c_str(), "rb");
    // A file that cannot be opened reads as an empty one, so callers assert that the text is not
    // empty before they compare anything.
    if (f == nullptr) return "";
    std::string s = lit_tout(f);
    fclose(f);
    return s;
}

// Each test gets a fresh engine state and two temporary streams: sortie, a global, takes the
// engine's output, and erreurs takes the builder's faults.
class Livre : public ::testing::Test {
protected:
    void SetUp() override {
        init();
        sortie = tmpfile();
        erreurs = tmpfile();
    }
    void TearDown() override {
        fclose(sortie);
        // The global must point to stdout again, or code run after this test would write to a
        // closed stream.
        sortie = stdout;
        fclose(erreurs);
    }
    // Builds a book from source text; the faults reported land in erreurs.
    int construit(const std::string& source, std::string& livre, BilanBiblio* bilan = nullptr) {
        // The builder reads a stream, so the source text goes through a temporary file, rewound to
        // be read from its start. The value returned is the number of faults, 0 for a good source.
        FILE* f = tmpfile();
        fputs(source.c_str(), f);
        rewind(f);
        const int fautes = construit_biblio(f, livre, erreurs, bilan);
        fclose(f);
        return fautes;
    }
    std::string texte_erreurs() { return lit_tout(erreurs); }
    FILE* erreurs = nullptr;
};

TEST_F(Livre, RebuiltFromTheSourceIsTheCommittedBook) {
    const std::string source = lit_fichier(racine() + "/book/lignes.txt");
    const std::string commis = lit_fichier(racine() + "/book/nelkbiblio.txt");
    ASSERT_FALSE(source.empty());
    ASSERT_FALSE(commis.empty());
    std::string livre;
    BilanBiblio bilan;
    EXPECT_EQ(construit(source, livre, &bilan), 0) << texte_erreurs();
    // The texts are compared inside EXPECT_TRUE because EXPECT_EQ would print both whole books on
    // a mismatch.
    EXPECT_TRUE(livre == commis) << "book/nelkbiblio.txt is stale: rebuild it with "
                                    "construit_biblio book/lignes.txt book/nelkbiblio.txt";
    // One record a text line; the main openings give many lines.
    int lignes = 0;
    for (char c : livre) lignes += c == '\n';
    EXPECT_EQ(lignes, bilan.enregistrements);
    EXPECT_GE(bilan.lignes, 120);
    EXPECT_LT(bilan.positions, bilan.enregistrements);  // some positions offer several moves
}

// The FEN piece placement of a 64-character book token.
std::string placement(const std::string& jeton) {
    // The token runs from a8 to h1, rank by rank, the order FEN uses too. Only the piece letters
    // change and empty squares are counted: "tcfdrfct" becomes "rnbqkbnr" and "....P..." becomes
    // "4P3". An unknown letter becomes '?'.
    std::string fen;
    for (int rang = 0; rang < 8; rang++) {
        int vides = 0;
        for (int f = 0; f < 8; f++) {
            const char c = jeton[8 * rang + f];
            if (c == '.') {
                vides++;
                continue;
            }
            if (vides) fen += char('0' + vides);
            vides = 0;
            const char* q = strchr("PCFTDRpcftdr", c);
            fen += q ? "PNBRQKpnbrqk"[q - "PCFTDRpcftdr"] : '?';
        }
        if (vides) fen += char('0' + vides);
        if (rang < 7) fen += '/';
    }
    return fen;
}

TEST_F(Livre, EveryRecordIsALegalMoveInItsPosition) {
    const std::string commis = lit_fichier(racine() + "/book/nelkbiblio.txt");
    ASSERT_FALSE(commis.empty());
    int n = 0;
    size_t debut = 0;
    // Only text closed by a line end is taken as a record. An unfinished last line leaves debut
    // short of the file's size, which the check after the loop catches.
    for (size_t fin; (fin = commis.find('\n', debut)) != std::string::npos; debut = fin + 1) {
        const std::string ligne = commis.substr(debut, fin - debut);
        SCOPED_TRACE(ligne);
        // 64 squares, a space and four characters of move make 69. This has to be an ASSERT, since
        // the indexing below relies on it.
        ASSERT_EQ(ligne.size(), 69u);
        ASSERT_EQ(ligne[64], ' ');
        const std::string jeton = ligne.substr(0, 64), coup = ligne.substr(65);
        // The token has no side to move: the moving piece's colour is it.
        const int dep = case_de(coup.c_str());
        ASSERT_NE(dep, 0);
        // The departure square is turned into a token index: for e2e4, 8 * ('8' - '2') + ('e' -
        // 'a') = 52, the white pawn on e2 in the initial position.
        const char piece = jeton[8 * ('8' - coup[1]) + (coup[0] - 'a')];
        ASSERT_NE(strchr("PCFTDRpcftdr", piece), nullptr);
        const bool blanc = piece >= 'A' && piece <= 'Z';
        pose_position((placement(jeton) + (blanc ? " w" : " b")).c_str());
        char e[65];
        position_texte(e);
        ASSERT_EQ(jeton, e);  // the placement was read back faithfully
        const int m = trouve_coup(coup.c_str());
        ASSERT_GE(m, 0);
        // Finding the move is not enough, as generated lists can hold moves that leave the king
        // attacked.
        EXPECT_TRUE(coup_legal(m));
        n++;
    }
    EXPECT_EQ(debut, commis.size());  // the file ends with a line end
    // Without this, a file with no complete line would pass with nothing checked.
    EXPECT_GT(n, 0);
}

TEST_F(Livre, DistinctRecordsInFirstSeenOrderForBothColours) {
    const std::string initiale = "tcfdrfctpppppppp................................PPPPPPPPTCFDRFCT";
    const std::string apres_e4 = "tcfdrfctpppppppp....................P...........PPPP.PPPTCFDRFCT";
    std::string livre;
    BilanBiblio bilan;
    EXPECT_EQ(construit("# comment\n\n"
                        "C20 Open game: e2e4 e7e5   # both colours\n"
                        "  B20 Sicilian :e2e4\tc7c5\r\n"
                        "C20 Open game again: e2e4 e7e5\n",
                        livre, &bilan),
              0)
        << texte_erreurs();
    // e2e4 occurs in all three lines and e7e5 in two, yet each is written once, where it was first
    // met. The two replies share one position, hence three records for two positions.
    EXPECT_EQ(livre, initiale + " e2e4\n" + apres_e4 + " e7e5\n" + apres_e4 + " c7c5\n");
    // The comment line and the blank one are not counted as lines.
    EXPECT_EQ(bilan.lignes, 3);
    EXPECT_EQ(bilan.enregistrements, 3);
    EXPECT_EQ(bilan.positions, 2);
    EXPECT_EQ(texte_erreurs(), "");
}

TEST_F(Livre, CastlingAndPromotionGoInByTheirSquares) {
    std::string livre;
    // A king-side castling, and a pawn that queens by a capture on g8.
    EXPECT_EQ(construit("X Castling: e2e4 e7e5 g1f3 b8c6 f1c4 f8c5 e1g1\n"
                        "X Promotion: h2h4 g7g5 h4g5 f7f6 g5f6 f8g7 f6f7 e8f8 f7g8d\n",
                        livre),
              0)
        << texte_erreurs();
    EXPECT_NE(livre.find(" e1g1\n"), std::string::npos);
    // The line end in the searched text proves that the record stops after the squares: the
    // promotion letter is needed in the source but is not kept in the book.
    EXPECT_NE(livre.find(" f7g8\n"), std::string::npos);
    EXPECT_EQ(livre.find("f7g8d"), std::string::npos);
}

TEST_F(Livre, FaultyLinesAreRefusedWithTheirNumberNameAndMove) {
    std::string trop_long;
    // Eight knight round trips of four half-moves give 32, one more than the limit.
    for (int i = 0; i < 8; i++) trop_long += " g1f3 g8f6 f3g1 f6g8";  // 32 half-moves
    // In Y2 the bishop takes three moves to come home and the knight two, so after half-move 7 the
    // pieces stand as after e2e4 e7e5, but with Black to move. Y1 already recorded a white move
    // there, and a token cannot tell the two apart.
    struct Cas {
        std::string source;
        std::string message;
    } cas[] = {
        {"X1 Fine: e2e4\nX2 Twice: e2e4 e7e5 e2e4\n",
         "line 2 (X2 Twice): half-move 3: illegal move e2e4\n"},
        {"X3 Check: e2e4 f7f6 d1h5 e8f7\n",
         "line 1 (X3 Check): half-move 4: illegal move e8f7 (king attacked)\n"},
        {"X4 Castling through pieces: e1g1\n",
         "line 1 (X4 Castling through pieces): half-move 1: illegal move e1g1\n"},
        {"X5 Text: e2e4 E7E5\n", "line 1 (X5 Text): half-move 2: \"E7E5\" is no move text\n"},
        {"X6 Text: e2e4q\n", "line 1 (X6 Text): half-move 1: \"e2e4q\" is no move text\n"},
        {"X7 Text: e2e4e7e5\n", "line 1 (X7 Text): half-move 1: \"e2e4e7e5\" is no move text\n"},
        {"e2e4 e7e5\n", "line 1: expected \"CODE Name: moves\"\n"},
        {": e2e4\n", "line 1: expected \"CODE Name: moves\"\n"},
        {"X8 Empty:   # nothing\n", "line 1 (X8 Empty): no moves\n"},
        {"X9 Deep:" + trop_long + "\n", "line 1 (X9 Deep): more than 31 half-moves\n"},
        // The same placement with the other side to move: a bishop's
        // triangle loses a tempo against a knight's round trip.
        {"Y1 Open: e2e4 e7e5 g1f3\nY2 Tempo: e2e4 e7e5 f1c4 g8f6 c4e2 f6g8 e2f1 b8c6\n",
         "line 2 (Y2 Tempo): half-move 8: position reached before with the other side to "
         "move\n"},
        {"Z1 Wide: e2e4" + std::string(1100, ' ') + "e7e5\nZ2 Fine: d2d4\n",
         "line 1: longer than 1023 characters\n"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.source.substr(0, 60));
        // Messages pile up in the stream, so each case gets a new one. TearDown closes the last.
        fclose(erreurs);
        erreurs = tmpfile();
        std::string livre;
        // Exactly one fault is expected, so the good lines around a faulty one must pass, and the
        // overlong line must not have its remainder reported as a second fault.
        EXPECT_EQ(construit(c.source, livre), 1);
        EXPECT_EQ(texte_erreurs(), c.message);
    }
}

}  // namespace
