#!/usr/bin/env bash
# Check manual pages as mandoc, groff and man render them: any warning fails.
#
#   lint_man.sh PAGE...
set -uo pipefail

failed=0
for page in "$@"; do
    out=$(mandoc -T lint -W warning "$page" 2>&1) || { echo "$out"; failed=1; }
    out=$(groff -ww -man -z "$page" 2>&1)
    [ -z "$out" ] || { echo "groff: $page: $out"; failed=1; }
    out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$out" ] || { echo "man: $page: $out"; failed=1; }
done
exit "$failed"
