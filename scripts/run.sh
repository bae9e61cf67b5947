#!/usr/bin/env bash
# Installs what is missing, builds, and starts Vescora on a 16-bit display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
scripts/build.sh

programa=build/bin/vescora
if [ ! -x "$programa" ]; then
  echo "Vescora is built; its front panel is not part of this version yet."
  exit 0
fi
exec scripts/display16.sh "$programa"
