#!/usr/bin/env bash
# A process number that a run knew, taken later by another process, names
# that process, not the one the run knew; the run neither waits for it nor
# signals it:
#  - "cliente": a peripheral joined the run's display and ended; another
#    process now has its number. When Vescora ends, the run ends at once,
#    and does not say it waits for that process;
#  - "servidor": the run's X server died, and another process now has its
#    number. When Vescora ends, the run ends, and that process goes on.
# The numbers are given out in a process namespace of the test's own, where
# the next number can be set (root only), with a /tmp of its own: the
# namespace's processes are killed together when the test is (SIGKILL),
# and what their X servers leave in /tmp goes with it. The stand-in
# Vescora (vescora_simulada.sh) listens on Vescora's link.
#   tst_numero_reutilizado.sh DISPLAY16 HELPER CASE
set -euo pipefail
source "$(dirname "$0")/comun.sh"
if [ "${4:-}" != dentro ]; then
  solo_root "setting the next process number needs a process namespace, which only root can make"
  necesita unshare
  # The namespace ends, and everything in it, when unshare does.
  exec unshare --pid --fork --mount-proc --kill-child -- bash "$0" "$1" "$2" "$3" dentro
fi
script=$1 ayudante=$2 caso=$3
tmp_propia mode=1777 "$script" "$ayudante" "$comun_dir" || falta "a /tmp of its own cannot be mounted here"
prepara_pantallas virtual
necesita setsid
otro=
limpia() {
  touch "$trabajo/fin-1"
  if [ -n "$otro" ]; then kill -KILL "$otro" 2>/dev/null || true; fi
  termina_todo
}
trap limpia EXIT

# Starts `sleep` with the number $1, which has ended: `otro` is its process.
# Other processes of the namespace (the stand-in's polling) may take the
# number first; then it is tried again, once the number is free.
toma_numero() { # number
  local vez
  for vez in $(seq 50); do
    llega "[ ! -e /proc/$1 ]" 10 || falla "Process $1 did not go."
    echo $(($1 - 1)) >/proc/sys/kernel/ns_last_pid
    sleep 600 &
    otro=$!
    [ "$otro" != "$1" ] || return 0
    kill -KILL "$otro"
    wait "$otro" 2>/dev/null || true
    otro=
  done
  falla "No process could be given the number $1."
}

arranca_simulada 1
simulada_lista 1

case $caso in
  cliente)
    "$script" --junto "$junto/bash" -c "echo \$\$ >'$trabajo/periferico'" >"$trabajo/salida-periferico" 2>&1 ||
      falla "The peripheral failed: $(cat "$trabajo/salida-periferico")"
    periferico=$(cat "$trabajo/periferico")
    grep -Eq "^$periferico( |$)" "$privada"/ejecucion.*/clientes ||
      falla "The peripheral (process $periferico) was not noted: $(cat "$privada"/ejecucion.*/clientes)"
    toma_numero "$periferico"
    touch "$trabajo/fin-1"
    llega "acabado $ejecucion" 120 ||
      falla "The run waits for process $periferico, which took an ended peripheral's number: $(cat "$trabajo/salida-1")"
    ! grep -q "stays open" "$trabajo/salida-1" || falla "The run said it waited: $(cat "$trabajo/salida-1")"
    ;;
  servidor)
    servidor=$(servidor_de "$ejecucion")
    kill -KILL "$servidor"
    toma_numero "$servidor"
    touch "$trabajo/fin-1"
    llega "acabado $ejecucion" 120 || falla "The run did not end: $(cat "$trabajo/salida-1")"
    ! acabado "$otro" || falla "The run signalled process $otro, which took its dead server's number."
    ;;
esac
echo "Passed."
