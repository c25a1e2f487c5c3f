// Test helpers: network files as bytes, written and read back, and their
// checksum made right after a change.
#ifndef NELK_TEST_FICHIER_RESEAU_H
#define NELK_TEST_FICHIER_RESEAU_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

inline void ecrit16(std::vector<unsigned char>& o, int v) {
    o.push_back((unsigned char)(v & 0xFF));
    o.push_back((unsigned char)((v >> 8) & 0xFF));
}
inline void ecrit32(std::vector<unsigned char>& o, uint32_t v) {
    for (int i = 0; i < 4; i++) o.push_back((unsigned char)(v >> (8 * i)));
}
// Sets the FNV-1a checksum at the end of a network file's bytes.
inline void resigne(std::vector<unsigned char>& o) {
    if (o.size() < 4) return;
    uint32_t h = 2166136261u;
    for (size_t i = 0; i + 4 < o.size(); i++) h = (h ^ o[i]) * 16777619u;
    for (int i = 0; i < 4; i++) o[o.size() - 4 + i] = (unsigned char)(h >> (8 * i));
}

inline std::vector<unsigned char> lit_fichier(const std::string& chemin) {
    std::vector<unsigned char> o;
    FILE* f = fopen(chemin.c_str(), "rb");
    if (!f) return o;
    for (int c; (c = fgetc(f)) != EOF;) o.push_back((unsigned char)c);
    fclose(f);
    return o;
}

inline bool ecrit_fichier(const std::string& chemin, const std::vector<unsigned char>& o) {
    FILE* f = fopen(chemin.c_str(), "wb");
    if (!f) return false;
    const bool ok = fwrite(o.data(), 1, o.size(), f) == o.size();
    return fclose(f) == 0 && ok;
}

#endif
