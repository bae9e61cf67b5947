#!/usr/bin/env bash
# Configures and builds into build/: everything, or only the targets named.
#   scripts/build.sh [TARGET...]
# One build of the folder at a time: a build started while another runs
# waits for it, then goes on. The lock goes with the processes that hold it,
# so a killed build leaves none behind.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build

# The lock is a file in a folder only this user may enter, build/.propia:
# flock needs no more than a descriptor open for reading, so a lock file
# another user can read is one that user can hold for ever, and every build
# and run would wait on it. The folder is this user's and private before
# its lock is opened; an earlier version's lock file, build/.cerrojo, which
# any user could read, is left unused and removed.
propia=build/.propia
mkdir -p -m 700 "$propia" 2>/dev/null || true
if [ -L "$propia" ] || [ ! -d "$propia" ] || [ ! -O "$propia" ]; then
  echo "$PWD/$propia is not a folder of the user \"$(id -un)\", so builds of $PWD/build cannot be kept" \
    "one at a time. Remove it and run this script again." >&2
  exit 1
fi
# On a filesystem without modes (a FAT stick) both keep the mount's.
chmod 700 "$propia" 2>/dev/null || true
(umask 077 && : >>"$propia/cerrojo")
chmod 600 "$propia/cerrojo" 2>/dev/null || true
if [ -f build/.cerrojo ] && [ ! -L build/.cerrojo ] && [ -O build/.cerrojo ]; then
  rm -f build/.cerrojo
fi
exec {cerrojo}>>"$propia/cerrojo"
if ! flock -n "$cerrojo"; then
  echo "Waiting for another build of $PWD/build to finish…" >&2
  flock "$cerrojo"
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# The build's output shows only once something is built or fails: a build
# with nothing to do writes no more than ninja's check of the folders the
# build lists files of and "no work to do", which every start of a program
# with scripts/run.sh would show. The check's line is kept back until
# something follows it. Every other line goes on as soon as ninja has
# written it: the shell reads the pipe a line at a time, where awk would
# read it in blocks and hold a first build's lines back for minutes. Ctrl+C
# stops the build, which says so: the filter ignores it, and ends when the
# build has, so that no line is lost.
callada() {
  local linea guardada= visto=
  trap '' INT QUIT
  while IFS= read -r linea || [ -n "$linea" ]; do
    if [ -z "$visto" ]; then
      if [[ $linea =~ ^\[[0-9]+/[0-9]+\]\ Re-checking\ globbed\ directories\.\.\.$ ]]; then
        guardada+="$linea"$'\n'
        continue
      fi
      [ "$linea" != "ninja: no work to do." ] || continue
      printf '%s' "$guardada"
      visto=1
    fi
    printf '%s\n' "$linea"
  done
}
if [ $# -gt 0 ]; then
  cmake --build build --target "$@" 2>&1 | callada
else
  cmake --build build 2>&1 | callada
fi
