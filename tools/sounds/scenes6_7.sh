# tools/sounds/scenes6_7.sh - sounds of cooking scenes 6 and 7, sourced by tools/make_sounds.sh
# (which provides tone, noise, at, mix, wrap, bell, bubble, encode and the rest).
#
#   s6_pour_thick.ogg  cream or batter pouring: a thick, slow stream with gloops   (4.0 s)
#   s7_switch.ogg      the oven switch turned and the door shut: ratchet and thunk (~0.4 s)
#   s7_oven_hum.ogg    the oven baking: fan hum and a ticking timer, loops         (2.0 s)
#   s7_sizzle.ogg      steam and a soft sizzle while baking, loops                 (2.0 s)
#   s7_ding.ogg        the oven's bell when the dish is done                       (~1.4 s)
#   s7_fanfare.ogg     the finale: a bright rising fanfare with sparkles          (~2.6 s)

# encode_loop IN LEN GAIN NAME: folds IN to LEN seconds so it loops without a seam (see wrap),
# brings it to GAIN dB and writes assets/sounds/NAME.ogg.
encode_loop() {
    local loop final
    loop=$(tmpname); final=$(tmpname)
    wrap "$1" "$loop" "$2"
    "${SOX[@]}" "$loop" "${W[@]}" "$final" gain -n "$3"
    encode "$final" "$4"
}

# s6_pour_thick: a thick pour - low, soft noise that swells and wobbles slowly (a stream of
# something creamy), under a string of low gloops, in and out over the four seconds.
s6_pour_thick() {
    local stream body out
    stream=$(tmpname); body=$(tmpname); out=$(tmpname)
    noise "$stream" pinknoise 4.0 31.0 sinc 200-1800 tremolo 4.3 40 tremolo 1.1 30 gain -20
    noise "$body" brownnoise 4.0 33.0 sinc 80-500 tremolo 2.7 50 gain -16
    local parts=("$stream" "$body")
    local b spec t f1 f2 g
    for spec in "0.15 170 330 -7" "0.48 150 290 -8" "0.80 190 360 -9" "1.10 160 300 -7" \
                "1.46 200 380 -10" "1.78 150 280 -8" "2.10 180 340 -9" "2.44 160 310 -7" \
                "2.76 210 400 -10" "3.08 150 290 -8" "3.40 175 330 -9" "3.66 160 300 -10"; do
        read -r t f1 f2 g <<<"$spec"
        b=$(tmpname)
        bubble "$b" 0.12 "$f1" "$f2" "$g"
        parts+=("$(at "$b" "$t")")
    done
    mix "$out" 4.0 "${parts[@]}" -- lowpass 2200 fade q 0.35 4.0 0.6 gain -n -5
    encode "$out" s6_pour_thick
}

# s7_switch: a chunky knob - three quick ratchet clicks - then the oven door shutting: a soft
# low thump with a short metal rattle.
s7_switch() {
    local click thump rattle out
    click=$(tmpname); thump=$(tmpname); rattle=$(tmpname); out=$(tmpname)
    noise "$click" whitenoise 0.008 41.0 gain -6 highpass 1500 lowpass 6000 fade q 0.0005 0.008 0.006
    tone "$thump" 0.25 0.004 "sine 120:60" gain -4
    noise "$rattle" whitenoise 0.12 43.0 gain -12 sinc 2500-7000 tremolo 38 80 fade q 0.002 0.12 0.1 gain -8
    mix "$out" 0.42 "$click" "$(at "$click" 0.05)" "$(at "$click" 0.1)" \
        "$(at "$thump" 0.16)" "$(at "$rattle" 0.17)" -- fade t 0 0.42 0.08 gain -n -3
    encode "$out" s7_switch
}

# s7_oven_hum: the oven at work - a low fan hum with a slow beat and a mechanical timer ticking
# four times a second; made 2.4 s long and folded to 2.0 s so it loops without a seam.
s7_oven_hum() {
    local hum fan tick out
    hum=$(tmpname); fan=$(tmpname); tick=$(tmpname); out=$(tmpname)
    MIX=1v0.6,2v0.3,3v0.1 tone "$hum" 2.4 0.3 "sine 98 sine 196 sine 294.5" \
        fade q 0.4 2.4 0.01 tremolo 0.5 15 gain -12
    "${SOX[@]}" "$hum" "${W[@]}" "$hum.flat.wav" fade q 0.01 2.4 0.4
    noise "$fan" brownnoise 2.4 47.0 sinc 90-900 tremolo 6.5 12 gain -15 fade q 0.4 2.4 0.4
    noise "$tick" whitenoise 0.006 49.0 gain -8 highpass 2500 fade q 0.0005 0.006 0.005 gain -6
    local parts=("$hum.flat.wav" "$fan") t
    for t in 0.00 0.25 0.50 0.75 1.00 1.25 1.50 1.75; do
        parts+=("$(at "$tick" "$t")")
    done
    mix "$out" 2.4 "${parts[@]}" -- lowpass 5000
    encode_loop "$out" 2.0 -8 s7_oven_hum
}

# s7_sizzle: steam escaping and a soft sizzle - airy high noise with tiny crackles; made 2.4 s
# long and folded to 2.0 s so it loops without a seam.
s7_sizzle() {
    local hiss out
    hiss=$(tmpname); out=$(tmpname)
    noise "$hiss" whitenoise 2.4 53.0 gain -12 sinc 2500-9000 tremolo 0.7 35 gain -10 fade q 0.4 2.4 0.4
    local parts=("$hiss") c spec t g
    for spec in "0.07 -10" "0.21 -14" "0.33 -11" "0.52 -15" "0.61 -12" "0.80 -10" "0.94 -14" \
                "1.08 -12" "1.27 -11" "1.39 -15" "1.55 -12" "1.71 -10" "1.86 -14" "1.97 -12"; do
        read -r t g <<<"$spec"
        c=$(tmpname)
        noise "$c" whitenoise 0.01 "$(calc "60 + $t")" gain -8 highpass 3000 fade q 0.001 0.01 0.008 gain "$g"
        parts+=("$(at "$c" "$t")")
    done
    mix "$out" 2.4 "${parts[@]}"
    encode_loop "$out" 2.0 -14 s7_sizzle
}

# s7_ding: the oven's timer bell - one bright, ringing "ding" (E6) with a softer fifth above it.
s7_ding() {
    local a b out
    a=$(tmpname); b=$(tmpname); out=$(tmpname)
    bell "$a" 88 1.3 -2        # E6
    bell "$b" 95 1.0 -10       # B6
    mix "$out" 1.4 "$a" "$(at "$b" 0.01)" -- reverb 25 50 30 channels 1 \
        fade t 0 1.4 0.3 gain -n -3
    encode "$out" s7_ding
}

# s7_fanfare: the reward - a rising brassy call (G4 C5 E5 G5, the last one held) over a soft
# chord, with sparkles at the top.
s7_fanfare() {
    local parts=() f t m len i=0 out spec
    out=$(tmpname)
    for spec in "67 0.00 0.26" "72 0.16 0.26" "76 0.32 0.26" "79 0.48 1.6"; do
        read -r m t len <<<"$spec"
        f=$(tmpname)
        local hzv
        hzv=$(hz "$m")
        MIX=1v0.5,2v0.35,3v0.15 tone "$f" "$len" 0.02 \
            "sawtooth $hzv square $(calc "$hzv * 2") sine $(calc "$hzv * 3")" lowpass 2400 gain -8
        parts+=("$(at "$f" "$t")")
        i=$((i + 1))
    done
    f=$(tmpname)
    chordpad "$f" 2.0 -12 60 64 67 72
    parts+=("$(at "$f" 0.48)")
    local fr g
    for spec in "0.70 3520 -16" "0.82 4186 -18" "0.95 3136 -15" "1.10 4699 -19" \
                "1.24 3951 -17" "1.40 5274 -20" "1.58 4186 -18"; do
        read -r t fr g <<<"$spec"
        f=$(tmpname)
        tone "$f" 0.09 0.001 "sine $fr" gain "$g"
        parts+=("$(at "$f" "$t")")
    done
    mix "$out" 2.6 "${parts[@]}" -- reverb 30 50 40 channels 1 \
        fade t 0 2.6 0.5 gain -n -3
    encode "$out" s7_fanfare
}

s6_pour_thick
s7_switch
s7_oven_hum
s7_sizzle
s7_ding
s7_fanfare

CHECKS+=("s6_pour_thick 3.95 4.05 100" "s7_switch 0.38 0.46 100" "s7_oven_hum 1.99 2.01 100"
         "s7_sizzle 1.99 2.01 100" "s7_ding 1.35 1.45 100" "s7_fanfare 2.55 2.65 100")
