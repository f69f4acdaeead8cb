#!/usr/bin/env bash
# ./dev in a copy of its own, with stand-ins for the package tools, cmake,
# ctest and showcase that write down how they were called: each command reads
# its argument before anything else, installs only the packages it needs and
# builds what it runs.
#
#   dev_test.sh SOURCE_DIR
set -uo pipefail

source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# A stand-in for each tool: it writes its name and arguments to the log.
mkdir -p "$work/stand-ins"
for tool in apt-get cmake ctest; do
    printf '#!/bin/sh\necho "%s $*" >>"$DEV_TEST_LOG"\n' "$tool" >"$work/stand-ins/$tool"
done
printf '#!/bin/sh\nexit 1\n' >"$work/stand-ins/dpkg-query" # every package missing
printf '#!/bin/sh\nexec "$@"\n' >"$work/stand-ins/sudo"
chmod +x "$work/stand-ins/"*

# run_dev NAME [ARG...]: ./dev ARG... in a fresh copy, its log in $log and
# its status in $status. A copy NAME ending in "-configured" has a build
# directory already configured. ./dev runs with CI set to $ci (empty unless
# the caller sets it).
run_dev() {
    local copy=$work/$1; shift
    mkdir -p "$copy/tools" "$copy/build/bin"
    cp "$source_dir/dev" "$copy/"
    cp "$source_dir/tools/packages.sh" "$copy/tools/"
    printf '#!/bin/sh\necho "showcase" >>"$DEV_TEST_LOG"\n' >"$copy/build/bin/showcase"
    chmod +x "$copy/build/bin/showcase"
    [[ $copy != *-configured ]] || touch "$copy/build/CMakeCache.txt"
    log=$copy.log
    : >"$log"
    status=0
    DEV_TEST_LOG=$log PATH="$work/stand-ins:$PATH" CI=${ci:-} "$copy/dev" "$@" >/dev/null 2>"$copy.err" || status=$?
}

fail() {
    echo "dev_test: $*" >&2
    echo "--- log:" >&2
    cat "$log" >&2
    failed=1
}

# expect WHAT PATTERN: a line of the log matches the extended regular expression.
expect() { grep -Eq -- "$2" "$log" || fail "$1: no line matches /$2/"; }
# refuse WHAT PATTERN: no line of the log matches it.
refuse() { ! grep -Eq -- "$2" "$log" || fail "$1: a line matches /$2/"; }

test_only='libgtest-dev|libbenchmark-dev|tmux|chromium|python3-selenium'

# A wrong call installs nothing, runs nothing, and shows how to call.
for args in "tset" "" "run extra" "-x"; do
    run_dev wrong $args
    [ "$status" -eq 2 ] || fail "./dev $args: status $status, not 2"
    [ ! -s "$log" ] || fail "./dev $args: ran tools"
    grep -q "./dev run" "$work/wrong.err" || fail "./dev $args: no usage"
done
run_dev wrong tset
grep -q '^dev: no command "tset"$' "$work/wrong.err" || fail "./dev tset: the command is not named"

run_dev run run
[ "$status" -eq 0 ] || fail "./dev run: status $status"
expect "run installs the build's packages" "^apt-get install .* cmake .*g\+\+ .*libncurses-dev"
refuse "run installs no test-only package" "^apt-get install .*($test_only)"
expect "run configures a new build without the tests" "^cmake -S \. -B build .*-DKS_TESTS=OFF"
expect "run builds showcase alone" "^cmake --build build -j [0-9]+ --target showcase$"
expect "run runs showcase" "^showcase$"
refuse "run runs no test" "^ctest"

run_dev run-configured run
expect "run configures a build that has its tests as it is" "^cmake -S \. -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo$"

for command in test asan; do
    run_dev "$command" "$command"
    [ "$status" -eq 0 ] || fail "./dev $command: status $status"
    expect "$command installs the tests' packages" "^apt-get install .*chromium .*python3-selenium"
    expect "$command installs the build's packages" "^apt-get install .* cmake .*libncurses-dev"
    expect "$command configures the tests" "^cmake -S .*-DKS_TESTS=ON"
    expect "$command builds everything" "^cmake --build build[-a-z]* -j [0-9]+$"
    expect "$command runs the tests" "^ctest --test-dir build"
    expect "$command keeps warnings as warnings" "^cmake -S .*-DKS_WERROR=OFF"
    ci=true run_dev "ci-$command" "$command"
    expect "$command under continuous integration fails on warnings" "^cmake -S .*-DKS_WERROR=ON"
done
expect "asan builds with the sanitizers" "^cmake -S \. -B build-asan .*-DKS_SANITIZE=ON"

exit "$failed"
