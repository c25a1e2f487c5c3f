#!/bin/bash
# Builds the Debian package, installs it with dpkg, checks the installed
# program from an empty folder (book, --version, manual page, xboard plugin
# file, a headless xboard match loading Nelk by its installed name), then
# removes the package and checks that every installed file is gone.
#
# Usage, as root, from anywhere: tests/install/paquet.sh
# Needs: cmake, g++, dpkg-dev and file (for the dependencies), man-db,
# xboard, xvfb, xauth, fairymax; lintian is run when present and only
# reported. The package is built in build-deb/ of the repository.
# Refuses to run when a package "nelk" is already installed.
set -euo pipefail

RACINE=$(cd "$(dirname "$0")/../.." && pwd)
CONSTRUCTION=$RACINE/build-deb
NELK=/usr/games/nelk
LIVRE=/usr/share/games/nelk/nelkbiblio.txt
PLUGIN=/usr/share/games/plugins/xboard/nelk.eng
LOGO=/usr/share/games/plugins/logos/nelk.png
PAGE=/usr/share/man/man6/nelk.6.gz

echoue() {
    echo "FAILED: $*" >&2
    exit 1
}

if dpkg-query -W -f='${db:Status-Status}' nelk 2>/dev/null | grep -q '^installed$'; then
    echoue "a package nelk is already installed; remove it first (dpkg -r nelk)"
fi

echo "== building the package"
rm -f "$CONSTRUCTION"/nelk_*.deb
cmake -S "$RACINE" -B "$CONSTRUCTION" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DNELK_TESTS=OFF -DNELK_BENCH=OFF > /dev/null
cmake --build "$CONSTRUCTION" -j2 > /dev/null
(cd "$CONSTRUCTION" && cpack -G DEB > /dev/null)
PAQUET=$(ls "$CONSTRUCTION"/nelk_*.deb)
dpkg-deb -I "$PAQUET"

VERSION=$(sed -n 's/.*char version\[\] = "\(.*\)".*/\1/p' "$RACINE/src/nelk.h")
[ "$(dpkg-deb -f "$PAQUET" Package)" = nelk ] || echoue "package name"
[ "$(dpkg-deb -f "$PAQUET" Version)" = "$VERSION" ] || echoue "package version is not $VERSION"
[ -n "$(dpkg-deb -f "$PAQUET" Maintainer)" ] || echoue "no maintainer"
dpkg-deb -f "$PAQUET" Depends | grep -q 'libc6' || echoue "dependencies were not computed"
# Every file under /usr, the manual page compressed.
CONTENU=$(dpkg-deb -c "$PAQUET" | awk '{print $NF}')
if grep -v '^\./usr\(/\|$\)' <<< "$CONTENU"; then echoue "files outside /usr"; fi
for f in "$NELK" "$LIVRE" "$PLUGIN" "$LOGO" "$PAGE" /usr/share/doc/nelk/copyright; do
    grep -qxF ".$f" <<< "$CONTENU" || echoue "$f is not in the package"
done
if grep -E 'man6/nelk\.6$' <<< "$CONTENU"; then echoue "uncompressed manual page"; fi

if command -v lintian > /dev/null; then
    echo "== lintian (reported, not checked)"
    lintian "$PAQUET" || true
fi

echo "== installing"
# Whatever fails from here, the package does not stay installed.
VIDE=$(mktemp -d /tmp/nelk_paquet_XXXXXX)
trap 'dpkg -r nelk > /dev/null 2>&1 || true; rm -rf "$VIDE"' EXIT
dpkg -i "$PAQUET"
FICHIERS=$(dpkg -L nelk)

cd "$VIDE"

echo "== the installed program, from an empty folder"
[ "$(PATH=/usr/games:$PATH nelk --version)" = "Nelk $VERSION" ] || echoue "nelk --version"
nelk_aide=$("$NELK" --help)
grep -qF "$LIVRE" <<< "$nelk_aide" || echoue "nelk --help does not name $LIVRE"

# The installed book answers the initial position without a search (the
# one-second budget keeps a failure short).
sortie=$(printf 'st 1\non\nbye\n' | "$NELK")
grep -q -- '----> Bibliotheque$' <<< "$sortie" || echoue "the installed book was not read"
if grep -q 'Meilleur coup' <<< "$sortie"; then echoue "the engine searched"; fi
coup=$(sed -n 's/^move //p' <<< "$sortie")
grep -q "^$coup  --->  " <<< "$sortie" || echoue "played $coup, not a book move"
echo "book move: $coup"

# A book in the working folder wins over the installed one.
printf 'tcfdrfctpppppppp................................PPPPPPPPTCFDRFCT h2h3\n' > nelkbiblio.txt
sortie=$(printf 'st 1\non\nbye\n' | "$NELK")
grep -q '^1 positions dans la bibliotheque$' <<< "$sortie" || echoue "the working folder's book was not read"
[ "$(sed -n 's/^move //p' <<< "$sortie")" = h2h3 ] || echoue "the working folder's book did not win"
rm nelkbiblio.txt

echo "== the manual page"
if [ ! -f "$PAGE" ] && grep -rqs 'path-exclude.*/usr/share/man' /etc/dpkg/dpkg.cfg.d; then
    # This machine's dpkg leaves manual pages out: read the packaged one.
    dpkg-deb -x "$PAQUET" "$VIDE/paquet"
    PAGE_LUE=$VIDE/paquet$PAGE
else
    PAGE_LUE=$PAGE
fi
zgrep -q '^\.TH NELK 6' "$PAGE_LUE" || echoue "$PAGE is not nelk's manual page"
texte=$(MANWIDTH=80 man --warnings -l "$PAGE_LUE" 2>&1)
for titre in NAME SYNOPSIS DESCRIPTION OPTIONS 'CONSOLE COMMANDS' XBOARD UCI FILES 'SEE ALSO'; do
    grep -qx "$titre" <<< "$texte" || echoue "no section $titre in the manual page"
done
grep -qF "$LIVRE" <<< "$texte" || echoue "the manual page does not name $LIVRE"
if echo "$texte" | grep -E '^(troff|man|grotty|<standard input>):'; then echoue "manual page warnings"; fi

echo "== xboard's plugin file and logo"
# The format line that xboard reads first, as in the plugin file of fairymax.
[ "$(sed -n 1p "$PLUGIN")" = "$(sed -n 1p /usr/share/games/plugins/xboard/fairymax.eng)" ] ||
    echoue "$PLUGIN: first line unlike fairymax's"
[ "$(sed -n 2p "$PLUGIN")" = "$NELK --xboard" ] || echoue "$PLUGIN does not start $NELK --xboard"
[ "$(head -c 8 "$LOGO" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || echoue "$LOGO is no PNG"

echo "== a match under xboard, Nelk loaded by its installed name"
cd "$RACINE"
tests/gui/xboard_match.sh --installe || echoue "the xboard match"

echo "== removing"
trap 'rm -rf "$VIDE"' EXIT
dpkg -r nelk
statut=$(dpkg-query -W -f='${db:Status-Status}' nelk 2>/dev/null || true)
[ "$statut" = not-installed ] || [ -z "$statut" ] || echoue "package status after removal: $statut"
for f in $FICHIERS; do
    if [ -e "$f" ] && [ ! -d "$f" ]; then echoue "$f is still there"; fi
done
for d in /usr/share/games/nelk /usr/share/doc/nelk; do
    [ ! -e "$d" ] || echoue "$d is still there"
done
echo "OK"
