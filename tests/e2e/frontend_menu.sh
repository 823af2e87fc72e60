#!/usr/bin/env bash
# The logo fades in and out whatever keys are pressed, then the title menu
# opens on its top row; without a game in progress Up and Down wrap between
# rows 1 and 5; Quit ends the program with status 1.
source "$(dirname "$0")/frontend_lib.sh"

fe_start_game

# Watch the logo: black, fading in, full, fading out, then the menu.
seen=""
pressed=""
end=$((SECONDS + 40))
while [ $SECONDS -lt $end ]; do
  state=$(fe_now)
  case $state in black | logo | menu*) ;; *) state=between ;; esac
  case "$seen" in *" $state") ;; *) seen="$seen $state" ;; esac
  if [ "$state" = logo ] && [ -z "$pressed" ]; then
    # No key shortens the logo, and none reaches the menu.
    for k in Return Escape space Down; do press "$k" 0.05; done
    pressed=$SECONDS
  fi
  case $state in menu*) break ;; esac
done
echo "logo:$seen"
case "$seen" in
  *"black between logo between menu 1") ;;
  *) fail "logo sequence was:$seen" ;;
esac
[ $((SECONDS - pressed)) -ge 2 ] || fail "the menu came $((SECONDS - pressed)) s after the keys"

press Up;   fe_wait "menu 5" "no game: Up from the top row"
press Down; fe_wait "menu 1" "no game: Down from Quit"
press Down; fe_wait "menu 2" "Down"
press Up;   fe_wait "menu 1" "Up"
press Up;   fe_wait "menu 5" "Up to Quit"

press Return
rc=$(wait_exit 10)
[ "$rc" = 1 ] || fail "Quit: exit status $rc, not 1"
echo "frontend menu: ok"
