#!/usr/bin/env bash
# What every script test leans on (comun.sh) does what the tests take it to:
#  - "numero" (root only): the watcher's sweep signals a process it found
#    with the test's mark only while its number is still that process's.
#    Between the sweep's finding and its signals the number is given to a
#    process without the mark, in a process namespace of the test's own
#    where the next number can be set: that process is left alone, and a
#    marked process that stays is still ended;
#  - "avisos": a test that fails, leaving jobs that its end and its watcher
#    kill (a terminal, a run's group, one that ignores SIGTERM, an X
#    server), says its failure's message and nothing of the shell's
#    ("line N: PID Killed ..."); nothing it started is left;
#  - "buscador": a stand-in peripheral (perifericos_simulados), given to
#    the display script of a checkout that has a build of its own, runs the
#    finder ctest names for the test's build, not the checkout's.
#   tst_comun_pruebas.sh DISPLAY16 CASE
set -euo pipefail
source "$(dirname "$0")/comun.sh"
script=$1 caso=$2

case $caso in
  numero)
    if [ "${3:-}" != dentro ]; then
      solo_root "setting the next process number needs a process namespace, which only root can make"
      necesita unshare setsid
      # The namespace ends, and everything in it, when unshare does.
      exec unshare --pid --fork --mount-proc --kill-child -- bash "$0" "$1" "$2" dentro
    fi
    nueva_prueba
    trap recoge EXIT
    marca="$VESCORA_PRUEBA"
    export -n VESCORA_PRUEBA
    # A marked process that stays, and a marked one in a shell of its own
    # that reaps it once it is killed.
    VESCORA_PRUEBA=$marca sleep 600 &
    queda=$!
    VESCORA_PRUEBA=$marca bash -c 'sleep 600 & echo $! >"$1"; wait 2>/dev/null' numero "$trabajo/ido" &
    espera "[ -s '$trabajo/ido' ]" 20
    ido=$(cat "$trabajo/ido")

    # Once the sweep has found the marked processes, the one in its shell is
    # killed and its number given to a process without the mark.
    eval "marcados_hallados() $(declare -f marcados | tail -n +2)"
    marcados() {
      marcados_hallados "$@"
      [ ! -e "$trabajo/reusado" ] || return 0
      touch "$trabajo/reusado"
      kill -KILL "$ido"
      local vez
      for vez in $(seq 50); do
        llega "[ ! -e /proc/$ido ]" 20 || break
        echo $((ido - 1)) >/proc/sys/kernel/ns_last_pid
        env -u VESCORA_PRUEBA setsid sleep 600 </dev/null >/dev/null 2>&1 &
        [ "$!" = "$ido" ] && { inicio_de "$ido" >"$trabajo/ajeno"; return 0; }
        kill -KILL "$!"
      done
      echo "No process could be given the number $ido." >"$trabajo/ajeno"
    }
    declare -A servidores=()
    barre "$marca"
    ajeno=$(cat "$trabajo/ajeno" 2>/dev/null) || falla "The sweep found no marked process."
    [[ $ajeno =~ ^[0-9]+$ ]] || falla "$ajeno"
    if acabado "$ido" "$ajeno"; then
      falla "The sweep signalled process $ido, which took the number of a marked process it had found."
    fi
    kill -KILL "$ido"
    acabado "$queda" || falla "The sweep left the marked process $queda."
    echo "Passed."
    ;;

  avisos)
    necesita script setsid Xvfb
    nueva_prueba
    trap recoge EXIT
    # A test of its own, with a watcher of its own: it starts its jobs, kills
    # one run's group itself, and fails.
    cat >"$trabajo/prueba.sh" <<'FIN'
set -euo pipefail
source "$1"
nueva_prueba
trap termina_todo EXIT
echo "$trabajo $VESCORA_PRUEBA" >"$2"
sleep 600 &
sueltos+=($!)
setsid sleep 600 &
grupos+=($!)
setsid sleep 600 &
mata_grupo $!
# Ends only by SIGKILL: the watcher's, 3 s after its SIGTERM.
bash -c 'trap "" TERM; sleep 600' &
script -qfec "sleep 600" /dev/null </dev/null >/dev/null 2>&1 &
terminales+=($!)
Xvfb -displayfd 3 -screen 0 64x64x16 -nolisten tcp 3>"$trabajo/numero" 2>/dev/null &
servidor=$!
espera "[ -s '$trabajo/numero' ]" 60
para_servidor "$servidor"
Xvfb -displayfd 3 -screen 0 64x64x16 -nolisten tcp 3>"$trabajo/numero-2" 2>/dev/null &
espera "[ -s '$trabajo/numero-2' ]" 60
falla "The test's own failure."
FIN
    estado=0
    env -u VESCORA_PRUEBA bash "$trabajo/prueba.sh" "$comun_sh" "$trabajo/suya" 2>"$trabajo/errores" || estado=$?
    [ "$estado" = 1 ] || falla "The test ended with the status $estado: $(cat "$trabajo/errores")"
    [ "$(cat "$trabajo/errores")" = "The test's own failure." ] ||
      falla "The test said more than its failure's message:
$(cat "$trabajo/errores")"
    read -r suya suya_marca <"$trabajo/suya"
    llega "[ ! -e '$suya' ]" 120 || falla "The test's working folder is left."
    # The watcher ends what the test started.
    if ! llega "[ -z \"\$(marcados '$suya_marca')\" ]" 300; then
      falla "Processes the test started are left:
$(describe_procesos $(marcados "$suya_marca" | cut -d' ' -f1))"
    fi
    echo "Passed."
    ;;

  buscador)
    necesita xauth
    nueva_prueba
    trap recoge EXIT
    export XDG_RUNTIME_DIR="$trabajo/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    unset DISPLAY XAUTHORITY
    # A checkout with a build of its own, whose finder notes that it ran;
    # the finder named for the test's build notes it too. Neither finds a
    # Vescora.
    clon="$trabajo/clon"
    mkdir -p "$clon/scripts" "$clon/build/bin"
    cp "$script" "$clon/scripts/display16.sh"
    printf '#!/bin/sh\necho %s >>"%s"\nexit 3\n' checkout "$trabajo/buscadores" >"$clon/build/bin/buscapantalla"
    printf '#!/bin/sh\necho %s >>"%s"\nexit 3\n' propio "$trabajo/buscadores" >"$trabajo/buscapantalla"
    chmod 755 "$clon/scripts/display16.sh" "$clon/build/bin/buscapantalla" "$trabajo/buscapantalla"
    VESCORA_BUSCAPANTALLA="$trabajo/buscapantalla" perifericos_simulados
    # With a desktop that does not answer, the run ends there.
    DISPLAY=:9999 "$clon/scripts/display16.sh" --junto "$junto/true" >/dev/null 2>&1 || true
    corrieron=$(sort -u "$trabajo/buscadores" 2>/dev/null | paste -sd ' ')
    [ "$corrieron" = propio ] ||
      falla "The stand-in peripheral ran the finders '$corrieron', not only the one of the test's build."
    echo "Passed."
    ;;
esac
