# tools/sounds/scenes4_5.sh - sounds of cooking scenes 4 and 5, sourced by tools/make_sounds.sh
# (every helper of that script is in reach here).
#
#   grate.ogg  cheese rasped down a grater: a stroke of gritty, buzzing scrape   (~0.5 s)
#   crack.ogg  an egg cracked on the rim of a bowl: a crisp snap, a little
#              crackle of shell and the soft plop of the egg falling in          (~0.6 s)
#   mixer.ogg  an electric hand mixer running: motor hum and the whirr of the
#              beaters, loops seamlessly                                        (2.0 s)

# grate: the teeth of the grater cut the cheese many times a second, so the
# scrape is bright noise chopped by a fast tremolo; it swells as the stroke
# gets going and dies away at the end, with a dull rub of the block under it.
grate() {
    local rasp grit rub out
    rasp=$(tmpname); grit=$(tmpname); rub=$(tmpname); out=$(tmpname)
    noise "$rasp" whitenoise 0.5 30.0 sinc 1800-6500 tremolo 52 90 tremolo 9 30 gain -10
    noise "$grit" pinknoise 0.5 31.0 sinc 3500-9000 tremolo 73 70 gain -20
    noise "$rub" brownnoise 0.5 32.0 sinc 200-900 tremolo 26 50 gain -16
    mix "$out" 0.5 "$rasp" "$grit" "$rub" -- fade q 0.08 0.5 0.2 gain -n -5
    encode "$out" grate
}

# crack: the shell snaps (a very short high click with a body of mid noise),
# a couple of smaller crackles follow, then the egg drops into the bowl with a
# soft wet plop (a falling low sine and a damped splash of noise).
crack() {
    local snap body tick plop splash out
    snap=$(tmpname); body=$(tmpname); tick=$(tmpname); plop=$(tmpname); splash=$(tmpname)
    out=$(tmpname)
    noise "$snap" whitenoise 0.012 40.0 gain -6 highpass 2500 fade q 0.0005 0.012 0.010
    noise "$body" pinknoise 0.05 41.0 sinc 900-4000 fade q 0.001 0.05 0.045 gain -12
    noise "$tick" whitenoise 0.008 42.0 gain -6 highpass 3500 fade q 0.0005 0.008 0.007 gain -6
    tone "$plop" 0.16 0.004 "sine 520:150" gain -10
    noise "$splash" pinknoise 0.2 43.0 sinc 300-2200 fade q 0.01 0.2 0.17 gain -20
    mix "$out" 0.6 "$snap" "$body" "$(at "$tick" 0.06)" "$(at "$tick" 0.11)" \
        "$(at "$plop" 0.26)" "$(at "$splash" 0.27)" -- \
        lowpass 7000 fade t 0 0.6 0.12 gain -n -3
    encode "$out" crack
}

# mixer: the motor is a buzzy hum (a sawtooth and its octave, band-limited),
# the beaters chop the air into a whirr that wobbles a little; made 2.4 s long
# and folded to 2.0 s so it loops without a seam.
mixer() {
    local hum whirr out loop final
    hum=$(tmpname); whirr=$(tmpname); out=$(tmpname); loop=$(tmpname); final=$(tmpname)
    "${SOX[@]}" -r "$RATE" -c 2 -n "${W[@]}" "$hum" synth 2.4 sawtooth 118 sawtooth 236 \
        remix -m 1v0.6,2v0.3 sinc 80-1800 tremolo 3.5 8 gain -10 fade q 0.4 2.4 0.4
    noise "$whirr" pinknoise 2.4 44.0 sinc 700-3800 tremolo 19 45 tremolo 1.3 20 gain -12 \
        fade q 0.4 2.4 0.4
    mix "$out" - "$hum" "$whirr"
    wrap "$out" "$loop" 2.0
    "${SOX[@]}" "$loop" "${W[@]}" "$final" gain -n -8
    encode "$final" mixer
}

grate
crack
mixer
CHECKS+=("grate 0.45 0.55 100" "crack 0.55 0.65 100" "mixer 1.99 2.01 100")
