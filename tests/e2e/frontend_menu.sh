#!/usr/bin/env bash
# The logo fades in and out whatever keys are pressed, then the title menu
# opens on its top row; without a game in progress Up and Down wrap between
# rows 1 and 5; Quit ends the program with status 0.
source "$(dirname "$0")/frontend_lib.sh"

fe_start_game

# Watch the logo fade in and out. Keys pressed as soon as the window is
# there neither shorten it nor reach the menu.
for k in Return Escape space Down; do press "$k" 0.05; done
seen=""
end=$((SECONDS + 40))
while [ $SECONDS -lt $end ]; do
  state=$(fe_now)
  case "$seen" in *" $state") ;; *) seen="$seen $state" ;; esac
  case $state in menu*) break ;; esac
done
echo "logo:$seen"
case "$seen" in
  *"logo dim"*"menu 1") ;;
  *) fail "the logo did not fade before the menu:$seen" ;;
esac
case "$seen" in *"menu"*"logo"*) fail "the logo came back after the menu:$seen" ;; esac

fe_step Up "menu 5" "no game: Up from the top row"
fe_step Down "menu 1" "no game: Down from Quit"
fe_step Down "menu 2" "Down"
fe_step Up "menu 1" "Up"
fe_step Up "menu 5" "Up to Quit"

fe_press Return
wait_exit 10; rc=$E2E_RC
[ "$rc" = 0 ] || fail "Quit: exit status $rc, not 0"
echo "frontend menu: ok"
