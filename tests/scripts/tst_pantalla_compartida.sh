#!/usr/bin/env bash
# A peripheral on the display the run command opened for Vescora keeps that
# display after Vescora has ended, long enough to tell the user and end; a
# peripheral started once Vescora has ended no longer finds it, and the
# display closes once the peripheral has ended. Whatever happens, the test
# ends every process it started. The stand-in Vescora listens on Vescora's
# link, as Vescora does.
#   tst_pantalla_compartida.sh DISPLAY16 HELPER
set -euo pipefail
source "$(dirname "$0")/comun.sh"
script=$1 ayudante=$2
simulada="$(dirname "$0")/vescora_simulada.sh"
comun="$(cd "$(dirname "$0")" && pwd)/comun.sh"
prepara_pantallas virtual
necesita setsid
trap termina_todo EXIT

# "Vescora": ends once the peripheral has started.
setsid "$script" bash -c "bash '$simulada' '$ayudante' '$trabajo/fin' '$trabajo/listo' &
  until [ -e '$trabajo/periferico' ]; do sleep 0.05; done; touch '$trabajo/fin'; wait" >"$trabajo/salida" 2>&1 &
vescora=$!
grupos+=("$vescora")
espera "[ -f '$trabajo/listo' ] || acabado $vescora" 120
[ -f "$trabajo/listo" ] || falla "Vescora's run ended before it listened: $(cat "$trabajo/salida")"
servidor=$(servidor_de $vescora)

# The peripheral: waits until Vescora has ended, then still reaches the
# display.
setsid "$script" --junto "$junto/bash" -c "touch '$trabajo/periferico'
  until [ -e '$trabajo/fin' ]; do sleep 0.05; done
  source '$comun'
  while vescora_escucha '$privada'; do sleep 0.05; done
  if xdpyinfo >/dev/null 2>&1; then echo vivo; else echo cerrada; fi >'$trabajo/resultado.tmp'
  mv '$trabajo/resultado.tmp' '$trabajo/resultado'
  until [ -e '$trabajo/fin-periferico' ]; do sleep 0.05; done" >"$trabajo/salida-periferico" 2>&1 &
periferico=$!
grupos+=("$periferico")

espera "[ -f '$trabajo/resultado' ] || acabado $periferico" 60
[ -f "$trabajo/resultado" ] || falla "The peripheral ended: $(cat "$trabajo/salida-periferico")"
[ "$(cat "$trabajo/resultado")" = vivo ] || falla "The display closed under the peripheral."
! vescora_escucha "$privada" || falla "Vescora still listens."

# Vescora has ended: a new peripheral does not find it.
salida=$("$script" --junto "$junto/true" 2>&1) || falla "A peripheral started once Vescora ended failed: $salida"
[[ $salida == "No running Vescora of yours was found"* ]] || falla "A peripheral started once Vescora ended said: $salida"

# The display stays while the peripheral runs, and closes once it ends.
! acabado "$servidor" || falla "The display closed while the peripheral still ran."
touch "$trabajo/fin-periferico"
espera "acabado $servidor" 120
wait "$vescora" || true
echo "Passed."
