// The web page's front end, compiled to WebAssembly only: the page's
// worker hands it one command line at a time (nelk_web_commande) and reads
// the lines it prints. Parsing and printing only: positions, moves,
// takebacks, searches and the game-end rules are the shared layer's.
//
// Commands (one a line, at most TAILLE_LIGNE_WEB characters):
//   nouvelle                 a new game from the start position
//   fen <FEN>                set up a position (refused: "refus fen")
//   coup <move>              play a move in UCI's form (refused: "refus coup <move>")
//   reprends <n>             take back n half-moves (refused: "refus reprends")
//   recherche classique|forte
//   niveau <elo> | max       the strong search's level, 800 to 2200 Elo, or its
//                            full strength: "niveau <elo>" or "niveau max"
//                            (refused: "refus niveau"); the classic search
//                            ignores it
//   evaluation main|reseau   the strong search's evaluation: hand-written
//                            or the network compiled in (the default; refused:
//                            "refus evaluation")
//   cherche temps <ms> | prof <n>    the engine's move, not played: "meilleur <move>"
//   evalue temps <ms> | prof <n>     the same without the book, for a game's review:
//                            "eval <score>" (the side to move's view, centipawns;
//                            a mate as for "info") then "meilleur <move>"; at a
//                            game's end, no search: "eval -10000" mated, "eval 0"
//                            drawn, and "meilleur -"
//   analyse [<n> [<k>]]      think until stopped about the position n half-moves
//                            back (0 by default), the game kept, with the k best
//                            lines (1 by default; "multipv <rank>" in each "info"):
//                            "analyse finie" (refused: "refus analyse")
//   fils <n>                 the strong search's threads, 1 to the pool the worker
//                            prepared plus one: "fils <count in place>" (refused:
//                            "refus fils")
//   etat                     the position again
// After a change, and for "etat": "position <FEN>", "legaux <moves>",
// "fin <result>" (or "fin -") and "pret". While a search runs: "info ...",
// with "fils <n>", the threads that search (nodes counted over them all).
// A search is stopped from the page through its shared flag, read at each
// clock poll: 1 plays the best move found so far, 2 drops it.
#include <emscripten.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "analyse.h"
#include "biblio.h"
#include "fen.h"
#include "globales.h"
#include "horloge.h"
#include "inits.h"
#include "interface.h"
#include "niveau.h"
#include "parallele.h"
#include "partie.h"
#include "pilotage.h"
#include "recherche_forte.h"
#include "reseau.h"
#include "table.h"
#include "temps.h"
#include "texte.h"

// Longest command line read; a longer one is refused whole.
static constexpr int TAILLE_LIGNE_WEB = 1024;
static constexpr int TAILLE_MOT_WEB = 16;
// The strong search's table in the page (MB).
static constexpr int TABLE_WEB_MO = 16;
// Longest think the page can ask for: a day, in ms.
static constexpr long MS_MAX = 86400000L;
static constexpr long PROF_MAX = 99;
// The score of a side to move that is mated (the searches' own scale).
static constexpr int SCORE_MATE = 10000;
// The score of the last search's best line, for "evalue".
static int score_web = 0;

// The page's stop request, from its shared flag (0 when it has none).
EM_JS(int, demande_page, (), { return Module.demandeArret ? Module.demandeArret() : 0; });

// The helper threads the worker prepared Web Workers for (0 in the build
// without threads): a thread past them would never start while the
// search keeps the worker busy.
EM_JS(int, aides_page, (), { return Module.nelkAides | 0; });

static void veille_web() {
    const int d = demande_page();
    if (d == 1) arrete_recherche(ARRET_JOUER);
    else if (d == 2) arrete_recherche(ARRET_ABANDON);
}

static void info_web(const ITERATION& it) {
    const int64_t duree = it.ms > 0 ? it.ms : 0;
    if (it.multipv <= 1) score_web = it.score;
    // The classic search and a levelled one search on the main thread alone.
    const int fils = recherche_choisie && !niveau_actif() ? fils_recherche() : 1;
    printf("info prof %d score %d noeuds %" PRIu64 " nps %" PRIu64 " ms %" PRId64 " fils %d", it.profondeur,
           it.score, it.noeuds, (uint64_t)(it.noeuds * 1000 / (uint64_t)(duree > 0 ? duree : 1)), duree, fils);
    if (it.multipv > 0) printf(" multipv %d", it.multipv);
    printf(" pv");
    char t[6];
    for (int i = 0; i < it.longueur; i++) {
        texte_uci(it.ligne[i], t);
        printf(" %s", t);
    }
    printf("\n");
    fflush(stdout);
}

static const RAPPORT rapport_web = {nullptr, info_web};

// A word that is a number in [0, max], or -1.
static long nombre(const char* s, long max) {
    long long n;
    if (!lit_nombre(&s, &n) || *s || n < 0 || n > max) return -1;
    return (long)n;
}

// The game's end in the console's words ("fin 1-0 {White mates}"), a line
// per reason, or "fin -".
static void ecrit_fin() {
    const int f = fin_de_partie();
    static char texte[256];
    memset(texte, 0, sizeof texte);
    FILE* m = f ? fmemopen(texte, sizeof texte - 1, "w") : nullptr;
    if (m) {
        FILE* avant = sortie;
        sortie = m;
        affiche_fin(f);
        sortie = avant;
        fclose(m);
    }
    if (!texte[0]) {
        printf("fin -\n");
        return;
    }
    for (char* l = strtok(texte, "\n"); l; l = strtok(nullptr, "\n")) printf("fin %s\n", l);
}

static void affiche_etat() {
    char fen[TAILLE_FEN];
    ecrit_fen(fen);
    printf("position %s\nlegaux", fen);
    compte_coups_legaux();
    char t[6];
    for (int i = limite_pile[0]; i < limite_pile[1]; i++) {
        if (!coup_legal(i)) continue;
        texte_uci(pile_coups[i], t);
        printf(" %s", t);
    }
    printf("\n");
    ecrit_fin();
    printf("pret\n");
}

// A search of the side to move, watched through the page's flag.
static int recherche_web(int illimitee) {
    arret = ARRET_AUCUN;
    return place_pour_un_coup() ? recherche_guettee(&rapport_web, veille_web, illimitee) : -1;
}

// "cherche" (evalue 0) or "evalue" (1: the book left out, the score given).
static void commande_cherche(const char* p, int evalue) {
    char mot[TAILLE_MOT_WEB], valeur[TAILLE_MOT_WEB];
    mot_suivant(&p, mot, sizeof mot);
    mot_suivant(&p, valeur, sizeof valeur);
    const int temps = !strcmp(mot, "temps");
    const long n = nombre(valeur, temps ? MS_MAX : PROF_MAX);
    if ((!temps && strcmp(mot, "prof")) || n < 1) {
        printf(evalue ? "refus evalue\n" : "refus cherche\n");
        return;
    }
    // A game over is judged by the rules, not searched.
    const int fin = evalue ? fin_de_partie() : 0;
    if (fin) {
        printf("eval %d\nmeilleur -\n", fin & FIN_MAT ? -SCORE_MATE : 0);
        return;
    }
    temps_max = temps ? (int)n : TEMPS_DEFAUT;
    temps_fixe = temps;
    // The page gives fixed times per move: both searches use them whole.
    efface_limites_fortes();
    prof_max = temps ? 100 : (int)n;
    lignes_voulues = 1;
    const int livre = biblio_active;
    if (evalue) biblio_active = 0;
    score_web = 0;
    const int m = recherche_web(0);
    biblio_active = livre;
    if (arret == ARRET_ABANDON || m < 0 || m >= TAILLE_PILE) {
        printf("meilleur -\n");
        return;
    }
    if (evalue) printf("eval %d\n", score_web);
    if (coup_biblio) printf("info livre\n");
    char t[6];
    texte_uci(pile_coups[m], t);
    printf("meilleur %s\n", t);
}

// The moves taken back for an analysis of an earlier position, played
// again after it (the search writes over the history past the position).
static char rejeu_analyse[PARTIE_MAX][6];

static void commande_analyse(const char* p) {
    char v[TAILLE_MOT_WEB], w[TAILLE_MOT_WEB];
    const long n = mot_suivant(&p, v, sizeof v) ? nombre(v, PARTIE_MAX) : 0;
    const long k = mot_suivant(&p, w, sizeof w) ? nombre(w, LIGNES_MAX) : 1;
    if (n < 0 || n > nb_coups || k < 1) {
        printf("refus analyse\n");
        return;
    }
    for (long i = 0; i < n; i++) texte_uci(coups[nb_coups - n + i].pile_coups, rejeu_analyse[i]);
    reprend((int)n);
    const int livre = biblio_active;
    biblio_active = 0;
    temps_max = TEMPS_DEFAUT;
    temps_fixe = 0;
    prof_max = 100;
    efface_limites_fortes();
    lignes_voulues = (int)k;
    recherche_web(1);
    lignes_voulues = 1;
    biblio_active = livre;
    for (long i = 0; i < n; i++) joue_texte(rejeu_analyse[i], LETTRES_ANGLAISES);
    printf("analyse finie\n");
}

static void commande_niveau(const char* p) {
    while (*p == ' ') p++;
    int elo = 0;
    if (strcmp(p, "max") && !lit_elo(p, &elo)) {
        printf("refus niveau\n");
        return;
    }
    fixe_niveau(elo);
    if (elo) printf("niveau %d\n", elo);
    else printf("niveau max\n");
}

static void commande_fils(const char* p) {
    char v[TAILLE_MOT_WEB];
    mot_suivant(&p, v, sizeof v);
    const long n = nombre(v, FILS_MAX);
    if (n < 1) {
        printf("refus fils\n");
        return;
    }
    const int pool = aides_page() + 1;
    printf("fils %d\n", fixe_fils_recherche(n < pool ? (int)n : pool));
}

static void commande_fen(const char* p) {
    while (*p == ' ') p++;
    if (strlen(p) >= (size_t)TAILLE_FEN || !pose_fen(p)) {
        printf("refus fen\n");
        return;
    }
    affiche_etat();
}

static void traite(const char* l) {
    char mot[TAILLE_MOT_WEB];
    const char* p = l;
    if (!mot_suivant(&p, mot, sizeof mot)) return;
    if (!strcmp(mot, "nouvelle")) {
        init();
        nouvelle_partie_forte();
        affiche_etat();
    } else if (!strcmp(mot, "fen")) {
        commande_fen(p);
    } else if (!strcmp(mot, "coup")) {
        char c[TAILLE_MOT_WEB];
        mot_suivant(&p, c, sizeof c);
        const int n = (int)strlen(c);
        const int forme = n == 4 || (n == 5 && strchr("qrbn", c[4]));
        if (!forme || joue_texte(c, LETTRES_ANGLAISES) != COUP_JOUE) {
            printf("refus coup %s\n", c);
            return;
        }
        affiche_etat();
    } else if (!strcmp(mot, "reprends")) {
        char v[TAILLE_MOT_WEB];
        mot_suivant(&p, v, sizeof v);
        const long n = nombre(v, PARTIE_MAX);
        if (n < 0 || !reprend((int)n)) {
            printf("refus reprends\n");
            return;
        }
        affiche_etat();
    } else if (!strcmp(mot, "recherche")) {
        char v[TAILLE_MOT_WEB];
        mot_suivant(&p, v, sizeof v);
        const int forte = !strcmp(v, "forte");
        if ((!forte && strcmp(v, "classique")) || !choisit_recherche(forte, TABLE_WEB_MO)) {
            printf("refus recherche\n");
            return;
        }
        printf("recherche %s\n", v);
    } else if (!strcmp(mot, "niveau")) {
        commande_niveau(p);
    } else if (!strcmp(mot, "evaluation")) {
        char v[TAILLE_MOT_WEB];
        mot_suivant(&p, v, sizeof v);
        const int reseau = !strcmp(v, "reseau");
        if (!reseau && strcmp(v, "main")) {
            printf("refus evaluation\n");
            return;
        }
        choisit_reseau(reseau);
        printf("evaluation %s\n", v);
    } else if (!strcmp(mot, "cherche")) {
        commande_cherche(p, 0);
    } else if (!strcmp(mot, "evalue")) {
        commande_cherche(p, 1);
    } else if (!strcmp(mot, "analyse")) {
        commande_analyse(p);
    } else if (!strcmp(mot, "fils")) {
        commande_fils(p);
    } else if (!strcmp(mot, "etat")) {
        affiche_etat();
    } else {
        printf("refus commande\n");
    }
}

extern "C" {

// Once, before any command: the book is read from the working directory
// (the worker writes the page's copy there).
EMSCRIPTEN_KEEPALIVE void nelk_web_demarre() {
    sortie = stdout;
    biblio_muette = 1;
    biblio_active = 1;
    limite_partie = PARTIE_MAX;
    choisit_biblio("");
    init();
    nouvelle_partie_forte();
    fixe_niveau(0);
    reseau_par_defaut();
}

EMSCRIPTEN_KEEPALIVE void nelk_web_commande(const char* ligne) {
    if (!ligne || strnlen(ligne, TAILLE_LIGNE_WEB) >= (size_t)TAILLE_LIGNE_WEB) {
        printf("refus commande\n");
    } else {
        traite(ligne);
    }
    fflush(stdout);
}
}
