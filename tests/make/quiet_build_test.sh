#!/usr/bin/env bash
# Runs `make quiet-build` (the build of `make run` and `make demo`) in a pseudo-terminal on the
# fixture project, in four steps: a fresh build and a touched source show their progress lines,
# an up-to-date build shows nothing, a broken source prints the whole log and fails. No colour
# code reaches the screen or the log.
set -uo pipefail
root=$1 fixture=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
cp -r "$fixture" "$work/src"
build=$work/build
failures=0

# The make of the user's own terminal, not one inherited from the make that runs the tests.
quiet_build() {
  env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL -u MAKE_TERMOUT -u MAKE_TERMERR \
    script -qec "make --no-print-directory -C '$root' quiet-build JOBS=2 BUILD='$build' \
                 CONFIGURE_RELEASE='cmake -S $work/src -B $build'" /dev/null </dev/null | tr -d '\r'
}

fail() {
  echo "FAIL ($step): $*"
  step_failed=1
}

# expect EXIT_STATUS PATTERN: the screen has a line that matches PATTERN (none when it is empty).
expect() {
  screen=$(quiet_build)
  local status=$?
  step_failed=0
  [ "$1" = ok ] && [ "$status" -ne 0 ] && fail "exit status $status"
  [ "$1" = failed ] && [ "$status" -eq 0 ] && fail "exit status 0"
  if [ -z "$2" ]; then
    [ -n "$screen" ] && fail "output where none was expected"
  else
    grep -Eq "$2" <<<"$screen" || fail "no line matches: $2"
  fi
  grep -q $'\e' <<<"$screen" && fail "colour codes on the screen"
  grep -q $'\e' "$build/build.log" && fail "colour codes in build.log"
  if [ "$step_failed" -eq 1 ]; then
    printf -- '--- screen of the step:\n%s\n---\n' "$screen"
    failures=$((failures + 1))
  fi
}

step=fresh;     expect ok '^\[ *[0-9]+%\] Building C object .*main\.c\.o$'
step=current;   expect ok ''
step=touched;   touch "$work/src/main.c"
                expect ok '^\[ *[0-9]+%\] Linking C executable fixture$'
step=broken;    echo 'not C;' >>"$work/src/main.c"
                expect failed 'main\.c:.*error'

[ "$failures" -eq 0 ] && echo "quiet build at a terminal: all four steps as expected"
exit $((failures > 0))
