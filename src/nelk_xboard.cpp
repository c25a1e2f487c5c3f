// The XBoard protocol loop: a graphical interface drives the engine over
// entree/sortie, one line at a time. While the engine thinks (its own move,
// analysis, pondering) the lines that arrive are watched: some act at once,
// the others wait for the search to end.
#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "analyse.h"
#include "biblio.h"
#include "ecoute.h"
#include "edit.h"
#include "fen.h"
#include "globales.h"
#include "horloge.h"
#include "inits.h"
#include "interface.h"
#include "nelk.h"
#include "niveau.h"
#include "parallele.h"
#include "partie.h"
#include "pilotage.h"
#include "recherche_forte.h"
#include "reseau.h"
#include "table.h"
#include "temps.h"
#include "texte.h"
#include "tour.h"

// Characters of a line that count; the rest of a longer line is skipped.
static const int LONGUEUR_LIGNE = 255;

// First whitespace-delimited word of the line (a line of at most
// LONGUEUR_LIGNE characters). Returns a pointer just past the word.
static const char* premier_mot(const char* ligne, char mot[LONGUEUR_LIGNE + 1]) {
    mot_suivant(&ligne, mot, LONGUEUR_LIGNE + 1);
    return ligne;
}

// The integer that follows a command word, clamped to the range of an
// int. Returns 0 when there is none, leaving *n alone.
static int lire_nombre(const char* texte, int* n) { return lit_entier(&texte, n); }

// XBoard's thinking line for a completed iteration: the depth field shows
// the next depth, then score, centiseconds, nodes and the best line, its
// moves as the protocol writes them (castling as the king's move, a
// promotion with its letter).
static void ligne_xboard(const ITERATION& it) {
    fprintf(sortie, "%d %d %d %9" PRIu64 "  ", it.profondeur + 1, it.score, (int)(it.ms / 10),
            it.noeuds);
    affichage_meilleure_suite(it.ligne, it.longueur, 1);
    fflush(sortie);
}

// With "post" the thinking lines are shown. Nothing else of a search goes
// to the interface: it reads every line as protocol.
static const RAPPORT rapport_post = {nullptr, ligne_xboard};
static const RAPPORT rapport_nopost = {nullptr, nullptr};

// The depth field of the last thinking line of the analysis under way (0
// before its first). "stat01" never reports a shallower depth: the
// interface would take it for a new search and clear the lines it shows,
// which happens when the search has ended by itself (a mate found).
static int prof_montree;
// The analysed position has no move: there is no search to report on.
static int analyse_sans_coup;

static void depart_analyse() {
    prof_montree = 0;
    analyse_sans_coup = 0;
}

static void ligne_analyse(const ITERATION& it) {
    prof_montree = it.profondeur + 1;
    ligne_xboard(it);
}

static const RAPPORT rapport_analyse = {depart_analyse, ligne_analyse};

// The analysis status line: "stat01: <centiseconds> <nodes> <depth>
// <moves left> <total moves>".
static void affiche_stat01() {
    ETAT_RECHERCHE e{};
    if (!analyse_sans_coup) etat_recherche(&e);
    const int profondeur = e.profondeur > prof_montree ? e.profondeur : prof_montree;
    fprintf(sortie, "stat01: %d %" PRIu64 " %d %d %d\n", (int)(e.ms / 10), e.noeuds, profondeur,
            e.restants, e.total);
    fflush(sortie);
}

// The loop's state.
static const RAPPORT* rapport_jeu;  // the report of the engine's own searches
static int analyze_mode;  // analysing the position instead of playing
static int ponder;        // thinking on the opponent's time ("hard")
static int quitter;       // "quit" seen
// The search asked for: the table size of "memory" (0: none sent, the
// classic search) and the engine option that keeps the classic one.
static int memoire_mo;
static int classique_coche;
// The classic search's option, and the name it had before, which settings
// saved by an interface may still send.
static const char OPTION_CLASSIQUE[] = "Classic Search";
static const char OPTION_CLASSIQUE_ANCIENNE[] = "Recherche classique";
// Best lines shown per iteration.
static const char OPTION_LIGNES[] = "MultiPV";
// The strong search's learned evaluation, and the file of its network
// (<default>: the program's own).
static const char OPTION_RESEAU[] = "Use NNUE";
static const char OPTION_FICHIER_RESEAU[] = "EvalFile";
// The overhead taken off the strong search's budgets, in ms.
static const char OPTION_MARGE[] = "Move Overhead";
// The level: the check that limits the strength, and the Elo it plays at.
static const char OPTION_LIMITE[] = "Limit Strength";
static const char OPTION_ELO[] = "Elo";
static int limite_coche;
static int elo_option;
static void applique_niveau() { fixe_niveau(limite_coche ? elo_option : 0); }
// A search was stopped by a line that must be read before anything else.
static int ligne_d_abord;
// The analysis of the position keyed here has ended by itself (or found
// no move): wait for input rather than start it again.
static int analyse_finie;
static U64 cle_analysee;
static int nb_coups_analyse;
// The last "setboard" or "edit" was refused: the interface's board is one
// the engine does not hold, so it neither moves, analyses nor takes moves
// until a position it accepts ("new", "setboard", "edit").
static int position_refusee;
// A time command ("time", "st" or "sd") has come: until then the engine's
// moves get the default budget below, not the reset's few plies.
static int temps_recu;

// What the watcher is watching for.
enum { VEILLE_JEU, VEILLE_ANALYSE, VEILLE_PONDER };
static int veille_mode;
static COUP coup_ponder;   // the reply made on the board while pondering
static int ponder_touche;  // and the opponent has played it

static void traite_ligne(const char* ligne);

// XBoard's clock: a thirtieth of the time left, to the millisecond, with
// neither increment nor reserve.
static constexpr PARTAGE_TEMPS PARTAGE_XBOARD = {1, 30, 0, 0, 0};
// The depth cap under XBoard's time limits ("st" and "time", each of which
// replaces an earlier "sd"); the console's is the search's own limit.
static constexpr int PROF_PLAFOND_XBOARD = 32;
// The budget of a move when the interface has sent no time command (some
// never do): a few seconds, the share of a clock, so that a game against
// a person neither drags nor is played on four plies.
static constexpr int TEMPS_SANS_PENDULE_MS = 3000;

static void budget_sans_pendule() {
    if (temps_recu) return;
    temps_max = TEMPS_SANS_PENDULE_MS;
    temps_fixe = 0;
    prof_max = PROF_PLAFOND_XBOARD;
    efface_limites_fortes();
}

// What the strong search's limits come from: the last time command. The
// clock is the engine's time left ("time"), with the moves per control and
// the increment of "level"; "st" is a time per move.
enum { LIMITE_AUCUNE, LIMITE_PENDULE, LIMITE_PAR_COUP };
static int limite_forte;
static int64_t pendule_ms;   // the engine's clock at the last "time"
static int64_t par_coup_ms;  // the last "st"
static int level_coups;      // moves per control (0: the whole game)
static int64_t level_inc_ms; // increment per move

// The strong search's limits for the move the engine is to make now (the
// side to move is its own). Moves to the control: the control's moves
// less those the engine has made since the last one began (it has made
// nb_coups / 2 since the game's start, whichever side began).
static void limites_xboard() {
    if (limite_forte == LIMITE_PENDULE) {
        const int faits = nb_coups / 2;
        const int restants = level_coups > 0 ? level_coups - faits % level_coups : 0;
        const LIMITES_TEMPS l =
            limites_pendule(pendule_ms, level_inc_ms, restants, marge_coup, numero_depart + nb_coups / 2);
        temps_doux = l.douce;
        temps_dur = l.dure;
    } else if (limite_forte == LIMITE_PAR_COUP) {
        fixe_temps_fort(par_coup_ms, marge_coup);
    } else {
        efface_limites_fortes();
    }
}

static void commande_time(const char* suite) {
    // Centiseconds left on the engine's clock.
    int n;
    if (lire_nombre(suite, &n)) {
        temps_max = budget_coup(PARTAGE_XBOARD, n * 10LL, 0, 0);
        temps_fixe = 0;
        prof_max = PROF_PLAFOND_XBOARD;
        temps_recu = 1;
        pendule_ms = n * 10LL;
        limite_forte = LIMITE_PENDULE;
    }
}

// Seconds with an optional fraction ("0.5", "12", "0.01") as milliseconds;
// 0 when the word is no such number (or a negative one).
static int lit_secondes(const char* mot, int64_t* ms) {
    const char* p = mot;
    long long s;
    if (*p == '-' || !lit_nombre(&p, &s)) {
        if (*p != '.') return 0;
        s = 0;
    }
    if (s < 0 || s > 1000000000LL) return 0;
    int64_t v = s * 1000;
    if (*p == '.') {
        p++;
        for (int64_t unite = 100; *p >= '0' && *p <= '9'; p++, unite /= 10) v += (*p - '0') * unite;
    }
    if (*p) return 0;
    *ms = v;
    return 1;
}

// "level MPS BASE INC": BASE in minutes or minutes:seconds, INC in seconds.
// The classic search takes its budget from "time" alone; the strong
// search keeps the moves per control and the increment. A line not of
// that shape changes nothing.
static void commande_level(const char* suite) {
    char mot[LONGUEUR_LIGNE + 1];
    int coups, minutes;
    const char* p = suite;
    if (!lit_entier(&p, &coups) || coups < 0) return;
    if (!mot_suivant(&p, mot, sizeof mot)) return;
    const char* b = mot;
    if (!lit_entier(&b, &minutes) || minutes < 0) return;
    if (*b == ':') {
        b++;
        int secondes;
        if (*b < '0' || *b > '9' || !lit_entier(&b, &secondes)) return;
    }
    if (*b) return;
    int64_t increment;
    if (!mot_suivant(&p, mot, sizeof mot) || !lit_secondes(mot, &increment)) return;
    level_coups = coups;
    level_inc_ms = increment;
}

// Lines arriving while the engine thinks. For its own move, "?" plays the
// best move found so far, and the lines that change the game stop the
// search without a move; every other line waits for the move. Analysis
// answers "." and goes on, and stops for anything else. Pondering goes on
// into the engine's own search when the expected reply arrives, takes the
// clock updates that come before it, and stops for anything else.
static int veille_xboard(const char* ligne) {
    if (!ligne) {  // end of input: only the engine's own move is awaited
        if (veille_mode != VEILLE_JEU) arrete_recherche(ARRET_ABANDON);
        return LIGNE_ARRET;
    }
    char mot[LONGUEUR_LIGNE + 1];
    premier_mot(ligne, mot);
    if (!strcmp(mot, "quit")) {
        arrete_recherche(ARRET_QUITTER);
        return LIGNE_ARRET;
    }
    if (veille_mode == VEILLE_JEU) {
        if (!strcmp(mot, "?")) {
            arrete_recherche(ARRET_JOUER);
            return LIGNE_RETIREE;
        }
        if (!strcmp(mot, "force") || !strcmp(mot, "new") || !strcmp(mot, "result") ||
            !strcmp(mot, "setboard")) {
            arrete_recherche(ARRET_ABANDON);
            return LIGNE_ARRET;
        }
        return LIGNE_GARDEE;
    }
    // Every earlier line has been dealt with: ping is answered now.
    if (!strcmp(mot, "ping")) {
        traite_ligne(ligne);
        fflush(sortie);
        return LIGNE_RETIREE;
    }
    if (veille_mode == VEILLE_ANALYSE && !strcmp(mot, ".")) {
        affiche_stat01();
        return LIGNE_RETIREE;
    }
    if (veille_mode == VEILLE_PONDER) {
        if (texte_designe(ligne, coup_ponder, LETTRES_ANGLAISES)) {
            ponder_touche = 1;
            veille_mode = VEILLE_JEU;
            limites_xboard();
            limite_recherche(debut);
            return LIGNE_RETIREE;
        }
        if (!strcmp(mot, "time") || !strcmp(mot, "otim")) {
            traite_ligne(ligne);
            return LIGNE_RETIREE;
        }
    }
    arrete_recherche(ARRET_ABANDON);
    return LIGNE_ARRET;
}

// Notes how a watched search stopped: a stop that wants a line read first
// says so.
static void note_arret() {
    if (arret == ARRET_QUITTER) quitter = 1;
    if (arret == ARRET_ABANDON) ligne_d_abord = 1;
}

// Runs a watched search (analysis always shows its thinking).
static int cherche_en_veillant(int mode, int illimitee) {
    veille_mode = mode;
    const RAPPORT* rapport = mode == VEILLE_ANALYSE ? &rapport_analyse : rapport_jeu;
    const int m = recherche_veillee(rapport, veille_xboard, LONGUEUR_LIGNE, illimitee);
    note_arret();
    return m;
}

// The protocol's move: coordinate notation, castling as the king's move,
// a promotion with its English letter.
static void annonce_coup(const COUP& c) {
    char t[6];
    texte_uci(c, t);
    fprintf(sortie, "move %s\n", t);
}

static const ANNONCE_TOUR annonce_xboard = {annonce_coup, affiche_fin};

// The engine's turn: it plays its move for the side to move, or stops
// playing when it has none (or the game has no room left for it).
static void tour_xboard() {
    budget_sans_pendule();
    limites_xboard();
    veille_mode = VEILLE_JEU;
    const int tour = tour_nelk(rapport_jeu, veille_xboard, LONGUEUR_LIGNE, &annonce_xboard);
    if (tour == TOUR_ARRETE) note_arret();
    // The interface would wait for a move that never comes: it is told why.
    if (tour == TOUR_SANS_PLACE)
        fprintf(sortie, "tellusererror Game too long: Nelk plays games of %d half-moves at most\n",
                limite_partie);
}

// Analysis of the side to move until input arrives; never a move. Returns
// 0 when there is nothing to analyse now and input is to be read.
static int analyse() {
    const int deja = analyse_finie && nb_coups == nb_coups_analyse &&
                     hash_code[nb_coups] == cle_analysee;
    if (deja || entree_prete()) return 0;
    analyse_finie = 1;
    nb_coups_analyse = nb_coups;
    cle_analysee = hash_code[nb_coups];
    if (!place_pour_un_coup()) return 0;
    if (const int sans_coup = fin_sans_coup()) {
        // Said once, then input is awaited.
        const int mat = sans_coup == FIN_MAT;
        fprintf(sortie, "0 %d 0 0  %s\n", mat ? -10000 : 0, mat ? "checkmate" : "stalemate");
        prof_montree = 0;
        analyse_sans_coup = 1;
        return 0;
    }
    biblio_active = 0;
    cherche_en_veillant(VEILLE_ANALYSE, 1);
    biblio_active = 1;
    // Stopped by input: the position may change, analysis starts again.
    if (arret != ARRET_AUCUN) analyse_finie = 0;
    return 1;
}

// Thinking on the opponent's time, on the position after the reply the
// last search expected. Returns 0 when there is no pondering to do now.
static int pondere() {
    COUP p;
    if (!ponder || couleur_nelk == 0 || couleur_nelk == side || !coup_attendu(&p)) return 0;
    // Room for the reply and the engine's answer.
    if (!place_pour_coups(2) || entree_prete()) return 0;
    const int i = trouve_coup(p);
    if (i < 0) return 0;
    if (jouer_coup(i)) {
        dejouer_coup();
        return 0;
    }
    coup_ponder = p;
    ponder_touche = 0;
    budget_sans_pendule();
    const int m = cherche_en_veillant(VEILLE_PONDER, 1);
    if (quitter) return 1;
    if (!ponder_touche && arret == ARRET_AUCUN) {
        // The search ended by itself (book, mate, depth): its move waits
        // for the reply.
        char ligne[LONGUEUR_LIGNE + 1];
        for (;;) {
            fflush(sortie);
            if (!entree_ligne(ligne, sizeof ligne)) break;
            if (texte_designe(ligne, p, LETTRES_ANGLAISES)) {
                ponder_touche = 1;
                break;
            }
            char mot[LONGUEUR_LIGNE + 1];
            premier_mot(ligne, mot);
            if (!strcmp(mot, "time") || !strcmp(mot, "otim") || !strcmp(mot, "ping")) {
                traite_ligne(ligne);
                continue;
            }
            reprend(1);
            traite_ligne(ligne);
            return 1;
        }
    }
    if (!ponder_touche) {
        reprend(1);
        return 1;
    }
    // The opponent played the expected reply: it stands, and the search
    // (or its result) is the engine's answer.
    affiche_resultat();
    if (arret != ARRET_ABANDON) joue_coup_nelk(m, &annonce_xboard);
    return 1;
}

// Whether a word has the shape of a move, in coordinate notation (e2e4,
// e7e8q: the squares' shape as the move reader tests it) or in the
// standard algebraic one (Nf3, exd5, e8=Q, O-O): a move the engine refuses
// is then answered as a move, which the interface takes back, and any
// other word as a command it does not know.
static int forme_de_coup(const char* mot) {
    const auto colonne = [](char c) { return c >= 'a' && c <= 'h'; };
    const auto chiffre = [](char c) { return c >= '0' && c <= '9'; };
    if (colonne(mot[0]) && chiffre(mot[1]) && colonne(mot[2]) && chiffre(mot[3])) return 1;
    if (!strncmp(mot, "O-O", 3) || !strncmp(mot, "0-0", 3) || !strncmp(mot, "o-o", 3)) return 1;
    const char* p = mot;
    if (*p && strchr("KQRBN", *p)) p++;
    int case_vue = 0;
    for (; *p; p++) {
        if (colonne(p[0]) && p[1] >= '1' && p[1] <= '8') case_vue = 1;
        else if (!strchr("abcdefgh12345678x=+#QRBNqrbn!?", *p)) return 0;
    }
    return case_vue;
}

// A line that is no command: a move of the side to move, its promotion
// letter English or French. Once the game history is full every move is
// refused, legal or not; so is every move on a board the engine refused.
static void coup_recu(const char* ligne) {
    if (position_refusee) {
        fprintf(sortie, "Illegal move: %s\n", ligne);
        return;
    }
    switch (joue_texte(ligne, LETTRES_ANGLAISES)) {
        case COUP_SANS_PLACE:
            fprintf(sortie, "Error (game too long): %s\n", ligne);
            return;
        case COUP_INCONNU:
            fprintf(sortie, "Illegal move: %s\n", ligne);
            break;
        case COUP_ROI_ATTAQUE:
            fprintf(sortie, "Illegal move (moving into check): %s\n", ligne);
            break;
        default:
            break;
    }
    affiche_resultat();
}

// "setboard FEN". A position refused is named in the message: the
// interface can tell it from a real error (one parks its analysers on the
// empty board and shows every other refusal to its user).
static void commande_setboard(const char* suite) {
    while (*suite == ' ' || *suite == '\t') suite++;
    if (pose_fen(suite)) {
        position_refusee = 0;
        return;
    }
    position_refusee = 1;
    fprintf(sortie, "tellusererror Illegal position: %s\n", suite);
}

// Protocol commands the engine takes without using them (or, for "ponder"
// and "variant", only in part): they get no answer.
static int commande_muette(const char* commande, const char* suite) {
    static const char* const muettes[] = {
        "accepted", "rejected", "otim", "random", "computer", "?", "rating", "name",
        "ics", "egtpath", "nps", "bk", "draw", "xboard"};
    for (const char* m : muettes)
        if (!strcmp(commande, m)) return 1;
    char mot[LONGUEUR_LIGNE + 1];
    premier_mot(suite, mot);
    // Not a protocol command, but an interface sends "ponder off".
    if (!strcmp(commande, "ponder")) {
        if (!strcmp(mot, "on")) ponder = 1;
        if (!strcmp(mot, "off")) ponder = 0;
        return 1;
    }
    if (!strcmp(commande, "variant") && !strcmp(mot, "normal")) return 1;
    return 0;
}

// The features announced after "protover": what the loop really does.
static void annonce_features() {
    fprintf(sortie, "feature done=0\n");
    fprintf(sortie, "feature myname=\"Nelk %s\"\n", version);
    fprintf(sortie, "feature setboard=1 ping=1 playother=0 san=0 usermove=0 time=1 draw=0\n");
    fprintf(sortie, "feature sigint=0 sigterm=0 reuse=1 analyze=1 colors=1 variants=\"normal\"\n");
    fprintf(sortie, "feature name=0 pause=0 nps=0 debug=0 memory=1 smp=1 exclude=0 setscore=0\n");
    fprintf(sortie, "feature option=\"%s -check 0\"\n", OPTION_CLASSIQUE);
    fprintf(sortie, "feature option=\"%s -spin %d 0 %d\"\n", OPTION_MARGE, MARGE_COUP_DEFAUT, MARGE_COUP_MAX);
    fprintf(sortie, "feature option=\"%s -spin 1 1 %d\"\n", OPTION_LIGNES, LIGNES_MAX);
    fprintf(sortie, "feature option=\"%s -check 0\"\n", OPTION_LIMITE);
    fprintf(sortie, "feature option=\"%s -spin %d %d %d\"\n", OPTION_ELO, ELO_DEFAUT, ELO_MIN, ELO_MAX);
    fprintf(sortie, "feature option=\"%s -check 1\"\n", OPTION_RESEAU);
    fprintf(sortie, "feature option=\"%s -file <default>\"\n", OPTION_FICHIER_RESEAU);
    fprintf(sortie, "feature done=1\n");
}

// "memory N": the strong search with a table of N megabytes, unless the
// classic one is asked for by its option; 0 goes back to the classic one.
static void commande_memory(const char* suite) {
    int n;
    if (!lire_nombre(suite, &n) || n < 0 || n > TABLE_MO_MAX) {
        fprintf(sortie, "Error (size from 0 to %d MB): memory%s\n", TABLE_MO_MAX, suite);
        return;
    }
    memoire_mo = n;
    if (!choisit_recherche(n > 0 && !classique_coche, n))
        fprintf(sortie, "Error (%d MB not available, table kept): memory%s\n", n, suite);
}

// "cores N": the strong search on N threads. Not a number: refused; out
// of 1 .. FILS_MAX: the nearest bound, said in a comment.
static void commande_cores(const char* suite) {
    int n;
    if (!lit_fils(suite, &n)) {
        fprintf(sortie, "Error (threads from 1 to %d): cores%s\n", FILS_MAX, suite);
        return;
    }
    const int en_place = fixe_fils_recherche(n);
    if (n < 1 || n > FILS_MAX)
        fprintf(sortie, "# cores from 1 to %d: %d threads\n", FILS_MAX, en_place);
    else if (en_place < n)
        fprintf(sortie, "# cores %d: only %d threads could be started\n", n, en_place);
}

// A check option's value: 0 or 1 and nothing else, or an error naming
// the option (the whole "NAME=VALUE" in suite) and 0 returned.
static int lit_coche(const char* nom, const char* valeur, const char* suite, int* coche) {
    if (lit_fils(valeur, coche) && (*coche == 0 || *coche == 1)) return 1;
    fprintf(sortie, "Error (%s is 0 or 1): option %s\n", nom, suite);
    return 0;
}

// "option NAME=VALUE" for the options announced. A name the engine does
// not have, or a value that is no number, is an error and changes nothing;
// a count of lines out of 1 .. LIGNES_MAX is brought to the nearest bound.
static void commande_option(const char* suite) {
    while (*suite == ' ') suite++;
    const size_t lm = strlen(OPTION_MARGE);
    if (!strncmp(suite, OPTION_MARGE, lm) && suite[lm] == '=') {
        const char* v = suite + lm + 1;
        int ms;
        if (lit_entier(&v, &ms) && ms >= 0 && ms <= MARGE_COUP_MAX) marge_coup = ms;
        else fprintf(sortie, "Error (from 0 to %d ms): option %s\n", MARGE_COUP_MAX, suite);
        return;
    }
    const char* egal = strchr(suite, '=');
    const int lg = egal ? (int)(egal - suite) : (int)strlen(suite);
    const auto nomme = [&](const char* nom) { return lg == (int)strlen(nom) && !strncmp(suite, nom, lg); };
    const char* valeur = egal ? egal + 1 : "";
    if (nomme(OPTION_CLASSIQUE) || nomme(OPTION_CLASSIQUE_ANCIENNE)) {
        int coche;
        if (!lit_coche(nomme(OPTION_CLASSIQUE) ? OPTION_CLASSIQUE : OPTION_CLASSIQUE_ANCIENNE, valeur, suite, &coche))
            return;
        classique_coche = coche;
        if (!choisit_recherche(memoire_mo > 0 && !classique_coche, memoire_mo)) choisit_recherche(0, 0);
    } else if (nomme(OPTION_LIGNES)) {
        int n;
        if (!lit_fils(valeur, &n)) {
            fprintf(sortie, "Error (%s from 1 to %d): option %s\n", OPTION_LIGNES, LIGNES_MAX, suite);
            return;
        }
        lignes_voulues = n < 1 ? 1 : n > LIGNES_MAX ? LIGNES_MAX : n;
        if (n != lignes_voulues)
            fprintf(sortie, "# %s from 1 to %d: %d\n", OPTION_LIGNES, LIGNES_MAX, lignes_voulues);
        if (lignes_voulues > 1 && !recherche_choisie)
            fprintf(sortie, "# %s %d: the classic search shows one line (memory above 0 for the strong one)\n",
                    OPTION_LIGNES, lignes_voulues);
    } else if (nomme(OPTION_LIMITE)) {
        int coche;
        if (!lit_coche(OPTION_LIMITE, valeur, suite, &coche)) return;
        limite_coche = coche;
        applique_niveau();
        if (niveau_actif() && !recherche_choisie)
            fprintf(sortie, "# %s: the classic search plays at its full strength (memory above 0 for the strong one)\n",
                    OPTION_LIMITE);
    } else if (nomme(OPTION_ELO)) {
        if (!lit_elo(valeur, &elo_option)) {
            fprintf(sortie, "Error (%s from %d to %d): option %s\n", OPTION_ELO, ELO_MIN, ELO_MAX, suite);
            return;
        }
        applique_niveau();
    } else if (nomme(OPTION_RESEAU)) {
        int coche;
        if (!lit_coche(OPTION_RESEAU, valeur, suite, &coche)) return;
        choisit_reseau(coche);
    } else if (nomme(OPTION_FICHIER_RESEAU)) {
        const int r = choisit_fichier_reseau(valeur);
        if (r == RESEAU_OK) fprintf(sortie, "# %s: network %s loaded\n", OPTION_FICHIER_RESEAU, nom_reseau());
        else fprintf(sortie, "Error (%s; network %s kept): option %s\n", message_reseau(r), nom_reseau(), suite);
    } else {
        fprintf(sortie, "Error (unknown option): option %s\n", suite);
    }
}

static void traite_ligne(const char* ligne) {
    char commande[LONGUEUR_LIGNE + 1];
    const char* suite = premier_mot(ligne, commande);
    // Empty lines and lines of blanks carry no command.
    if (commande[0] == '\0') return;

    int n;
    if (commande_muette(commande, suite)) {
    } else if (!strcmp(commande, "protover")) {
        annonce_features();
    } else if (!strcmp(commande, "analyze")) {
        if (!analyze_mode) {
            analyze_mode = 1;
            analyse_finie = 0;
            couleur_nelk = 0;
            fixe_analyse();
        }
    } else if (!strcmp(commande, "exit")) {
        if (analyze_mode) {
            couleur_nelk = 0;
            analyze_mode = 0;
        }
    } else if (!strcmp(commande, ".")) {
        if (analyze_mode) affiche_stat01();
    } else if (!strcmp(commande, "new")) {
        position_refusee = 0;
        init();
        nouvelle_partie_forte();
        genere_racine();
        couleur_nelk = NOIR;
    } else if (!strcmp(commande, "memory")) {
        commande_memory(suite);
    } else if (!strcmp(commande, "cores")) {
        commande_cores(suite);
    } else if (!strcmp(commande, "option")) {
        commande_option(suite);
    } else if (!strcmp(commande, "quit")) {
        quitter = 1;
    } else if (!strcmp(commande, "edit")) {
        // Interfaces place White first whatever the side to move, and
        // expect the side to move to survive the edit (they play a2a3
        // first to set up a position with Black to move).
        int trait = side;
        side = BLANC;
        position_refusee = !edition(0);
        if (position_refusee) fprintf(sortie, "tellusererror Illegal position\n");
        side = trait;
        nouvelle_cle_position();
        fflush(sortie);
    } else if (!strcmp(commande, "setboard")) {
        commande_setboard(suite);
        // A new position waits for "go": ChessX sends setboard and go without
        // force, and a search started by the setboard alone would answer
        // before the go, which then makes the engine move for both sides.
        couleur_nelk = 0;
    } else if (!strcmp(commande, "force") || !strcmp(commande, "result")) {
        couleur_nelk = 0;
    } else if (!strcmp(commande, "white")) {
        side = BLANC;
        nouvelle_cle_position();
        genere_racine();
        couleur_nelk = NOIR;
    } else if (!strcmp(commande, "black")) {
        side = NOIR;
        nouvelle_cle_position();
        genere_racine();
        couleur_nelk = BLANC;
    } else if (!strcmp(commande, "st")) {
        if (lire_nombre(suite, &n)) {
            fixe_temps_par_coup(n, PROF_PLAFOND_XBOARD);
            temps_recu = 1;
            par_coup_ms = n * 1000LL;
            limite_forte = LIMITE_PAR_COUP;
        }
    } else if (!strcmp(commande, "sd")) {
        if (lire_nombre(suite, &n)) {
            fixe_profondeur(n);
            temps_recu = 1;
            limite_forte = LIMITE_AUCUNE;
        }
    } else if (!strcmp(commande, "level")) {
        commande_level(suite);
    } else if (!strcmp(commande, "time")) {
        commande_time(suite);
    } else if (!strcmp(commande, "hard")) {
        ponder = 1;
    } else if (!strcmp(commande, "easy")) {
        ponder = 0;
    } else if (!strcmp(commande, "go")) {
        if (position_refusee) fprintf(sortie, "Error (command not legal now): go\n");
        else couleur_nelk = side;
    } else if (!strcmp(commande, "ping")) {
        char numero[LONGUEUR_LIGNE + 1];
        premier_mot(suite, numero);
        fprintf(sortie, "pong%s%s\n", numero[0] ? " " : "", numero);
    } else if (!strcmp(commande, "hint")) {
        COUP c;
        char t[6];
        if (coup_attendu(&c)) {
            texte_uci(c, t);
            fprintf(sortie, "Hint: %s\n", t);
        }
    } else if (!strcmp(commande, "undo") || !strcmp(commande, "remove")) {
        // The engine stops after "undo"; after "remove" (two half-moves,
        // the person to move again) it keeps its colour.
        const int undo = !strcmp(commande, "undo");
        if (reprend(undo ? 1 : 2) && undo) couleur_nelk = 0;
    } else if (!strcmp(commande, "post")) {
        rapport_jeu = &rapport_post;
    } else if (!strcmp(commande, "nopost")) {
        rapport_jeu = &rapport_nopost;
    } else if (!strcmp(commande, "usermove")) {
        while (*suite == ' ' || *suite == '\t') suite++;
        coup_recu(suite);
    } else if (forme_de_coup(commande)) {
        coup_recu(ligne);
    } else {
        fprintf(sortie, "Error (unknown command): %s\n", ligne);
    }
}

void boucle_xboard() {
    char ligne[LONGUEUR_LIGNE + 1];
    rapport_jeu = &rapport_nopost;
    analyze_mode = 0;
    ponder = 0;
    quitter = 0;
    ligne_d_abord = 0;
    analyse_finie = 0;
    memoire_mo = 0;
    classique_coche = 0;
    choisit_recherche(0, 0);
    fixe_fils_recherche(1);
    lignes_voulues = 1;
    limite_coche = 0;
    elo_option = ELO_DEFAUT;
    applique_niveau();
    reseau_par_defaut();
    prof_montree = 0;
    analyse_sans_coup = 0;
    position_refusee = 0;
    temps_recu = 0;
    limite_forte = LIMITE_AUCUNE;
    level_coups = 0;
    level_inc_ms = 0;
    marge_coup = MARGE_COUP_DEFAUT;
    limite_partie = PARTIE_MAX;
    // Book moves are played without a word: the interface shows the move.
    biblio_muette = 1;

    signal(SIGINT, SIG_IGN);
    init();
    genere_racine();
    couleur_nelk = 0;

    for (;;) {
        fflush(sortie);
        if (quitter) break;
        if (!ligne_d_abord && !position_refusee) {
            if (analyze_mode) {
                if (analyse()) continue;
            } else if (side == couleur_nelk) {
                tour_xboard();
                continue;
            } else if (pondere()) {
                continue;
            }
        }
        ligne_d_abord = 0;
        // What was said since the top of the loop (the analysis of a
        // position without moves) is seen before the wait.
        fflush(sortie);
        if (!entree_ligne(ligne, sizeof ligne)) break;
        traite_ligne(ligne);
    }
    biblio_muette = 0;
}
