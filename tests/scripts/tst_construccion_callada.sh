#!/usr/bin/env bash
# The build script says nothing when there is nothing to build, as at each
# start of a program with the run command once the programs are built; it
# shows the build's output when something is built, and when it fails. It
# drives a small stand-in project that lists files of its folder for the
# build (ninja then checks that folder at every build).
set -euo pipefail
source "$(dirname "$0")/comun.sh"
necesita cmake ninja flock awk
build=$1
nueva_prueba
trap recoge EXIT

proyecto_de_prueba "$build"
cat >"$proyecto/CMakeLists.txt" <<'FIN'
cmake_minimum_required(VERSION 3.25)
project(Prueba NONE)
file(GLOB listados CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/*.lista)
add_custom_command(OUTPUT salida
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/fuente salida
  DEPENDS ${CMAKE_SOURCE_DIR}/fuente)
add_custom_target(todo ALL DEPENDS salida)
add_custom_target(rota COMMAND ${CMAKE_COMMAND} -E false)
FIN
echo uno >"$proyecto/fuente"

# Runs the build script with the arguments given; `salida` is what it
# wrote, `estado` its status.
construye() { # targets...
  estado=0
  salida=$("$proyecto/scripts/build.sh" "$@" 2>&1) || estado=$?
}

construye
[ $estado -eq 0 ] || falla "The first build failed: $salida"
[ -n "$salida" ] || falla "The first build showed nothing of what it built."

for objetivos in "" todo; do
  construye $objetivos
  [ $estado -eq 0 ] || falla "A build with nothing to do (targets: '$objetivos') failed: $salida"
  [ -z "$salida" ] || falla "A build with nothing to do (targets: '$objetivos') said: '$salida'."
done

echo dos >"$proyecto/fuente"
construye todo
[ $estado -eq 0 ] || falla "The build of a changed file failed: $salida"
[[ $salida == *"[1/"* ]] || falla "The build of a changed file did not show what it built: '$salida'."
[ "$(cat "$proyecto/build/salida")" = dos ] || falla "The changed file was not built."

construye rota
[ $estado -ne 0 ] || falla "A failing build ended with the status 0."
[[ $salida == *FAILED* ]] || falla "A failing build did not show why: '$salida'."
echo "Passed."
