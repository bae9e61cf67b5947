#!/usr/bin/env bash
# Another user who holds every lock it can get in the build folder keeps no
# build waiting. The other user, nobody, opens every file and folder of
# build/ it can reach, read-only as it may, and holds an exclusive flock on
# each (flock asks no more of a descriptor); the build then goes on at once.
# Twice: over a build folder an earlier version left, with its lock file
# any user could read, and over one this version has built in. The build
# script drives a small stand-in project, in a folder every user may enter,
# as a student's home is.
#   tst_cerrojo_ajeno.sh BUILD.SH
set -euo pipefail
source "$(dirname "$0")/comun.sh"
necesita cmake ninja flock
solo_root "only root can hold locks as another user (nobody)"
build=$1
nueva_prueba
trap recoge EXIT
ajeno=
chmod 755 "$trabajo"

proyecto_de_prueba "$build"
cat >"$proyecto/CMakeLists.txt" <<'FIN'
cmake_minimum_required(VERSION 3.25)
project(Prueba NONE)
add_custom_command(OUTPUT salida COMMAND cp ${CMAKE_SOURCE_DIR}/fuente salida DEPENDS ${CMAKE_SOURCE_DIR}/fuente)
add_custom_target(todo ALL DEPENDS salida)
FIN
chmod -R a+rX "$proyecto"
# Where nobody notes what it holds.
notas="$trabajo/notas"
mkdir -m 700 "$notas"
chown nobody: "$notas"

# nobody holds every file and folder under build/ it can open until it is
# killed, and notes how many once it holds them all.
retiene() {
  rm -f "$notas/retenidos"
  runuser -u nobody -- bash -c '
    n=0
    while IFS= read -r -d "" ruta; do
      exec {fd}<"$ruta" 2>/dev/null || continue
      flock -x -n "$fd" && n=$((n + 1))
    done < <(find "$1" -print0 2>/dev/null)
    echo "$n" >"$2/retenidos"
    exec sleep 600' retiene "$proyecto/build" "$notas" 2>/dev/null &
  ajeno=$!
  espera '[ -s "$notas/retenidos" ]' 120
  echo "nobody holds $(cat "$notas/retenidos") locks in build/."
}

# The build must go on at once and say nothing of waiting.
construye() { # round
  local estado=0 salida
  echo "$1" >"$proyecto/fuente"
  salida=$(timeout 300 "$proyecto/scripts/build.sh" 2>&1) || estado=$?
  [ $estado -ne 124 ] || falla "$1: the build still waited after 300 s: $salida"
  [ $estado -eq 0 ] || falla "$1: the build failed ($estado): $salida"
  [[ $salida != *"Waiting for another build"* ]] || falla "$1: the build waited for another user's lock: $salida"
  cmp -s "$proyecto/fuente" "$proyecto/build/salida" || falla "$1: the build did not make its output."
  kill "$ajeno" 2>/dev/null || true
  wait "$ajeno" 2>/dev/null || true
  ajeno=
}

echo "A build folder an earlier version left, with a lock file any user may read."
mkdir -m 755 "$proyecto/build"
(umask 022 && : >"$proyecto/build/.cerrojo")
retiene
[ "$(cat "$notas/retenidos")" -ge 2 ] || falla "nobody could not even hold the old lock file."
construye "over an earlier version's folder"

echo "A build folder this version has built in."
retiene
construye "over this version's folder"
echo "Both builds went on at once."
