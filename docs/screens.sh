#!/usr/bin/env bash
# Make the README's pictures: run each program headless with a key script, dump
# the screen where the script runs out and turn the dump into a PNG with kssnap;
# and its animated tour: one run recorded and made into a GIF.
#
#   docs/screens.sh [BUILD]     BUILD is the build directory, build by default
#
# Each picture is one line at the end: screen NAME PROGRAM "KEYS", or
# tour NAME PROGRAM "KEYS" for an animation.
set -euo pipefail
cd "$(dirname "$0")/.."

bin=$(realpath "${1:-build}")/bin
out=$(realpath docs/screens)
dumps=$(mktemp -d)
trap 'rm -rf "$dumps"' EXIT

# screen NAME PROGRAM KEYS: run PROGRAM in the programs' directory with KEYS and
# write docs/screens/NAME.png. A program that ends before the script runs out
# shows no waiting screen, so any status but 124 is an error.
screen() {
    local name=$1 program=$2 keys=$3 status=0
    (cd "$bin" && KS_PC=headless KS_PC_KEYS="$keys" KS_PC_DUMP="$dumps/$name.txt" "./$program") \
        >/dev/null || status=$?
    if [ "$status" -ne 124 ]; then
        echo "screens: $program with \"$keys\" ended with status $status instead of waiting" >&2
        exit 1
    fi
    "$bin/kssnap" "$dumps/$name.txt" "$out/$name.png"
    echo "docs/screens/$name.png"
}

# tour NAME PROGRAM KEYS: record PROGRAM's run with KEYS and write
# docs/screens/NAME.gif of it, which must stay under 1 MB for the README.
tour() {
    local name=$1 program=$2 keys=$3 status=0 size
    (cd "$bin" && KS_PC=headless KS_PC_KEYS="$keys" KS_PC_RECORD="$dumps/$name.rec" "./$program") \
        >/dev/null || status=$?
    if [ "$status" -ne 124 ]; then
        echo "screens: $program with \"$keys\" ended with status $status instead of waiting" >&2
        exit 1
    fi
    "$bin/kssnap" "$dumps/$name.rec" "$out/$name.gif"
    size=$(stat -c %s "$out/$name.gif")
    if [ "$size" -ge 1048576 ]; then
        echo "screens: docs/screens/$name.gif is $size bytes, 1 MB or more" >&2
        exit 1
    fi
    echo "docs/screens/$name.gif"
}

screen welcome showcase ""
screen information-page showcase "Enter"
screen demo-submenu showcase "Down Enter"
screen panes showcase "Down Enter W Enter Space Space Space Space Space Space Space Space"
screen sampler showcase "Down Enter w Enter W Enter Space Space"
screen formkit showcase "Down Enter D Enter text:Ada Tab text:Leeds Tab text:600 Tab"
# The main menu, an information page read to its end, the demonstration
# submenu (the launcher) and a companion program it starts.
tour tour showcase "Down Down Up Up Enter Space Space Space Space Down Enter W Enter Space Space Space Space Space Space Space Space"
