#!/usr/bin/env bash
# Two runs of the run command, as when a student starts Vescora twice and
# the second copy is refused. Started one after the other or at the same
# moment, they get two displays; whichever ends first, the display's note
# names the display of a run still running, and a peripheral started then
# joins it; once both have ended, one after the other or together, no
# display is noted and both displays have closed. "Vescora" is a stand-in that runs until the test tells it to end,
# then ends with a failure status of its own, as a refused copy does.
#   tst_nota_pantalla.sh DISPLAY16 anidada   on a 24-bit virtual desktop:
#                                            nested displays (needs Xephyr)
#   tst_nota_pantalla.sh DISPLAY16 virtual   with no desktop: virtual displays
set -euo pipefail
source "$(dirname "$0")/comun.sh"
script=$1
modo=$2
prepara_pantallas "$modo"
nota="$XDG_RUNTIME_DIR/vescora/pantalla"
ejecuciones=()
escritorio=

limpia() {
  touch "$trabajo/fin-1" "$trabajo/fin-2"
  local pid
  for pid in "${ejecuciones[@]}"; do wait "$pid" 2>/dev/null || true; done
  if [ -n "$escritorio" ]; then kill "$escritorio" 2>/dev/null || true; fi
  rm -rf "$trabajo"
}
trap limpia EXIT

if [ "$modo" = anidada ]; then
  # The desktop: a 24-bit virtual display on a number the server finds free.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$trabajo/escritorio" 2>/dev/null &
  escritorio=$!
  espera '[ -s "$trabajo/escritorio" ]' 20
  export DISPLAY=":$(cat "$trabajo/escritorio")"
fi

# "Vescora" number $1: writes the display it was given, runs until told to
# end, then ends with the status 1$1.
arranca() {
  "$script" bash -c "echo \"\$DISPLAY\" >'$trabajo/pantalla-$1.tmp'; mv '$trabajo/pantalla-$1.tmp' '$trabajo/pantalla-$1'
    until [ -e '$trabajo/fin-$1' ]; do sleep 0.05; done; exit 1$1" &
  ejecuciones[$1]=$!
}

pantalla_de() { # number: the display its run was given
  espera "[ -f '$trabajo/pantalla-$1' ] || acabado ${ejecuciones[$1]}" 30
  [ -f "$trabajo/pantalla-$1" ] || falla "Run $1 ended before its program started."
  cat "$trabajo/pantalla-$1"
}

# Ends the runs given, at the same moment: each ends with its program's
# status, and its display closes.
termina() { # number...
  local numero estado servidores=()
  for numero; do servidores[numero]=$(servidor_de "${ejecuciones[numero]}"); done
  touch "${@/#/$trabajo/fin-}"
  for numero; do
    estado=0
    wait "${ejecuciones[numero]}" || estado=$?
    [ $estado = "1$numero" ] || falla "Run $numero ended with the status $estado, not 1$numero."
    espera "acabado ${servidores[numero]}" 20
  done
}

# The note names the display given, and a peripheral started now joins it.
comprueba() { # label, display
  local anotada unida
  anotada=$(head -n 1 "$nota" 2>/dev/null || true)
  [ "$anotada" = "$2" ] || falla "$1: the note names '$anotada', not the display '$2'."
  unida=$("$script" --junto bash -c 'echo "$DISPLAY"')
  [ "$unida" = "$2" ] || falla "$1: a peripheral opened on '$unida', not on the display '$2'."
}

# One round: the second run starts once the first's display is up
# ("seguidas") or at the same moment ("juntas"); the run named ends first,
# with "anotada" the one whose display the note names, and with "ambas"
# both end at the same moment.
ronda() { # seguidas|juntas, 1|2|anotada|ambas
  local pantallas=() anotada primera otra
  rm -f "$trabajo"/pantalla-* "$trabajo"/fin-*
  ejecuciones=()
  arranca 1
  if [ "$1" = seguidas ]; then
    pantallas[1]=$(pantalla_de 1)
    comprueba "One run" "${pantallas[1]}"
  fi
  arranca 2
  pantallas[1]=$(pantalla_de 1)
  pantallas[2]=$(pantalla_de 2)
  [ "${pantallas[2]}" != "${pantallas[1]}" ] || falla "$1: both runs were given the display ${pantallas[1]}."
  # While both run the note names the older run's display; of two started
  # together, either.
  anotada=1
  if [ "$1" = juntas ] && [ "$(head -n 1 "$nota" 2>/dev/null)" = "${pantallas[2]}" ]; then anotada=2; fi
  comprueba "$1, two runs" "${pantallas[anotada]}"

  if [ "$2" = ambas ]; then
    termina 1 2
  else
    primera=$2
    [ "$primera" != anotada ] || primera=$anotada
    otra=$((3 - primera))
    termina "$primera"
    comprueba "$1, run $primera ended" "${pantallas[otra]}"
    termina "$otra"
  fi
  [ ! -e "$nota" ] || falla "$1: both runs ended, the note still names '$(head -n 1 "$nota")'."
}

# The second, refused copy ends first: the first one's display stays noted.
ronda seguidas 2
# The first ends first: the note passes to the second one's display.
ronda seguidas 1
# Started at the same moment: two displays; the noted one ends first, or
# both end together. The two runs change the list together, and only the
# list's lock keeps both changes: without it a round goes wrong only now and
# then, so the virtual displays, quick to open, take several rounds.
veces=1
[ "$modo" != virtual ] || veces=4
for vuelta in $(seq $veces); do
  echo "Started together, round $vuelta of $veces"
  ronda juntas anotada
  ronda juntas ambas
done
