#!/usr/bin/env bash
# Runs the song-playing tests under a private X server: once with a null sound
# device whose output is captured (the bundled synthesizer must really make
# sound), once with no usable sound device at all.
# Usage: music_play.sh STAGE_DIR TEST_PROGRAM
. "$(dirname "$0")/../e2e/lib.sh" "$1"
program=${2:?usage: music_play.sh STAGE_DIR TEST_PROGRAM}
[ -f "$E2E_STAGE/patches.dat" ] || fail "no patches.dat in $E2E_STAGE"
start_xvfb
export LUNEWICK_PATCHES="$E2E_STAGE/patches.dat"

mkdir -p "$E2E_TMP/null" "$E2E_TMP/broken"
# In a sanitizer build: the sound libraries (and an ALSA plugin they unload)
# keep a few blocks of their own to the end; leaks are not looked for here.
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
cat >"$E2E_TMP/null/.asoundrc" <<CONF
pcm.!default { type file; slave.pcm "null"; file "$E2E_TMP/played.raw"; format "raw" }
CONF
cat >"$E2E_TMP/broken/.asoundrc" <<CONF
pcm.!default { type hw; card 99 }
CONF

HOME="$E2E_TMP/null" "$program" --gtest_filter='Synth.*' || fail "songs through the synthesizer"
[ -s "$E2E_TMP/played.raw" ] || fail "nothing was written to the sound device"
# The device takes 16-bit samples; silence is one constant value (the most
# frequent one). Count the samples far from it: the synthesizer must have
# made a real wave.
loud=$(od -An -v -tu2 "$E2E_TMP/played.raw" | tr -s ' ' '\n' | grep . | awk '
  { v[NR] = $1; n[$1]++ }
  END { for (k in n) if (n[k] > best) { best = n[k]; quiet = k }
        for (i = 1; i <= NR; i++) { d = v[i] - quiet; if (d > 256 || d < -256) loud++ }
        print loud + 0 }')
[ "$loud" -gt 1000 ] || fail "the synthesizer played silence ($loud samples away from silence)"
echo "synthesized audio: $loud of $(( $(stat -c %s "$E2E_TMP/played.raw") / 2 )) samples away from silence"

HOME="$E2E_TMP/broken" "$program" --gtest_filter='NoAudio.*' || fail "songs without digital audio"
echo "PASS"
