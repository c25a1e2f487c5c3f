// Console transcripts: the nelk binary run on scripted input.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "run_nelk.h"

namespace {

const std::string BANNIERE =
    "--------------------------------\n"
    "      NELK version 1.75\n"
    "  un moteur d'echecs en console\n"
    "                ;-)\n"
    "      version de decembre 2026\n"
    "--------------------------------\n"
    "\n";
const std::string INVITE = "<--- Nelk attend votre coup --->\n";
const std::string INCONNU = "Coup illegal! (inconnu)\n";
const std::string ROI_ATTAQUE = "Coup illegal! (roi attaque)\n";
const std::string PLEIN = "Coup impossible! (historique de la partie plein)\n";

// What was printed between prompts: entry 0 is the banner, entry i the
// reply to the i-th token read (the engine's moves included), and the last
// entry what came after the last prompt.
std::vector<std::string> reponses(const std::string& sortie) {
    std::vector<std::string> r;
    size_t debut = 0;
    for (size_t p = sortie.find(INVITE); p != std::string::npos; p = sortie.find(INVITE, debut)) {
        r.push_back(sortie.substr(debut, p - debut));
        debut = p + INVITE.size();
    }
    r.push_back(sortie.substr(debut));
    return r;
}

// The reply to the last token of a script that ends without "bye".
std::string derniere_reponse(const std::string& sortie) {
    std::vector<std::string> r = reponses(sortie);
    return r.size() >= 2 ? r[r.size() - 2] : "";
}

std::string repete(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; i++) r += s;
    return r;
}

const std::string BORD = "   +---+---+---+---+---+---+---+---+\n";

// The board lines of the initial position.
std::string echiquier_initial() {
    std::string vide = "  |   |   |   |   |   |   |   |   |\n";
    return BORD + "8  | t | c | f | d | r | f | c | t |\n" + BORD +
           "7  | p | p | p | p | p | p | p | p |\n" + BORD + "6" + vide + BORD + "5" + vide +
           BORD + "4" + vide + BORD + "3" + vide + BORD +
           "2  | P | P | P | P | P | P | P | P |\n" + BORD +
           "1  | T | C | F | D | R | F | C | T |\n" + BORD +
           "\n     A   B   C   D   E   F   G   H\n\n";
}

}  // namespace

TEST(Console, BannerPromptAndEndOfInput) {
    Resultat r = lance_nelk("");
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.sortie, BANNIERE + INVITE);

    // "bye" says goodbye and reads nothing more.
    r = lance_nelk("bye\nd\n");
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.sortie, BANNIERE + INVITE + "au revoir!\n");
}

TEST(Console, HelpAndBench) {
    Resultat r = lance_nelk("help\nbench\n");
    EXPECT_EQ(r.sortie, BANNIERE + INVITE +
                            "on   - nelk joue avec la couleur en cours\n"
                            "off  - nelk arrete de jouer\n"
                            "st n - recherche n secondes par coup\n"
                            "sd n - recherche a n demis coups de profondeur\n"
                            "recherche n - recherche forte, table de n Mo (0 : classique)\n"
                            "coeurs n - recherche forte sur n fils (1 a 256)\n"
                            "lignes n - recherche forte, montre les n meilleures lignes (1 a 256)\n"
                            "niveau n - recherche forte, joue au niveau de n Elo (800 a 2200) ; niveau max : toute "
                            "sa force\n"
                            "reseau n - recherche forte evaluee par le reseau (1) ou a la main (0)\n"
                            "fichierreseau f - charge le reseau du fichier f (rien : celui du programme)\n"
                            "evalreseau - score du reseau pour le camp au trait\n"
                            "undo - annule un coup\n"
                            "new  - commence une nouvelle partie\n"
                            "d    - affiche l'echiquier\n"
                            "bench - non ilplementee\n"
                            "bye   - quitte l'application\n"
                            "xboard - change pour le mode xboard\n"
                            "Entrer les coups en notation classique, e2e4, e7e8Q\n" +
                            INVITE + INVITE);
}

TEST(Console, CommandsAreExactAndCaseSensitive) {
    Resultat r = lance_nelk("HELP Help help2 BYE xyz e2e5 e2\n");
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.sortie, BANNIERE + INVITE + repete(INCONNU + INVITE, 7));
}

TEST(Console, BoardDisplayAtStart) {
    Resultat r = lance_nelk("d\n");
    EXPECT_EQ(r.sortie, BANNIERE + INVITE + echiquier_initial() +
                            "           -----------------\n"
                            "           |   BLANC JOUE  |\n"
                            "           -----------------\n"
                            "\n"
                            "nbre coups (pour rd 50 coups) : 0\n"
                            "nb coups   0\n"
                            "materiel blanc et noir : 0  0 \n"
                            "phase     : 8\n"
                            "hash code : 10627419652554860734\n" +
                            INVITE);
}

TEST(Console, MoveEntryAndTakeback) {
    Resultat r = lance_nelk("e2e4\n");
    std::string rep = derniere_reponse(r.sortie);
    EXPECT_NE(rep.find("4  |   |   |   |   | P |   |   |   |\n"), std::string::npos);
    EXPECT_NE(rep.find("2  | P | P | P | P |   | P | P | P |\n"), std::string::npos);
    EXPECT_NE(rep.find("           |   NOIR JOUE   |\n"), std::string::npos);
    EXPECT_NE(rep.find("nb coups   1\n"), std::string::npos);
    EXPECT_NE(rep.find("hash code :  3192446026366794435\n"), std::string::npos);

    // "undo" at the start does nothing; after a move it shows the initial
    // position again, and a second "undo" has nothing left to take back.
    r = lance_nelk("undo\ne2e4\nundo\nundo\n");
    std::vector<std::string> rep4 = reponses(r.sortie);
    ASSERT_EQ(rep4.size(), 6u);
    EXPECT_EQ(rep4[1], "");
    EXPECT_EQ(rep4[4], "");
    EXPECT_EQ(rep4[3].substr(0, echiquier_initial().size()), echiquier_initial());
    EXPECT_NE(rep4[3].find("           |   BLANC JOUE  |\n"), std::string::npos);
    EXPECT_NE(rep4[3].find("nb coups   0\n"), std::string::npos);
    EXPECT_NE(rep4[3].find("hash code : 10627419652554860734\n"), std::string::npos);
}

TEST(Console, IllegalMovesLeaveThePositionAlone) {
    // 1.e4 d5 2.Bb5+: e7e6 leaves the black king in check, e7e9 names no
    // square, b8b6 is no knight move.
    Resultat r = lance_nelk("e2e4 d7d5 f1b5 d\ne7e6\ne7e9\nb8b6\nd\n");
    std::vector<std::string> rep = reponses(r.sortie);
    ASSERT_EQ(rep.size(), 10u);
    EXPECT_EQ(rep[5], ROI_ATTAQUE);
    EXPECT_EQ(rep[6], INCONNU);
    EXPECT_EQ(rep[7], INCONNU);
    EXPECT_EQ(rep[8], rep[4]);
    EXPECT_NE(rep[8].find("           |   NOIR JOUE   |\n"), std::string::npos);
    EXPECT_NE(rep[8].find("nb coups   3\n"), std::string::npos);
}

TEST(Console, PromotionTyped) {
    // White queens with a French letter, then a knight; black answers.
    std::string partie = "a2a4 b7b5 a4b5 a7a6 b5a6 c8b7 a6a7 b7c6 ";
    Resultat r = lance_nelk(partie + "a7b8c\n");
    std::string rep = derniere_reponse(r.sortie);
    EXPECT_NE(rep.find("8  | t | C |   | d | r | f | c | t |\n"), std::string::npos);
    r = lance_nelk(partie + "a7b8Q\n");
    rep = derniere_reponse(r.sortie);
    EXPECT_NE(rep.find("8  | t | D |   | d | r | f | c | t |\n"), std::string::npos);
}

TEST(Console, Perft) {
    const std::string COMPTEURS_NULS =
        "P   0\nC   0\nF   0\nT   0\nD   0\nR   0\n"
        "p   0\nc   0\nf   0\nt   0\nd   0\nr   0\nep blanc et noir :0 0 \n";
    struct Cas {
        int profondeur;
        const char* compte;
    } cas[] = {{0, "1"}, {1, "20"}, {2, "400"}, {3, "8902"}, {4, "197281"}};
    for (const Cas& c : cas) {
        Resultat r = lance_nelk("perft " + std::to_string(c.profondeur) + "\n");
        std::string rep = derniere_reponse(r.sortie);
        // The count and the time, then twelve piece lines and the en
        // passant line.
        std::vector<std::string> lignes;
        for (size_t p = 0, q; (q = rep.find('\n', p)) != std::string::npos; p = q + 1)
            lignes.push_back(rep.substr(p, q - p));
        ASSERT_EQ(lignes.size(), 14u) << rep;
        std::string tete = std::string(c.compte) + "       ";
        EXPECT_EQ(lignes[0].substr(0, tete.size()), tete);
        EXPECT_NE(lignes[0].size(), tete.size());
        EXPECT_EQ(lignes[0].find_first_not_of("0123456789", tete.size()), std::string::npos);
        const char* lettres = "PCFTDRpcftdr";
        for (int i = 0; i < 12; i++) {
            EXPECT_EQ(lignes[1 + i].substr(0, 4), std::string(1, lettres[i]) + "   ");
            EXPECT_EQ(lignes[1 + i].find_first_not_of("0123456789", 4), std::string::npos);
        }
        EXPECT_EQ(lignes[13].substr(0, 18), "ep blanc et noir :");
        if (c.profondeur == 0) {
            EXPECT_EQ(rep.substr(rep.find('\n') + 1), COMPTEURS_NULS);
        }
        if (c.profondeur == 1) {
            EXPECT_EQ(lignes[1], "P   16");
            EXPECT_EQ(lignes[2], "C   4");
        }
    }
    Resultat r = lance_nelk("perft 3\n");
    std::string rep = derniere_reponse(r.sortie);
    EXPECT_NE(rep.find("P   5942\nC   1764\nF   556\nT   200\nD   340\nR   120\n"
                       "p   320\nc   80\nf   0\nt   0\nd   0\nr   0\nep blanc et noir :0 0 \n"),
              std::string::npos);

    // perft resets the game it replaces.
    r = lance_nelk("e2e4 perft 1 d\n");
    EXPECT_NE(derniere_reponse(r.sortie).find("nb coups   0\n"), std::string::npos);
}

TEST(Console, PerftRefusesBadDepths) {
    const std::string refus = "perft : profondeur invalide (de 0 a 98)\n";
    // The game goes on after each refusal; an unreadable depth stays in the
    // input and is read as a move.
    Resultat r = lance_nelk("e2e4\nperft -1\nperft 99\nperft 2147483648\nperft x\nd\nperft");
    std::vector<std::string> rep = reponses(r.sortie);
    ASSERT_EQ(rep.size(), 10u);
    for (int i : {2, 3, 4, 5, 8}) EXPECT_EQ(rep[i], refus) << i;
    EXPECT_EQ(rep[6], INCONNU);
    EXPECT_NE(rep[7].find("nb coups   1\n"), std::string::npos);
}

TEST(Console, LevelTexts) {
    Resultat r = lance_nelk("level 40 5 0\nlevel 0 5 3\nlevel 0 2 12\n");
    EXPECT_EQ(r.sortie, BANNIERE + INVITE + "temps conventionnel : temps par coups = 7000\n" + INVITE +
                            "temps incremental : temps par coups = 6000\n" + INVITE +
                            "temps incremental : temps par coups = 13000\n" + INVITE);
    // Numbers beyond an int are clamped, and so is the budget.
    r = lance_nelk("level 1 99999999999999999999 0\nlevel 0 -99999999999 0\n");
    EXPECT_EQ(compte(r.sortie, "temps conventionnel : temps par coups = 2147483647\n"), 1);
    EXPECT_EQ(compte(r.sortie, "temps incremental : temps par coups = -2147483648\n"), 1);
}

TEST(Console, UnreadableArgumentsStayInTheInput) {
    // "d" after "sd" is a command again; "x" after "st" and "level 40" is
    // taken as a move; "level" prints nothing unless it read three numbers.
    Resultat r = lance_nelk("sd d\nst x\nlevel 40 x\nlevel 40 5 help\n");
    EXPECT_EQ(compte(r.sortie, "nb coups   0\n"), 1);
    EXPECT_EQ(compte(r.sortie, INCONNU), 2);
    EXPECT_EQ(compte(r.sortie, "temps "), 0);
    EXPECT_EQ(compte(r.sortie, "off  - nelk arrete de jouer\n"), 1);
    // Digits glued to letters: the number is read and the rest comes next.
    r = lance_nelk("sd 3d\n");
    EXPECT_EQ(compte(r.sortie, "nb coups   0\n"), 1);
}

TEST(Console, LongTokens) {
    // A token longer than 255 characters is cut to its first 255 and the
    // rest of it is dropped, not read as another token.
    std::string long1(300, 'a');
    std::string coup = "e2e4" + std::string(400, 'z');
    std::string bye = "bye" + std::string(300, 'e');
    Resultat r = lance_nelk(long1 + "\n" + coup + "\n" + bye + "\n" + std::string(100000, 'x'));
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(compte(r.sortie, INCONNU), 3);
    EXPECT_EQ(compte(r.sortie, "nb coups   1\n"), 1);
    EXPECT_EQ(compte(r.sortie, "au revoir!"), 0);
}

TEST(Console, GameEndLines) {
    Resultat r = lance_nelk("f2f3 e7e5 g2g4 d8h4\n");
    EXPECT_EQ(compte(r.sortie, "0-1 {Black mates}\n"), 1);
    EXPECT_NE(derniere_reponse(r.sortie).find("0-1 {Black mates}\n"), std::string::npos);

    // The starting position again for the third time, then a fourth time.
    std::string aller_retour = "g1f3 g8f6 f3g1 f6g8\n";
    const std::string triple = "1/2-1/2 {Draw by threefold repetition}\n";
    r = lance_nelk(repete(aller_retour, 2));
    EXPECT_EQ(compte(r.sortie, triple), 1);
    EXPECT_NE(derniere_reponse(r.sortie).find(triple), std::string::npos);
    // Four more half-moves: each of the next three positions is seen a
    // third time, the starting position a fourth time, which prints nothing.
    r = lance_nelk(repete(aller_retour, 3));
    EXPECT_EQ(compte(r.sortie, triple), 4);
    EXPECT_EQ(derniere_reponse(r.sortie).find(triple), std::string::npos);

    // A hundred half-moves without capture or pawn move.
    r = lance_nelk(repete("b1c3 b8c6 c3b1 c6b8\n", 25));
    const std::string cinquante = "1/2-1/2 {Draw by fifty move rule}\n";
    EXPECT_EQ(compte(r.sortie, cinquante), 1);
    EXPECT_NE(derniere_reponse(r.sortie).find(cinquante), std::string::npos);
}

TEST(Console, HistoryFullRefusesMoves) {
    // The history holds 498 half-moves of a game: the next one is refused
    // until a takeback makes room.
    std::string partie = repete("g1f3 g8f6 f3g1 f6g8\n", 124) + "g1f3 g8f6\n";
    Resultat r = lance_nelk(partie + "f3g1\nd\nundo\ng8f6\nf3g1\n");
    EXPECT_EQ(r.statut, 0);
    std::vector<std::string> rep = reponses(r.sortie);
    ASSERT_EQ(rep.size(), 505u);
    EXPECT_EQ(rep[499], PLEIN);
    EXPECT_NE(rep[500].find("nb coups   498\n"), std::string::npos);
    EXPECT_NE(rep[501].find("nb coups   497\n"), std::string::npos);
    EXPECT_NE(rep[502].find("nb coups   498\n"), std::string::npos);
    EXPECT_EQ(rep[503], PLEIN);
}

TEST(Console, EngineMoves) {
    // With a fixed depth the engine answers at once, shows the board and
    // waits for Black.
    Resultat r = lance_nelk("sd 2\non\n");
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(compte(r.sortie, "\nmove "), 1);
    std::string rep = derniere_reponse(r.sortie);
    EXPECT_EQ(rep.find("  P    Noeuds     Score    Meilleur coup\n\n"), 0u) << rep;
    EXPECT_NE(rep.find("           |   NOIR JOUE   |\n"), std::string::npos);
    EXPECT_NE(rep.find("nb coups   1\n"), std::string::npos);

    // "undo" stops the engine: its move is taken back and it does not play
    // again; "off" likewise.
    r = lance_nelk("sd 1\ne2e4\non\nundo\nd\n");
    EXPECT_EQ(compte(r.sortie, "\nmove "), 1);
    EXPECT_NE(derniere_reponse(r.sortie).find("nb coups   1\n"), std::string::npos);
    r = lance_nelk("sd 1\noff\ne2e4\ne7e5\n");
    EXPECT_EQ(compte(r.sortie, "\nmove "), 0);

    // An engine that is mated has no move: it stops and the prompt returns.
    r = lance_nelk("f2f3 e7e5 g2g4 d8h4 sd 2 on d\n");
    EXPECT_EQ(compte(r.sortie, "\nmove "), 0);
    EXPECT_NE(derniere_reponse(r.sortie).find("nb coups   4\n"), std::string::npos);
}

TEST(Console, EvaluationEditAndXboard) {
    Resultat r = lance_nelk("e\n");
    EXPECT_EQ(derniere_reponse(r.sortie), "scores proxi blancs et noirs :  0  0\n");

    // A refused edit is reported; a kingless board still takes moves,
    // evaluations and takebacks without trouble.
    r = lance_nelk("edit # Ke1 Ke1 .\nedit # Pe4 c Pd5 c . e4d5 d e undo d\n");
    EXPECT_EQ(r.statut, 0);
    std::vector<std::string> rep = reponses(r.sortie);
    ASSERT_EQ(rep.size(), 9u);
    const std::string refus = "position non valide , recommencer\n";
    EXPECT_EQ(rep[1].substr(rep[1].size() - refus.size()), refus);
    EXPECT_NE(rep[3].find("4  |   |   |   |   |   |   |   |   |\n"), std::string::npos);
    EXPECT_NE(rep[3].find("5  |   |   |   | P |   |   |   |   |\n"), std::string::npos);
    EXPECT_NE(rep[7].find("4  |   |   |   |   | P |   |   |   |\n"), std::string::npos);
    EXPECT_NE(rep[7].find("5  |   |   |   | p |   |   |   |   |\n"), std::string::npos);

    // "xboard" hands over for good: nothing after it reaches the console.
    r = lance_nelk("xboard\nprotover 2\nquit\nd\n");
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(compte(r.sortie, INVITE), 1);
    EXPECT_EQ(compte(r.sortie, "nb coups"), 0);
    EXPECT_NE(r.sortie.find("feature done=1\n"), std::string::npos);
}

// "lignes n": the strong search shows its n best lines at every depth; the
// count is brought into 1 .. 256, the classic search says it shows one.
TEST(Console, LignesShowsTheBestLinesOfTheStrongSearch) {
    Resultat r = lance_nelk("lignes 0\nlignes 999\nlignes 3\nrecherche 16\nlignes 2\nsd 3\non\n");
    const std::vector<std::string> rep = reponses(r.sortie);
    ASSERT_GE(rep.size(), 7u);
    EXPECT_EQ(rep[1], "lignes : de 1 a 256, ramene a 1\n1 meilleure ligne par iteration\n");
    EXPECT_EQ(rep[2],
              "lignes : de 1 a 256, ramene a 256\n256 meilleures lignes par iteration\n"
              "(recherche forte seulement : la recherche classique en montre une)\n");
    EXPECT_EQ(rep[5], "2 meilleures lignes par iteration\n");
    // Two lines for each depth field 2, 3 and 4, their first moves apart.
    std::map<int, std::vector<std::string>> par_prof;
    const std::regex re(" *([0-9]+) +[0-9]+ +-?[0-9]+ [0-9]+   ([a-h][1-8][a-h][1-8]) .*");
    std::istringstream in(rep[7]);
    for (std::string l; std::getline(in, l);) {
        std::smatch m;
        if (std::regex_match(l, m, re)) par_prof[std::stoi(m[1])].push_back(m[2]);
    }
    for (int d = 2; d <= 4; d++) {
        ASSERT_EQ(par_prof[d].size(), 2u) << rep[7];
        EXPECT_NE(par_prof[d][0], par_prof[d][1]);
    }
}
