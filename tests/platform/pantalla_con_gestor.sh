#!/usr/bin/env bash
# Runs a program on a virtual X display of its own (pantalla_propia.sh) with
# a window manager, openbox, which frames and places the windows as a
# desktop does.
#   pantalla_con_gestor.sh program [arguments...]
# Without openbox the test is skipped (status 77), and fails under
# VESCORA_CI=1.
set -euo pipefail
aqui=$(dirname "$0")

if [ "${1:-}" != --en-la-pantalla ]; then
  if ! command -v openbox >/dev/null || ! command -v xprop >/dev/null || ! command -v xmessage >/dev/null; then
    echo "openbox, xprop or xmessage is not installed: there is no window manager to run under." >&2
    [ "${VESCORA_CI:-}" = 1 ] && exit 1
    exit 77
  fi
  exec bash "$aqui/pantalla_propia.sh" bash "$0" --en-la-pantalla "$@"
fi
shift

# On the display: the manager first, then the program once it manages. A
# loaded machine may take a minute or more to start it; one that ends, or
# has not managed in two, is told with what it said.
# openbox keeps its log in the user's cache folder: here, one of the test's
# own, so that the user's home stays as it was.
salida=$(mktemp)
cache=$(mktemp -d)
XDG_CACHE_HOME=$cache openbox --sm-disable >/dev/null 2>"$salida" &
gestor=$!
trap 'kill "$gestor" 2>/dev/null || true; wait "$gestor" 2>/dev/null || true; rm -rf "$salida" "$cache"' EXIT
limite=$((SECONDS + 120))
while [ $SECONDS -lt $limite ]; do
  [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id"* ]] && break
  kill -0 "$gestor" 2>/dev/null || break
  sleep 0.1
done
if [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) != *"window id"* ]]; then
  if kill -0 "$gestor" 2>/dev/null; then
    echo "openbox did not take over the display $DISPLAY within 120 s." >&2
  else
    estado=0
    wait "$gestor" || estado=$?
    echo "openbox ended with status $estado before it took over the display $DISPLAY." >&2
  fi
  [ ! -s "$salida" ] || { echo "It said:" >&2; sed 's/^/  /' "$salida" >&2; }
  exit 1
fi
# The manager names itself before it has taken the windows already there;
# a window mapped meanwhile may never be framed or shown. It is ready once
# it has framed a window of its own: a probe, which then goes.
xmessage -name sonda-gestor -timeout 300 "probe" >/dev/null 2>&1 &
sonda=$!
trap 'kill "$sonda" "$gestor" 2>/dev/null || true; wait "$sonda" "$gestor" 2>/dev/null || true; rm -rf "$salida" "$cache"' EXIT
limite=$((SECONDS + 120))
until xprop -name sonda-gestor _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; do
  if [ $SECONDS -ge $limite ] || ! kill -0 "$sonda" 2>/dev/null; then
    echo "openbox did not frame a window on the display $DISPLAY within 120 s." >&2
    exit 1
  fi
  sleep 0.05
done
kill "$sonda"
wait "$sonda" 2>/dev/null || true
"$@"
