# Writes the network file ENTREE as a C++ byte array into SORTIE, which the
# program compiles in: its evaluation needs no file at run time. Run by
# the build whenever the file changes (cmake -DENTREE=... -DSORTIE=... -P).
file(READ "${ENTREE}" octets HEX)
string(LENGTH "${octets}" chiffres)
math(EXPR taille "${chiffres} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," octets "${octets}")
# Twenty-four bytes a line (CMake's expressions have no counted repeat).
string(REPEAT "0x..," 24 ligne)
string(REGEX REPLACE "(${ligne})" "\\1\n" octets "${octets}")
file(WRITE "${SORTIE}.tmp"
  "// Generated from ${ENTREE} by reseau/integre.cmake: do not edit.\n"
  "#include <cstddef>\n"
  "alignas(64) extern const unsigned char reseau_integre_octets[] = {\n${octets}};\n"
  "extern const size_t reseau_integre_taille = ${taille};\n")
file(RENAME "${SORTIE}.tmp" "${SORTIE}")
