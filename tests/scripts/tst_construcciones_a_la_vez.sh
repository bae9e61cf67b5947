#!/usr/bin/env bash
# A build of a folder started while another build of it runs waits for it,
# says so, and then finishes too; the two never work at once, as two builds
# of the real project would spoil each other's generated files. The build
# script drives a small stand-in project whose configuring and whose one
# step each note that they run and wait until the test lets them go on:
#  - "paso": the second build starts while the first one's step runs;
#  - "configura": the second build starts while the first one configures.
# Each round follows a change to the source file; the step fails when it
# finds another build's step at work.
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
# Configuring notes itself in "en_configura" and waits for "sigue", while
# the file "para_configura" is there.
if(EXISTS ${CMAKE_SOURCE_DIR}/para_configura)
  execute_process(COMMAND sh ${CMAKE_SOURCE_DIR}/espera.sh en_configura)
endif()
add_custom_command(OUTPUT salida
  COMMAND mkdir en_curso
  COMMAND sh ${CMAKE_SOURCE_DIR}/espera.sh en_paso
  COMMAND cp ${CMAKE_SOURCE_DIR}/fuente salida
  COMMAND rmdir en_curso
  DEPENDS ${CMAKE_SOURCE_DIR}/fuente)
add_custom_target(todo ALL DEPENDS salida)
EOF
# espera.sh NOTE: adds a line to the file NOTE, and waits for "sigue".
printf 'echo "$$" >>"%s/$1"\nuntil [ -e "%s/sigue" ]; do sleep 0.1; done\n' "$proyecto" "$proyecto" \
  >"$proyecto/espera.sh"

fallos=0
for ronda in paso configura; do
  echo "Round $ronda."
  echo "ronda $ronda" >"$proyecto/fuente"
  rm -f "$proyecto/sigue" "$proyecto/en_paso" "$proyecto/en_configura" "$proyecto/para_configura"
  nota="$proyecto/en_$ronda"
  [ $ronda != configura ] || touch "$proyecto/para_configura"
  "$proyecto/scripts/build.sh" >"$trabajo/uno" 2>&1 &
  uno=$!
  espera "[ -s '$nota' ] || acabado $uno" 300
  [ -s "$nota" ] || falla "Round $ronda: the first build ended before it waited: $(cat "$trabajo/uno")"
  "$proyecto/scripts/build.sh" >"$trabajo/dos" 2>&1 &
  dos=$!
  # The second build waits for the first, or works beside it (a second
  # line in the note), or ends.
  espera "grep -q 'Waiting for another build' '$trabajo/dos' || [ \$(wc -l <'$nota') -gt 1 ] || acabado $dos" 300
  rm -f "$proyecto/para_configura"
  touch "$proyecto/sigue"
  antes=$fallos
  bien=1
  wait "$uno" || bien=0
  wait "$dos" || bien=0
  if [ $bien = 0 ] || ! cmp -s "$proyecto/fuente" "$proyecto/build/salida"; then
    echo "Round $ronda: a build failed." >&2
    fallos=$((fallos + 1))
  elif [ "$(wc -l <"$nota")" -gt 1 ]; then
    echo "Round $ronda: the second build did not wait for the first." >&2
    fallos=$((fallos + 1))
  elif ! grep -q "^Waiting for another build of $proyecto/build to finish" "$trabajo/dos"; then
    echo "Round $ronda: the second build did not say that it waited." >&2
    fallos=$((fallos + 1))
  fi
  if [ $fallos -gt $antes ]; then
    sed 's/^/  first:  /' "$trabajo/uno" >&2
    sed 's/^/  second: /' "$trabajo/dos" >&2
  fi
  rmdir "$proyecto/build/en_curso" 2>/dev/null || true
done
[ $fallos -eq 0 ] || falla "$fallos of 2 rounds failed."
echo "Passed."
