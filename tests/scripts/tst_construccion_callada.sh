#!/usr/bin/env bash
# What the build script shows of a build: each line as soon as the build
# has written it, and nothing when there is nothing to build, as at each
# start of a program with the run command once the programs are built.
#  - a first build whose second step waits until the test has seen the
#    first step's line: that line shows while the build still runs;
#    Ctrl+C then stops the build, and what it says of that shows too;
#  - the build then finished, a build with nothing to do says nothing,
#    of every target and of one;
#  - a changed file's build shows what it built, and a failing build why.
# It drives a small stand-in project that lists files of its folder for the
# build (ninja then checks that folder at every build).
set -euo pipefail
source "$(dirname "$0")/comun.sh"
necesita cmake ninja flock setsid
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
# The second step notes that it has started, and waits for the file "sigue".
add_custom_command(OUTPUT primero COMMAND ${CMAKE_COMMAND} -E touch primero COMMENT "Paso primero")
add_custom_command(OUTPUT segundo
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_SOURCE_DIR}/en_segundo
  COMMAND sh ${CMAKE_SOURCE_DIR}/espera.sh
  COMMAND ${CMAKE_COMMAND} -E touch segundo
  DEPENDS primero COMMENT "Paso segundo")
add_custom_target(todo ALL DEPENDS salida segundo)
add_custom_target(rota COMMAND ${CMAKE_COMMAND} -E false)
FIN
echo uno >"$proyecto/fuente"
printf 'until [ -e "%s/sigue" ]; do sleep 0.1; done\n' "$proyecto" >"$proyecto/espera.sh"

# Runs the build script with the arguments given; `salida` is what it
# wrote, `estado` its status.
construye() { # targets...
  estado=0
  salida=$("$proyecto/scripts/build.sh" "$@" 2>&1) || estado=$?
}

echo "The first build, whose second step waits."
# In a process group of its own, with the signals a terminal's foreground
# job has, as a user's build started from a terminal.
env --default-signal=INT,QUIT setsid "$proyecto/scripts/build.sh" >"$trabajo/primera" 2>&1 &
primera=$!
# The first step's line is written once that step has ended, before the
# second starts: from then on, the build waits for the test.
espera "[ -e '$proyecto/en_segundo' ] || acabado $primera" 300
[ -e "$proyecto/en_segundo" ] || falla "The first build ended before its second step: $(cat "$trabajo/primera")"
llega "grep -q 'Paso primero' '$trabajo/primera'" 60 ||
  falla "The first step's line did not show while the build ran; it showed: '$(cat "$trabajo/primera")'."
kill -INT -- "-$primera"
estado=0
llega "acabado $primera" 60 || falla "The build did not stop on Ctrl+C: $(cat "$trabajo/primera")"
wait "$primera" || estado=$?
[ $estado -ne 0 ] || falla "The build stopped by Ctrl+C ended with the status 0."
grep -q '^ninja: build stopped: interrupted by user\.$' "$trabajo/primera" ||
  falla "What the build said as Ctrl+C stopped it did not show: '$(cat "$trabajo/primera")'."

touch "$proyecto/sigue"
construye
[ $estado -eq 0 ] || falla "The first build, run again to its end, failed: $salida"
[[ $salida == *"Paso segundo"* ]] || falla "The first build, run again, did not show what it built: '$salida'."

echo "Builds with nothing to do."
for objetivos in "" todo; do
  construye $objetivos
  [ $estado -eq 0 ] || falla "A build with nothing to do (targets: '$objetivos') failed: $salida"
  [ -z "$salida" ] || falla "A build with nothing to do (targets: '$objetivos') said: '$salida'."
done

echo "A changed file's build, and a failing one."
echo dos >"$proyecto/fuente"
construye todo
[ $estado -eq 0 ] || falla "The build of a changed file failed: $salida"
[[ $salida == *"[1/"* ]] || falla "The build of a changed file did not show what it built: '$salida'."
[ "$(cat "$proyecto/build/salida")" = dos ] || falla "The changed file was not built."

construye rota
[ $estado -ne 0 ] || falla "A failing build ended with the status 0."
[[ $salida == *FAILED* ]] || falla "A failing build did not show why: '$salida'."
echo "Passed."
