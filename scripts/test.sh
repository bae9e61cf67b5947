#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
scripts/build.sh

# The tests run in a private runtime folder of their own, away from the
# user's session, where a running Vescora holds its link and titles.
XDG_RUNTIME_DIR="$(mktemp -d)"
chmod 700 "$XDG_RUNTIME_DIR"
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
export QT_QPA_PLATFORM=offscreen

xvfb-run -a -s "-screen 0 1280x1024x16" \
  ctest --test-dir build --output-on-failure -j "$(nproc)"
