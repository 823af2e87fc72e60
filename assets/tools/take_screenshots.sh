#!/bin/bash
# Takes the README's screenshots (title menu, a level, the editor) from a built stage tree
# under a virtual display.  usage: take_screenshots.sh BUILD_DIR [OUT_DIR]
# Needs xvfb, xdotool, x11-utils and imagemagick (all in tools/packages.txt).
set -e
stage=$(cd "$1/stage" && pwd)
out=$(mkdir -p "${2:-$(dirname "$0")/../screenshots}" && cd "${2:-$(dirname "$0")/../screenshots}" && pwd)
work=$(mktemp -d)
display=:93
Xvfb $display -screen 0 800x600x16 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
export DISPLAY=$display

# run PROGRAM STEPS...: sleep:S waits, shot:NAME captures, other words are keys
run() {
    local program=$1
    shift
    (cd "$stage" && exec "./$program" >/dev/null 2>&1) &
    local pid=$!
    for step in "$@"; do
        case $step in
            sleep:*) sleep "${step#sleep:}" ;;
            shot:*) import -window root "$work/${step#shot:}.png" ;;
            *) xdotool keydown "$step" sleep 0.08 keyup "$step" ;;
        esac
    done
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
}

# the game in a window (settings: both volumes, window mode)
settings="$stage/data/settings.txt"
saved=$(cat "$settings" 2>/dev/null || true)
printf '255\n255\n1' > "$settings"
run lunewick sleep:9 shot:title Return sleep:8 shot:level
if [ -n "$saved" ]; then printf '%s' "$saved" > "$settings"; else rm -f "$settings"; fi
run lunewick-editor sleep:3 shot:editor

convert "$work/title.png" -crop 640x480+0+0 +repage "$out/title.png"
convert "$work/level.png" -crop 640x480+0+0 +repage "$out/level.png"
cp "$work/editor.png" "$out/editor.png"
echo "screenshots in $out"
