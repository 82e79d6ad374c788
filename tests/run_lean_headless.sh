#!/usr/bin/env bash
# A headless run that takes no screenshot loads no SDL (nor the display and sound libraries SDL
# brings): the desktop game loads SDL on its first SDL call, and such a run makes none. And when SDL
# cannot be loaded, a screenshot fails with an error that names the library, while a run that needs
# no SDL still plays to its end.
set -uo pipefail
binary="$1"; root="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "run_lean_headless: $*" >&2; exit 1; }

LD_DEBUG=files "$binary" --headless --autoplay --assets "$root/assets" --prefs "$work/prefs" \
  >"$work/out" 2>"$work/loader" || fail "the whole game headless stopped with exit code $?"
grep -q '^autoplay: finale reached' "$work/out" || fail "the whole game headless did not reach the finale"
if grep -q 'file=libSDL2' "$work/loader"; then
  grep 'file=' "$work/loader" | awk '{print $2}' | sort -u >&2
  fail "a headless run without screenshots loaded SDL"
fi

# An SDL that cannot be loaded: a file of the library's name that is no library.
mkdir -p "$work/broken"
echo "not a library" >"$work/broken/libSDL2-2.0.so.0"
printf 'wait 0.5\nscreenshot menu\nquit\n' >"$work/shot.script"
LD_LIBRARY_PATH="$work/broken" "$binary" --headless --script "$work/shot.script" \
  --screenshots "$work/shots" --assets "$root/assets" --prefs "$work/prefs2" \
  >"$work/shot.out" 2>"$work/shot.err"
code=$?
[ "$code" -eq 3 ] || fail "a screenshot without SDL ended with exit code $code, not 3"
grep -q 'cannot load libSDL2-2.0.so.0' "$work/shot.err" ||
  fail "a screenshot without SDL did not name the library: $(cat "$work/shot.err")"
LD_LIBRARY_PATH="$work/broken" "$binary" --headless --autoplay --assets "$root/assets" \
  --prefs "$work/prefs3" >"$work/out3" 2>&1 || fail "without SDL the headless game stopped with exit code $?"
grep -q '^autoplay: finale reached' "$work/out3" || fail "without SDL the headless game did not reach the finale"
echo "run_lean_headless: no SDL loaded headless; a missing SDL is named"
