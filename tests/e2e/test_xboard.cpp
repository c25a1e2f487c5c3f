// XBoard protocol transcripts: the nelk binary switched to the protocol by
// the console command "xboard" and driven line by line.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../partie_longue.h"
#include "run_nelk.h"
#include "session_nelk.h"

namespace {

const std::string INVITE = "<--- Nelk attend votre coup --->\n";
// Half-moves of the longest game in protocol mode.
constexpr int PARTIE_MAX = 12000;

// Runs the engine on "xboard" followed by the given lines and returns what
// it printed once in protocol mode.
std::string protocole(const std::string& lignes, int* statut = nullptr) {
    Resultat r = lance_nelk("xboard\n" + lignes);
    if (statut) *statut = r.statut;
    size_t p = r.sortie.find(INVITE);
    return p == std::string::npos ? "?" : r.sortie.substr(p + INVITE.size());
}

std::vector<std::string> lignes_de(const std::string& texte) {
    std::vector<std::string> v;
    std::istringstream in(texte);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
}

// The moves the engine sent ("move e2e4" gives "e2e4").
std::vector<std::string> coups_joues(const std::string& texte) {
    std::vector<std::string> v;
    for (const std::string& l : lignes_de(texte))
        if (l.compare(0, 5, "move ") == 0) v.push_back(l.substr(5));
    return v;
}

TEST(XBoard, StartUpPrintsNothingAndEndOfInputEndsTheProgram) {
    int statut = -1;
    EXPECT_EQ(protocole("", &statut), "");
    EXPECT_EQ(statut, 0);
    statut = -1;
    std::string s = protocole("quit\nbye\n", &statut);
    EXPECT_EQ(s, "");
    EXPECT_EQ(statut, 0);
}

const std::string FEATURES =
    "feature done=0\nfeature myname=\"Nelk 1.75\"\n"
    "feature setboard=1 ping=1 playother=0 san=0 usermove=0 time=1 draw=0\n"
    "feature sigint=0 sigterm=0 reuse=1 analyze=1 colors=1 variants=\"normal\"\n"
    "feature name=0 pause=0 nps=0 debug=0 memory=1 smp=1 exclude=0 setscore=0\n"
    "feature option=\"Classic Search -check 0\"\n"
    "feature option=\"Move Overhead -spin 30 0 5000\"\n"
    "feature option=\"MultiPV -spin 1 1 256\"\n"
    "feature option=\"Limit Strength -check 0\"\n"
    "feature option=\"Elo -spin 1500 800 2200\"\n"
    "feature option=\"Use NNUE -check 1\"\n"
    "feature option=\"EvalFile -file <default>\"\n"
    "feature done=1\n";

TEST(XBoard, ProtoverAnnouncesTheNameAndTheFeaturesAndAnswersAreConsumed) {
    EXPECT_EQ(protocole("xboard\nprotover 2\naccepted setboard\naccepted ping\nrejected nps\n"),
              FEATURES);
}

TEST(XBoard, QuietCommandsAndBlankLinesPrintNothing) {
    // A line of blanks does not repeat "protover"; "remove" with one
    // half-move played takes nothing back, so black's e7e5 is still legal.
    std::string s = protocole(
        "protover 2\n\n   \n\t\nwhite\nblack\nforce\nnew\nforce\nrandom\nlevel 40 5 0\nhard\neasy\ncomputer\n"
        "otim 100\nhint\npost\nnopost\nexit\nst 3\nsd 4\ntime 1000\n?\nresult 1-0 {x}\n"
        "e2e4\nremove\ne7e5\nquit\n");
    EXPECT_EQ(s, FEATURES);

    // Commands of the protocol the engine takes without using them, and one
    // an interface sends though the protocol has no such command ("ponder
    // off"): no answer, which an interface could read as its move refused.
    s = protocole(
        "new\nforce\nponder off\nponder on\nrating 2100 1800\nname Quelqu'un\nics -\ncores 2\n"
        "egtpath syzygy /tmp\nnps 1000\nvariant normal\nbk\ndraw\naccepted done\nrejected ics\n"
        "memory 0\noption Recherche classique=1\n.\nusermove e2e4\ne7e5\nquit\n");
    EXPECT_EQ(s, "");
}

TEST(XBoard, MovesAreSentInCoordinateNotation) {
    // A castle and a promotion by the engine, each its only good move: the
    // king's two squares, the four squares and the English letter, with one
    // blank after "move" and nothing after the move.
    const struct {
        const char* fen;
        const char* coup;
    } cas[] = {
        {"8/8/8/1BN5/8/5k1P/3P3P/4K2R w K - 0 1", "e1g1"},
        {"8/8/8/6N1/6B1/1P1k4/1P3P2/R3K3 w Q - 0 1", "e1c1"},
        {"k7/4P3/1K6/8/8/8/8/8 w - - 0 1", "e7e8q"},
    };
    for (const auto& c : cas) {
        std::string s = protocole(std::string("new\nforce\npost\nsetboard ") + c.fen + "\nsd 4\ngo\nhint\n");
        EXPECT_EQ(compte(s, std::string("\nmove ") + c.coup + "\n"), 1) << c.fen << s;
        // The thinking lines show the same text.
        EXPECT_NE(s.find(std::string("  ") + c.coup + "  "), std::string::npos) << s;
        EXPECT_EQ(s.find("o-o"), std::string::npos) << s;
        EXPECT_EQ(s.find("Hint:  "), std::string::npos) << s;
    }
}

TEST(XBoard, AnInterfaceParkingItsAnalyserOnTheEmptyBoardIsNotShownAnError) {
    // One interface's own sequence: it parks its analysers with "exit" and
    // the empty board, and shows every "tellusererror" that does not name
    // that board.
    std::string s = protocole(
        "new\npost\nanalyze\nforce\nsetboard rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\n"
        "exit\nsetboard 8/8/8/8/8/8/8/8 w - - 0 1\nforce\n"
        "setboard rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1\nsd 3\ngo\n");
    EXPECT_EQ(compte(s, "tellusererror"), 1) << s;
    EXPECT_EQ(compte(s, "tellusererror Illegal position: 8/8/8/8/8/8/8/8 w - - 0 1\n"), 1) << s;
    // The next position is taken and played from.
    const std::vector<std::string> coups = coups_joues(s);
    ASSERT_EQ(coups.size(), 1u) << s;
    EXPECT_EQ(coups[0][1], '7') << coups[0];
}

TEST(XBoard, WithoutTimeCommandsTheEngineThinksLongerThanFourPlies) {
    // No "level", "time" or "st" (an interface that sends none): the
    // thinking lines go past the reset's four plies.
    std::string s = protocole("new\npost\ngo\n");
    ASSERT_EQ(coups_joues(s).size(), 1u) << s;
    EXPECT_NE(s.find("\n6 "), std::string::npos) << s;
    // "sd" is a time command of its own: its depth holds.
    s = protocole("new\npost\nsd 2\ngo\n");
    ASSERT_EQ(coups_joues(s).size(), 1u) << s;
    EXPECT_EQ(s.find("\n4 "), std::string::npos) << s;
}

TEST(XBoard, TheBookPlaysSilentlyAndAnalysisSearchesInABookPosition) {
    // In the book's folder: the book's move comes alone, and an analysis
    // of the same position searches and shows its lines.
    Resultat r = lance_nelk("xboard\nnew\npost\ngo\n", NELK_SOURCE_DIR "/book");
    std::string s = r.sortie.substr(r.sortie.find(INVITE) + INVITE.size());
    ASSERT_EQ(coups_joues(s).size(), 1u) << s;
    EXPECT_EQ(s, "move " + coups_joues(s)[0] + "\n");
    // Analysis runs until input comes: a live session.
    Session a(NELK_SOURCE_DIR "/book");
    a.envoie("xboard");
    a.envoie("new");
    a.envoie("post");
    a.envoie("analyze");
    bool ok;
    a.attend("[0-9]+ -?[0-9]+ [0-9]+ +[0-9]+  [a-h][1-8][a-h][1-8].*", 20000, &ok);
    EXPECT_TRUE(ok) << "no thinking line in the book's start position";
    a.envoie("exit");
    a.envoie("ping 1");
    a.attend("pong 1", 20000, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(a.compte(".*Bibliotheque.*"), 0);
    EXPECT_EQ(a.compte("move .*"), 0);
}

TEST(XBoard, NewWaitsAsBlackAndGoMovesForWhite) {
    std::string s = protocole("new\ntime 300\n");
    EXPECT_EQ(coups_joues(s).size(), 0u);

    s = protocole("new\ntime 300\ngo\n");
    std::vector<std::string> coups = coups_joues(s);
    ASSERT_EQ(coups.size(), 1u);
    EXPECT_TRUE(coups[0][1] == '1' || coups[0][1] == '2') << coups[0];

    // After a move received the engine answers for Black at once.
    s = protocole("new\ntime 300\ne2e4\n");
    coups = coups_joues(s);
    ASSERT_EQ(coups.size(), 1u);
    EXPECT_TRUE(coups[0][1] == '7' || coups[0][1] == '8') << coups[0];
    EXPECT_EQ(compte(s, "Illegal"), 0);
}

TEST(XBoard, WhiteAndBlackSetTheSideToMoveAndTheEnginesColour) {
    // "white" after 1.e4 hands the move back to White (the engine plays
    // Black), so d2d4 is accepted and the engine answers it.
    std::string s = protocole("new\nforce\ntime 300\ne2e4\nwhite\nd2d4\n");
    EXPECT_EQ(compte(s, "Illegal"), 0);
    std::vector<std::string> coups = coups_joues(s);
    ASSERT_EQ(coups.size(), 1u);
    EXPECT_TRUE(coups[0][1] == '7' || coups[0][1] == '8') << coups[0];

    // "black" in the initial position: Black moves, the engine plays White.
    s = protocole("new\nforce\ntime 300\nblack\ne7e5\n");
    EXPECT_EQ(compte(s, "Illegal"), 0);
    coups = coups_joues(s);
    ASSERT_EQ(coups.size(), 1u);
    EXPECT_TRUE(coups[0][1] == '1' || coups[0][1] == '2') << coups[0];
}

TEST(XBoard, ForceStopsTheEngine) {
    std::string s = protocole("new\nforce\ntime 300\ne2e4\ne7e5\ng1f3\n");
    EXPECT_EQ(coups_joues(s).size(), 0u);
    EXPECT_EQ(compte(s, "Illegal"), 0);
}

TEST(XBoard, PostShowsThinkingLinesAndNopostHidesThem) {
    const std::regex ligne_reflexion("[0-9]+ -?[0-9]+ [0-9]+ +[0-9]+  .*");
    auto lignes_reflexion = [&](const std::string& s) {
        int n = 0;
        for (const std::string& l : lignes_de(s))
            if (std::regex_match(l, ligne_reflexion)) n++;
        return n;
    };
    std::string s = protocole("new\npost\ntime 300\ngo\n");
    EXPECT_EQ(coups_joues(s).size(), 1u);
    EXPECT_GE(lignes_reflexion(s), 1);

    s = protocole("new\npost\nnopost\ntime 300\ngo\n");
    ASSERT_EQ(coups_joues(s).size(), 1u);
    EXPECT_EQ(lignes_reflexion(s), 0);
    EXPECT_EQ(s, "move " + coups_joues(s)[0] + "\n");
}

TEST(XBoard, IllegalMovesAndUnknownCommandsGetTheProtocolsMessages) {
    // Moves refused, in coordinate or algebraic notation, then a move that
    // would leave the own king attacked (the f7 pawn is pinned by the
    // queen on h5); words that are no moves are unknown commands.
    std::string s = protocole(
        "new\nforce\ne2e5\nNf6\nO-O\nbk\nE2E4\nfoo bar\n e2e4\n\n"
        "e2e4\ne7e5\nd1h5\nf7f6\nquit\n");
    EXPECT_EQ(s,
              "Illegal move: e2e5\nIllegal move: Nf6\nIllegal move: O-O\n"
              "Error (unknown command): E2E4\nError (unknown command): foo bar\n"
              "Illegal move:  e2e4\n"
              "Illegal move (moving into check): f7f6\n");
}

TEST(XBoard, GameEndsAreAnnouncedAfterMovesReceivedAndPlayed) {
    // Fool's mate received from the interface.
    std::string s = protocole("new\nforce\nf2f3\ne7e5\ng2g4\nd8h4\n");
    EXPECT_EQ(s, "0-1 {Black mates}\n");
    // A refused move in the mated position repeats the result.
    s = protocole("new\nforce\nf2f3\ne7e5\ng2g4\nd8h4\ne2e4\n");
    EXPECT_EQ(compte(s, "0-1 {Black mates}\n"), 2);

    // The engine mates in one from an edited position.
    s = protocole("new\nforce\nedit\n#\nKg6\nQa1\nc\nKg8\n.\nst 20\ngo\n");
    EXPECT_EQ(coups_joues(s).size(), 1u);
    EXPECT_EQ(compte(s, "1-0 {White mates}\n"), 1);
    EXPECT_EQ(compte(s, "Illegal position"), 0);
}

TEST(XBoard, PromotionLettersNameThePieceInEnglishOrFrench) {
    // White promotes on e8, Black's king steps aside, then a move of the
    // new piece that only some pieces can make: a knight's jump, a
    // diagonal, a file; the three answers tell the four pieces apart.
    struct Cas {
        char lettre;
        bool saut, diagonale, colonne;
    } cas[] = {
        {'q', false, true, true},  {'r', false, false, true},
        {'b', false, true, false}, {'n', true, false, false},
        {'d', false, true, true},  {'t', false, false, true},
        {'f', false, true, false}, {'c', true, false, false},
    };
    const std::string depart = "new\nforce\nsetboard 8/4P3/8/8/8/8/k7/7K w - - 0 1\ne7e8";
    for (const Cas& c : cas) {
        std::string s = protocole(depart + c.lettre + "\nquit\n");
        EXPECT_EQ(compte(s, "Illegal"), 0) << c.lettre << s;
        const struct {
            const char* coup;
            bool legal;
        } essais[] = {{"e8f6", c.saut}, {"e8b5", c.diagonale}, {"e8e2", c.colonne}};
        for (const auto& e : essais) {
            s = protocole(depart + c.lettre + "\na2b2\n" + e.coup + "\nquit\n");
            EXPECT_EQ(compte(s, "Illegal move: " + std::string(e.coup)), e.legal ? 0 : 1)
                << c.lettre << " " << e.coup << s;
        }
    }

    // The engine's reply to a knight promotion that gives check: a king
    // move (it cannot push its pawn and leave the king attacked).
    for (char lettre : {'n', 'c'}) {
        std::string s = protocole(std::string("new\nforce\nsd 3\nsetboard 8/4P1k1/8/p7/8/8/8/7K w - - 0 1\n") +
                                  "e7e8" + lettre + "\ngo\n");
        const std::vector<std::string> coups = coups_joues(s);
        ASSERT_EQ(coups.size(), 1u) << s;
        EXPECT_EQ(coups[0].substr(0, 2), "g7") << coups[0];
    }
}

TEST(XBoard, EditSetsUpThePositionAndItsRights) {
    // White is placed first and the side to move survives the edit. The
    // king and rook on their home squares may castle; a pawn on its second
    // rank may advance two squares, one on its third rank may not.
    std::string s = protocole(
        "new\nforce\nedit\n#\nKe1\nRh1\nPa2\nPb3\nc\nKe8\n.\n"
        "e1g1\ne8d8\na2a4\nd8e8\nb3b5\nb3b4\nquit\n");
    // Editing prints nothing: the interface reads every line.
    EXPECT_EQ(s, "Illegal move: b3b5\n");

    // A position with Black to move, set up as interfaces do it: a2a3
    // first, then the edit; Black's pawn may still advance two squares.
    s = protocole("new\nforce\na2a3\nedit\n#\nKe1\nPe2\nc\nKe8\nPd7\n.\nd7d5\ne2e4\nquit\n");
    EXPECT_EQ(s, "");

    // A position refused is the protocol's error, and no move is taken
    // on it until a position is accepted.
    s = protocole("new\nforce\nedit\n#\nKe1\n.\ne1e2\nnew\ne2e4\nquit\n");
    EXPECT_EQ(s, "tellusererror Illegal position\nIllegal move: e1e2\n");
}

TEST(XBoard, HintIsForThePositionOnTheBoardOnly) {
    // After the engine's answer to 1.e4 a hint is given; after an edit
    // that changes the position (the half-move count unchanged), or with
    // the other side to move, it would be the old position's reply.
    const std::string jeu = "new\nsd 3\ne2e4\n";
    EXPECT_EQ(compte(protocole(jeu + "hint\n"), "Hint: "), 1);
    EXPECT_EQ(compte(protocole(jeu + "edit\n#\nKe1\nPd4\nc\nKe8\n.\nhint\n"), "Hint: "), 0);
    EXPECT_EQ(compte(protocole(jeu + "black\nhint\n"), "Hint: "), 0);
    // Back to the same position and side: the hint again.
    EXPECT_EQ(compte(protocole(jeu + "black\nwhite\nhint\n"), "Hint: "), 1);
}

TEST(XBoard, OverlongLinesCountTheirFirst255Characters) {
    // If the tail of the long line were read as a line of its own, e2e4
    // would be played twice and the second refused.
    std::string longue = "zz" + std::string(253, ' ') + "e2e4";
    std::string s = protocole("new\nforce\n" + longue + "\ne2e4\n" + std::string(100000, 'x') +
                              "\nquit\n");
    std::string attendu = "Error (unknown command): " + longue.substr(0, 255) + "\n";
    EXPECT_EQ(s, attendu + "Error (unknown command): " + std::string(255, 'x') + "\n");
}

TEST(XBoard, MovesBeyondTheLongestGameAreRefused) {
    const char* cycle[] = {"g1f3\n", "g8f6\n", "f3g1\n", "f6g8\n"};
    std::string script = "new\nforce\n";
    for (int i = 0; i < PARTIE_MAX; i++) script += cycle[i % 4];
    // The half-move after the longest game has no room, nor has any move
    // after it, legal or not; the engine may not move either, and says why
    // rather than leave the interface waiting.
    script += "f3g1\nf6g8\ngo\nquit\n";
    std::string s = protocole(script);
    EXPECT_EQ(compte(s, "Illegal"), 0);
    EXPECT_EQ(compte(s, "Error (game too long): f3g1\n"), 1);
    EXPECT_EQ(compte(s, "Error (game too long): f6g8\n"), 1);
    EXPECT_EQ(compte(s, "tellusererror Game too long: Nelk plays games of 12000 half-moves at most\n"), 1);
    EXPECT_EQ(coups_joues(s).size(), 0u);
}

// The long game's start, then the given half-moves, one a line.
std::string partie_longue_xboard(const std::vector<std::string>& coups) {
    return std::string("new\nforce\nsetboard ") + partie_longue::FEN + "\n" + partie_longue::joint(coups, "\n");
}

TEST(XBoard, GameOfThousandsOfHalfMovesEndsInTheExpectedMate) {
    // Neither a draw claimed nor a move refused on the way; at the end the
    // engine finds the mate in one.
    std::string s = protocole(partie_longue_xboard(partie_longue::coups()) + "sd 3\ngo\nquit\n");
    EXPECT_EQ(compte(s, "Illegal"), 0);
    EXPECT_EQ(compte(s, "Error"), 0);
    EXPECT_EQ(compte(s, "1/2-1/2"), 0);
    EXPECT_EQ(coups_joues(s), std::vector<std::string>{partie_longue::MAT});
    EXPECT_EQ(compte(s, "1-0 {White mates}\n"), 1);
}

TEST(XBoard, TakebacksAcrossFiveHundredHalfMoves) {
    // 600 half-moves, "undo" and 60 "remove" take the game back to 479;
    // the game played on from there ends in the same mate.
    const std::vector<std::string> c = partie_longue::coups();
    std::string script = partie_longue_xboard({c.begin(), c.begin() + 600}) + "undo\n";
    for (int i = 0; i < 60; i++) script += "remove\n";
    script += partie_longue::joint({c.begin() + 479, c.end()}, "\n") + "sd 3\ngo\nquit\n";
    std::string s = protocole(script);
    EXPECT_EQ(compte(s, "Illegal"), 0);
    EXPECT_EQ(compte(s, "Error"), 0);
    EXPECT_EQ(coups_joues(s), std::vector<std::string>{partie_longue::MAT});
    EXPECT_EQ(compte(s, "1-0 {White mates}\n"), 1);
}

TEST(XBoard, RepetitionAcrossFiveHundredHalfMovesIsPlayedAndClaimed) {
    // The position after 494 half-moves stands again after 498; Black, lost
    // otherwise, repeats it a third time with the 502nd and claims the draw.
    std::vector<std::string> c = partie_longue::avec_repetition(494);
    const std::string nulle = c.back();
    c.pop_back();
    std::string s = protocole(partie_longue_xboard(c) + "sd 4\ngo\nquit\n");
    EXPECT_EQ(compte(s, "Illegal"), 0);
    EXPECT_EQ(coups_joues(s), std::vector<std::string>{nulle});
    EXPECT_EQ(compte(s, "1/2-1/2"), 1);
    EXPECT_EQ(compte(s, "1/2-1/2 {Draw by threefold repetition}\n"), 1);
}

TEST(XBoard, RepetitionCountsOnlyPositionsWithTheSameCastlingRights) {
    // The rooks go a1-b1-a1 and a8-b8-a8: the board of the first half-move
    // stands again after the fifth and the ninth, but the first had Black's
    // castling on both sides, the others on one: no threefold repetition
    // yet, and a claim would lose the game. The tenth half-move repeats for
    // the third time a position of the same rights (after the second and
    // the sixth).
    const std::string debut = "xboard\nprotover 2\nforce\nsetboard r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1\n";
    const char* tour[] = {"a1b1", "a8b8", "b1a1", "b8a8"};
    for (int n : {9, 10}) {
        std::string script = debut;
        for (int i = 0; i < n; i++) script += std::string(tour[i % 4]) + "\n";
        const std::string s = protocole(script + "quit\n");
        EXPECT_EQ(compte(s, "Illegal"), 0);
        EXPECT_EQ(compte(s, "1/2-1/2 {Draw by threefold repetition}\n"), n == 9 ? 0 : 1) << n << " half-moves";
    }
}

}  // namespace

// The engine options: a count of lines out of range is brought to the
// nearest bound (said in a comment), a value that is no number and an
// option the engine does not have are errors; the classic search's option
// answers to its English name and to its old French one.
TEST(XBoard, OptionsOutOfRangeOrUnknownAreAnswered) {
    const std::string s = protocole(
        "option MultiPV=2\noption MultiPV=0\noption MultiPV=999\noption MultiPV=abc\noption MultiPV\n"
        "option Nope=1\noption Classic Search=1\noption Recherche classique=0\nquit\n");
    EXPECT_EQ(s,
              "# MultiPV 2: the classic search shows one line (memory above 0 for the strong one)\n"
              "# MultiPV from 1 to 256: 1\n"
              "# MultiPV from 1 to 256: 256\n"
              "# MultiPV 256: the classic search shows one line (memory above 0 for the strong one)\n"
              "Error (MultiPV from 1 to 256): option MultiPV=abc\n"
              "Error (MultiPV from 1 to 256): option MultiPV\n"
              "Error (unknown option): option Nope=1\n");
}

// "option MultiPV=2" in analysis: two thinking lines per depth, with
// different first moves, the better first.
TEST(XBoard, MultiPvShowsTwoThinkingLinesPerDepthInAnalysis) {
    Session a;
    a.envoie("xboard");
    a.envoie("protover 2");
    a.envoie("memory 16");
    a.envoie("option MultiPV=2");
    a.envoie("new");
    a.envoie("force");
    a.envoie("setboard r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
    a.envoie("post");
    const size_t depuis = a.position();
    a.envoie("analyze");
    bool ok;
    // The depth field shows the next depth: 6 once depth 5 is done.
    a.attend("6 -?[0-9]+ [0-9]+ +[0-9]+  .*", 60000, &ok);
    ASSERT_TRUE(ok);
    a.envoie("exit");
    a.envoie("ping 1");
    a.attend("pong 1", 20000, &ok);
    ASSERT_TRUE(ok);
    const std::regex re("([0-9]+) (-?[0-9]+) [0-9]+ +[0-9]+  ([a-h][1-8][a-h][1-8][qrbn]?).*");
    std::map<int, std::vector<std::pair<int, std::string>>> par_prof;
    for (size_t i = depuis; i < a.position(); i++) {
        std::smatch m;
        if (std::regex_match(a.lignes()[i], m, re)) par_prof[std::stoi(m[1])].push_back({std::stoi(m[2]), m[3]});
    }
    for (int d = 2; d <= 5; d++) {
        ASSERT_EQ(par_prof[d].size(), 2u) << "depth field " << d;
        EXPECT_GE(par_prof[d][0].first, par_prof[d][1].first) << "depth field " << d;
        EXPECT_NE(par_prof[d][0].second, par_prof[d][1].second) << "depth field " << d;
    }
}
