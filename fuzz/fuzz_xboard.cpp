// libFuzzer target: the XBoard loop (edit sub-mode included) fed
// arbitrary bytes after the console's "xboard" command.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>
#include "fuzz_commun.h"
#include "nelk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char prefixe[] = "xboard\n";
    static std::vector<uint8_t> tampon;
    tampon.assign(prefixe, prefixe + sizeof prefixe - 1);
    tampon.insert(tampon.end(), data, data + size);
    FILE* in = ouvre_entree(tampon.data(), tampon.size());
    if (!in) return 0;
    boucle_console(in, sortie_nulle());
    fclose(in);
    return 0;
}
