#!/usr/bin/env bash
# tools/make_sounds.sh - makes every sound of Casserole from scratch.
#
# What it makes (mono, 44.1 kHz, OGG Vorbis quality 3, written to assets/sounds/):
#   Spoken praise (espeak-ng voice, then sox: trim, pitch-up, chorus, reverb,
#   normalise to -1 dB, fade out):
#     lets_play.ogg "Let's play!"    well_done.ogg "Well done!"
#     nice_work.ogg "Nice work!"     awesome.ogg   "Awesome!"
#     good_work.ogg "Good work!"     did_it.ogg    "You did it!"
#     superb.ogg    "Superb!"        mission.ogg   "Mission complete!"
#   Effects (sox synth):
#     drop.ogg        soft wooden tock when an item is placed      (~0.25 s)
#     pour.ogg        water pouring with a gurgle                  (~1.6 s)
#     bubbling.ogg    boiling bubbles, loops seamlessly            (2.0 s)
#     chime.ogg       bright two-note progress chime               (~0.6 s)
#     celebration.ogg rising arpeggio with sparkle                 (~1.5 s)
#     click.ogg       soft button pop                              (~0.1 s)
#     whoosh.ogg      slide-in swish                               (~0.35 s)
#     fire.ogg        gas stove ignition click + whoosh            (~0.6 s)
#   Music (sox synth):
#     music_loop.ogg  gentle marimba-like tune over a soft bass and pad,
#                     C major, 100 bpm, 4 bars (9.6 s), loops seamlessly,
#                     peak about -12 dB
#
# Scene sounds beyond these are made by the recipes in tools/sounds/*.sh,
# which this script sources (each recipe lists what it makes).
#
# How to regenerate: from the repository root run
#     tools/make_sounds.sh
# It overwrites assets/sounds/*.ogg (and nothing else). It needs the Debian
# packages espeak-ng, sox, libsox-fmt-all and vorbis-tools:
#     apt-get install -y espeak-ng sox libsox-fmt-all vorbis-tools
# The output is deterministic: sox runs with -R (fixed random seed) and -D
# (no dither), and oggenc gets a fixed stream serial per file, so re-running
# with the same tool versions gives byte-identical files.
#
# Any sox step that clips stops the script. At the end every file is measured
# with `sox FILE -n stat`; the script fails if a file clips, is (nearly)
# silent, has the wrong length or is too big. With KEEP_TMP=1 the working
# WAV files are kept and their folder is printed.
set -euo pipefail

# ---------------------------------------------------------------- tools ----
missing=0
need() { # need COMMAND PACKAGE
    if ! command -v "$1" >/dev/null 2>&1; then
        echo "make_sounds: '$1' not found - install the Debian package '$2'" >&2
        echo "             (apt-get install -y $2)" >&2
        missing=1
    fi
}
need espeak-ng espeak-ng
need sox sox
need oggenc vorbis-tools
need awk gawk
if [ "$missing" = 0 ] && ! sox --help 2>/dev/null | grep -q 'AUDIO FILE FORMATS:.* vorbis'; then
    echo "make_sounds: sox cannot read OGG Vorbis - install the Debian package" >&2
    echo "             'libsox-fmt-all' (apt-get install -y libsox-fmt-all)" >&2
    missing=1
fi
[ "$missing" = 0 ] || exit 1

# ---------------------------------------------------------------- setup ----
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$ROOT/assets/sounds"
mkdir -p "$OUT"
TMP="$(mktemp -d)"
if [ -n "${KEEP_TMP:-}" ]; then
    echo "make_sounds: keeping working files in $TMP"
else
    trap 'rm -rf "$TMP"' EXIT
fi

RATE=44100
# -R fixed random seed, -D no dither. Every sox run goes through this
# wrapper: sox only warns when samples clip, and here that is an error.
SOX=(run_sox)
run_sox() {
    local err
    if ! err=$(sox -R -D -V2 "$@" 2>&1); then
        echo "make_sounds: sox $*" >&2
        echo "$err" >&2
        exit 1
    fi
    if [ -n "$err" ]; then
        echo "make_sounds: sox $*" >&2
        echo "$err" >&2
        if echo "$err" | grep -qi 'clipped'; then exit 1; fi
    fi
}
# Silent mono input of the working rate for synth.
NULL=(-r "$RATE" -c 1 -n)
# Working files: 32-bit integer WAV so intermediate steps lose nothing.
W=(-b 32)

# A fresh working file name (called in $(...), so no counter in the shell).
tmpname() { mktemp -p "$TMP" --suffix=.wav tXXXXXXXX; }

# Frequency of a MIDI note number (69 = A4 = 440 Hz).
hz() { awk -v m="$1" 'BEGIN { printf "%.3f", 440 * 2 ^ ((m - 69) / 12) }'; }
# Arithmetic on decimals.
calc() { awk "BEGIN { printf \"%.4f\", $1 }"; }

# Percussive decay over the whole length: (1 - t/len)^3, by three linear
# fade-outs in a row, after a short attack so nothing clicks.
# perc ATTACK LEN: sets PERC to those sox effects.
perc() {
    PERC=(fade q "$1" "$2" "$2" fade t 0 "$2" "$2" fade t 0 "$2" "$2")
}

# tone OUT LEN ATTACK 'sox-synth-args...' [extra effects...]
# A synthesised tone with a percussive envelope. Several synth generators are
# rendered as channels and summed by the remix spec in $MIX (default: one).
tone() {
    local out=$1 len=$2 att=$3 gens=$4
    shift 4
    local chans
    chans=$(echo "$gens" | awk '{ c = 0; for (i = 1; i <= NF; i++) if ($i ~ /^(sine|square|triangle|sawtooth|trapezium|exp|pluck|whitenoise|pinknoise|brownnoise|tpdfnoise|noise)$/) c++; print c }')
    perc "$att" "$len"
    # shellcheck disable=SC2086
    "${SOX[@]}" -r "$RATE" -c "$chans" -n "${W[@]}" "$out" synth "$len" $gens \
        remix -m "${MIX:-1}" "${PERC[@]}" "$@"
}

# noise OUT TYPE LEN OFFSET [effects...]
# Noise of a type, taken from OFFSET seconds into the fixed random stream so
# that different noises in one sound are not copies of each other.
noise() {
    local out=$1 type=$2 len=$3 off=$4
    shift 4
    "${SOX[@]}" "${NULL[@]}" "${W[@]}" "$out" synth "$(calc "$len + $off")" "$type" \
        trim "$off" "$@"
}

# at IN START -> prints a file that is IN delayed by START seconds.
at() {
    local t
    t=$(tmpname)
    "${SOX[@]}" "$1" "${W[@]}" "$t" pad "$2"
    echo "$t"
}

# mix OUT LEN IN... [-- effects...]: sums the inputs, each at -18 dB so that
# the sum has room and cannot clip, makes it exactly LEN seconds long (pads
# with silence or cuts; "-" keeps the length) and then runs the effects,
# which end with `gain -n ...` to bring the finished sound to its level.
mix() {
    local out=$1 len=$2
    shift 2
    local args=() fx=()
    while [ $# -gt 0 ]; do
        if [ "$1" = "--" ]; then shift; fx=("$@"); break; fi
        args+=(-v 0.125 "$1")
        shift
    done
    local sum fit=()
    sum=$(tmpname)
    "${SOX[@]}" -m "${args[@]}" "${W[@]}" "$sum"
    if [ "$len" != "-" ]; then
        local have want
        have=$(soxi -s "$sum")
        want=$(awk -v l="$len" -v r="$RATE" 'BEGIN { printf "%d", l * r + 0.5 }')
        if [ "$have" -lt "$want" ]; then
            fit=(pad 0 "$((want - have))s")
        else
            fit=(trim 0 "${want}s")
        fi
    fi
    "${SOX[@]}" "$sum" "${W[@]}" "$out" "${fit[@]}" "${fx[@]}"
}

# sweep OUT LEN OFFSET WIDTH GAIN F1 F2 ...: noise through a band-pass whose
# centre glides through the frequencies F1, F2, ... (Hz) over LEN seconds,
# with band WIDTH in octaves (two band-passes in a row, for a clear peak). Made of overlapping half-sine windowed slices,
# one per frequency, that add up to an even level; the whole thing swells in
# and out with the first and last slice. GAIN (dB) sets its level.
sweep() {
    local out=$1 len=$2 off=$3 width=$4 g=$5
    shift 5
    local count=$# hop slice parts=() f k=0 piece
    hop=$(calc "$len / ($count + 1)")
    slice=$(calc "2 * $hop")
    for f in "$@"; do
        piece=$(tmpname)
        noise "$piece" whitenoise "$slice" "$(calc "$off + $k * 0.37")" \
            gain -12 bandpass "$f" "${width}o" bandpass "$f" "${width}o" \
            fade h "$hop" "$slice" "$hop"
        parts+=("$(at "$piece" "$(calc "$k * $hop")")")
        k=$((k + 1))
    done
    mix "$out" "$len" "${parts[@]}" -- gain "$g"
}

# wrap IN OUT LEN: folds everything after LEN seconds back onto the start, so
# the result is exactly LEN long and loops without a seam (tails of notes and
# bubbles that ring over the loop point carry on at the start).
wrap() {
    local head tail
    head=$(tmpname)
    tail=$(tmpname)
    "${SOX[@]}" "$1" "${W[@]}" "$head" trim 0 "$3"
    "${SOX[@]}" "$1" "${W[@]}" "$tail" trim "$3"
    "${SOX[@]}" -m -v 1 "$head" -v 1 "$tail" "${W[@]}" "$2" trim 0 "$3"
}

# encode IN NAME: writes assets/sounds/NAME.ogg as mono 16-bit Vorbis q3.
encode() {
    local wav serial
    wav="$TMP/$2.final.wav"
    "${SOX[@]}" "$1" -b 16 -c 1 -r "$RATE" "$wav"
    serial=$(printf '%s' "$2" | cksum | awk '{ print $1 % 2147483647 }')
    oggenc -Q -q 3 -s "$serial" -o "$OUT/$2.ogg" "$wav"
}

# --------------------------------------------------------------- praise ----
# A cheerful, child-friendly cartoon voice: espeak-ng female voice with a high
# pitch, then sox: trim silence, high-pass the rumble, pitch up, a little
# chorus and a small room, let the room ring out, normalise to -1 dB and fade.
say() { # say NAME TEXT
    local raw
    raw=$(tmpname)
    espeak-ng -v en-us+f3 -p 78 -s 150 -w "$raw" "$2"
    local v
    v=$(tmpname)
    "${SOX[@]}" "$raw" -r "$RATE" "${W[@]}" "$v" \
        silence 1 0.01 0.3% reverse silence 1 0.01 0.3% reverse \
        highpass 120 pitch 200 \
        chorus 0.8 0.9 45 0.3 0.25 2 -s \
        pad 0.01 0.25 reverb 18 60 25 \
        channels 1 reverse fade q 0.2 reverse fade q 0.01 norm -1
    encode "$v" "$1"
}

say lets_play "Let's play!"
say well_done "Well done!"
say nice_work "Nice work!"
say awesome "Awesome!"
say good_work "Good work!"
say did_it "You did it!"
say superb "Superb!"
say mission "Mission complete!"

# -------------------------------------------------------------- effects ----

# drop: soft wooden tock - a falling low knock, a faint hollow overtone and a
# tiny tap of noise at the start, all rounded off by a low-pass.
drop() {
    local body over tap out
    body=$(tmpname); over=$(tmpname); tap=$(tmpname); out=$(tmpname)
    tone "$body" 0.25 0.002 "sine 420:190"
    tone "$over" 0.12 0.001 "sine 1150:700" gain -12
    noise "$tap" pinknoise 0.012 0.5 sinc 400-3000 fade q 0.001 0.012 0.010 gain -14
    mix "$out" 0.25 "$body" "$over" "$tap" -- lowpass 2500 \
        fade t 0 0.25 0.03 gain -n -3
    encode "$out" drop
}

# bubble OUT LEN F1 F2 GAIN: one bloop, a short rising sine.
bubble() {
    tone "$1" "$2" 0.003 "sine $3:$4" gain "$5"
}

# pour: water pouring into a pot - a splashy stream of filtered noise, the
# hollow ring of the vessel rising in pitch as it fills, a low gurgle under
# it and a few bloops.
pour() {
    local hiss fill gurgle out
    hiss=$(tmpname); fill=$(tmpname); gurgle=$(tmpname); out=$(tmpname)
    noise "$hiss" pinknoise 1.6 1.0 sinc 700-5000 tremolo 13 35 tremolo 5.3 25 gain -21
    sweep "$fill" 1.6 20.0 0.25 18 450 500 560 620 690 760 840 930 1020 1120 1230
    noise "$gurgle" brownnoise 1.6 3.0 sinc 150-700 tremolo 7.5 70 gain -18
    local parts=("$hiss" "$fill" "$gurgle")
    local b spec t f1 f2 g
    for spec in "0.10 300 650 -8" "0.27 360 820 -10" "0.41 280 600 -9" "0.58 420 900 -12" \
                "0.74 330 700 -9" "0.93 380 860 -11" "1.08 300 640 -10" "1.22 450 950 -13"; do
        read -r t f1 f2 g <<<"$spec"
        b=$(tmpname)
        bubble "$b" 0.07 "$f1" "$f2" "$g"
        parts+=("$(at "$b" "$t")")
    done
    mix "$out" 1.6 "${parts[@]}" -- fade q 0.12 1.6 0.5 gain -n -4
    encode "$out" pour
}

# bubbling: boiling - a soft rumble and many bloops of different sizes; made
# 2.4 s long and folded to 2.0 s so it loops without a seam.
bubbling() {
    local rumble out loop
    rumble=$(tmpname); out=$(tmpname); loop=$(tmpname)
    # The rumble fades in over the first 0.4 s and out over the 0.4 s after
    # the loop point, so folding it gives an even cross-fade.
    noise "$rumble" brownnoise 2.4 5.0 sinc 60-600 tremolo 3.1 30 gain -14 \
        fade q 0.4 2.4 0.4
    local parts=("$rumble")
    local b spec t f1 f2 g len
    for spec in "0.00 0.05 260 620 -6"  "0.13 0.04 380 900 -9"  "0.21 0.06 220 520 -5" \
                "0.37 0.04 450 1000 -11" "0.46 0.05 300 700 -7"  "0.62 0.07 200 480 -5" \
                "0.71 0.04 520 1150 -12" "0.83 0.05 340 780 -8"  "0.95 0.06 240 560 -6" \
                "1.09 0.04 410 950 -10" "1.18 0.05 280 660 -7"  "1.31 0.07 210 500 -5" \
                "1.44 0.04 480 1080 -11" "1.52 0.05 320 740 -8"  "1.66 0.06 250 580 -6" \
                "1.78 0.04 400 920 -10" "1.88 0.05 300 690 -7"  "1.97 0.06 230 540 -6"; do
        read -r t len f1 f2 g <<<"$spec"
        b=$(tmpname)
        bubble "$b" "$len" "$f1" "$f2" "$g"
        parts+=("$(at "$b" "$t")")
    done
    mix "$out" - "${parts[@]}" -- lowpass 3000
    wrap "$out" "$loop" 2.0
    local final
    final=$(tmpname)
    "${SOX[@]}" "$loop" "${W[@]}" "$final" gain -n -4
    encode "$final" bubbling
}

# bell OUT MIDI LEN GAIN: a bright bell-like note (fundamental plus two
# softer overtones).
bell() {
    local f
    f=$(hz "$2")
    MIX=1v0.7,2v0.22,3v0.08 tone "$1" "$3" 0.002 \
        "sine $f sine $(calc "$f * 2") sine $(calc "$f * 3.01")" gain "$4"
}

# chime: two quick rising bell notes, C6 then G6 - a bright "ding-ding" for
# progress.
chime() {
    local a b out
    a=$(tmpname); b=$(tmpname); out=$(tmpname)
    bell "$a" 84 0.45 -3       # C6
    bell "$b" 91 0.48 -3       # G6
    mix "$out" 0.6 "$a" "$(at "$b" 0.12)" -- reverb 20 50 20 channels 1 \
        fade t 0 0.6 0.08 gain -n -3
    encode "$out" chime
}

# celebration: a cheerful rising arpeggio up the C major chord over two
# octaves, with a sprinkle of tiny high sparkles.
celebration() {
    local parts=() f t m i=0 out
    out=$(tmpname)
    for m in 72 76 79 84 88 91 96; do   # C5 E5 G5 C6 E6 G6 C7
        f=$(tmpname)
        t=$(calc "$i * 0.085")
        bell "$f" "$m" 0.7 -4
        parts+=("$(at "$f" "$t")")
        i=$((i + 1))
    done
    local spec fr g
    for spec in "0.45 3520 -16" "0.55 4186 -18" "0.63 3136 -15" "0.74 4699 -19" \
                "0.82 3951 -17" "0.93 5274 -20" "1.02 3520 -17" "1.12 4435 -19" \
                "1.21 3136 -18" "1.30 4186 -20"; do
        read -r t fr g <<<"$spec"
        f=$(tmpname)
        tone "$f" 0.09 0.001 "sine $fr" gain "$g"
        parts+=("$(at "$f" "$t")")
    done
    mix "$out" 1.5 "${parts[@]}" -- reverb 30 50 40 channels 1 \
        fade t 0 1.5 0.35 gain -n -3
    encode "$out" celebration
}

# click: a soft button pop - a short falling blip, low-passed.
click() {
    local p out
    p=$(tmpname); out=$(tmpname)
    tone "$p" 0.07 0.001 "sine 950:380"
    "${SOX[@]}" "$p" "${W[@]}" "$out" lowpass 3500 pad 0 0.03 trim 0 0.1 \
        fade t 0 0.1 0.02 gain -n -5
    encode "$out" click
}

# whoosh: a slide-in swish - band-passed noise gliding up and back down a
# little while it swells and fades.
whoosh() {
    local sw out
    sw=$(tmpname); out=$(tmpname)
    sweep "$sw" 0.35 7.0 0.8 12 400 550 750 1000 1350 1800 2300 2600 2400 2000
    "${SOX[@]}" "$sw" "${W[@]}" "$out" fade q 0.08 0.35 0.12 gain -n -5
    encode "$out" whoosh
}

# fire: a gas stove lighting - two sharp igniter ticks, then the "fwoomp" of
# the gas catching (low rushing noise with a soft thump), dying down.
fire() {
    local tick ping gas thump out
    tick=$(tmpname); ping=$(tmpname)
    gas=$(tmpname); thump=$(tmpname); out=$(tmpname)
    noise "$tick" whitenoise 0.006 9.0 gain -6 highpass 1800 fade q 0.0005 0.006 0.005 gain -8
    tone "$ping" 0.02 0.0005 "sine 3200" gain -16
    noise "$gas" brownnoise 0.5 11.0 sinc 80-1600 tremolo 17 20 \
        fade q 0.05 0.5 0.38 gain -4
    tone "$thump" 0.22 0.01 "sine 110:55" gain -8
    mix "$out" 0.6 "$tick" "$ping" "$(at "$tick" 0.07)" "$(at "$ping" 0.07)" \
        "$(at "$gas" 0.1)" "$(at "$thump" 0.1)" -- \
        fade t 0 0.6 0.05 gain -n -3
    encode "$out" fire
}

drop
pour
bubbling
chime
celebration
click
whoosh
fire

# ---------------------------------------------------------------- music ----
# 100 bpm, 4/4, four bars C - Am - F - G. One beat = 0.6 s, one bar = 2.4 s,
# the loop is 9.6 s. Every note is rendered and placed at its time; tails that
# ring past the end are folded back onto the start (see wrap).
BEAT=0.6

# marimba OUT MIDI LEN GAIN: a wooden mallet note - fundamental plus the
# marimba's high overtone near four times the pitch.
marimba() {
    local f
    f=$(hz "$2")
    MIX=1v0.8,2v0.12 tone "$1" "$3" 0.003 "sine $f sine $(calc "$f * 3.93")" \
        gain "$4"
}

# bass OUT MIDI LEN GAIN: a round, soft bass note.
bassnote() {
    local f
    f=$(hz "$2")
    MIX=1v0.85,2v0.1 tone "$1" "$3" 0.01 "sine $f triangle $(calc "$f * 2")" \
        lowpass 900 gain "$4"
}

# chordpad OUT LEN GAIN MIDI...: a quiet sustained chord that swells in and out.
chordpad() {
    local out=$1 len=$2 g=$3
    shift 3
    local gens="" m f spec="" i=1
    for m in "$@"; do
        f=$(hz "$m")
        gens="$gens sine $f"
        spec="${spec:+$spec,}${i}v0.3"
        i=$((i + 1))
    done
    # shellcheck disable=SC2086
    "${SOX[@]}" -r "$RATE" -c $# -n "${W[@]}" "$out" synth "$len" $gens \
        remix -m "$spec" tremolo 0.8 12 lowpass 1200 fade q 0.5 "$len" 0.9 gain "$g"
}

music() {
    local parts=() slot m f t
    # Melody in eighth notes; "-" is a rest.
    local melody=(
        72 76 79 76 84 - 79 -      # C:  C5 E5 G5 E5 C6 . G5 .
        69 72 76 72 81 - 76 -      # Am: A4 C5 E5 C5 A5 . E5 .
        81 79 77 81 84 - 81 -      # F:  A5 G5 F5 A5 C6 . A5 .
        79 83 86 83 79 77 76 74    # G:  G5 B5 D6 B5 G5 F5 E5 D5
    )
    slot=0
    for m in "${melody[@]}"; do
        if [ "$m" != "-" ]; then
            f=$(tmpname)
            marimba "$f" "$m" 0.55 -6
            t=$(calc "$slot * $BEAT / 2")
            parts+=("$(at "$f" "$t")")
        fi
        slot=$((slot + 1))
    done
    # Bass: root on beat 1, fifth on beat 3 of every bar.
    local bass=(48 43 45 52 41 48 43 50)
    slot=0
    for m in "${bass[@]}"; do
        f=$(tmpname)
        bassnote "$f" "$m" 1.3 -5
        t=$(calc "$slot * $BEAT * 2")
        parts+=("$(at "$f" "$t")")
        slot=$((slot + 1))
    done
    # Pad: one chord per bar, swelling slightly past the bar line.
    local chords=("60 64 67" "57 60 64" "53 57 60" "55 59 62")
    slot=0
    local c
    for c in "${chords[@]}"; do
        f=$(tmpname)
        # shellcheck disable=SC2086
        chordpad "$f" 2.9 -14 $c
        t=$(calc "$slot * $BEAT * 4")
        parts+=("$(at "$f" "$t")")
        slot=$((slot + 1))
    done
    local all loop out
    all=$(tmpname); loop=$(tmpname); out=$(tmpname)
    mix "$all" - "${parts[@]}"
    wrap "$all" "$loop" "$(calc "16 * $BEAT")"
    "${SOX[@]}" "$loop" "${W[@]}" "$out" gain -n -12
    encode "$out" music_loop
}

music

# ------------------------------------------------------- scene recipes ----
# Each scene's own sounds live in tools/sounds/*.sh, sourced here in name order with every helper
# above in reach. A recipe makes its files with `encode` and adds one check line per file to
# CHECKS ("NAME MIN_S MAX_S MAX_KB", as for `check` below).
CHECKS=()
for recipe in "$ROOT"/tools/sounds/*.sh; do
    [ -e "$recipe" ] || continue
    # shellcheck source=/dev/null
    source "$recipe"
done

# ---------------------------------------------------------------- check ----
# Measure every file: peak, length, loudness and size. Fail on clipping,
# silence, a length far from the plan, or a file that is too large.
check() { # check NAME MIN_S MAX_S MAX_KB
    local file="$OUT/$1.ogg" st peak len rms kb
    st=$(sox "$file" -n stat 2>&1)
    peak=$(echo "$st" | awk '/^Maximum amplitude/ { mx = $3 } /^Minimum amplitude/ { mn = -$3 }
                             END { printf "%.4f", (mx > mn ? mx : mn) }')
    len=$(echo "$st" | awk '/^Length \(seconds\)/ { printf "%.3f", $3 }')
    rms=$(echo "$st" | awk '/^RMS +amplitude/ { printf "%.4f", $3 }')
    kb=$(( ($(stat -c %s "$file") + 1023) / 1024 ))
    local db
    db=$(awk -v p="$peak" 'BEGIN { printf "%.1f", (p > 0 ? 20 * log(p) / log(10) : -999) }')
    printf '  %-16s %6ss  peak %7s dB  rms %s  %4d KB\n' "$1.ogg" "$len" "$db" "$rms" "$kb"
    awk -v p="$peak" -v r="$rms" -v l="$len" -v lo="$2" -v hi="$3" -v k="$kb" -v mk="$4" 'BEGIN {
        bad = 0
        if (p >= 0.999) { print "    CLIPS"; bad = 1 }
        if (r < 0.002) { print "    SILENT"; bad = 1 }
        if (l < lo || l > hi) { print "    LENGTH outside " lo ".." hi " s"; bad = 1 }
        if (k > mk) { print "    TOO BIG (max " mk " KB)"; bad = 1 }
        exit bad }'
}

echo "make_sounds: wrote assets/sounds/"
fail=0
for name in lets_play well_done nice_work awesome good_work did_it superb mission; do
    check "$name" 0.4 2.5 100 || fail=1
done
check drop 0.2 0.3 100 || fail=1
check pour 1.5 1.7 100 || fail=1
check bubbling 1.99 2.01 100 || fail=1
check chime 0.55 0.65 100 || fail=1
check celebration 1.4 1.6 100 || fail=1
check click 0.08 0.12 100 || fail=1
check whoosh 0.3 0.4 100 || fail=1
check fire 0.55 0.65 100 || fail=1
check music_loop 8 16 250 || fail=1
for c in "${CHECKS[@]}"; do
    # shellcheck disable=SC2086
    check $c || fail=1
done
if [ "$fail" != 0 ]; then
    echo "make_sounds: some sounds failed the checks above" >&2
    exit 1
fi
