#!/usr/bin/env bash
# A peripheral on the display the run command opened for Vescora keeps that
# display after Vescora has ended, long enough to tell the user and end; the
# note that lets further peripherals join is gone by then, and the display
# closes once the peripheral has ended.
set -euo pipefail
source "$(dirname "$0")/comun.sh"
necesita Xvfb xauth xdpyinfo
script=$1
trabajo=$(mktemp -d)
trap 'rm -rf "$trabajo"' EXIT
export XDG_RUNTIME_DIR="$trabajo/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY XAUTHORITY
nota="$XDG_RUNTIME_DIR/vescora/pantalla"

# "Vescora": ends once the peripheral has started.
"$script" bash -c "until [ -e '$trabajo/periferico' ]; do sleep 0.05; done" &
vescora=$!
espera '[ -f "$nota" ]' 30
servidor=$(servidor_de $vescora)

# The peripheral: waits until Vescora has ended and its note is gone, then
# still reaches the display.
"$script" --junto bash -c "touch '$trabajo/periferico'; while [ -f '$nota' ]; do sleep 0.05; done;
  if xdpyinfo >/dev/null 2>&1; then echo vivo; else echo cerrada; fi >'$trabajo/resultado'" &
periferico=$!

espera '! kill -0 $vescora 2>/dev/null' 60
wait "$vescora"
wait "$periferico"
if [ "$(cat "$trabajo/resultado")" != vivo ]; then
  echo "The display closed under the peripheral." >&2
  exit 1
fi
# The server was told to end.
espera "acabado $servidor" 20
