// A live nelk process driven through pipes, one line at a time: what it is
// sent arrives while it runs, and each answer is awaited with a deadline.
// For the behaviour that depends on when input arrives (stopping a search,
// analysis, pondering). However a test leaves it, the session ends with a
// check of the exit status and of standard error (fin_nelk.h).
#ifndef NELK_TESTS_SESSION_NELK_H
#define NELK_TESTS_SESSION_NELK_H

#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <poll.h>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "fin_nelk.h"

// How long an engine may take to end once told to: generous, since the
// sanitizer build on a loaded machine is slow; a search that ignored
// "quit" or "stop" would run for minutes.
constexpr int DELAI_FIN_MS = 60000;

class Session {
public:
    // Starts the engine in directory `dossier` (a fresh empty one when
    // empty: no opening book).
    explicit Session(std::string dossier = "") {
        if (dossier.empty()) {
            char modele[] = "/tmp/nelk_session_XXXXXX";
            if (mkdtemp(modele)) dossier_temporaire_ = dossier = modele;
        }
        char modele_erreurs[] = "/tmp/nelk_session_err_XXXXXX";
        const int erreurs = mkstemp(modele_erreurs);
        if (erreurs >= 0) fichier_erreurs_ = modele_erreurs;
        int vers_nelk[2], depuis_nelk[2];
        if (erreurs < 0 || pipe(vers_nelk) != 0 || pipe(depuis_nelk) != 0) {
            ADD_FAILURE() << "cannot start nelk";
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            dup2(vers_nelk[0], 0);
            dup2(depuis_nelk[1], 1);
            dup2(erreurs, 2);
            close(erreurs);
            close(vers_nelk[1]);
            close(depuis_nelk[0]);
            if (chdir(dossier.c_str()) != 0) _exit(127);
            execl(NELK_BIN, NELK_BIN, (char*)nullptr);
            _exit(127);
        }
        close(vers_nelk[0]);
        close(depuis_nelk[1]);
        close(erreurs);
        entree_ = vers_nelk[1];
        sortie_ = depuis_nelk[0];
        signal(SIGPIPE, SIG_IGN);
    }

    // An engine still running is told "quit" and its input closed, which
    // ends it in every mode; then its end is checked.
    ~Session() {
        if (pid_ > 0 && !termine_) {
            if (entree_ >= 0) envoie("quit");
            if (entree_ >= 0) ferme_entree();
            if (attend_fin() == -1 && !termine_) {
                ADD_FAILURE() << "nelk still running " << DELAI_FIN_MS << " ms after quit and the end of its input";
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
            }
        }
        if (entree_ >= 0) close(entree_);
        if (sortie_ >= 0) close(sortie_);
        const std::string e = erreurs();
        // Still shown, as when it was not kept: a sanitizer's report goes there.
        fputs(e.c_str(), stderr);
        if (pid_ > 0) verifie_fin(statut_, statut_attendu_, e, "session ending after line " + std::to_string(lu_));
        if (!fichier_erreurs_.empty()) unlink(fichier_erreurs_.c_str());
        if (!dossier_temporaire_.empty()) rmdir(dossier_temporaire_.c_str());
    }

    // For a test about an abnormal end: the exit status it expects
    // (STATUT_LIBRE for any).
    void attend_statut(int statut) { statut_attendu_ = statut; }

    // What the engine wrote on standard error so far.
    std::string erreurs() const {
        std::string e;
        if (FILE* f = fichier_erreurs_.empty() ? nullptr : fopen(fichier_erreurs_.c_str(), "r")) {
            char tampon[4096];
            for (size_t n; (n = fread(tampon, 1, sizeof tampon, f)) > 0;) e.append(tampon, n);
            fclose(f);
        }
        return e;
    }

    // Sends one line (the end of line is added); false when the engine has
    // not taken all of it within `ms` milliseconds. What it prints
    // meanwhile is read, so that neither side waits for the other.
    bool envoie(const std::string& ligne, int ms = 20000) {
        const std::string l = ligne + "\n";
        const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (size_t ecrit = 0; ecrit < l.size();) {
            const int reste = (int)std::chrono::duration_cast<std::chrono::milliseconds>(
                                  fin - std::chrono::steady_clock::now())
                                  .count();
            if (reste <= 0) return false;
            pollfd p[2] = {{entree_, POLLOUT, 0}, {sortie_, POLLIN, 0}};
            if (poll(p, 2, reste) <= 0) continue;
            if (p[1].revents & (POLLIN | POLLHUP)) lit(0);
            if (p[0].revents & (POLLERR | POLLHUP)) return false;
            if (!(p[0].revents & POLLOUT)) continue;
            // A pipe ready for writing takes PIPE_BUF bytes without blocking.
            const ssize_t n = write(entree_, l.data() + ecrit, std::min(l.size() - ecrit, (size_t)PIPE_BUF));
            if (n < 0) return false;
            ecrit += (size_t)n;
        }
        return true;
    }

    // Closes the engine's input.
    void ferme_entree() {
        close(entree_);
        entree_ = -1;
    }

    // Reads lines until one satisfies `test`; returns it, or "" (with
    // *trouve false) once `ms` milliseconds have passed or the output has
    // ended. Every line read is kept in order in lignes().
    std::string attend(const std::function<bool(const std::string&)>& test, int ms = 20000,
                       bool* trouve = nullptr) {
        if (trouve) *trouve = false;
        const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            while (lu_ < lignes_.size()) {
                const std::string& l = lignes_[lu_++];
                if (test(l)) {
                    if (trouve) *trouve = true;
                    return l;
                }
            }
            const int reste = (int)std::chrono::duration_cast<std::chrono::milliseconds>(
                                  fin - std::chrono::steady_clock::now())
                                  .count();
            if (reste <= 0 || !lit(reste)) return "";
        }
    }

    // The next line matching the regular expression.
    std::string attend(const std::string& motif, int ms = 20000, bool* trouve = nullptr) {
        const std::regex r(motif);
        return attend([&](const std::string& l) { return std::regex_match(l, r); }, ms, trouve);
    }

    // Reads everything printed during the next `ms` milliseconds.
    void laisse(int ms) {
        attend([](const std::string&) { return false; }, ms);
    }

    // Waits up to `ms` milliseconds for the process to end; its exit
    // status, or -1 if it is still running (or ended on a signal).
    int attend_fin(int ms = DELAI_FIN_MS) {
        if (termine_) return statut_;
        const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (pid_ > 0 && std::chrono::steady_clock::now() < fin) {
            int s;
            if (waitpid(pid_, &s, WNOHANG) == pid_) {
                termine_ = true;
                statut_ = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
                return statut_;
            }
            usleep(5000);
        }
        return -1;
    }

    // Lines looked at so far, from index `depuis` on, that match `motif`.
    int compte(const std::string& motif, size_t depuis = 0) const {
        const std::regex r(motif);
        int n = 0;
        for (size_t i = depuis; i < lu_; i++) n += std::regex_match(lignes_[i], r);
        return n;
    }

    // Lines read so far, and the index of the next one attend looks at.
    const std::vector<std::string>& lignes() const { return lignes_; }
    size_t position() const { return lu_; }

private:
    // Waits up to ms for output and splits it into lines; false at its end.
    bool lit(int ms) {
        pollfd p{sortie_, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0) return true;
        char tampon[65536];
        const ssize_t n = read(sortie_, tampon, sizeof tampon);
        if (n <= 0) return false;
        reste_.append(tampon, (size_t)n);
        for (size_t i; (i = reste_.find('\n')) != std::string::npos;) {
            lignes_.push_back(reste_.substr(0, i));
            reste_.erase(0, i + 1);
        }
        return true;
    }

    pid_t pid_ = -1;
    bool termine_ = false;
    int statut_ = -1, statut_attendu_ = 0;
    std::string fichier_erreurs_;
    int entree_ = -1, sortie_ = -1;
    std::string dossier_temporaire_;
    std::vector<std::string> lignes_;
    size_t lu_ = 0;
    std::string reste_;
};

#endif
