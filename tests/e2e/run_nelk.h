// Runs the nelk binary on a scripted standard input and returns what it
// printed on standard output.
#ifndef NELK_TESTS_RUN_NELK_H
#define NELK_TESTS_RUN_NELK_H

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

struct Resultat {
    std::string sortie;
    int statut;  // exit status of the process
};

// Runs the engine in directory `dossier` (a fresh empty temporary
// directory when empty, so no opening book is found) with `entree` as its
// whole standard input.
inline Resultat lance_nelk(const std::string& entree, std::string dossier = "") {
    char modele_entree[] = "/tmp/nelk_in_XXXXXX";
    int fd = mkstemp(modele_entree);
    if (fd < 0) return {"", -1};
    if (!entree.empty() && write(fd, entree.data(), entree.size()) < 0) {
        close(fd);
        return {"", -1};
    }
    close(fd);
    bool temporaire = false;
    if (dossier.empty()) {
        char modele_dossier[] = "/tmp/nelk_dir_XXXXXX";
        if (!mkdtemp(modele_dossier)) return {"", -1};
        dossier = modele_dossier;
        temporaire = true;
    }
    std::string commande = "cd '" + dossier + "' && '" NELK_BIN "' < '" +
                           std::string(modele_entree) + "'";
    FILE* p = popen(commande.c_str(), "r");
    Resultat r{"", -1};
    if (p) {
        char tampon[4096];
        size_t n;
        while ((n = fread(tampon, 1, sizeof tampon, p)) > 0) r.sortie.append(tampon, n);
        int s = pclose(p);
        r.statut = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    }
    unlink(modele_entree);
    if (temporaire) rmdir(dossier.c_str());
    return r;
}

// Number of occurrences of `motif` in `texte` (overlapping ones included).
inline int compte(const std::string& texte, const std::string& motif) {
    int n = 0;
    for (size_t p = texte.find(motif); p != std::string::npos; p = texte.find(motif, p + 1)) n++;
    return n;
}

#endif
