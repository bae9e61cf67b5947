#!/usr/bin/env bash
# A peripheral joins only a display of this user's own runs, and a run's end
# removes only what is its own, even where display numbers are taken again:
#  - "matada": a run killed with SIGKILL, server and all, leaves its entry
#    in the list; another user then answers on its number with a server
#    that lets everyone in (through the abstract socket name, which X
#    clients try first). A peripheral must not open there, and the entry
#    and the killed run's files leave the private folder.
#  - "reutilizada": run A's server ends while A's program still runs; run B
#    takes the same number; then A's program ends. A peripheral still joins
#    B's display, with B's cookie.
# Runs A and B are runs 2 and 3. Run as root, the other user is nobody;
# otherwise this user stands in.
#   tst_lista_pantallas.sh DISPLAY16
set -euo pipefail
source "$(dirname "$0")/comun.sh"
script=$1
prepara_pantallas virtual
necesita socat
privada="$XDG_RUNTIME_DIR/vescora"
ejecuciones=()
ajenos=()

limpia() {
  touch "$trabajo"/fin-{1,2,3}
  local pid
  for pid in "${ajenos[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${ejecuciones[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$trabajo"
}
trap limpia EXIT
chmod 755 "$trabajo"

otro_usuario "this user stands in for the other user; as root it is nobody."

# "Vescora" of run $1: writes the display it was given, then runs until
# told to end.
arranca() {
  rm -f "$trabajo/pantalla-$1" "$trabajo/fin-$1"
  "$script" bash -c "echo \"\$DISPLAY\" >'$trabajo/pantalla-$1.tmp'; mv '$trabajo/pantalla-$1.tmp' '$trabajo/pantalla-$1'
    until [ -e '$trabajo/fin-$1' ]; do sleep 0.05; done" &
  ejecuciones[$1]=$!
}

pantalla_de() { # run: the display its program was given
  espera "[ -f '$trabajo/pantalla-$1' ] || acabado ${ejecuciones[$1]}" 30
  [ -f "$trabajo/pantalla-$1" ] || falla "Run $1 ended before its program started."
  cat "$trabajo/pantalla-$1"
}

termina() { # run: its program ends, and so does the run
  touch "$trabajo/fin-$1"
  wait "${ejecuciones[$1]}" || falla "Run $1 ended with a failure."
}

# Where a peripheral started now opens.
periferico() { "$script" --junto bash -c 'echo "$DISPLAY"'; }

echo "A run killed with SIGKILL; another user answers on its number."
# The other user's server lets everyone in, on a number of its own; a relay
# answers for it on the abstract name of the killed run's display.
"${otro[@]}" Xvfb -displayfd 3 -ac -nolisten tcp -screen 0 640x480x16 3>"$trabajo/ajena" 2>/dev/null &
ajenos+=($!)
espera '[ -s "$trabajo/ajena" ]' 20
ajena=$(cat "$trabajo/ajena")
# Another test's server may take the number first: a few tries.
for intento in 1 2 3 4 5; do
  arranca 1
  pantalla=$(pantalla_de 1)
  servidor=$(servidor_de "${ejecuciones[1]}")
  kill -KILL "${ejecuciones[1]}" "$servidor"
  wait "${ejecuciones[1]}" 2>/dev/null || true
  touch "$trabajo/fin-1"
  espera "acabado $servidor" 20
  grep -qE "^${pantalla#:}( |$)" "$privada/pantallas" || falla "The killed run left no entry in the list."
  "${otro[@]}" socat "ABSTRACT-LISTEN:/tmp/.X11-unix/X${pantalla#:},fork" "ABSTRACT-CONNECT:/tmp/.X11-unix/X$ajena" \
    2>/dev/null &
  relevo=$!
  ajenos+=($relevo)
  espera "DISPLAY=$pantalla XAUTHORITY=/dev/null xdpyinfo >/dev/null 2>&1 || acabado $relevo" 20
  ! acabado $relevo || { echo "Try $intento: another server took $pantalla first."; continue; }
  break
done
acabado $relevo && falla "Another server took the killed run's number in every try."

unida=$(periferico)
[ "$unida" != "$pantalla" ] || falla "A peripheral opened on $pantalla, another user's display."
restos=$(cd "$privada" && ls -A)
[ "$restos" = pantallas ] || falla "The killed run's files are left: $(echo $restos)."
[ ! -s "$privada/pantallas" ] || falla "The list still holds: $(cat "$privada/pantallas")."
for pid in "${ajenos[@]}"; do kill "$pid" 2>/dev/null || true; done
ajenos=()

echo "Run A's display closes; run B takes its number; A's program ends."
# Another test's server may take the number first: a few tries.
for intento in 1 2 3 4 5; do
  arranca 2
  pantalla=$(pantalla_de 2)
  servidor=$(servidor_de "${ejecuciones[2]}")
  kill "$servidor"
  espera "acabado $servidor" 20
  arranca 3
  otra=$(pantalla_de 3)
  [ "$otra" != "$pantalla" ] || break
  echo "Try $intento: run B took $otra, not $pantalla."
  termina 2
  termina 3
done
[ "$otra" = "$pantalla" ] || falla "Run B never took run A's number."
termina 2
unida=$(periferico)
[ "$unida" = "$pantalla" ] || falla "After run A ended, a peripheral opened on '$unida', not on run B's display $pantalla."
[ "$(head -n 1 "$privada/pantalla" 2>/dev/null)" = "$pantalla" ] || falla "The note does not name run B's display."
termina 3
echo "Both cases passed."
