# tools/sounds/scenes2_3.sh - the sounds of cooking scenes 2 and 3, sourced by tools/make_sounds.sh
# (every helper of that script is in reach: tone, noise, mix, at, encode, ...).
#
# What it makes (written to assets/sounds/):
#   s2_chop.ogg    a knife chopping through meat onto a wooden board        (~0.3 s)
#   s3_sizzle.ogg  butter and meat sizzling in the hot pot, dying down      (~2.4 s)

# s2_chop: the knife's tip meeting the board through the meat - a short hard click, the dull thunk
# of the board, a soft wet squelch of the meat and a faint ring of the steel.
s2_chop() {
    local click thunk knock squelch ring out
    click=$(tmpname); thunk=$(tmpname); knock=$(tmpname)
    squelch=$(tmpname); ring=$(tmpname); out=$(tmpname)
    noise "$click" whitenoise 0.005 13.0 gain -10 highpass 2500 fade q 0.0005 0.005 0.004
    tone "$thunk" 0.18 0.001 "sine 230:90"
    tone "$knock" 0.07 0.001 "sine 640:430" gain -9
    noise "$squelch" pinknoise 0.07 14.0 gain -9 sinc 600-2400 tremolo 60 60 \
        fade q 0.004 0.07 0.055
    tone "$ring" 0.14 0.002 "sine 3350" gain -24
    mix "$out" 0.3 "$click" "$thunk" "$knock" "$(at "$squelch" 0.008)" "$(at "$ring" 0.004)" -- \
        lowpass 6000 fade t 0 0.3 0.06 gain -n -3
    encode "$out" s2_chop
}

# s3_sizzle: frying - a bright hiss that flutters, a crackle of tiny pops spread over it (their times
# and sizes come from a fixed seed, so the sound is the same every run) and a low simmer beneath;
# it flares up at once and dies down over the last second.
s3_sizzle() {
    local hiss simmer out parts=()
    hiss=$(tmpname); simmer=$(tmpname); out=$(tmpname)
    noise "$hiss" whitenoise 2.4 15.0 gain -14 sinc 2600-9000 tremolo 11 45 tremolo 23 35
    noise "$simmer" brownnoise 2.4 17.0 gain -22 sinc 150-700 tremolo 6.5 55
    parts=("$hiss" "$simmer")
    local spec t len g pop k=0
    while read -r t len g; do
        pop=$(tmpname)
        noise "$pop" whitenoise "$len" "$(calc "20 + $k * 0.13")" gain "$g" highpass 1800 \
            fade q 0.0005 "$len" "$(calc "$len * 0.8")"
        parts+=("$(at "$pop" "$t")")
        k=$((k + 1))
    done < <(awk 'BEGIN { srand(23); for (i = 0; i < 80; i++)
                   printf "%.3f %.4f %.1f\n", rand() * 2.2, 0.003 + rand() * 0.006, -10 - rand() * 10 }')
    mix "$out" 2.4 "${parts[@]}" -- fade q 0.06 2.4 1.0 gain -n -5
    encode "$out" s3_sizzle
}

s2_chop
s3_sizzle
CHECKS+=("s2_chop 0.25 0.35 100" "s3_sizzle 2.3 2.5 100")
