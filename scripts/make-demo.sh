#!/bin/sh
# Sets up a demo game directory under BUILD/demo/ with tw-setup (Freedoom copied as DOOM.WAD
# and DOOM2.WAD, the engine adapter as DOOM.EXE and DOOM2.EXE with its network drivers), adds
# a WAD path of add-on WADs, loose and packed, and runs Tarnwick there. The engine is
# $TW_ENGINE (chocolate-doom, crispy-doom, dsda-doom or woof), else the first one installed.
# Usage: scripts/make-demo.sh BUILD_DIR
set -e

if [ -z "$1" ] || [ ! -d "$1" ]; then
    echo "usage: $0 BUILD_DIR (a build made with 'make build')" >&2
    exit 2
fi
BUILD=$(cd "$1" && pwd)
BIN="$BUILD/bin"
DEMO="$BUILD/demo"
FREEDOOM=/usr/share/games/doom

for tool in twzip mkwad tw-setup; do
    if [ ! -x "$BIN/$tool" ]; then
        echo "$0: $BIN/$tool is missing; build first (make build)" >&2
        exit 1
    fi
done
for iwad in freedoom1.wad freedoom2.wad; do
    if [ ! -f "$FREEDOOM/$iwad" ]; then
        echo "$0: $FREEDOOM/$iwad is missing (apt-get install freedoom)" >&2
        exit 1
    fi
done

mkdir -p "$DEMO"
cd "$DEMO"

# make_wad DIR NAME IWAD TEXT NEW=OLD...: writes DIR/NAME.WAD from levels of IWAD and, when
# TEXT is not empty, DIR/NAME.TXT holding it.
make_wad() {
    dir=$1 name=$2 iwad=$3 text=$4
    shift 4
    "$BIN/mkwad" "$dir/$name.wad" "$iwad" "$@"
    if [ -n "$text" ]; then printf '%s\r\n' "$text" >"$dir/$name.txt"; fi
}

# pack_wad DIR NAME: moves DIR/NAME.WAD and DIR/NAME.TXT (if any) into DIR/NAME.ZIP.
pack_wad() {
    if [ -f "$1/$2.txt" ]; then
        "$BIN/twzip" -ex -m "$1/$2.zip" "$1/$2.wad" "$1/$2.txt" >/dev/null
    else
        "$BIN/twzip" -ex -m "$1/$2.zip" "$1/$2.wad" >/dev/null
    fi
}

# The WAD path, made once: Tarnwick moves loose WADs into archives when it adds them, so a
# second set-up would leave duplicates behind.
if [ ! -d WADS ]; then
    mkdir -p WADS/EXTRA
    D1="$FREEDOOM/freedoom1.wad"
    D2="$FREEDOOM/freedoom2.wad"
    make_wad WADS hangar "$D1" "Hangar: Freedoom's E2M1 as E1M1." E1M1=E2M1
    make_wad WADS canyon "$D1" "Canyon: E3M1 and E3M2 as E1M1 and E1M2." E1M1=E3M1 E1M2=E3M2
    pack_wad WADS canyon
    make_wad WADS/EXTRA crypt "$D1" "" E2M4=E4M4
    pack_wad WADS/EXTRA crypt
    make_wad WADS/EXTRA tower "$D2" "Tower: MAP12 as MAP01." MAP01=MAP12
    pack_wad WADS/EXTRA tower
    make_wad WADS/EXTRA sewers "$D2" "Sewers: MAP20 and MAP21 as MAP01 and MAP02." \
        MAP01=MAP20 MAP02=MAP21
    make_wad WADS harbor "$D2" "Harbor: MAP07 as MAP07." MAP07=MAP07
    pack_wad WADS harbor
fi

# The games: copies of Freedoom, so that nothing run here can change the installed IWADs.
[ -f DOOM.WAD ] || cp "$FREEDOOM/freedoom1.wad" DOOM.WAD
[ -f DOOM2.WAD ] || cp "$FREEDOOM/freedoom2.wad" DOOM2.WAD
# The adapter and its network drivers, and each mode's settings naming the WAD path when the
# mode has none yet. The demo's adapter is always the one of this build: tw-setup never
# replaces files, so the old copies go first.
rm -f DOOM.EXE DOOM2.EXE IPXSETUP.EXE SERSETUP.EXE TCPSETUP.EXE
"$BIN/tw-setup" ${TW_ENGINE:+--engine "$TW_ENGINE"} "$DEMO" >/dev/null

if [ ! -x "$BIN/tw" ]; then
    echo "Demo set up in $DEMO; $BIN/tw is not built yet, so Tarnwick was not started." >&2
    exit 1
fi
status=0
"$BIN/tw" || status=$?
# The exit screen says "Type TW"; that works only where tw is on the PATH.
echo
echo "To start the demo again: cd $DEMO && $BIN/tw"
exit $status
