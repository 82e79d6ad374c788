#!/usr/bin/env bash
# The monkey's short form: EVENTS random input events (seed SEED) headless against the game's
# assets. On a fault it shows the script that replays it.
set -uo pipefail
binary="$1"; root="$2"; events="$3"; seed="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$binary" --headless --assets "$root/assets" \
  --monkey "$events" --seed "$seed" | grep -v '^autoplay:'
code=${PIPESTATUS[0]}
if [ "$code" -ne 0 ]; then
  for f in monkey-failure-*.script; do
    [ -f "$f" ] || continue
    echo "run_monkey: the failing run, to replay with its # args line:" >&2
    head -n 3 "$f" >&2
    kept="$(dirname "$binary")/$f"
    cp "$f" "$kept"
    echo "... $(wc -l <"$f") lines; it is kept as $kept" >&2
  done
  exit 1
fi
