#include <cstdio>
#include "nelk.h"

int main() {
    boucle_console(stdin, stdout);
    return 0;
}
