# Sourced by the scripts that drive a graphical interface under Xvfb.

# Starts Xvfb on a display of its own (the server picks a free number),
# the screen $2 (e.g. 1280x1024) in 24-bit colour; its number is written
# to the file "ecran" in the work folder $1. Sets XPID (to stop it at the
# end) and exports DISPLAY.
demarre_ecran() {
    exec 3<> "$1/ecran"
    Xvfb -displayfd 3 -screen 0 "$2x24" -nolisten tcp >/dev/null 2>&1 &
    XPID=$!
    for _ in $(seq 50); do [ -s "$1/ecran" ] && break; sleep 0.1; done
    export DISPLAY=":$(head -1 "$1/ecran")"
}

# The screen point "x y" at the centre of square $4 (e.g. e4) on a board
# seen from White's side whose a8 square is centred at $1,$2, with squares
# of $3 tenths of a pixel.
centre_case() {
    local f=$(( $(printf '%d' "'${4:0:1}") - 97 )) r=$(( ${4:1:1} - 1 ))
    echo "$(( $1 + $3 * f / 10 )) $(( $2 + $3 * (7 - r) / 10 ))"
}
