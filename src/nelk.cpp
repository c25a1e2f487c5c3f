// The console front end: command loop and console commands.
#include "nelk.h"

#include <cinttypes>
#include <cstring>

#include "analyse.h"
#include "ecoute.h"
#include "edit.h"
#include "eval.h"
#include "gencoups.h"
#include "globales.h"
#include "horloge.h"
#include "inits.h"
#include "niveau.h"
#include "fen.h"
#include "interface.h"
#include "parallele.h"
#include "partie.h"
#include "pilotage.h"
#include "recherche_forte.h"
#include "reseau.h"
#include "table.h"
#include "temps.h"
#include "texte.h"
#include "tour.h"

// ---------------------------------------------------------------------------
// Input tokens. The console can push one token back, so that an argument
// that is not a number stays in the input as the next command or move.

static char mot_rendu[TAILLE_MOT];
static int mot_rendu_present = 0;

// The console's clock: whole seconds, a session's time over its moves or
// over 80 moves, all of the increment.
static constexpr PARTAGE_TEMPS PARTAGE_CONSOLE = {1000, 80, 0, 10, 0};
// The depth of a search under a time limit: the deepest the search goes.
static constexpr int PROF_PLAFOND_CONSOLE = 100;

// The console's next token: the one pushed back, if any, else the next word.
static int lire_jeton(char s[TAILLE_MOT]) {
    if (mot_rendu_present) {
        mot_rendu_present = 0;
        memcpy(s, mot_rendu, sizeof mot_rendu);
        return 1;
    }
    return lire_mot(s);
}

// s is a token as lire_jeton leaves it, or the tail of one.
static void rendre_mot(const char* s) {
    snprintf(mot_rendu, sizeof mot_rendu, "%s", s);
    mot_rendu_present = 1;
}

// Reads an integer argument the way scanf "%d" would: an optional sign and
// digits at the start of the next token. Whatever follows the digits stays
// in the input; a token that does not start with a number stays whole.
// Values beyond the range of an int are clamped to it. Returns 0 when no
// number could be read.
static int lire_entier(int* v) {
    char s[TAILLE_MOT];
    if (!lire_jeton(s)) return 0;
    const char* suite = s;
    if (!lit_entier(&suite, v)) {
        rendre_mot(s);
        return 0;
    }
    if (*suite) rendre_mot(suite);
    return 1;
}

// ---------------------------------------------------------------------------
// Console commands

// Deepest perft the tables allow from the initial position: one ply of
// limite_pile per level and one spare. A harness may lower it.
int perft_prof_max = 98;

static void message_historique_plein() {
    fprintf(sortie, "Coup impossible! (historique de la partie plein)\n");
}

static void commande_perft() {
    int profondeur;
    if (!lire_entier(&profondeur) || profondeur < 0 || profondeur > perft_prof_max) {
        fprintf(sortie, "perft : profondeur invalide (de 0 a %d)\n", perft_prof_max);
        return;
    }
    init();
    prof = 0;
    limite_pile[0] = 0;
    debut = get_ms();
    long long n = perft(profondeur);
    fin = get_ms();
    fprintf(sortie, "%lld       %lld\n", n, (long long)(fin - debut));
    static const char blancs[] = "PCFTDR";
    static const char noirs[] = "pcftdr";
    for (int p = 1; p <= 6; p++) fprintf(sortie, "%c   %lld\n", blancs[p - 1], nbp[1][p]);
    for (int p = 1; p <= 6; p++) fprintf(sortie, "%c   %lld\n", noirs[p - 1], nbp[2][p]);
    fprintf(sortie, "ep blanc et noir :%lld %lld \n", pep[1], pep[2]);
}

static void commande_st() {
    int n;
    if (lire_entier(&n)) fixe_temps_par_coup(n, PROF_PLAFOND_CONSOLE);
}

static void commande_sd() {
    int n;
    if (lire_entier(&n)) fixe_profondeur(n);
}

// "recherche n": the strong search with a table of n megabytes, or the
// classic search for 0.
static void commande_recherche() {
    int n;
    if (!lire_entier(&n) || n < 0 || n > TABLE_MO_MAX) {
        fprintf(sortie, "recherche : taille invalide (0 a %d Mo)\n", TABLE_MO_MAX);
        return;
    }
    if (!choisit_recherche(n > 0, n)) {
        fprintf(sortie, "Table refusee! (%d Mo indisponibles)\n", n);
        return;
    }
    if (n > 0) fprintf(sortie, "recherche forte, table de %d Mo\n", n);
    else fprintf(sortie, "recherche classique\n");
}

// "coeurs n": the strong search on n threads; a count out of 1 .. FILS_MAX
// is brought to the nearest bound.
static void commande_coeurs() {
    int n;
    if (!lire_entier(&n)) {
        fprintf(sortie, "coeurs : nombre invalide (1 a %d)\n", FILS_MAX);
        return;
    }
    const int en_place = fixe_fils_recherche(n);
    if (n < 1 || n > FILS_MAX) fprintf(sortie, "coeurs : de 1 a %d, ramene a %d\n", FILS_MAX, en_place);
    else if (en_place < n) fprintf(sortie, "coeurs : seulement %d fils lances sur %d\n", en_place, n);
    fprintf(sortie, "recherche forte sur %d fil%s\n", en_place, en_place > 1 ? "s" : "");
}

// The engine's own clock under "level", for the strong search: the
// session's minutes at the "level", less the time each move of the engine
// took, plus the increment after it, plus the session's minutes again
// after every mps moves of the engine. Stopped by the commands that set
// another budget (st, sd, analyze) and by "new".
static int pendule_console;
static int64_t pendule_console_ms;
static int coups_pendule_console;

static void arrete_pendule_console() {
    pendule_console = 0;
    efface_limites_fortes();
}

// "lignes n": the strong search shows its n best lines at each iteration;
// a count out of 1 .. LIGNES_MAX is brought to the nearest bound.
static void commande_lignes() {
    int n;
    if (!lire_entier(&n)) {
        fprintf(sortie, "lignes : nombre invalide (1 a %d)\n", LIGNES_MAX);
        return;
    }
    lignes_voulues = n < 1 ? 1 : n > LIGNES_MAX ? LIGNES_MAX : n;
    if (n != lignes_voulues) fprintf(sortie, "lignes : de 1 a %d, ramene a %d\n", LIGNES_MAX, lignes_voulues);
    fprintf(sortie, "%d meilleure%s ligne%s par iteration\n", lignes_voulues, lignes_voulues > 1 ? "s" : "",
            lignes_voulues > 1 ? "s" : "");
    if (lignes_voulues > 1 && !recherche_choisie)
        fprintf(sortie, "(recherche forte seulement : la recherche classique en montre une)\n");
}

// "niveau <elo>": the strong search plays at that level (ELO_MIN to
// ELO_MAX); "niveau max": at its full strength. Anything else is refused,
// the level unchanged, and the word read goes.
static void commande_niveau() {
    char s[TAILLE_MOT];
    int elo = 0;
    if (!lire_jeton(s) || (strcmp(s, "max") && !lit_elo(s, &elo))) {
        fprintf(sortie, "niveau : de %d a %d Elo, ou max\n", ELO_MIN, ELO_MAX);
        return;
    }
    fixe_niveau(elo);
    if (elo) fprintf(sortie, "niveau %d Elo\n", elo);
    else fprintf(sortie, "niveau maximal\n");
    if (elo && !recherche_choisie)
        fprintf(sortie, "(recherche forte seulement : la recherche classique joue de toute sa force)\n");
}

// "reseau n": the strong search evaluates with the network (1) or with
// its hand-written evaluation (0).
static void commande_reseau() {
    int n;
    if (!lire_entier(&n) || (n != 0 && n != 1)) {
        fprintf(sortie, "reseau : 0 (evaluation ecrite a la main) ou 1 (reseau)\n");
        return;
    }
    choisit_reseau(n);
    fprintf(sortie, "%s\n", n ? "recherche forte evaluee par le reseau" : "recherche forte evaluee a la main");
}

// "fichierreseau f": the network of file f, the rest of the line (nothing
// or <default>: the program's own); a refused file leaves the one in place.
static void commande_fichier_reseau() {
    char chemin[TAILLE_CHEMIN_RESEAU];
    int coupee = 0;
    if (!entree_ligne(chemin, sizeof chemin, &coupee)) chemin[0] = '\0';
    const char* c = chemin;
    while (*c == ' ' || *c == '\t') c++;
    int n = (int)strlen(c);
    while (n > 0 && (c[n - 1] == ' ' || c[n - 1] == '\t' || c[n - 1] == '\r')) n--;
    char nom[TAILLE_CHEMIN_RESEAU];
    snprintf(nom, sizeof nom, "%.*s", n, c);
    const int r = coupee ? RESEAU_ABSENT : choisit_fichier_reseau(nom);
    if (r == RESEAU_OK) fprintf(sortie, "reseau %s charge\n", nom_reseau());
    else fprintf(sortie, "reseau refuse : %s ; reste %s\n", coupee ? "chemin trop long" : message_reseau_fr(r), nom_reseau());
}

// "evalreseau": the network's score of the position, for the side to move.
static void commande_eval_reseau() { fprintf(sortie, "eval reseau : %d\n", eval_reseau()); }

static void commande_level() {
    int m, b, i;
    // Nothing changes unless all three numbers are read.
    if (!lire_entier(&m) || !lire_entier(&b) || !lire_entier(&i)) return;
    pendule_console = 1;
    pendule_console_ms = b * 60000LL;
    coups_pendule_console = 0;
    mps = m;
    base = b;
    inc = i;
    prof_max = PROF_PLAFOND_CONSOLE;
    // The session's minutes over its moves, or over 80 moves plus the
    // increment, in whole seconds; a conventional control has no increment.
    temps_max = budget_coup(PARTAGE_CONSOLE, base * 60000LL, mps, mps != 0 ? 0 : inc * 1000LL);
    temps_fixe = 0;
    fprintf(sortie, "temps %s : temps par coups = %d\n", mps != 0 ? "conventionnel" : "incremental",
            temps_max);
}

static void commande_undo() {
    if (!reprend(1)) return;
    couleur_nelk = 0;
    affiche_echiquier();
}

// "setboard" and the FEN on the rest of its line.
static void commande_setboard() {
    char fen[TAILLE_MOT];
    if (!entree_ligne(fen, sizeof fen) || !pose_fen(fen)) {
        fprintf(sortie, "Position illegale! (FEN refusee)\n");
        return;
    }
    affiche_echiquier();
}

static void commande_fen() {
    char fen[TAILLE_FEN];
    ecrit_fen(fen);
    fprintf(sortie, "%s\n", fen);
}

static void commande_e() {
    e_valide = 1;
    eval();
    e_valide = 0;
    fprintf(sortie, "scores proxi blancs et noirs :  %d  %d\n", atk[1], atk[2]);
}

static_assert(FILS_MAX == 256, "the help line gives the most threads");
static_assert(LIGNES_MAX == 256, "the help line gives the most lines");
static_assert(ELO_MIN == 800 && ELO_MAX == 2200, "the help line gives the range of the levels");
static void commande_help() {
    static const char* const lignes[] = {
        "on   - nelk joue avec la couleur en cours",
        "off  - nelk arrete de jouer",
        "st n - recherche n secondes par coup",
        "sd n - recherche a n demis coups de profondeur",
        "recherche n - recherche forte, table de n Mo (0 : classique)",
        "coeurs n - recherche forte sur n fils (1 a 256)",
        "lignes n - recherche forte, montre les n meilleures lignes (1 a 256)",
        "niveau n - recherche forte, joue au niveau de n Elo (800 a 2200) ; niveau max : toute sa force",
        "reseau n - recherche forte evaluee par le reseau (1) ou a la main (0)",
        "fichierreseau f - charge le reseau du fichier f (rien : celui du programme)",
        "evalreseau - score du reseau pour le camp au trait",
        "undo - annule un coup",
        "new  - commence une nouvelle partie",
        "d    - affiche l'echiquier",
        "bench - non ilplementee",
        "bye   - quitte l'application",
        "xboard - change pour le mode xboard",
        "Entrer les coups en notation classique, e2e4, e7e8Q",
    };
    for (const char* l : lignes) fprintf(sortie, "%s\n", l);
}

// A token that is no command: a move in coordinate notation.
static void saisie_coup(const char* s) {
    // A full history takes no move at all, whoever's turn it is.
    switch (joue_texte(s)) {
        case COUP_SANS_PLACE:
            message_historique_plein();
            return;
        case COUP_INCONNU:
            fprintf(sortie, "Coup illegal! (inconnu)\n");
            return;
        case COUP_ROI_ATTAQUE:
            fprintf(sortie, "Coup illegal! (roi attaque)\n");
            return;
        default:
            affiche_echiquier();
            affiche_resultat();
    }
}

// The console's line for a completed iteration: the depth field shows the
// next depth.
static void ligne_console(const ITERATION& it) {
    fprintf(sortie, "%3d  %9" PRIu64 "  %5d %d   ", it.profondeur + 1, it.noeuds, it.score,
            (int)(it.ms / 1000));
    affichage_meilleure_suite(it.ligne, it.longueur);
    fflush(sortie);
}

const RAPPORT rapport_console = {affiche_entete_recherche, ligne_console};

// Searches started by "analyze" end when a line is typed (or the input
// ends): the engine plays its best move so far and the line is read next.
static int analyse_console;

static int veille_console(const char*) {
    arrete_recherche(ARRET_JOUER);
    return LIGNE_ARRET;
}

// The engine's move at the console, and the board after it.
static void annonce_coup(const COUP& c) {
    fprintf(sortie, "move %s\n", move_str(c));
    affiche_echiquier();
}

static const ANNONCE_TOUR annonce_console = {annonce_coup, affiche_fin};

// The engine's turn at the console.
static void tour_console() {
    // What is left of the line that started the analysis was typed before
    // it: only blanks there do not end it (the next word skips them all).
    if (analyse_console) entree_saute_blancs_fin_de_ligne();
    const VEILLEUR v = analyse_console ? veille_console : nullptr;
    const int pendule = pendule_console && !analyse_console;
    if (pendule) {
        const int restants = mps > 0 ? mps - coups_pendule_console % mps : 0;
        const LIMITES_TEMPS l = limites_pendule(pendule_console_ms, inc * 1000LL, restants, marge_coup,
                                                numero_depart + nb_coups / 2);
        temps_doux = l.douce;
        temps_dur = l.dure;
    }
    const int64_t depart = get_ms();
    const int tour = tour_nelk(&rapport_console, v, TAILLE_MOT, &annonce_console);
    if (tour == TOUR_SANS_PLACE) message_historique_plein();
    if (pendule && tour == TOUR_JOUE) {
        pendule_console_ms += inc * 1000LL - (get_ms() - depart);
        coups_pendule_console++;
        if (mps > 0 && coups_pendule_console % mps == 0) pendule_console_ms += base * 60000LL;
    }
}

static void banniere() {
    fprintf(sortie, "--------------------------------\n");
    fprintf(sortie, "      NELK version %s\n", version);
    fprintf(sortie, "  un moteur d'echecs en console\n");
    fprintf(sortie, "                ;-)\n");
    fprintf(sortie, "      version de decembre 2026\n");
    fprintf(sortie, "--------------------------------\n");
    fprintf(sortie, "\n");
}

void boucle_protocole(FILE* in, FILE* out, int uci) {
    entree_ouvre(in);
    sortie = out;
    init();
    reprend_recherche_classique();
    if (!uci) {
        boucle_xboard();
        return;
    }
    // Nothing is said before the interface's own "uci", which the loop
    // answers like any later one.
    boucle_uci(0);
}

void boucle_console(FILE* in, FILE* out) {
    // Anything left of an earlier input (the same stream reused) goes.
    entree_ouvre(in);
    sortie = out;
    mot_rendu_present = 0;
    analyse_console = 0;
    pendule_console = 0;
    marge_coup = MARGE_COUP_DEFAUT;
    limite_partie = PARTIE_MAX_CONSOLE;
    banniere();
    init();
    reprend_recherche_classique();
    fixe_fils_recherche(1);
    lignes_voulues = 1;
    fixe_niveau(0);
    reseau_par_defaut();

    char s[TAILLE_MOT];
    for (;;) {
        if (side == couleur_nelk) {
            tour_console();
            continue;
        }
        fprintf(sortie, "<--- Nelk attend votre coup --->\n");
        // Whoever types sees everything before being asked.
        fflush(sortie);
        if (!lire_jeton(s)) return;

        // The commands that set the budget or stop the engine end what
        // "analyze" started.
        if (!strcmp(s, "analyze")) {
            arrete_pendule_console();
            couleur_nelk = side;
            fixe_analyse();
            analyse_console = 1;
        } else if (!strcmp(s, "on")) {
            couleur_nelk = side;
            analyse_console = 0;
        } else if (!strcmp(s, "off")) {
            couleur_nelk = 0;
            analyse_console = 0;
        } else if (!strcmp(s, "perft")) {
            arrete_pendule_console();
            commande_perft();
        } else if (!strcmp(s, "st")) {
            arrete_pendule_console();
            commande_st();
            analyse_console = 0;
        } else if (!strcmp(s, "sd")) {
            arrete_pendule_console();
            commande_sd();
            analyse_console = 0;
        } else if (!strcmp(s, "undo")) {
            commande_undo();
        } else if (!strcmp(s, "edit")) {
            if (!edition(1)) fprintf(sortie, "position non valide , recommencer\n");
            nouvelle_cle_position();
            fflush(sortie);
        } else if (!strcmp(s, "recherche")) {
            commande_recherche();
        } else if (!strcmp(s, "coeurs")) {
            commande_coeurs();
        } else if (!strcmp(s, "lignes")) {
            commande_lignes();
        } else if (!strcmp(s, "niveau")) {
            commande_niveau();
        } else if (!strcmp(s, "reseau")) {
            commande_reseau();
        } else if (!strcmp(s, "fichierreseau")) {
            commande_fichier_reseau();
        } else if (!strcmp(s, "evalreseau")) {
            commande_eval_reseau();
        } else if (!strcmp(s, "new")) {
            arrete_pendule_console();
            couleur_nelk = 0;
            analyse_console = 0;
            init();
            nouvelle_partie_forte();
        } else if (!strcmp(s, "d")) {
            affiche_echiquier();
        } else if (!strcmp(s, "bench")) {
            // not implemented: prints nothing
        } else if (!strcmp(s, "e")) {
            commande_e();
        } else if (!strcmp(s, "bye")) {
            fprintf(sortie, "au revoir!\n");
            return;
        } else if (!strcmp(s, "xboard")) {
            boucle_xboard();
            return;
        } else if (!strcmp(s, "uci")) {
            boucle_uci();
            return;
        } else if (!strcmp(s, "level")) {
            commande_level();
            analyse_console = 0;
        } else if (!strcmp(s, "help")) {
            commande_help();
        } else if (!strcmp(s, "setboard")) {
            commande_setboard();
        } else if (!strcmp(s, "fen")) {
            commande_fen();
        } else {
            saisie_coup(s);
        }
    }
}
