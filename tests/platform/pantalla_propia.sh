#!/usr/bin/env bash
# Runs a program on a virtual X display of its own. The server chooses a
# free display number itself and names it once it takes connections, so
# tests running side by side never share or race for a display. It does not
# reset when its last client leaves: a client that connects meanwhile (a
# window manager starting while the test polls for it) would be refused.
#   pantalla_propia.sh program [arguments...]
# PANTALLA_PROPIA_TAMANO gives the screen's size (640x480 unless set).
set -euo pipefail
carpeta=$(mktemp -d)
servidor=
fin() {
  if [ -n "$servidor" ]; then
    kill "$servidor" 2>/dev/null || true
    wait "$servidor" 2>/dev/null || true
  fi
  rm -rf "$carpeta"
}
trap fin EXIT
mkfifo "$carpeta/numero"
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "${PANTALLA_PROPIA_TAMANO:-640x480}x24" 3>"$carpeta/numero" \
  >"$carpeta/registro" 2>&1 &
servidor=$!
numero=
read -r numero <"$carpeta/numero" || true
if [ -z "$numero" ]; then
  echo "Xvfb did not start:" >&2
  cat "$carpeta/registro" >&2
  exit 1
fi
DISPLAY=":$numero" QT_QPA_PLATFORM=xcb "$@"
