#!/usr/bin/env bash
# The built-in player must cook through every scene from a first launch: from the menu (consent asked)
# to the finale of the last scene, headless, exit 0, one "completed" line per cooking scene.
set -uo pipefail
binary="$1"; root="$2"
prefs="$(mktemp -d)"
trap 'rm -rf "$prefs"' EXIT
out="$(SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$binary" --headless --autoplay \
  --assets "$root/assets" --prefs "$prefs")"
code=$?
if [ "$code" -ne 0 ]; then
  echo "$out" | tail -n 20
  echo "run_autoplay: the player stopped with exit code $code" >&2
  exit 1
fi
completed="$(grep -c '^autoplay: scene [1-7] completed' <<<"$out")"
if [ "$completed" -ne 7 ] || ! grep -q '^autoplay: finale reached' <<<"$out"; then
  echo "$out" | grep '^autoplay:'
  echo "run_autoplay: expected 7 completed scenes and the finale, got $completed" >&2
  exit 1
fi
echo "run_autoplay: 7 scenes completed, finale reached"
