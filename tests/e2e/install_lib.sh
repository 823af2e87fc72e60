# shellcheck shell=bash
# install_lib.sh -- shared by the tests of installed trees (install.sh, package.sh):
# a player of their own with a fresh HOME who cannot write to the installed
# tree, and a fingerprint of that tree to prove nothing was written there.
# Source it after lib.sh.

# The player: as root (CI), the user nobody, who cannot write to a tree root
# installed; otherwise the tester, with the tree made read-only for the run
# (install_read_only).
if [ "$(id -u)" = 0 ]; then
  INSTALL_PLAYER=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
  INSTALL_PLAYER_UID=$(id -u nobody)
  chmod 755 "$E2E_TMP"  # the player reaches HOME and the stub below
else
  INSTALL_PLAYER=()
  INSTALL_PLAYER_UID=$(id -u)
fi
INSTALL_READ_ONLY=()

# install_player_home: a fresh HOME for the player, $E2E_TMP/home, and a stub
# xmessage first on the player's PATH that writes fatal messages to
# $E2E_TMP/messages.
install_player_home() {
  export HOME="$E2E_TMP/home"
  unset XDG_DATA_HOME
  mkdir -p "$HOME" "$E2E_TMP/bin"
  cat >"$E2E_TMP/bin/xmessage" <<STUB
#!/bin/sh
echo "\$@" >> "$E2E_TMP/messages"
exit 101
STUB
  chmod 755 "$E2E_TMP/bin/xmessage"
  : >"$E2E_TMP/messages"
  if [ ${#INSTALL_PLAYER[@]} -gt 0 ]; then
    chown nobody:nogroup "$HOME"
    chmod 666 "$E2E_TMP/messages"
  fi
  export PATH="$E2E_TMP/bin:$PATH"
}

# install_read_only DIR: DIR cannot be written by the player: root's own tree
# for nobody (checked), or made read-only for a tester, and writable again
# when the test ends.
install_read_only() {
  if [ ${#INSTALL_PLAYER[@]} -gt 0 ]; then
    [ -z "$(find "$1" ! -user root -print -quit)" ] || fail "$1 holds files that are not root's"
  else
    chmod -R a-w "$1"
    INSTALL_READ_ONLY+=("$1")
  fi
}
# install_owned_by_player DIR: DIR becomes the player's own, as a tree they
# installed themselves, which the programs could write to (and must not).
install_owned_by_player() {
  if [ ${#INSTALL_PLAYER[@]} -gt 0 ]; then
    chown -R nobody:nogroup "$1"
  else
    install_writable_again
  fi
}
install_writable_again() {
  local d
  for d in "${INSTALL_READ_ONLY[@]}"; do chmod -R u+w "$d"; done
  INSTALL_READ_ONLY=()
}
trap 'install_writable_again; e2e_cleanup' EXIT

# install_fingerprint DIR: every entry below DIR with its type, mode, size,
# time of change, link target and, for a file, its checksum.
install_fingerprint() {
  (cd "$1" && find . -printf '%p %y %m %s %T@ %l\n' | sort &&
    find . -type f -print0 | sort -z | xargs -0r sha256sum)
}

# install_launch NAME COMMAND...: starts the command as the player, its output in
# $E2E_TMP/NAME.out and .err; sets E2E_PID (wait_window starts it again the
# same way if it ends before its window).
install_launch() {
  local name=$1; shift
  e2e_note_windows
  E2E_LAUNCH=(install_launch "$name" "$@")
  "${INSTALL_PLAYER[@]}" "$@" >"$E2E_TMP/$name.out" 2>"$E2E_TMP/$name.err" &
  E2E_PID=$!
  E2E_PIDS+=("$E2E_PID")
}

# install_running PROGRAM: the process id of the player's process running
# that very program file (not a pattern: install paths hold blanks and
# dollar signs); false when there is none.
install_running() {
  local pid
  for pid in $(pgrep -u "$INSTALL_PLAYER_UID"); do
    if [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$1" ]; then echo "$pid"; return 0; fi
  done
  return 1
}
