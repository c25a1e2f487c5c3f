// Runs the nelk binary on a scripted standard input and returns what it
// printed on standard output and standard error; every run is checked to
// end as expected (fin_nelk.h).
#ifndef NELK_TESTS_RUN_NELK_H
#define NELK_TESTS_RUN_NELK_H

#include "fin_nelk.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

struct Resultat {
    std::string sortie;
    int statut;           // exit status of the process
    std::string erreurs;  // standard error
};

// Runs the engine in directory `dossier` (a fresh empty temporary
// directory when empty, so no opening book is found unless one is
// installed) with `entree` as its whole standard input and `arguments`
// (shell words) on its command line. The current test fails unless the
// process exits with `statut_attendu` (any status for STATUT_LIBRE) and
// leaves no sanitizer report.
inline Resultat lance_nelk(const std::string& entree, std::string dossier = "",
                           const std::string& arguments = "", int statut_attendu = 0) {
    // A run that cannot even be set up fails the test too.
    const auto impossible = [](const char* quoi) {
        ADD_FAILURE() << "cannot run nelk: " << quoi;
        return Resultat{"", -1, ""};
    };
    char modele_entree[] = "/tmp/nelk_in_XXXXXX";
    char modele_erreurs[] = "/tmp/nelk_err_XXXXXX";
    int fd = mkstemp(modele_entree);
    if (fd < 0) return impossible("no temporary input file");
    if (!entree.empty() && write(fd, entree.data(), entree.size()) < 0) {
        close(fd);
        return impossible("input not written");
    }
    close(fd);
    fd = mkstemp(modele_erreurs);
    if (fd < 0) return impossible("no temporary error file");
    close(fd);
    bool temporaire = false;
    if (dossier.empty()) {
        char modele_dossier[] = "/tmp/nelk_dir_XXXXXX";
        if (!mkdtemp(modele_dossier)) return impossible("no temporary directory");
        dossier = modele_dossier;
        temporaire = true;
    }
    std::string commande = "cd '" + dossier + "' && '" NELK_BIN "' " + arguments + " < '" +
                           std::string(modele_entree) + "' 2> '" + modele_erreurs + "'";
    FILE* p = popen(commande.c_str(), "r");
    Resultat r{"", -1, ""};
    char tampon[4096];
    size_t n;
    if (p) {
        while ((n = fread(tampon, 1, sizeof tampon, p)) > 0) r.sortie.append(tampon, n);
        int s = pclose(p);
        r.statut = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    }
    if (FILE* e = fopen(modele_erreurs, "r")) {
        while ((n = fread(tampon, 1, sizeof tampon, e)) > 0) r.erreurs.append(tampon, n);
        fclose(e);
    }
    // Still shown, as before it was kept: a sanitizer's report goes there.
    fputs(r.erreurs.c_str(), stderr);
    unlink(modele_entree);
    unlink(modele_erreurs);
    if (temporaire) rmdir(dossier.c_str());
    verifie_fin(r.statut, statut_attendu, r.erreurs,
                "arguments \"" + arguments + "\", input \"" + entree.substr(0, 200) + "\"");
    return r;
}

// Number of occurrences of `motif` in `texte` (overlapping ones included).
inline int compte(const std::string& texte, const std::string& motif) {
    int n = 0;
    for (size_t p = texte.find(motif); p != std::string::npos; p = texte.find(motif, p + 1)) n++;
    return n;
}

#endif
