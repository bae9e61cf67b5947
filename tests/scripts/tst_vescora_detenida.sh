#!/usr/bin/env bash
# A Vescora stopped with Ctrl+Z in its terminal (no desktop) stalls nothing
# else of the user's:
#  - a peripheral started then says that Vescora is stopped and how to
#    continue it, and does not start;
#  - a second Vescora started then is refused the working image the stopped
#    one holds, and ends by itself, with its reason in the terminal and a
#    failure status;
#  - a run of another program runs;
#  - once `fg` in Vescora's terminal continues it, a peripheral joins its
#    display; Ctrl+C then ends the run: Vescora and its display's server
#    end on the signals the run passes on, none by the SIGKILL its end
#    sends what has not ended, and nothing of the run is left.
# Each of the first three ends while the first Vescora is still stopped:
# one that waited for it would never end. The real Vescora runs, from a
# copy of its own.
#   tst_vescora_detenida.sh DISPLAY16 VESCORA
set -euo pipefail
source "$(dirname "$0")/comun.sh"
script=$1 vescora=$2
prepara_pantallas virtual
necesita script timeout strace

trap termina_todo EXIT
vescora=$(programa_propio "$vescora")

en_terminal 1
terminales+=("$terminal")
teclea "$script" "$vescora"
espera "vescora_escucha '$privada'" 120
proceso=$(pgrep -f -x "$vescora") || falla "Vescora's process is not found."
pantalla=$(entorno_de "$proceso" DISPLAY)
teclea ^Z
espera "detenido $proceso" 60

# Each must end, while Vescora stays stopped as long as `detenida` is set;
# 120 s guard against a hang.
detenida=1
ejecuta() { # label, command...
  local etiqueta=$1 estado=0
  shift
  salida=$(timeout -k 10 120 "$@" 2>&1) || estado=$?
  [ $estado -ne 124 ] && [ $estado -ne 137 ] ||
    falla "$etiqueta did not end in 120 s while Vescora stayed stopped: it waits for Vescora. It said: $salida"
  [ -z "$detenida" ] || detenido "$proceso" || falla "$etiqueta: Vescora no longer is stopped."
  return $estado
}

estado=0
ejecuta "A peripheral" "$script" --junto "$junto/bash" -c 'echo "EMPEZADO $DISPLAY"' || estado=$?
[ $estado -eq 1 ] || falla "A peripheral ended with the status $estado: $salida"
[[ $salida != *EMPEZADO* ]] || falla "A peripheral started while Vescora was stopped: $salida"
esperada="Vescora (process $proceso) is stopped (Ctrl+Z), so bash cannot open beside it: \`fg\` in the terminal Vescora was started from continues it. Then start bash again."
[ "$salida" = "$esperada" ] || falla "A peripheral said '$salida', not '$esperada'."

estado=0
ejecuta "A second Vescora" "$script" "$vescora" || estado=$?
[ $estado -ne 0 ] || falla "A second Vescora ended with the status 0: $salida"
[[ $salida == *"en uso por otra copia de Vescora"* ]] || falla "A second Vescora did not say why it ended: $salida"

ejecuta "Another program's run" "$script" bash -c 'echo CORRE' || falla "Another program's run failed: $salida"
[[ $salida == *CORRE* ]] || falla "Another program's run did not run its program: $salida"

teclea fg
detenida=
espera "! detenido $proceso" 60
ejecuta "A peripheral after fg" "$script" --junto "$junto/bash" -c 'echo "EN $DISPLAY"' ||
  falla "After fg, a peripheral failed: $salida"
[[ $'\n'$salida$'\n' == *$'\n'"EN $pantalla"$'\n'* ]] ||
  falla "After fg, a peripheral did not open on Vescora's display $pantalla: $salida"

ejecucion=$(ps -o ppid= -p "$proceso" | tr -d ' ')
observa_fin "$trabajo/fines" "$proceso" "$(servidor_de "$ejecucion")"
teclea ^C
sin_restos_en_sesion "Ctrl+C after fg" "$sesion" 1
sin_kill "Ctrl+C after fg" "$trabajo/fines"
[ -z "$(ls -A "$privada" | grep '^ejecucion\.' || true)" ] || falla "The run's files are left: $(ls -A "$privada")."
echo "Passed."
