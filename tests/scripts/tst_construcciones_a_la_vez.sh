#!/usr/bin/env bash
# Two builds of one folder started at once both finish, ten rounds in a row,
# each after a change to a source file; one of the two says that it waits
# for the other. The build script drives a small stand-in project whose one
# step takes a second and fails when another build runs it at the same time,
# as two builds of the real project spoil each other's generated files.
set -euo pipefail
source "$(dirname "$0")/comun.sh"
necesita cmake ninja flock
build=$1
nueva_prueba
trap recoge EXIT

proyecto_de_prueba "$build"
cat >"$proyecto/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.25)
project(Prueba NONE)
add_custom_command(OUTPUT salida
  COMMAND mkdir en_curso
  COMMAND sleep 1
  COMMAND cp ${CMAKE_SOURCE_DIR}/fuente salida
  COMMAND rmdir en_curso
  DEPENDS ${CMAKE_SOURCE_DIR}/fuente)
add_custom_target(todo ALL DEPENDS salida)
EOF

fallos=0
for ronda in $(seq 10); do
  echo "ronda $ronda" >"$proyecto/fuente"
  "$proyecto/scripts/build.sh" >"$trabajo/uno" 2>&1 &
  uno=$!
  "$proyecto/scripts/build.sh" >"$trabajo/dos" 2>&1 &
  dos=$!
  bien=1
  wait "$uno" || bien=0
  wait "$dos" || bien=0
  if [ $bien = 0 ] || ! cmp -s "$proyecto/fuente" "$proyecto/build/salida"; then
    echo "Round $ronda: a build failed." >&2
    fallos=$((fallos + 1))
  elif ! grep -qh "Waiting for another build of $proyecto/build to finish" "$trabajo/uno" "$trabajo/dos"; then
    echo "Round $ronda: neither build said that it waited." >&2
    fallos=$((fallos + 1))
  fi
  if [ $bien = 0 ]; then
    sed 's/^/  first:  /' "$trabajo/uno" >&2
    sed 's/^/  second: /' "$trabajo/dos" >&2
  fi
  rmdir "$proyecto/build/en_curso" 2>/dev/null || true
done
if [ $fallos -gt 0 ]; then
  echo "$fallos of 10 rounds failed." >&2
  exit 1
fi
