#!/usr/bin/env bash
# The run command's depth probe against virtual displays of 24 and 16 bits:
# under the script's own strict mode it must print the depth and succeed,
# however long the display's description is.
set -euo pipefail
source "$(dirname "$0")/comun.sh"
necesita xvfb-run Xvfb xdpyinfo
script=$1
for bits in 24 16; do
  salida=$(xvfb-run -a -s "-screen 0 1280x1024x$bits" "$script" --profundidad)
  if [ "$salida" != "$bits" ]; then
    echo "A $bits-bit display gave the depth '$salida'" >&2
    exit 1
  fi
done
