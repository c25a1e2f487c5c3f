// The strong evaluation's tuner, from positions of games with their result
// (autopartie donnees): fits the constant K of a logistic that turns the
// evaluation into an expected score over the positions, then lowers the
// mean squared error between game result and logistic of the evaluation
// by gradient descent over all the weights.
//
//   accordeur POSITIONS [-d START] [-o WEIGHTS] [-e HEADER] [-t ROUNDS] [-i STEPS] [-f PREFIX]...
//
// POSITIONS: "FEN;r" lines (r: white's score, 1, 0.5 or 0), quiet ones
// (autopartie keeps only those). The last tenth of the file is kept apart
// to check the fit on games the descent has not seen. START: the weights
// to start from (default: the compiled-in ones). WEIGHTS, HEADER: where to
// write the result as text and as src/poids_forte_valeurs.h. -f: the
// weights whose name starts with PREFIX stay as they are.
//
// Each round writes the evaluation of every position as a linear function
// of the weights around the current ones (each weight moved in turn: the
// evaluation's own code gives the coefficients, the few non-linear terms
// included as they stand there), descends on that function (Adam, STEPS
// passes), then measures the real error with the rounded weights.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "eval.h"
#include "eval_forte.h"
#include "fen.h"
#include "globales.h"
#include "inits.h"
#include "poids_texte.h"

namespace {

constexpr int NB_SCALAIRES = 2 * NB_POIDS;  // mg and eg of each weight

// How far a scalar is moved to read its coefficient: a multiple of the
// phase's 24 for the weights the score is linear in, one unit for the king
// attack's, which the score squares.
int pas_derivee(int j) { return j / 2 >= P_UNITES_ATTAQUE && j / 2 < P_SECURITE_MAX ? 1 : 24; }

// A position as the evaluation reads it, with its game's result.
struct POSITION {
    U64 pieces[3][7];
    int trait;
    float resultat;
};

// The evaluation of a position as a linear function of the weights.
struct TERME {
    uint16_t scalaire;
    float coefficient;
};
struct LINEAIRE {
    float base;     // evaluation at the weights of the round, white's view
    uint32_t debut; // its terms in the shared list
    uint32_t fin;
};

std::vector<POSITION> positions;
std::vector<LINEAIRE> lineaires;
std::vector<TERME> termes;
// The scalars the descent leaves alone.
bool fige[NB_SCALAIRES];

int eval_blanc(const POSITION& p) {
    memcpy(suivi_pieces, p.pieces, sizeof suivi_pieces);
    suivi_actif = 1;
    side = p.trait;
    const int v = eval_forte();
    return p.trait == BLANC ? v : -v;
}

MG_EG lit_scalaire(const MG_EG* w, int j) { return w[j / 2]; }
int valeur_scalaire(const MG_EG* w, int j) { return j % 2 ? w[j / 2].eg : w[j / 2].mg; }
void pose_scalaire(MG_EG* w, int j, int v) {
    if (j % 2) w[j / 2].eg = v;
    else w[j / 2].mg = v;
}

double sigmoide(double k, double e) { return 1.0 / (1.0 + std::exp(-k * e)); }

// Mean squared error of the positions [a, b) with the weights in use.
double erreur_reelle(double k, size_t a, size_t b) {
    double s = 0;
    for (size_t i = a; i < b; i++) {
        const double d = positions[i].resultat - sigmoide(k, eval_blanc(positions[i]));
        s += d * d;
    }
    return b > a ? s / (double)(b - a) : 0;
}

// The K that gives the least error on [a, b), by golden section.
double ajuste_k(size_t a, size_t b) {
    double g = 0.0002, d = 0.02;
    const double r = (std::sqrt(5.0) - 1) / 2;
    for (int n = 0; n < 40; n++) {
        const double x1 = d - r * (d - g), x2 = g + r * (d - g);
        if (erreur_reelle(x1, a, b) < erreur_reelle(x2, a, b)) d = x2;
        else g = x1;
    }
    return (g + d) / 2;
}

// Coefficients of every weight in every position around the weights w
// (those in use): each scalar moved by pas_derivee in turn.
void linearise(MG_EG* w) {
    lineaires.assign(positions.size(), LINEAIRE{});
    termes.clear();
    for (size_t i = 0; i < positions.size(); i++) {
        const POSITION& p = positions[i];
        const int base = eval_blanc(p);
        lineaires[i].base = (float)base;
        lineaires[i].debut = (uint32_t)termes.size();
        for (int j = 0; j < NB_SCALAIRES; j++) {
            const MG_EG avant = lit_scalaire(w, j);
            const int h = pas_derivee(j);
            pose_scalaire(w, j, valeur_scalaire(w, j) + h);
            change_poids_forte(j / 2, w[j / 2]);
            const int v = eval_blanc(p);
            w[j / 2] = avant;
            change_poids_forte(j / 2, avant);
            if (v != base) termes.push_back({(uint16_t)j, (float)(v - base) / h});
        }
        lineaires[i].fin = (uint32_t)termes.size();
    }
}

// Error of the linear model on [a, b) for the weight changes delta.
double erreur_lineaire(double k, const std::vector<double>& delta, size_t a, size_t b, std::vector<double>* gradient) {
    double s = 0;
    for (size_t i = a; i < b; i++) {
        const LINEAIRE& l = lineaires[i];
        double e = l.base;
        for (uint32_t t = l.debut; t < l.fin; t++) e += termes[t].coefficient * delta[termes[t].scalaire];
        const double sg = sigmoide(k, e), d = sg - positions[i].resultat;
        s += d * d;
        if (gradient) {
            const double g = 2 * d * sg * (1 - sg) * k;
            for (uint32_t t = l.debut; t < l.fin; t++) (*gradient)[termes[t].scalaire] += g * termes[t].coefficient;
        }
    }
    return b > a ? s / (double)(b - a) : 0;
}

// Adam over the linear model from the weights of the round: the changes
// with the least error on the kept-apart positions.
std::vector<double> descend(double k, size_t n_app, int pas, double taux) {
    std::vector<double> delta(NB_SCALAIRES, 0.0), meilleur = delta, m(NB_SCALAIRES, 0.0), v(NB_SCALAIRES, 0.0);
    double erreur_meilleure = erreur_lineaire(k, delta, n_app, positions.size(), nullptr);
    const double b1 = 0.9, b2 = 0.999;
    for (int t = 1; t <= pas; t++) {
        std::vector<double> g(NB_SCALAIRES, 0.0);
        const double e = erreur_lineaire(k, delta, 0, n_app, &g);
        for (int j = 0; j < NB_SCALAIRES; j++) {
            g[j] /= (double)n_app;
            m[j] = b1 * m[j] + (1 - b1) * g[j];
            v[j] = b2 * v[j] + (1 - b2) * g[j] * g[j];
            const double mh = m[j] / (1 - std::pow(b1, t)), vh = v[j] / (1 - std::pow(b2, t));
            if (!fige[j]) delta[j] -= taux * mh / (std::sqrt(vh) + 1e-12);
        }
        const double ev = erreur_lineaire(k, delta, n_app, positions.size(), nullptr);
        if (ev < erreur_meilleure) {
            erreur_meilleure = ev;
            meilleur = delta;
        }
        if (t % 100 == 0) fprintf(stderr, "  step %d: training %.6f, kept apart %.6f\n", t, e, ev);
    }
    return meilleur;
}

int lit_positions(const char* chemin) {
    FILE* f = fopen(chemin, "r");
    if (!f) return 0;
    std::unordered_set<std::string> vues;
    char ligne[TAILLE_FEN + 16];
    long n = 0, refusees = 0, doubles = 0;
    while (fgets(ligne, sizeof ligne, f)) {
        n++;
        char* pv = strchr(ligne, ';');
        if (!pv || !strchr(ligne, '\n')) {
            refusees++;
            if (!strchr(ligne, '\n'))
                for (int c; (c = fgetc(f)) != EOF && c != '\n';) {}
            continue;
        }
        *pv = '\0';
        char* fin = nullptr;
        const double r = strtod(pv + 1, &fin);
        if (fin == pv + 1 || !(r == 0 || r == 0.5 || r == 1) || !pose_fen(ligne)) {
            refusees++;
            continue;
        }
        // The same position with the same result counts once (its clocks aside).
        std::string cle = ligne;
        size_t champs = 0, coupe = cle.size();
        for (size_t c = 0; c < cle.size(); c++)
            if (cle[c] == ' ' && ++champs == 4) coupe = c;
        cle.resize(coupe);
        cle += pv[1];
        if (!vues.insert(cle).second) {
            doubles++;
            continue;
        }
        suivi_reconstruit();
        POSITION p;
        memcpy(p.pieces, suivi_pieces, sizeof p.pieces);
        p.trait = side;
        p.resultat = (float)r;
        positions.push_back(p);
    }
    fclose(f);
    fprintf(stderr, "%s: %ld lines, %zu positions kept, %ld repeated, %ld refused\n", chemin, n, positions.size(),
            doubles, refusees);
    return 1;
}

void usage() {
    fputs("usage: accordeur POSITIONS [-d START] [-o WEIGHTS] [-e HEADER] [-t ROUNDS] [-i STEPS] [-f PREFIX]...\n",
          stderr);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        usage();
        return 2;
    }
    const char *depart = "defaut", *sortie_texte = nullptr, *sortie_entete = nullptr;
    int tours = 2, pas = 600;
    for (int i = 2; i < argc; i++) {
        const int suivant = i + 1 < argc;
        if (!suivant) {
            usage();
            return 2;
        }
        if (!strcmp(argv[i], "-d")) depart = argv[i + 1];
        else if (!strcmp(argv[i], "-o")) sortie_texte = argv[i + 1];
        else if (!strcmp(argv[i], "-e")) sortie_entete = argv[i + 1];
        else if (!strcmp(argv[i], "-t")) tours = atoi(argv[i + 1]);
        else if (!strcmp(argv[i], "-i")) pas = atoi(argv[i + 1]);
        else if (!strcmp(argv[i], "-f")) {
            char nom[TAILLE_NOM_POIDS];
            for (int j = 0; j < NB_SCALAIRES; j++) {
                nom_poids_forte(j / 2, nom);
                if (!strncmp(nom, argv[i + 1], strlen(argv[i + 1]))) fige[j] = true;
            }
        }
        else {
            usage();
            return 2;
        }
        i++;
    }
    if (tours < 1 || tours > 20 || pas < 1 || pas > 100000) {
        usage();
        return 2;
    }
    init();
    MG_EG w[NB_POIDS];
    if (!lit_poids("defaut", w) || !lit_poids(depart, w)) return 2;
    pose_poids(w);
    MG_EG debut[NB_POIDS];
    memcpy(debut, w, sizeof debut);
    if (!lit_positions(argv[1]) || positions.size() < 100) {
        fprintf(stderr, "accordeur: too few positions in %s\n", argv[1]);
        return 2;
    }
    const size_t n = positions.size(), n_app = n - n / 10;
    const double k = ajuste_k(0, n_app);
    fprintf(stderr, "K = %.6f\n", k);
    printf("positions: %zu for the descent, %zu kept apart\n", n_app, n - n_app);
    printf("K: %.6f\n", k);
    printf("error before: %.6f (kept apart %.6f)\n", erreur_reelle(k, 0, n_app), erreur_reelle(k, n_app, n));
    for (int t = 1; t <= tours; t++) {
        linearise(w);
        fprintf(stderr, "round %d: %zu coefficients\n", t, termes.size());
        const std::vector<double> delta = descend(k, n_app, pas, 1.0);
        std::vector<double> arrondi(NB_SCALAIRES);
        for (int j = 0; j < NB_SCALAIRES; j++) arrondi[j] = (double)std::lround(delta[j]);
        printf("round %d: error of the linear model %.6f (kept apart %.6f)\n", t,
               erreur_lineaire(k, arrondi, 0, n_app, nullptr), erreur_lineaire(k, arrondi, n_app, n, nullptr));
        MG_EG nouveaux[NB_POIDS];
        memcpy(nouveaux, w, sizeof nouveaux);
        for (int j = 0; j < NB_SCALAIRES; j++)
            pose_scalaire(nouveaux, j, valeur_scalaire(w, j) + (int)std::lround(delta[j]));
        pose_poids(nouveaux);
        const double app = erreur_reelle(k, 0, n_app), apart = erreur_reelle(k, n_app, n);
        printf("round %d: error %.6f (kept apart %.6f)\n", t, app, apart);
        memcpy(w, nouveaux, sizeof w);
    }
    printf("error after: %.6f (kept apart %.6f)\n", erreur_reelle(k, 0, n_app), erreur_reelle(k, n_app, n));
    char nom[TAILLE_NOM_POIDS];
    for (int i = 0; i < NB_POIDS; i++) {
        nom_poids_forte(i, nom);
        if (w[i].mg != debut[i].mg || w[i].eg != debut[i].eg)
            printf("  %-24s %5d %5d  (was %d %d)\n", nom, w[i].mg, w[i].eg, debut[i].mg, debut[i].eg);
    }
    if (sortie_texte && !ecrit_poids(sortie_texte, w, 0, nullptr)) {
        fprintf(stderr, "accordeur: cannot write %s\n", sortie_texte);
        return 1;
    }
    static const char commentaire[] =
        "// The strong evaluation's weights in the order of poids_forte.h, written by\n"
        "// tools/accordeur.cpp (see doc/tuning.md).\n";
    if (sortie_entete && !ecrit_poids(sortie_entete, w, 1, commentaire)) {
        fprintf(stderr, "accordeur: cannot write %s\n", sortie_entete);
        return 1;
    }
    return 0;
}
