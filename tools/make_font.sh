#!/usr/bin/env bash
# tools/make_font.sh - makes the font the game ships, assets/fonts/DejaVuSans-Bold.ttf.
#
# The game draws every text in DejaVu Sans Bold. It carries its own copy, cut down to the characters
# its texts use: printable ASCII (every text the game writes, numbers and advert unit names
# included) and whatever else the scene files' texts and the code's strings hold. Glyph outlines, hinting, metrics, kerning
# and the font's names are kept as they are, so text looks exactly as with the whole font.
# The licence goes beside it, as assets/fonts/LICENSE.
#
# How to regenerate (after a text gains a character beyond ASCII): from the repository root
#     tools/make_font.sh
# It needs Debian's fonts-dejavu-core (the whole font) and fonttools (pyftsubset):
#     apt-get install -y fonts-dejavu-core fonttools
set -euo pipefail
cd "$(dirname "$0")/.."

source_font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
licence=/usr/share/doc/fonts-dejavu-core/copyright
for f in "$source_font" "$licence"; do
  [ -f "$f" ] || { echo "make_font: $f is missing (apt-get install fonts-dejavu-core)" >&2; exit 1; }
done
command -v pyftsubset >/dev/null || { echo "make_font: pyftsubset is missing (apt-get install fonttools)" >&2; exit 1; }

# Characters beyond printable ASCII in the scene files' texts and in the string literals of the
# game's code (written as they are or as \u escapes), as U+XXXX codes.
extra=$(python3 - <<'PY'
import glob, json, re

def texts(node):
    if isinstance(node, dict):
        for key, value in node.items():
            if key == "text" and isinstance(value, str):
                yield value
            else:
                yield from texts(value)
    elif isinstance(node, list):
        for value in node:
            yield from texts(value)

def literals(path):
    with open(path, encoding="utf-8") as f:
        for literal in re.findall(r'"((?:[^"\\\n]|\\.)*)"', f.read()):
            yield re.sub(r"\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})",
                         lambda m: chr(int(m.group(1) or m.group(2), 16)), literal)

chars = set()
for path in sorted(glob.glob("assets/scenes/*.json")):
    with open(path, encoding="utf-8") as f:
        for text in texts(json.load(f)):
            chars.update(text)
for folder in ("engine", "game", "app"):
    for path in sorted(glob.glob(folder + "/**/*.[ch]*", recursive=True)):
        for text in literals(path):
            chars.update(text)
print(",".join("U+%04X" % ord(c) for c in sorted(chars) if ord(c) > 0x7E))
PY
)
unicodes="U+0020-007E${extra:+,$extra}"

mkdir -p assets/fonts
pyftsubset "$source_font" --unicodes="$unicodes" --layout-features='*' --name-IDs='*' \
  --name-languages='*' --name-legacy --notdef-outline --hinting --drop-tables+=FFTM \
  --output-file=assets/fonts/DejaVuSans-Bold.ttf
cp "$licence" assets/fonts/LICENSE
echo "make_font: assets/fonts/DejaVuSans-Bold.ttf ($unicodes), $(stat -c %s assets/fonts/DejaVuSans-Bold.ttf) bytes"
