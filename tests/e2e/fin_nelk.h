// How every end-to-end run of the engine must end: with the exit status
// the test expects (0 unless it says otherwise) and with no sanitizer
// report on standard error. Under AddressSanitizer a leak or an error found
// at exit shows only there, so a test that looked at the output alone would
// pass it.
#ifndef NELK_TESTS_FIN_NELK_H
#define NELK_TESTS_FIN_NELK_H

#include <gtest/gtest.h>

#include <string>

// The expected status of a test about an abnormal end: any status will do
// (a sanitizer report still fails it).
constexpr int STATUT_LIBRE = -1000;

// True when `erreurs` holds a report of AddressSanitizer, LeakSanitizer or
// UndefinedBehaviorSanitizer.
inline bool rapport_sanitizer(const std::string& erreurs) {
    return erreurs.find("Sanitizer") != std::string::npos ||
           erreurs.find("runtime error:") != std::string::npos;
}

// Fails the current test when the run described by `quoi` ended with
// another status than `attendu` (-1 stands for a signal or no end at all)
// or left a sanitizer report.
inline void verifie_fin(int statut, int attendu, const std::string& erreurs, const std::string& quoi) {
    if (attendu != STATUT_LIBRE) {
        EXPECT_EQ(statut, attendu) << "exit status of nelk, " << quoi << "\nstandard error:\n" << erreurs;
    }
    EXPECT_FALSE(rapport_sanitizer(erreurs)) << "sanitizer report, " << quoi << ":\n" << erreurs;
}

#endif
