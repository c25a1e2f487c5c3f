// The nelk program: the console (and from it the XBoard and UCI protocols),
// a start straight into a protocol for interfaces, or the two arguments an
// installed program is expected to answer.
#include <cstdio>
#include <cstring>

#include "biblio.h"
#include "nelk.h"

static const char USAGE[] = "Usage : nelk [--xboard | --uci | --help | --version]\n";

static void aide() {
    fputs(USAGE, stdout);
    printf("Nelk %s, moteur d'echecs. Sans argument, nelk joue en console :\n"
           "coups en notation e2e4, commandes en francais (\"help\" les liste,\n"
           "\"bye\" quitte). Pour les interfaces graphiques, la commande \"xboard\"\n"
           "passe au protocole XBoard et \"uci\" au protocole UCI.\n"
           "Avec --xboard ou --uci, nelk entre directement dans le protocole,\n"
           "sans banniere : c'est ainsi que les interfaces doivent le lancer.\n",
           version);
    printf("Bibliotheque d'ouvertures : nelkbiblio.txt du dossier courant, sinon\n"
           "%s.\n",
           biblio_installee ? biblio_installee : "aucune");
    printf("Manuel : man 6 nelk\n");
}

int main(int argc, char** argv) {
    if (argc == 1) {
        boucle_console(stdin, stdout);
        return 0;
    }
    if (argc == 2 && (!strcmp(argv[1], "--xboard") || !strcmp(argv[1], "--uci"))) {
        boucle_protocole(stdin, stdout, !strcmp(argv[1], "--uci"));
        return 0;
    }
    const bool montre_version = !strcmp(argv[1], "--version");
    const bool montre_aide = !strcmp(argv[1], "--help");
    if (argc == 2 && (montre_version || montre_aide)) {
        if (montre_version) printf("Nelk %s\n", version);
        else aide();
        return 0;
    }
    // Name the first argument that is not taken (a second one never is);
    // the console does not start.
    const char* refuse = montre_version || montre_aide ? argv[2] : argv[1];
    fprintf(stderr, "nelk : argument non reconnu : %.255s\n", refuse);
    fputs(USAGE, stderr);
    return 2;
}
