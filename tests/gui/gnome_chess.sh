#!/bin/bash
# Plays Nelk in GNOME Chess under Xvfb, once as an XBoard engine and once as
# a UCI engine, and checks what a user would see.
#
# GNOME Chess opens a game (1.e4 c5 2.Nf3 Nc6 3.Bb5 g6) with Nelk as White
# and a person as Black. Nelk must castle (its book's only move there), the
# person plays 4...Bg7 with two mouse clicks on the board, and Nelk must
# answer. Every move Nelk sends has to be accepted: GNOME Chess reads
# nothing but coordinate moves, and says "The computer player is confused"
# (window title "Oops!") otherwise. The screenshots are kept in the work
# directory, named after the protocol and the step.
#
# GNOME Chess reads its engines only from /etc/gnome-chess/engines.conf, so
# this adds two entries there for the run and puts the file back on exit;
# without write access it skips (exit 77). It never sends a set-up position
# to an engine (always "position startpos" or the moves), hence a game from
# the initial position.
#
# Usage: tests/gui/gnome_chess.sh [path/to/nelk]
# Needs: gnome-chess, xvfb, xdotool, imagemagick, dbus (Debian packages).
# Environment: NELK_GARDE=1 keeps the work directory (printed at the end).

set -u
NELK=$(realpath "${1:-build/nelk}")
CONF=/etc/gnome-chess/engines.conf
DELAI=40   # seconds to wait for each of Nelk's moves: a loaded machine

manque=""
for p in gnome-chess Xvfb xdotool import convert dbus-run-session; do
    command -v "$p" >/dev/null || [ -x "/usr/games/$p" ] || manque="$manque $p"
done
if [ -n "$manque" ]; then echo "SKIP: missing:$manque"; exit 77; fi
if [ ! -w "$CONF" ]; then echo "SKIP: $CONF is not writable"; exit 77; fi
[ -x "$NELK" ] || { echo "no engine at $NELK"; exit 1; }

TRAVAIL=$(mktemp -d /tmp/nelk-gnome.XXXXXX)
cp "$CONF" "$TRAVAIL/engines.conf.avant"
XPID=""
fin() {
    cp "$TRAVAIL/engines.conf.avant" "$CONF"
    [ -n "$XPID" ] && kill "$XPID" 2>/dev/null
    if [ "${NELK_GARDE:-0}" = 1 ]; then echo "work directory: $TRAVAIL"; else rm -rf "$TRAVAIL"; fi
}
trap fin EXIT

# The engines as a user registers them: the binary is looked up in PATH,
# with one argument list per difficulty.
mkdir -p "$TRAVAIL/bin"
ln -s "$NELK" "$TRAVAIL/bin/nelk"
cat >> "$CONF" <<'EOF'

[Nelk essai UCI]
protocol=uci
binary=nelk
arg-easy-0=--uci
arg-normal-0=--uci
arg-hard-0=--uci
uci-go-option-easy-0=movetime 500
uci-go-option-normal-0=movetime 500
uci-go-option-hard-0=movetime 500

[Nelk essai XBoard]
protocol=cecp
binary=nelk
arg-easy-0=--xboard
arg-normal-0=--xboard
arg-hard-0=--xboard
option-easy-0=st 1
option-normal-0=st 1
option-hard-0=st 1
EOF

# A display of its own.
. "$(dirname "$0")/ecran.sh"
demarre_ecran "$TRAVAIL" 1024x768

echecs=0
echoue() { echo "FAIL ($1): $2"; echecs=$((echecs + 1)); }

# Waits until the log holds N lines "Engine moves"; prints the last move.
attend_coups() {
    local journal=$1 n=$2 t=0
    while [ "$(grep -c 'Engine moves' "$journal")" -lt "$n" ]; do
        sleep 0.5; t=$((t + 1))
        [ $t -ge $((DELAI * 2)) ] && return 1
    done
    grep 'Engine moves' "$journal" | tail -1 | sed 's/.*Engine moves //'
}

# Board geometry from a screenshot: the board's dark frame is nine squares
# wide (half a square of frame on each side). Prints "x0 y0 square".
geometrie() {
    local image=$1 ligne colonne
    ligne=$(convert "$image" -crop 1024x1+0+300 -depth 8 txt:- |
        awk -F'[,:( ]+' '/#2E3436/ {if (!a) a=$1; b=$1} END {print a, b}')
    colonne=$(convert "$image" -crop 1x768+350+0 -depth 8 txt:- |
        awk -F'[,:( ]+' '/#2E3436/ {if (!a) a=$2; b=$2} END {print a, b}')
    set -- $ligne $colonne
    [ $# -eq 4 ] || return 1
    local case_=$(( ($2 - $1 + 1) / 9 ))
    echo "$(( $1 + case_ / 2 )) $(( $3 + case_ / 2 )) $case_"
}

# Clicks the centre of a square, the board seen from Black's side.
clique_case() {
    local x0=$1 y0=$2 c=$3 carre=$4
    local f=$(( $(printf '%d' "'${carre:0:1}") - 97 )) r=$(( ${carre:1:1} - 1 ))
    xdotool mousemove $(( x0 + c * (7 - f) + c / 2 )) $(( y0 + c * r + c / 2 )) click 1
    sleep 0.5
}

partie() {
    local proto=$1 nom=$2
    local dossier="$TRAVAIL/$proto"
    mkdir -p "$dossier/home/.config/glib-2.0/settings"
    cat > "$dossier/home/.config/glib-2.0/settings/keyfile" <<EOF
[org/gnome/Chess]
opponent='$nom'
play-as='black'
show-move-hints=false
EOF
    cat > "$dossier/partie.pgn" <<EOF
[Event "Essai"]
[Site "?"]
[Date "2026.12.14"]
[Round "1"]
[White "Nelk"]
[Black "Joueur"]
[Result "*"]
[X-GNOME-WhiteAI "$nom"]
[X-GNOME-WhiteLevel "normal"]

1. e4 c5 2. Nf3 Nc6 3. Bb5 g6 *
EOF
    local journal="$dossier/gnome-chess.log"
    ( cd "$dossier" && HOME="$dossier/home" XDG_CONFIG_HOME="$dossier/home/.config" \
        XDG_DATA_HOME="$dossier/home/.local/share" XDG_CACHE_HOME="$dossier/home/.cache" \
        GSETTINGS_BACKEND=keyfile G_MESSAGES_DEBUG=all PATH="$TRAVAIL/bin:/usr/games:$PATH" \
        exec dbus-run-session -- gnome-chess "$dossier/partie.pgn" ) > "$journal" 2>&1 &
    local pid=$!

    local coup
    if ! coup=$(attend_coups "$journal" 1); then
        echoue "$proto" "no move from Nelk within ${DELAI} s"
    elif [ "$coup" != e1g1 ]; then
        echoue "$proto" "Nelk played $coup, expected the castle e1g1"
    fi
    sleep 1
    import -window root "$dossier/1-roque.png"

    local geo
    if ! geo=$(geometrie "$dossier/1-roque.png"); then
        echoue "$proto" "board not found on the screen"
    else
        set -- $geo
        clique_case "$1" "$2" "$3" f8
        clique_case "$1" "$2" "$3" g7
        if ! coup=$(attend_coups "$journal" 2); then
            echoue "$proto" "no answer from Nelk to 4...Bg7"
        else
            echo "$proto: 4.O-O Bg7 5.$coup"
        fi
    fi
    sleep 1
    import -window root "$dossier/2-reponse.png"

    local titre
    titre=$(xdotool search --onlyvisible --class gnome-chess getwindowname %@ 2>/dev/null | sort -u)
    echo "$proto: windows: $(echo "$titre" | tr '\n' '|')"
    [ "$titre" = "Black to Move" ] ||
        echoue "$proto" "expected one window titled \"Black to Move\", saw: $titre"
    if grep -E "confused|illegal|desync|Unexpected|NELK version" "$journal"; then
        echoue "$proto" "GNOME Chess refused something Nelk sent"
    fi
    kill "$pid" 2>/dev/null; pkill -f "gnome-chess $dossier" 2>/dev/null
    wait "$pid" 2>/dev/null
}

partie xboard "Nelk essai XBoard"
partie uci "Nelk essai UCI"

if [ $echecs -ne 0 ]; then echo "gnome_chess: $echecs failure(s)"; NELK_GARDE=1; exit 1; fi
echo "gnome_chess: Nelk castled and answered in XBoard and UCI mode, no error shown"
