#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Run as root (as CI
# does), it then runs every test again as an ordinary user, as students run
# the programs: nobody, with a home and a runtime folder of its own. The
# script fails when either run fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh

# The tests run in a private runtime folder of their own, away from the
# user's session, where a running Vescora holds its link and titles.
XDG_RUNTIME_DIR="$(mktemp -d)"
chmod 700 "$XDG_RUNTIME_DIR"
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
export QT_QPA_PLATFORM=offscreen

pantalla=(xvfb-run -a -s "-screen 0 1280x1024x16")
estado=0
"${pantalla[@]}" ctest --test-dir build --output-on-failure -j "$(nproc)" || estado=$?
[ "$(id -u)" -eq 0 ] || exit "$estado"

# The second run reads the build tree and writes nowhere in it: ctest keeps
# its logs in the user's home, whose test file names the build tree.
usuario=nobody
casa="$(mktemp -d)"
privada="$(mktemp -d)"
trap 'rm -rf "$XDG_RUNTIME_DIR" "$casa" "$privada"' EXIT
chown "$usuario:" "$casa" "$privada"
chmod 700 "$casa" "$privada"
chmod -R a+rX build
if ! runuser -u "$usuario" -- test -r "$PWD/build/CTestTestfile.cmake"; then
  echo "$usuario cannot read $PWD/build: every folder above it must let others in (chmod a+x)." >&2
  exit 1
fi
echo "subdirs([==[$PWD/build]==])" >"$casa/CTestTestfile.cmake"
echo "Running every test again as $usuario"
runuser -u "$usuario" -- env HOME="$casa" XDG_RUNTIME_DIR="$privada" \
  "${pantalla[@]}" ctest --test-dir "$casa" --no-tests=error --output-on-failure -j "$(nproc)" || estado=$?
exit "$estado"
