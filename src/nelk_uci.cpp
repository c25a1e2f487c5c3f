// The UCI front end: an interface sets positions and starts searches with
// "position" and "go"; the engine answers with info lines and "bestmove".
// Parsing and printing only: positions, moves, searches and the input
// watch are the shared layer's.
#include <cctype>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "analyse.h"
#include "biblio.h"
#include "ecoute.h"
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

// The longest line read whole (a long game's move list fits).
static char ligne[TAILLE_TAMPON_ENTREE + 1];

static int ponder_option;
// UCI_AnalyseMode: the interface analyses, so no search plays from the book.
static int mode_analyse;
// The search asked for: the table size of the Hash option (0: the classic
// search) and the check option that keeps the classic one.
static int hash_mo;
static int classique_coche;
// The classic search's option, and the name it had before, which settings
// saved by an interface may still send.
static const char OPTION_CLASSIQUE[] = "Classic Search";
static const char OPTION_CLASSIQUE_ANCIENNE[] = "Recherche classique";
// The strong search's learned evaluation, and the file of its network
// (empty or <default>: the program's own).
static const char OPTION_RESEAU[] = "Use NNUE";
static const char OPTION_FICHIER_RESEAU[] = "EvalFile";

// Applies Hash and the classic option; a table that cannot be had leaves
// the search and the table as they were.
static void applique_recherche() {
    if (!choisit_recherche(hash_mo > 0 && !classique_coche, hash_mo))
        fprintf(sortie, "info string Hash %d MB not available, the table stays at %d MB\n", hash_mo,
                table_mo());
}

// UCI_LimitStrength and UCI_Elo: the level is UCI_Elo's while the check
// is on, the full strength otherwise.
static int limite_coche;
static int elo_option;
static void applique_niveau() { fixe_niveau(limite_coche ? elo_option : 0); }

static int quitter;

// What the current "go" asked for.
static int en_ponder;  // "go ponder", and no ponderhit yet
static int sans_fin;   // infinite or pondering: bestmove waits for stop
// How long the search runs.
enum {
    GO_LIMITE,         // under its budget and limits
    GO_ILLIMITE,       // until it is stopped
    GO_PONDER_LIMITE   // until ponderhit, then under what is left of its budget
};
static int illimitee;

static void identite() {
    fprintf(sortie, "id name Nelk %s\n", version);
    fprintf(sortie, "id author the Nelk developers\n");
    fprintf(sortie, "option name OwnBook type check default true\n");
    fprintf(sortie, "option name BookFile type string default nelkbiblio.txt\n");
    fprintf(sortie, "option name Ponder type check default false\n");
    fprintf(sortie, "option name Hash type spin default %d min 0 max %d\n", TABLE_MO_DEFAUT, TABLE_MO_MAX);
    fprintf(sortie, "option name Clear Hash type button\n");
    fprintf(sortie, "option name %s type check default false\n", OPTION_CLASSIQUE);
    fprintf(sortie, "option name UCI_AnalyseMode type check default false\n");
    fprintf(sortie, "option name Threads type spin default 1 min 1 max %d\n", FILS_MAX);
    fprintf(sortie, "option name Move Overhead type spin default %d min 0 max %d\n", MARGE_COUP_DEFAUT,
            MARGE_COUP_MAX);
    fprintf(sortie, "option name MultiPV type spin default 1 min 1 max %d\n", LIGNES_MAX);
    fprintf(sortie, "option name UCI_LimitStrength type check default false\n");
    fprintf(sortie, "option name UCI_Elo type spin default %d min %d max %d\n", ELO_DEFAUT, ELO_MIN, ELO_MAX);
    fprintf(sortie, "option name Level Seed type spin default 0 min 0 max %lld\n", (long long)GRAINE_MAX);
    fprintf(sortie, "option name %s type check default true\n", OPTION_RESEAU);
    fprintf(sortie, "option name %s type string default <default>\n", OPTION_FICHIER_RESEAU);
    fprintf(sortie, "uciok\n");
}

// Longest part of an unknown option's name or of a value quoted back.
static const int CITATION_MAX = 64;

// Whether the name nom (lg characters) is n, in any case.
static int nom_est(const char* nom, int lg, const char* n) {
    return lg == (int)strlen(n) && !strncasecmp(nom, n, lg);
}

// A check option's value: "true" or "false" (any case) and nothing else;
// anything else is refused, the option unchanged.
static int lit_coche(const char* nom, int lg, const char* valeur, int* cible) {
    const int n = (int)strlen(valeur);
    if (n == 4 && !strncasecmp(valeur, "true", 4)) {
        *cible = 1;
    } else if (n == 5 && !strncasecmp(valeur, "false", 5)) {
        *cible = 0;
    } else {
        fprintf(sortie, "info string %.*s takes true or false, not \"%.*s\": unchanged\n", lg, nom, CITATION_MAX,
                valeur);
        return 0;
    }
    return 1;
}

// "setoption name <name> [value <value>]": the name may hold blanks.
// An unknown name or a value of the wrong kind is refused with an info
// string, every option left as it was.
static void commande_setoption(const char* p) {
    const char* nom = strstr(p, "name ");
    if (!nom) {
        fprintf(sortie, "info string setoption without a name, ignored\n");
        return;
    }
    nom += 5;
    while (*nom == ' ') nom++;
    const char* v = strstr(nom, " value ");
    const char* valeur = v ? v + 7 : "";
    int lg = (int)(v ? v - nom : (int)strlen(nom));
    while (lg > 0 && isspace((unsigned char)nom[lg - 1])) lg--;
    while (*valeur == ' ') valeur++;
    // The value without the blanks after it.
    char val[TAILLE_CHEMIN_BIBLIO];
    int n = 0;
    while (valeur[n] && n < TAILLE_CHEMIN_BIBLIO - 1) {
        val[n] = valeur[n];
        n++;
    }
    const int trop_long = valeur[n] != '\0';
    while (n > 0 && isspace((unsigned char)val[n - 1])) n--;
    val[n] = '\0';
    const int lg_cite = lg < CITATION_MAX ? lg : CITATION_MAX;
    if (nom_est(nom, lg, "OwnBook")) {
        lit_coche(nom, lg, val, &biblio_active);
    } else if (nom_est(nom, lg, "Ponder")) {
        lit_coche(nom, lg, val, &ponder_option);
    } else if (nom_est(nom, lg, "UCI_AnalyseMode")) {
        lit_coche(nom, lg, val, &mode_analyse);
    } else if (nom_est(nom, lg, "Hash")) {
        const char* q = val;
        int mo;
        char reste[2];
        if (!lit_entier(&q, &mo) || mot_suivant(&q, reste, sizeof reste) || mo < 0 || mo > TABLE_MO_MAX) {
            fprintf(sortie, "info string Hash from 0 to %d MB, ignored\n", TABLE_MO_MAX);
            return;
        }
        hash_mo = mo;
        applique_recherche();
    } else if (nom_est(nom, lg, "Clear Hash")) {
        // Everything the search learnt goes, as at a new game: the next
        // search is then the one a fresh engine would run.
        nouvelle_partie_forte();
    } else if (nom_est(nom, lg, OPTION_CLASSIQUE) || nom_est(nom, lg, OPTION_CLASSIQUE_ANCIENNE)) {
        if (lit_coche(nom, lg, val, &classique_coche)) applique_recherche();
    } else if (nom_est(nom, lg, OPTION_RESEAU)) {
        int oui = reseau_utilise;
        if (lit_coche(nom, lg, val, &oui)) choisit_reseau(oui);
    } else if (nom_est(nom, lg, OPTION_FICHIER_RESEAU)) {
        if (trop_long) {
            fprintf(sortie, "info string %s too long, network %s kept\n", OPTION_FICHIER_RESEAU, nom_reseau());
            return;
        }
        const int r = choisit_fichier_reseau(val);
        if (r == RESEAU_OK)
            fprintf(sortie, "info string %s: network %s loaded\n", OPTION_FICHIER_RESEAU, nom_reseau());
        else
            fprintf(sortie, "info string %s \"%.*s\" refused: %s; network %s kept\n", OPTION_FICHIER_RESEAU,
                    CITATION_MAX, val, message_reseau(r), nom_reseau());
    } else if (nom_est(nom, lg, "BookFile")) {
        if (trop_long || !choisit_biblio(val)) fprintf(sortie, "info string BookFile too long, ignored\n");
    } else if (nom_est(nom, lg, "Move Overhead")) {
        const char* q = val;
        int ms;
        char reste[2];
        if (!lit_entier(&q, &ms) || mot_suivant(&q, reste, sizeof reste) || ms < 0 || ms > MARGE_COUP_MAX) {
            fprintf(sortie, "info string Move Overhead from 0 to %d ms, ignored\n", MARGE_COUP_MAX);
            return;
        }
        marge_coup = ms;
    } else if (nom_est(nom, lg, "MultiPV")) {
        // Not a number: refused; out of 1 .. LIGNES_MAX: the nearest bound.
        // More lines than the position has moves gives them all.
        int n;
        if (!lit_fils(val, &n)) {
            fprintf(sortie, "info string MultiPV from 1 to %d, not \"%.*s\": unchanged\n", LIGNES_MAX,
                    CITATION_MAX, val);
            return;
        }
        lignes_voulues = n < 1 ? 1 : n > LIGNES_MAX ? LIGNES_MAX : n;
        if (n != lignes_voulues)
            fprintf(sortie, "info string MultiPV from 1 to %d, set to %d\n", LIGNES_MAX, lignes_voulues);
    } else if (nom_est(nom, lg, "UCI_LimitStrength")) {
        if (lit_coche(nom, lg, val, &limite_coche)) applique_niveau();
    } else if (nom_est(nom, lg, "UCI_Elo")) {
        // Out of range or not a number: refused, the level unchanged.
        if (!lit_elo(val, &elo_option)) {
            fprintf(sortie, "info string UCI_Elo from %d to %d, not \"%.*s\": unchanged\n", ELO_MIN, ELO_MAX,
                    CITATION_MAX, val);
            return;
        }
        applique_niveau();
    } else if (nom_est(nom, lg, "Level Seed")) {
        const char* q = val;
        long long g;
        char reste[2];
        if (!lit_nombre(&q, &g) || mot_suivant(&q, reste, sizeof reste) || g < 0 || g > GRAINE_MAX) {
            fprintf(sortie, "info string Level Seed from 0 to %lld, not \"%.*s\": unchanged\n",
                    (long long)GRAINE_MAX, CITATION_MAX, val);
            return;
        }
        fixe_graine_niveau((U64)g);
    } else if (nom_est(nom, lg, "Threads")) {
        // Not a number: refused; out of 1 .. FILS_MAX: the nearest bound.
        int n;
        if (!lit_fils(val, &n)) {
            fprintf(sortie, "info string Threads from 1 to %d, ignored\n", FILS_MAX);
            return;
        }
        const int en_place = fixe_fils_recherche(n);
        if (n < 1 || n > FILS_MAX)
            fprintf(sortie, "info string Threads from 1 to %d, set to %d\n", FILS_MAX, en_place);
        else if (en_place < n)
            fprintf(sortie, "info string Threads %d: only %d could be started, searching on %d\n", n,
                    en_place, en_place);
    } else {
        fprintf(sortie, "info string no option named \"%.*s\", ignored\n", lg_cite, nom);
    }
}

// Whether m has UCI's length and promotion letter (an English one); the
// squares are checked by whoever reads it.
static int forme_uci(const char* m) {
    const int n = (int)strnlen(m, 6);
    return n <= 4 || (n == 5 && strchr("qrbn", m[4]));
}

// A move of the list in UCI's form: a promotion takes an English letter.
static int joue_coup_uci(const char* m) {
    if (!forme_uci(m)) return COUP_INCONNU;
    return joue_texte(m, LETTRES_ANGLAISES);
}

static void commande_position(const char* p) {
    char mot[TAILLE_FEN];
    if (!mot_suivant(&p, mot, sizeof mot)) return;
    const char* suite = p;
    if (!strcmp(mot, "startpos")) {
        init();
    } else if (!strcmp(mot, "fen")) {
        // The FEN runs up to "moves" or the end of the line.
        const char* fin_fen = strstr(p, " moves");
        char fen[TAILLE_FEN];
        const int lg = (int)(fin_fen ? fin_fen - p : (int)strlen(p));
        if (lg >= TAILLE_FEN) {
            fprintf(sortie, "info string illegal FEN, position unchanged\n");
            return;
        }
        memcpy(fen, p, lg);
        fen[lg] = '\0';
        if (!pose_fen(fen)) {
            fprintf(sortie, "info string illegal FEN, position unchanged\n");
            return;
        }
        suite = fin_fen ? fin_fen : p + lg;
    } else {
        return;
    }
    if (!mot_suivant(&suite, mot, sizeof mot) || strcmp(mot, "moves")) return;
    while (mot_suivant(&suite, mot, sizeof mot)) {
        const int r = joue_coup_uci(mot);
        if (r == COUP_SANS_PLACE) {
            fprintf(sortie, "info string game too long (%d half-moves at most), %s and the moves after it are ignored\n",
                    PARTIE_MAX, mot);
            return;
        }
        if (r != COUP_JOUE) {
            fprintf(sortie, "info string illegal move %s, the moves after it are ignored\n", mot);
            return;
        }
    }
}

// UCI's line for a completed iteration: depth and the deepest ply reached,
// score (in centipawns, or in moves to mate), nodes, speed, how full the
// table is (when there is one), milliseconds and the best line.
static void info_uci(const ITERATION& it) {
    const int sel = it.prof_sel > it.profondeur ? it.prof_sel : it.profondeur;
    fprintf(sortie, "info depth %d seldepth %d ", it.profondeur, sel);
    // The line's rank only when several are searched: one line reads as
    // it always has.
    if (it.multipv > 0) fprintf(sortie, "multipv %d ", it.multipv);
    fprintf(sortie, "score ");
    // A mate p plies away scores 10000 - p for the side that mates.
    if (it.score > 9000)
        fprintf(sortie, "mate %d", (10000 - it.score + 1) / 2);
    else if (it.score < -9000)
        fprintf(sortie, "mate -%d", (10000 + it.score) / 2);
    else
        fprintf(sortie, "cp %d", it.score);
    const int64_t duree = it.ms > 0 ? it.ms : 0;
    fprintf(sortie, " nodes %" PRIu64 " nps %" PRIu64, it.noeuds,
            (uint64_t)(it.noeuds * 1000 / (uint64_t)(duree > 0 ? duree : 1)));
    if (table_mo() > 0) fprintf(sortie, " hashfull %d", table_remplissage());
    fprintf(sortie, " time %" PRId64 " pv", duree);
    char t[6];
    for (int i = 0; i < it.longueur; i++) {
        texte_uci(it.ligne[i], t);
        fprintf(sortie, " %s", t);
    }
    fprintf(sortie, "\n");
    fflush(sortie);
}

// Milliseconds of a search before the root moves are shown as they begin:
// a short search stays quiet.
static const int64_t DELAI_COUP_RACINE = 1000;

// The root move the search begins, past its first second.
static void coup_racine_uci(int indice, int numero) {
    if (get_ms() - debut < DELAI_COUP_RACINE) return;
    char t[6];
    texte_uci(pile_coups[indice], t);
    fprintf(sortie, "info currmove %s currmovenumber %d\n", t, numero);
    fflush(sortie);
}

// UCI has no header: only the iterations are shown.
static const RAPPORT rapport_uci = {nullptr, info_uci};

// The clock's budget: an even share of the time left over the moves to the
// next control and one more (or over 30 moves), plus most of the
// increment, and never so much that the clock could run out.
static constexpr PARTAGE_TEMPS PARTAGE_UCI = {1, 30, 1, 9, 1};

// A line that arrived during the search and belongs after its bestmove.
static char ligne_suivante[TAILLE_TAMPON_ENTREE + 1];
static int ligne_suivante_presente;

static void fin_du_ponder() {
    en_ponder = 0;
    sans_fin = 0;
}

// Lines arriving while the engine thinks: "isready" is answered at once,
// "stop" plays the best move so far, "ponderhit" turns pondering into the
// engine's own search under its budget, "quit" ends the program; every
// other line waits for the bestmove.
static int veille_uci(const char* l) {
    if (!l) {
        if (illimitee != GO_LIMITE) arrete_recherche(ARRET_JOUER);
        return LIGNE_ARRET;
    }
    char mot[16];
    const char* p = l;
    if (!mot_suivant(&p, mot, sizeof mot)) return LIGNE_GARDEE;
    if (!strcmp(mot, "isready")) {
        fprintf(sortie, "readyok\n");
        fflush(sortie);
        return LIGNE_RETIREE;
    }
    if (!strcmp(mot, "stop")) {
        arrete_recherche(ARRET_JOUER);
        return LIGNE_RETIREE;
    }
    if (!strcmp(mot, "ponderhit")) {
        if (en_ponder) {
            fin_du_ponder();
            // The move's budget runs from "go ponder", as if the time spent
            // pondering had been spent on it: after a long ponder the move
            // comes at once.
            if (illimitee == GO_PONDER_LIMITE) limite_recherche(debut);
        }
        return LIGNE_RETIREE;
    }
    if (!strcmp(mot, "quit")) {
        arrete_recherche(ARRET_QUITTER);
        return LIGNE_ARRET;
    }
    return LIGNE_GARDEE;
}

// A search that ended by itself while the interface still waits for
// "stop" (or "ponderhit"): its bestmove waits too.
static void attend_stop() {
    for (;;) {
        fflush(sortie);
        int coupee;
        if (!entree_ligne(ligne_suivante, sizeof ligne_suivante, &coupee)) return;
        char mot[16];
        const char* p = ligne_suivante;
        if (!mot_suivant(&p, mot, sizeof mot)) continue;
        if (!strcmp(mot, "isready")) {
            fprintf(sortie, "readyok\n");
        } else if (!strcmp(mot, "stop")) {
            return;
        } else if (!strcmp(mot, "ponderhit")) {
            if (en_ponder) return;
        } else if (!strcmp(mot, "quit")) {
            quitter = 1;
            return;
        } else {
            // The interface goes on without a stop: answer, then read it.
            ligne_suivante_presente = !coupee;
            return;
        }
    }
}

// A "go" parameter that was not given.
static const long long ABSENT = LLONG_MIN;

// Whether a word of "go" is one of its parameters (which ends the list of
// "searchmoves").
static int mot_de_go(const char* mot) {
    static const char* const mots[] = {"wtime", "btime",    "winc",     "binc",   "movestogo", "movetime",
                                       "depth", "nodes",    "infinite", "ponder", "mate",      "searchmoves"};
    for (const char* m : mots)
        if (!strcmp(mot, m)) return 1;
    return 0;
}

// A move of "go searchmoves": kept when it is legal here, refused with an
// info string otherwise.
static void coup_cherche(const char* mot) {
    const int i = forme_uci(mot) ? verif_coup(mot, LETTRES_ANGLAISES) : -1;
    if (i < 0 || !coup_legal(i)) {
        fprintf(sortie, "info string searchmoves: %s is not a legal move here, ignored\n", mot);
        return;
    }
    for (int j = 0; j < nb_coups_cherches; j++)
        if (meme_coup(coups_cherches[j], pile_coups[i])) return;
    if (nb_coups_cherches < COUPS_CHERCHES_MAX) coups_cherches[nb_coups_cherches++] = pile_coups[i];
}

static void commande_go(const char* p) {
    long long v[2] = {ABSENT, ABSENT}, inc[2] = {0, 0}, coups = 0;
    long long movetime = ABSENT, depth = ABSENT, nodes = ABSENT, mate = ABSENT;
    int infinite = 0, ponder = 0, searchmoves = 0, cites = 0;
    nb_coups_cherches = 0;
    char mot[16];
    while (mot_suivant(&p, mot, sizeof mot)) {
        long long* cible = nullptr;
        // The moves of "searchmoves" run up to the next parameter.
        if (searchmoves && !mot_de_go(mot)) {
            cites++;
            coup_cherche(mot);
            continue;
        }
        searchmoves = !strcmp(mot, "searchmoves");
        if (!strcmp(mot, "wtime")) cible = &v[0];
        else if (!strcmp(mot, "btime")) cible = &v[1];
        else if (!strcmp(mot, "winc")) cible = &inc[0];
        else if (!strcmp(mot, "binc")) cible = &inc[1];
        else if (!strcmp(mot, "movestogo")) cible = &coups;
        else if (!strcmp(mot, "movetime")) cible = &movetime;
        else if (!strcmp(mot, "depth")) cible = &depth;
        else if (!strcmp(mot, "nodes")) cible = &nodes;
        else if (!strcmp(mot, "mate")) cible = &mate;
        else if (!strcmp(mot, "infinite")) infinite = 1;
        else if (!strcmp(mot, "ponder")) ponder = 1;
        if (!cible) continue;
        lit_nombre(&p, cible);
    }

    // "movetime" and "depth" as "st" and "sd"; the clock gives a budget.
    // A limit given out of range (a clock already below zero) is the
    // smallest one, never none.
    const int moi = side == NOIR ? 1 : 0;
    temps_max = TEMPS_DEFAUT;
    temps_fixe = 0;
    prof_max = 100;
    efface_limites_fortes();
    int limite = 0;
    if (v[moi] != ABSENT) {
        // The classic search's budget, and the strong search's limits
        // (which take the overhead off).
        temps_max = budget_coup(PARTAGE_UCI, borne_positif(v[moi]), borne_positif(coups),
                                borne_positif(inc[moi]));
        const LIMITES_TEMPS l =
            limites_pendule(v[moi], inc[moi], coups, marge_coup, numero_depart + nb_coups / 2);
        temps_doux = l.douce;
        temps_dur = l.dure;
        limite = 1;
    }
    if (movetime != ABSENT) {
        temps_max = borne_positif(movetime);
        temps_fixe = 1;
        fixe_temps_fort(movetime, marge_coup);
        limite = 1;
    }
    if (depth != ABSENT) {
        prof_max = depth > 0 ? borne_positif(depth) : 1;
        limite = 1;
    }
    // A cap set from outside (a test harness's) stays when it is smaller.
    const uint64_t noeuds_avant = noeuds_max;
    if (nodes != ABSENT) {
        const uint64_t n = nodes > 0 ? (uint64_t)nodes : 1;
        if (noeuds_max == 0 || n < noeuds_max) noeuds_max = n;
        limite = 1;
    }
    // "mate n": the search ends once it has found a mate in n moves or
    // fewer, or at its other limits; with none, it runs until then or
    // until stopped, and answers without waiting for "stop".
    mat_cherche = 0;
    if (mate != ABSENT) mat_cherche = mate > 0 ? (int)(mate < 500 ? mate : 500) : 1;
    if (cites > 0 && nb_coups_cherches == 0)
        fprintf(sortie, "info string searchmoves: no legal move given, every move searched\n");
    if (lignes_voulues > 1 && !recherche_choisie)
        fprintf(sortie, "info string MultiPV %d: the classic search shows one line\n", lignes_voulues);
    if (niveau_actif() && !recherche_choisie)
        fprintf(sortie, "info string UCI_LimitStrength: the classic search plays at its full strength\n");
    en_ponder = ponder;
    sans_fin = infinite || ponder;
    illimitee = infinite || !limite ? GO_ILLIMITE : ponder ? GO_PONDER_LIMITE : GO_LIMITE;

    // Only a move to play under a clock or a time per move comes from the
    // book: analysis, fixed depths and node counts search (pondering, timed,
    // holds a book move until ponderhit).
    const int biblio_avant = biblio_active;
    if (infinite || mode_analyse || (v[moi] == ABSENT && movetime == ABSENT)) biblio_active = 0;

    const int sans_limite_go = illimitee != GO_LIMITE;
    debut_coup_racine = coup_racine_uci;
    // The search's plies have their own room above the longest game: the
    // interface, not the engine, adds the move found to the game.
    const int m = place_dans_histo()
                      ? recherche_veillee(&rapport_uci, veille_uci, TAILLE_TAMPON_ENTREE, sans_limite_go)
                      : -1;
    debut_coup_racine = nullptr;
    nb_coups_cherches = 0;
    mat_cherche = 0;
    biblio_active = biblio_avant;
    noeuds_max = noeuds_avant;
    if (arret == ARRET_QUITTER) {
        quitter = 1;
        return;
    }
    if (arret == ARRET_AUCUN && sans_fin) attend_stop();
    fin_du_ponder();

    if (m < 0 || m >= TAILLE_PILE) {
        fprintf(sortie, "bestmove 0000\n");
        return;
    }
    if (coup_biblio) fprintf(sortie, "info string book\n");
    char t[6];
    texte_uci(pile_coups[m], t);
    fprintf(sortie, "bestmove %s", t);
    const COUP& c = pile_coups[m];
    if (ponder_option && longueur_retenue >= 2 && meme_coup(ligne_retenue[0], c)) {
        texte_uci(ligne_retenue[1], t);
        fprintf(sortie, " ponder %s", t);
    }
    fprintf(sortie, "\n");
}

static void traite_ligne(const char* l) {
    char mot[16];
    const char* p = l;
    if (!mot_suivant(&p, mot, sizeof mot)) return;
    if (!strcmp(mot, "uci")) {
        identite();
    } else if (!strcmp(mot, "isready")) {
        fprintf(sortie, "readyok\n");
    } else if (!strcmp(mot, "ucinewgame")) {
        init();
        nouvelle_partie_forte();
    } else if (!strcmp(mot, "position")) {
        commande_position(p);
    } else if (!strcmp(mot, "go")) {
        commande_go(p);
    } else if (!strcmp(mot, "setoption")) {
        commande_setoption(p);
    } else if (!strcmp(mot, "quit")) {
        quitter = 1;
    }
    // Anything else (stop or ponderhit with no search, unknown words) is
    // ignored, as the protocol asks.
}

void boucle_uci(int annonce) {
    quitter = 0;
    ponder_option = 0;
    mode_analyse = 0;
    ligne_suivante_presente = 0;
    biblio_active = 1;
    biblio_muette = 1;
    choisit_biblio("");
    hash_mo = TABLE_MO_DEFAUT;
    classique_coche = 0;
    applique_recherche();
    fixe_fils_recherche(1);
    marge_coup = MARGE_COUP_DEFAUT;
    lignes_voulues = 1;
    limite_coche = 0;
    elo_option = ELO_DEFAUT;
    applique_niveau();
    fixe_graine_niveau(0);
    reseau_par_defaut();
    limite_partie = PARTIE_MAX;
    if (annonce) identite();
    init();
    nouvelle_partie_forte();
    for (;;) {
        fflush(sortie);
        if (quitter) break;
        if (ligne_suivante_presente) {
            ligne_suivante_presente = 0;
            memcpy(ligne, ligne_suivante, sizeof ligne);
        } else {
            int coupee;
            if (!entree_ligne(ligne, sizeof ligne, &coupee)) break;
            if (coupee) {
                fprintf(sortie, "info string line too long, ignored\n");
                continue;
            }
        }
        traite_ligne(ligne);
    }
    biblio_muette = 0;
    biblio_active = 1;
}
