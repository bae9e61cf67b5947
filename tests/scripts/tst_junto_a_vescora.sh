#!/usr/bin/env bash
# A peripheral started with the run command opens beside the user's running
# Vescora, on the display Vescora itself shows its windows on, whatever
# other runs of the display script the user has:
#  - a run of another program, started before Vescora and still running,
#    is not joined: with no desktop, the real Lumora (which the run command
#    starts through the display script there); nested, a stand-in;
#  - a stand-in peripheral gets Vescora's display and cookie (and, with no
#    desktop, is told the display is one no screen shows, and the user that
#    Ctrl+C ends it), and reaches it;
#  - the real Lampex opens its window there;
#  - once Vescora has ended, a peripheral started then is told no Vescora
#    runs, in one line that says where it opens instead.
# The real Vescora runs, from a copy of its own.
#   tst_junto_a_vescora.sh DISPLAY16 VESCORA LAMPEX LUMORA anidada
#       on a 24-bit virtual desktop: nested displays
#   tst_junto_a_vescora.sh DISPLAY16 VESCORA LAMPEX LUMORA virtual
#       with no desktop
set -euo pipefail
source "$(dirname "$0")/comun.sh"
script=$1 vescora=$2 lampex=$3 lumora=$4 modo=$5
prepara_pantallas "$modo"
necesita setsid xwininfo
escritorio=

limpia() {
  if [ -n "$escritorio" ]; then para_servidor "$escritorio"; fi
  termina_todo
}
trap limpia EXIT
[ "$modo" != anidada ] || abre_escritorio
vescora=$(programa_propio "$vescora")
lumora=$(programa_propio "$lumora")

# Starts the display script with the arguments given in a process group of
# its own; `ejecucion` is its shell, `$trabajo/salida-NAME` what it says.
lanza() { # name, arguments...
  local nombre=$1
  shift
  setsid "$script" "$@" >"$trabajo/salida-$nombre" 2>&1 &
  ejecucion=$!
  grupos+=("$ejecucion")
}

# Where a stand-in peripheral started now opens: its DISPLAY, XAUTHORITY,
# VESCORA_PANTALLA_OCULTA and whether it reaches the display, one a line.
periferico() {
  "$script" --junto "$junto/bash" -c 'printf "%s\n" "$DISPLAY" "${XAUTHORITY:-}" "${VESCORA_PANTALLA_OCULTA:-}"
    if xdpyinfo >/dev/null 2>&1; then echo conecta; else echo rechazado; fi' 2>"$trabajo/dijo-periferico"
}

# Another program's run, started first.
if [ "$modo" = virtual ]; then
  lanza otro "$lumora"
  otro=$ejecucion
  espera "grep -q 'There is no desktop' '$trabajo/salida-otro' || acabado $otro" 30
  [[ $(cat "$trabajo/salida-otro") =~ virtual\ display\ (:[0-9]+) ]] || falla "Lumora did not start: $(cat "$trabajo/salida-otro")"
  otra=${BASH_REMATCH[1]}
  espera "pgrep -f -x '$lumora' >/dev/null || acabado $otro" 60
  suyo=$(pgrep -f -x "$lumora") || falla "Lumora ended: $(cat "$trabajo/salida-otro")"
  suyo=$(entorno_de "$suyo" XAUTHORITY)
  espera "muestra_ventana $otra $suyo Lumora || acabado $otro" 60
else
  lanza otro bash -c "echo \"\$DISPLAY\" >'$trabajo/otro.tmp'; mv '$trabajo/otro.tmp' '$trabajo/otro'
    until [ -e '$trabajo/fin-otro' ]; do sleep 0.05; done"
  otro=$ejecucion
  espera "[ -f '$trabajo/otro' ]" 30
  otra=$(cat "$trabajo/otro")
fi

# Vescora.
lanza vescora "$vescora"
corrida=$ejecucion
espera "vescora_escucha '$privada' || acabado $corrida" 60
vescora_escucha "$privada" || falla "Vescora ended before it listened: $(cat "$trabajo/salida-vescora")"
proceso=$(pgrep -f -x "$vescora") || falla "Vescora's process is not found."
pantalla=$(entorno_de "$proceso" DISPLAY)
cookie=$(entorno_de "$proceso" XAUTHORITY)
[ "$pantalla" != "$otra" ] || falla "Vescora and the other run share the display $pantalla."
oculta=
[ "$modo" != virtual ] || oculta=1

esperado=$(printf '%s\n' "$pantalla" "$cookie" "$oculta" conecta)
obtenido=$(periferico)
[ "$obtenido" = "$esperado" ] ||
  falla "A peripheral opened with '$(echo $obtenido)', not '$(echo $esperado)'. It said: $(cat "$trabajo/dijo-periferico")"
# On a display no screen shows, it is told where it runs and how to end it,
# as a peripheral on a virtual display of its own is; on a nested one,
# nothing.
dicho=
[ "$modo" != virtual ] ||
  dicho="bash opens beside Vescora, on its virtual display $pantalla, which no screen shows. End it with Ctrl+C."
[ "$(cat "$trabajo/dijo-periferico")" = "$dicho" ] ||
  falla "A peripheral that joined said '$(cat "$trabajo/dijo-periferico")', not '$dicho'."

# The real Lampex: its window on Vescora's display.
lanza lampex --junto "$lampex"
periferica=$ejecucion
espera "muestra_ventana $pantalla $cookie 'Lampex\"' || acabado $periferica" 60
! acabado "$periferica" || falla "Lampex ended: $(cat "$trabajo/salida-lampex")"

# Vescora ends; Lampex tells the user, and is closed by the test.
kill -TERM "$proceso"
espera "! vescora_escucha '$privada'" 20
dicho=$(periferico || true)
# The line names where it looked: the private folder, and the other one
# where this machine gives the user one of that kind too.
buscado="No running Vescora of yours was found in $privada"
if [ "$modo" = anidada ]; then
  donde=": bash opens on the desktop, $DISPLAY."
  [ "$(head -n 1 <<<"$dicho")" = "$DISPLAY" ] || falla "With Vescora ended, a peripheral opened on '$(head -n 1 <<<"$dicho")'."
else
  donde=", and there is no desktop (DISPLAY is not set): bash opens on a virtual display of its own, $(head -n 1 <<<"$dicho"), which no screen shows. End it with Ctrl+C."
  # Its own display may take the number Vescora's has left.
  [ "$(sed -n 2p <<<"$dicho")" != "$cookie" ] || falla "With Vescora ended, a peripheral joined its display."
fi
dijo=$(cat "$trabajo/dijo-periferico")
[[ $dijo == "$buscado"* && $dijo == *"$donde" && $dijo != *$'\n'* ]] ||
  falla "With Vescora ended, a peripheral said '$dijo', not '$buscado…$donde'."
for pid in $(vivos_del_grupo "$periferica"); do kill -TERM "$pid" 2>/dev/null || true; done
espera "acabado $corrida" 30
! acabado "$otro" || falla "The other program's run ended: $(cat "$trabajo/salida-otro")"
echo "Passed."
