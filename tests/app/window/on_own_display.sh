#!/usr/bin/env bash
# Runs a command on a virtual X display of its own: on_own_display.sh WIDTHxHEIGHTxDEPTH command...
# The X server picks the display number itself (-displayfd) by binding the first free socket, which
# no other server can take at the same moment. Choosing the number first and starting the server
# after (xvfb-run -a) races when many runs start at once: two picked the same number and one
# program ended up on the other's display.
set -uo pipefail
screen=$1
shift
scratch=$(mktemp -d -t on-own-display.XXXXXX)
server=
stop() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; fi
  rm -rf "$scratch"
}
trap stop EXIT
mkfifo "$scratch/display"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$scratch/display" 2>"$scratch/server.log" &
server=$!
# The server writes its number once it takes connections; if it cannot start, the pipe closes empty.
read -r number <"$scratch/display" || true
if [ -z "${number:-}" ]; then
  echo "on_own_display: the X server did not start:" >&2
  cat "$scratch/server.log" >&2
  exit 1
fi
DISPLAY=":$number" "$@"
