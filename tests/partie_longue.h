// A legal game of 2,352 half-moves from FEN_PARTIE_LONGUE with neither a
// threefold repetition nor a fifty-move draw anywhere, ending with White to
// move and a mate in one (e1e8), for the tests of long games.
//
// White: Kg1, Re1, doubled pawns on the a, b, c and d files (ranks 2 and
// 3); Black: Kh8 and pawns f7, g7, h7. Black's king goes h8-g8-h8 all
// game. White's king and rook walk through the 50 placings of the king on
// g1..h5 (a path of 10 squares) times the rook on e1..e5, each placing
// once per stretch: 48 walking moves, then a pawn step (one of 24: each
// file's pawns go up to ranks 6 and 5). The eight pawns' steps bound the
// game: with no capture, each stretch is as long as the fifty-move rule
// lets it be. White's placings never repeat
// between two pawn steps, so no position comes back, and the fifty-move
// count stays below 98.
#ifndef NELK_TESTS_PARTIE_LONGUE_H
#define NELK_TESTS_PARTIE_LONGUE_H

#include <string>
#include <vector>

namespace partie_longue {

inline const char* const FEN = "7k/5ppp/8/8/8/PPPP4/PPPP4/4R1K1 w - - 0 1";
// White's mate in one at the end of the game.
inline const char* const MAT = "e1e8";
constexpr int TRONCONS = 24;      // pawn steps: one stretch each
constexpr int MARCHE = 48;        // White's walking moves in a stretch
constexpr int DEMI_COUPS = TRONCONS * 2 * (MARCHE + 1);

// The move from one square to another, in coordinate notation.
inline std::string coup(const std::string& de, const std::string& vers) { return de + vers; }

// The 50 placings of White's king and rook, each one move from the next.
inline std::vector<std::pair<std::string, std::string>> placements() {
    static const char* const roi[] = {"g1", "h1", "h2", "g2", "g3", "h3", "h4", "g4", "g5", "h5"};
    std::vector<std::pair<std::string, std::string>> v;
    for (int t = 0; t < 5; t++)
        for (int i = 0; i < 10; i++)
            v.push_back({roi[t % 2 == 0 ? i : 9 - i], std::string("e") + char('1' + t)});
    return v;
}

// The 24 pawn steps: on each file the rank-3 pawn goes to rank 6, then the
// rank-2 pawn to rank 5.
inline std::vector<std::string> pas_de_pions() {
    std::vector<std::string> v;
    for (char f : std::string("abcd")) {
        for (char r = '3'; r <= '5'; r++) v.push_back(std::string(1, f) + r + f + char(r + 1));
        for (char r = '2'; r <= '4'; r++) v.push_back(std::string(1, f) + r + f + char(r + 1));
    }
    return v;
}

// The game's half-moves (DEMI_COUPS of them), White first.
inline std::vector<std::string> coups() {
    const auto p = placements();
    const auto pions = pas_de_pions();
    std::vector<std::string> v;
    bool noir_en_h8 = true;
    const auto noir = [&] {
        v.push_back(noir_en_h8 ? "h8g8" : "g8h8");
        noir_en_h8 = !noir_en_h8;
    };
    int ici = 0;
    for (int t = 0; t < TRONCONS; t++) {
        const int pas = t % 2 == 0 ? 1 : -1;
        for (int k = 0; k < MARCHE; k++, ici += pas) {
            const auto& a = p[ici];
            const auto& b = p[ici + pas];
            v.push_back(a.first != b.first ? coup(a.first, b.first) : coup(a.second, b.second));
            noir();
        }
        v.push_back(pions[t]);
        noir();
    }
    return v;
}

// The same move played back (squares swapped; no promotion here).
inline std::string inverse(const std::string& c) { return c.substr(2, 2) + c.substr(0, 2); }

// The first n half-moves (n even, Black's king then on g8, the stretch
// under way still short of 90 half-moves), then White's next walking move
// and its reversal, and a rook step and its reversal, while Black's king
// goes to f8 and back, a square it has never stood on: the position after
// n comes back after n + 4 and, for the third time, after Black's move
// f8g8 that ends the list (n + 8); no other position stands three times.
inline std::vector<std::string> avec_repetition(int n) {
    const auto c = coups();
    std::vector<std::string> v(c.begin(), c.begin() + n);
    std::string tour = "e1";
    for (const auto& m : v)
        if (m[0] == 'e') tour = m.substr(2, 2);
    const std::string pas_tour = tour + "e" + char(tour[1] < '5' ? tour[1] + 1 : tour[1] - 1);
    for (const std::string& m : {c[n], std::string("g8f8"), inverse(c[n]), std::string("f8g8"), pas_tour,
                                 std::string("g8f8"), inverse(pas_tour), std::string("f8g8")})
        v.push_back(m);
    return v;
}

// Moves joined by sep.
inline std::string joint(const std::vector<std::string>& v, const std::string& sep) {
    std::string s;
    for (const auto& m : v) s += m + sep;
    return s;
}

}  // namespace partie_longue

#endif
