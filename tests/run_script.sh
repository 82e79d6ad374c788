#!/usr/bin/env bash
# Runs one driver script headless against the game's assets with a fresh preference folder, and
# checks the exit code its "# exit: N" line asks for (0 when it has none). Paths in its "# args:" line
# are relative to the repository root.
set -uo pipefail
binary="$1"; script="$2"; root="$3"
expected="$(sed -n 's/^# exit: *\([0-9]*\).*/\1/p' "$script" | head -n1)"
expected="${expected:-0}"
args="$(sed -n 's/^# args: *//p' "$script" | head -n1)"
prefs="$(mktemp -d)"; shots="$(mktemp -d)"
trap 'rm -rf "$prefs" "$shots"' EXIT
cd "$root" || exit 1
# shellcheck disable=SC2086
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$binary" --headless --assets "$root/assets" \
  --prefs "$prefs" --screenshots "$shots" $args --script "$script"
code=$?
if [ "$code" -ne "$expected" ]; then
  echo "run_script: $script exited $code, expected $expected" >&2
  exit 1
fi
exit 0
