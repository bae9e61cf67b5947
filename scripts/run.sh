#!/usr/bin/env bash
# Installs what is missing, builds the programs, and starts one of them on a
# 16-bit display.
#   scripts/run.sh            Vescora (in a nested 16-bit display when the
#                             desktop is not 16-bit)
#   scripts/run.sh lampex     a peripheral program, beside the running
#   scripts/run.sh keyvex     Vescora, on the same display
#   scripts/run.sh kinemar
#   scripts/run.sh lumora [FILE]   the text control's design-time host, on
#                             the desktop (a virtual display without one)
set -euo pipefail
cd "$(dirname "$0")/.."

programas=(vescora lampex keyvex kinemar lumora)
programa=${1:-vescora}
if [[ ! " ${programas[*]} " == *" $programa "* ]]; then
  echo "Usage: scripts/run.sh [vescora|lampex|keyvex|kinemar|lumora [FILE]]" >&2
  exit 64
fi

scripts/deps.sh run
scripts/build.sh "${programas[@]}"

if [ "$programa" = lumora ]; then
  [ -n "${DISPLAY:-}" ] && exec build/bin/lumora "${@:2}"
  exec scripts/display16.sh build/bin/lumora "${@:2}"
fi
if [ "$programa" = vescora ]; then
  exec scripts/display16.sh build/bin/vescora
fi
exec scripts/display16.sh --junto "build/bin/$programa"
