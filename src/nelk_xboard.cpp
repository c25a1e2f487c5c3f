// The XBoard protocol loop: a graphical interface drives the engine over
// entree/sortie, one line at a time. While the engine thinks (its own move,
// analysis, pondering) the lines that arrive are watched: some act at once,
// the others wait for the search to end.
#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "analyse.h"
#include "ecoute.h"
#include "edit.h"
#include "fen.h"
#include "globales.h"
#include "inits.h"
#include "interface.h"
#include "nelk.h"
#include "partie.h"
#include "pilotage.h"
#include "recherche_forte.h"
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
// the next depth, then score, centiseconds, nodes and the best line.
static void ligne_xboard(const ITERATION& it) {
    fprintf(sortie, "%d %d %d %9" PRIu64 "  ", it.profondeur + 1, it.score, (int)(it.ms / 10),
            it.noeuds);
    affichage_meilleure_suite(it.ligne, it.longueur, 1);
    fflush(sortie);
}

// With "post" the thinking lines are shown; the header always is.
static const RAPPORT rapport_post = {affiche_entete_recherche, ligne_xboard};
static const RAPPORT rapport_nopost = {affiche_entete_recherche, nullptr};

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
    affiche_entete_recherche();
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
static const char OPTION_CLASSIQUE[] = "Recherche classique";
// A search was stopped by a line that must be read before anything else.
static int ligne_d_abord;
// The analysis of the position keyed here has ended by itself (or found
// no move): wait for input rather than start it again.
static int analyse_finie;
static U64 cle_analysee;
static int nb_coups_analyse;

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

static void commande_time(const char* suite) {
    // Centiseconds left on the engine's clock.
    int n;
    if (lire_nombre(suite, &n)) {
        temps_max = budget_coup(PARTAGE_XBOARD, n * 10LL, 0, 0);
        temps_fixe = 0;
        prof_max = PROF_PLAFOND_XBOARD;
    }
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

static void annonce_coup(const COUP& c) { fprintf(sortie, "move   %s\n", move_str(c)); }

static const ANNONCE_TOUR annonce_xboard = {annonce_coup, affiche_fin};

// The engine's turn: it plays its move for the side to move, or stops
// playing when it has none (or the game has no room left for it).
static void tour_xboard() {
    veille_mode = VEILLE_JEU;
    if (tour_nelk(rapport_jeu, veille_xboard, LONGUEUR_LIGNE, &annonce_xboard) == TOUR_ARRETE)
        note_arret();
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
    if (place_historique() < 3 || entree_prete()) return 0;
    const int i = trouve_coup(p);
    if (i < 0) return 0;
    if (jouer_coup(i)) {
        dejouer_coup();
        return 0;
    }
    coup_ponder = p;
    ponder_touche = 0;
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

// A line that is no command: a move of the side to move, its promotion
// letter English or French. Once the game history is full every move is
// refused, legal or not.
static void coup_recu(const char* ligne) {
    switch (joue_texte(ligne, LETTRES_ANGLAISES)) {
        case COUP_SANS_PLACE:
            fprintf(sortie, "Error (game too long): %s\n", ligne);
            return;
        case COUP_INCONNU:
            fprintf(sortie, "Illegal move: %s\n\n", ligne);
            break;
        case COUP_ROI_ATTAQUE:
            fprintf(sortie, "Illegal move : %s\n\n", ligne);
            break;
        default:
            break;
    }
    affiche_resultat();
}

// The features announced after "protover": what the loop really does.
static void annonce_features() {
    fprintf(sortie, "feature done=0\n");
    fprintf(sortie, "feature myname=\"Nelk %s\"\n", version);
    fprintf(sortie, "feature setboard=1 ping=1 playother=0 san=0 usermove=0 time=1 draw=0\n");
    fprintf(sortie, "feature sigint=0 sigterm=0 reuse=1 analyze=1 colors=1 variants=\"normal\"\n");
    fprintf(sortie, "feature name=0 pause=0 nps=0 debug=0 memory=1 smp=0 exclude=0 setscore=0\n");
    fprintf(sortie, "feature option=\"%s -check 0\"\n", OPTION_CLASSIQUE);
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

// "option NAME=VALUE" for the options announced.
static void commande_option(const char* suite) {
    while (*suite == ' ') suite++;
    const size_t n = strlen(OPTION_CLASSIQUE);
    if (strncmp(suite, OPTION_CLASSIQUE, n) || suite[n] != '=') return;
    const char* valeur = suite + n + 1;
    int coche = 0;
    lit_entier(&valeur, &coche);
    classique_coche = coche != 0;
    if (!choisit_recherche(memoire_mo > 0 && !classique_coche, memoire_mo)) choisit_recherche(0, 0);
}

static void traite_ligne(const char* ligne) {
    char commande[LONGUEUR_LIGNE + 1];
    const char* suite = premier_mot(ligne, commande);
    // Empty lines and lines of blanks carry no command.
    if (commande[0] == '\0') return;

    int n;
    if (!strcmp(commande, "xboard")) {
    } else if (!strcmp(commande, "protover")) {
        annonce_features();
    } else if (!strcmp(commande, "accepted") || !strcmp(commande, "rejected")) {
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
        if (analyze_mode)
            affiche_stat01();
        else
            coup_recu(ligne);
    } else if (!strcmp(commande, "new")) {
        init();
        nouvelle_partie_forte();
        genere_racine();
        couleur_nelk = NOIR;
    } else if (!strcmp(commande, "memory")) {
        commande_memory(suite);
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
        if (!edition()) fprintf(sortie, "position non valide , recommencer\n");
        side = trait;
        nouvelle_cle_position();
        fflush(sortie);
    } else if (!strcmp(commande, "setboard")) {
        if (!pose_fen(suite)) fprintf(sortie, "tellusererror Illegal position\n");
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
        if (lire_nombre(suite, &n)) fixe_temps_par_coup(n, PROF_PLAFOND_XBOARD);
    } else if (!strcmp(commande, "sd")) {
        if (lire_nombre(suite, &n)) fixe_profondeur(n);
    } else if (!strcmp(commande, "time")) {
        commande_time(suite);
    } else if (!strcmp(commande, "otim") || !strcmp(commande, "random") ||
               !strcmp(commande, "level") || !strcmp(commande, "computer") ||
               !strcmp(commande, "?")) {
    } else if (!strcmp(commande, "hard")) {
        ponder = 1;
    } else if (!strcmp(commande, "easy")) {
        ponder = 0;
    } else if (!strcmp(commande, "go")) {
        couleur_nelk = side;
    } else if (!strcmp(commande, "ping")) {
        char numero[LONGUEUR_LIGNE + 1];
        premier_mot(suite, numero);
        fprintf(sortie, "pong%s%s\n", numero[0] ? " " : "", numero);
    } else if (!strcmp(commande, "hint")) {
        COUP c;
        if (coup_attendu(&c)) fprintf(sortie, "Hint: %s\n", move_str(c));
    } else if (!strcmp(commande, "undo") || !strcmp(commande, "remove")) {
        // The engine stops after "undo"; after "remove" (two half-moves,
        // the person to move again) it keeps its colour.
        const int undo = !strcmp(commande, "undo");
        if (reprend(undo ? 1 : 2) && undo) couleur_nelk = 0;
    } else if (!strcmp(commande, "post")) {
        rapport_jeu = &rapport_post;
    } else if (!strcmp(commande, "nopost")) {
        rapport_jeu = &rapport_nopost;
    } else {
        coup_recu(ligne);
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
    prof_montree = 0;
    analyse_sans_coup = 0;

    signal(SIGINT, SIG_IGN);
    fprintf(sortie, "\n");
    init();
    genere_racine();
    couleur_nelk = 0;

    for (;;) {
        fflush(sortie);
        if (quitter) return;
        if (!ligne_d_abord) {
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
        if (!entree_ligne(ligne, sizeof ligne)) return;
        traite_ligne(ligne);
    }
}
