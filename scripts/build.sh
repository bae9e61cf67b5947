#!/usr/bin/env bash
# Configures and builds into build/: everything, or only the targets named.
#   scripts/build.sh [TARGET...]
# One build of the folder at a time: a build started while another runs
# waits for it, then goes on. The lock goes with the processes that hold it,
# so a killed build leaves none behind.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build
exec {cerrojo}>>build/.cerrojo
if ! flock -n "$cerrojo"; then
  echo "Waiting for another build of $PWD/build to finish…" >&2
  flock "$cerrojo"
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [ $# -gt 0 ]; then
  cmake --build build --target "$@"
else
  cmake --build build
fi
