#!/usr/bin/env bash
# Installs what is missing, builds the programs, and starts one of them on a
# 16-bit display, in the folder this script was called from: that is where
# the student's files go (the programs' own files stay in build/bin).
#   scripts/run.sh            Vescora (in a nested 16-bit display when the
#                             desktop is not 16-bit)
#   scripts/run.sh lampex     a peripheral program, beside the running
#   scripts/run.sh keyvex     Vescora, on the same display
#   scripts/run.sh kinemar
#   scripts/run.sh lumora [FILE]   the text control's design-time host, on
#                             the desktop (a virtual display without one)
set -euo pipefail
raiz=$(CDPATH= cd -- "$(dirname -- "$0")/.." && pwd)

programas=(vescora lampex keyvex kinemar lumora)
programa=${1:-vescora}
if [[ ! " ${programas[*]} " == *" $programa "* ]]; then
  echo "Usage: scripts/run.sh [vescora|lampex|keyvex|kinemar|lumora [FILE]]" >&2
  exit 64
fi

"$raiz/scripts/deps.sh"
"$raiz/scripts/build.sh" "${programas[@]}" buscapantalla

if [ "$programa" = lumora ]; then
  [ -n "${DISPLAY:-}" ] && exec "$raiz/build/bin/lumora" "${@:2}"
  exec "$raiz/scripts/display16.sh" "$raiz/build/bin/lumora" "${@:2}"
fi
if [ "$programa" = vescora ]; then
  exec "$raiz/scripts/display16.sh" "$raiz/build/bin/vescora"
fi
exec "$raiz/scripts/display16.sh" --junto "$raiz/build/bin/$programa"
