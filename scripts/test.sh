#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Run as root (as CI
# does), it then runs every test again as an ordinary user, as students run
# the programs: nobody, with a home and a runtime folder of its own; those
# that need root (labelled "root") run in the first run only. The script
# fails when either run fails.
#
# The second run needs root and a clone that nobody can read: every folder
# above it must let other users in, which a clone in /root does not. Whether
# it can happen is settled before anything is installed, built or opened.
# When it cannot, the script runs the first run alone, says which run was
# left out and how to run it, and ends with the first run's status; under
# CI (VESCORA_CI=1) both runs are required, and it fails at once.
set -euo pipefail
cd "$(dirname "$0")/.."
usuario=nobody

# Why the run as `usuario` cannot happen here; nothing when it can.
sin_segunda() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "only root can run the tests as $usuario"
    return
  fi
  local carpeta= parte
  local -a partes
  IFS=/ read -ra partes <<<"${PWD#/}"
  for parte in "" "${partes[@]}"; do
    carpeta+="$parte/"
    if ! runuser -u "$usuario" -- test -x "$carpeta"; then
      carpeta=${carpeta%/}
      echo "$usuario cannot enter ${carpeta:-/}, which lets no other user in"
      return
    fi
  done
  if ! runuser -u "$usuario" -- test -r "$PWD/CMakeLists.txt"; then
    echo "$usuario cannot read the files in $PWD"
  fi
}

motivo=$(sin_segunda)
if [ -n "$motivo" ]; then
  if [ "$(id -u)" -ne 0 ]; then
    como="run scripts/test.sh as root"
  else
    como="clone the repository where other users may read it, such as a folder in /srv, and run scripts/test.sh there as root"
  fi
  if [ "${VESCORA_CI:-}" = 1 ]; then
    echo "Under CI (VESCORA_CI=1) every test runs twice, the second time as $usuario, but $motivo. To run both, $como." >&2
    exit 1
  fi
  echo "Every test runs once, as $(id -un): the run as $usuario is left out, because $motivo." >&2
fi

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
if [ -n "$motivo" ]; then
  echo "Left out: the run of every test as $usuario, because $motivo. To run it, $como." >&2
  exit "$estado"
fi

# The second run reads the build tree and writes nowhere in it: ctest keeps
# its logs in the user's home, whose test file names the build tree.
casa="$(mktemp -d)"
privada="$(mktemp -d)"
trap 'rm -rf "$XDG_RUNTIME_DIR" "$casa" "$privada"' EXIT
chown "$usuario:" "$casa" "$privada"
chmod 700 "$casa" "$privada"
# Every file but the build lock's private folder, which stays this user's.
find build -path build/.propia -prune -o ! -type l -exec chmod a+rX {} +
echo "subdirs([==[$PWD/build]==])" >"$casa/CTestTestfile.cmake"
# The tests that only root can run (label "root") ran in the first run.
echo "Running every test again as $usuario, but those that need root"
runuser -u "$usuario" -- env HOME="$casa" XDG_RUNTIME_DIR="$privada" \
  "${pantalla[@]}" ctest --test-dir "$casa" --no-tests=error --output-on-failure -j "$(nproc)" -LE '^root$' || estado=$?
# The tests leave a user's home as they found it: this run's home holds only
# what ctest itself keeps there.
escrito=$(cd "$casa" && find . -mindepth 1 ! -path ./CTestTestfile.cmake ! -path ./Testing ! -path './Testing/*' \
  -printf '%P\n' | sort | head -n 20 | tr '\n' ' ')
if [ -n "$escrito" ]; then
  echo "The tests wrote into the home of $usuario, which they must leave untouched: $escrito" >&2
  [ "$estado" != 0 ] || estado=1
fi
exit "$estado"
