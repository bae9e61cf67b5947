#!/usr/bin/env bash
# However a run of the display script ends, its end ends its X server and
# removes the run's files, and no process of the run is left:
#  - "terminal": the terminal the run was typed into is closed, once its
#    program runs;
#  - "grupo": SIGHUP, SIGINT or SIGTERM to the run's process group, twice,
#    at once and at points during its start; and one Ctrl+C, which reaches
#    the program itself;
#  - "esperando": Vescora has ended and the run's end waits for two
#    peripherals that joined its display, and names them; the terminal is
#    closed then;
#  - "ctrl_c": Ctrl+C in the terminal of a real Vescora with no desktop,
#    with the real Lampex and a peripheral that runs on joined: Lampex tells
#    its own message ("… se ha cerrado …"), not the X library's, and ends;
#    the display stays for the other (Ctrl+C does not reach the X server);
#    a second Ctrl+C ends the run;
#  - "borrando": a second signal (SIGHUP, SIGINT, SIGTERM) to the run's
#    group while its end removes the run's files (an rm, first in PATH,
#    that waits a second before it does): the files still go, and so does
#    the server;
#  - "segunda": a second signal while the run's shell, told by a first to
#    end, signals its program (the shell held there, under strace, once
#    the program has gone): the end is the first signal's, run once, with
#    its status; nothing is left;
#  - "matada": the run's shell killed with SIGKILL, which no end can follow:
#    its server still ends, and the next run's start removes its files;
#  - "llena" (root only, a mount of the test's own): the private folder on a
#    full filesystem, before the run starts (it says why and fails) and
#    while it runs (its end still ends the server).
# However it ends, the run's end ends its program and server by the signals
# it sends them, and never has to fall back to SIGKILL (strace follows how
# they end), whatever the machine's load.
# The stand-in Vescora (vescora_simulada.sh) listens on Vescora's link, as
# Vescora does.
#   tst_fin_de_ejecucion.sh DISPLAY16 HELPER VESCORA LAMPEX CASE
set -euo pipefail
source "$(dirname "$0")/comun.sh"
script=$1 ayudante=$2 vescora=$3 lampex=$4 caso=$5
simulada="$(dirname "$0")/vescora_simulada.sh"
[ "$caso" != llena ] || solo_root "a full filesystem of the test's own needs a mount, which only root can make"
prepara_pantallas virtual
necesita script setsid xwininfo strace

limpia() {
  touch "$trabajo"/fin-{1,2,3,4,5,6,7,8,9}
  termina_todo
}
trap limpia EXIT

# Follows how the processes of the run whose shell is $1 end (observa_fin):
# its X server, and, given "programa", its program too. The run's end sends
# SIGKILL only to a process that has not ended on its signal, after a wait:
# nada_queda fails when it did. Where the test sends the run a second
# signal, which tells the end to wait for nothing, the end may end the
# program with SIGKILL at once: there, only the server is followed.
observado=
observa_corrida() { # run's shell, [programa]
  local pid nombre
  local -a objetivos=()
  for pid in $(hijos_de "$1"); do
    read -r nombre 2>/dev/null <"/proc/$pid/comm" || continue
    case $nombre in
      Xvfb | Xephyr) objetivos+=("$pid") ;;
      *) [ "${2:-}" != programa ] || objetivos+=("$pid") ;;
    esac
  done
  [ ${#objetivos[@]} -gt 0 ] || falla "The run $1 has no processes to follow."
  observado="$trabajo/observado.$1"
  observa_fin "$observado" "${objetivos[@]}"
}

# Nothing of the runs is left: no server, no folder, none of the groups' or
# sessions' processes given; and, where the run's processes were followed
# (observa_corrida), none was ended with SIGKILL.
nada_queda() { # label, group...
  local etiqueta=$1 g
  shift
  llega "[ -z \"\$(servidores)\" ]" 20 || falla "$etiqueta: an X server is left: $(servidores)."
  for g; do
    llega "[ -z \"\$(vivos_del_grupo $g)\" ]" 20 ||
      falla "$etiqueta: processes of the run are left:
$(describe_procesos $(vivos_del_grupo "$g"))"
  done
  llega "[ -z \"\$(carpetas)\" ]" 10 || falla "$etiqueta: the run's files are left: $(carpetas)."
  if [ -n "$observado" ]; then
    sin_kill "$etiqueta" "$observado"
    observado=
  fi
}

case $caso in
  terminal)
    # A few times: the shell's SIGHUP and the kernel's come a moment apart,
    # at whatever point of the run's end the first has brought it to.
    for vez in 1 2 3 4 5 6; do
      rm -f "$trabajo/listo-$vez"
      en_terminal "$vez"
      terminales+=("$terminal")
      teclea "$script" bash "$simulada" "$ayudante" "$trabajo/fin-$vez" "$trabajo/listo-$vez"
      espera "[ -f '$trabajo/listo-$vez' ]" 30
      [ -n "$(servidores)" ] || falla "The run has no X server."
      observa_corrida "$(hijos_de "$sesion")"
      # Let go first: the shell says nothing of the terminal it kills.
      disown "$terminal"
      kill -KILL "$terminal"
      nada_queda "The terminal closed, time $vez"
      llega "[ -z \"\$(vivos_de_sesion $sesion)\" ]" 20 ||
        falla "The terminal closed, time $vez: processes are left:
$(describe_procesos $(vivos_de_sesion "$sesion"))"
    done
    ;;

  grupo)
    for senal in HUP INT TERM; do
      for demora in 0 0.05 0.1 0.2 0.4 0.8 1.5; do
        arranca_simulada 1
        sleep "$demora"
        # Twice, as a closed terminal sends it (its shell, then the kernel)
        # and as Ctrl+C pressed twice does. Once the program runs, how the
        # server ends is followed.
        if [ -f "$trabajo/listo-1" ]; then observa_corrida "$ejecucion"; fi
        kill -"$senal" -- "-$ejecucion" 2>/dev/null || true
        kill -"$senal" -- "-$ejecucion" 2>/dev/null || true
        llega "acabado $ejecucion" 30 || falla "SIG$senal after ${demora} s: the run did not end. Its group:
$(ps -o pid,stat,args -g "$ejecucion" 2>/dev/null)"
        estado=0
        wait "$ejecucion" || estado=$?
        nada_queda "SIG$senal after ${demora} s" "$ejecucion"
        [ $estado -ne 0 ] || falla "SIG$senal after ${demora} s: the run ended with the status 0."
      done
      echo "SIG$senal to the run's group at 7 points of its start: nothing was left."
    done
    # One Ctrl+C reaches the program itself: a shell starts a program in the
    # background ignoring SIGINT, and a program that ignores it would be
    # ended with SIGKILL by the run's end. The program notes the signal; a
    # shell that ignored SIGINT from its start could not trap it.
    rm -f "$trabajo/listo-c" "$trabajo/recibida"
    env --default-signal=INT,QUIT,HUP,TERM setsid "$script" bash -c "trap 'echo INT >\"$trabajo/recibida\"; exit 130' INT
      touch '$trabajo/listo-c'; while :; do sleep 0.1; done" >"$trabajo/salida-c" 2>&1 &
    ejecucion=$!
    grupos+=("$ejecucion")
    espera "[ -e '$trabajo/listo-c' ] || acabado $ejecucion" 60
    [ -e "$trabajo/listo-c" ] || falla "The run did not start its program: $(cat "$trabajo/salida-c")"
    observa_corrida "$ejecucion" programa
    kill -INT -- "-$ejecucion"
    llega "acabado $ejecucion" 60 || falla "One Ctrl+C: the run did not end."
    [ "$(cat "$trabajo/recibida" 2>/dev/null)" = INT ] ||
      falla "One Ctrl+C did not reach the run's program: it was started ignoring SIGINT."
    nada_queda "One Ctrl+C" "$ejecucion"
    echo "One Ctrl+C reached the program, which ended on it."
    ;;

  esperando)
    en_terminal 1
    terminales+=("$terminal")
    teclea "$script" bash "$simulada" "$ayudante" "$trabajo/fin-1" "$trabajo/listo-1"
    espera "[ -f '$trabajo/listo-1' ]" 30
    # Two peripherals: each joins, and runs on after Vescora has ended, as
    # one whose message the user has not read yet.
    for programa in bash sh; do
      setsid "$script" --junto "$junto/$programa" -c "echo \"\$DISPLAY\" >'$trabajo/unida-$programa'; exec sleep 600" \
        >"$trabajo/salida-$programa" 2>&1 &
      sueltos+=($!)
      printf -v "periferico_$programa" %s $!
      espera "[ -s '$trabajo/unida-$programa' ]" 30
      [ "$(cat "$trabajo/unida-$programa")" = "$(head -n 1 "$trabajo/listo-1")" ] ||
        falla "The peripheral $programa opened on $(cat "$trabajo/unida-$programa"), not on Vescora's display."
    done
    touch "$trabajo/fin-1"
    # Vescora has ended: its link is gone. The run waits for the peripheral.
    espera "! vescora_escucha '$privada'" 20
    sleep 1
    [ -n "$(servidores)" ] || falla "The display closed under the peripheral."
    observa_corrida "$(hijos_de "$sesion")"
    disown "$terminal"
    kill -KILL "$terminal"
    nada_queda "The terminal closed while the run waited for a peripheral"
    llega "[ -z \"\$(vivos_de_sesion $sesion)\" ]" 20 ||
      falla "Processes of the terminal are left:
$(describe_procesos $(vivos_de_sesion "$sesion"))"
    # Each named by the program it was started as, whatever it runs, the
    # last joined with "and".
    grep -q "The display stays open until bash (process $periferico_bash) and sh (process $periferico_sh), which still show it, have ended. Ctrl+C closes it now." \
      "$trabajo/terminal-1" || falla "The run did not say what it waited for: $(cat "$trabajo/terminal-1")"
    ;;

  ctrl_c)
    vescora=$(programa_propio "$vescora")
    en_terminal 1
    terminales+=("$terminal")
    teclea "$script" "$vescora"
    espera "vescora_escucha '$privada'" 60
    # The real Lampex, joined from another terminal; its window shows on
    # Vescora's display.
    setsid "$script" --junto "$lampex" >"$trabajo/salida-lampex" 2>&1 &
    periferico=$!
    sueltos+=("$periferico")
    cookie=$(echo "$privada"/ejecucion.*/cookie)
    pantalla=:$(cat "$privada"/ejecucion.*/numero)
    espera "muestra_ventana $pantalla $cookie 'Lampex\"'" 60
    # And a peripheral that runs on, whose message the user has not read.
    setsid "$script" --junto "$junto/bash" -c "echo \"\$DISPLAY\" >'$trabajo/unida'; exec sleep 600" \
      >"$trabajo/salida-periferico" 2>&1 &
    sueltos+=($!)
    espera "[ -s '$trabajo/unida' ]" 30
    servidor=$(servidores)
    observa_corrida "$(hijos_de "$sesion")" programa
    teclea ^C
    estado=0
    espera "acabado $periferico" 30
    wait "$periferico" || estado=$?
    grep -q "Vescora se ha cerrado y ya no se encuentra activo" "$trabajo/salida-lampex" ||
      falla "Lampex did not tell its own message: $(cat "$trabajo/salida-lampex")"
    ! grep -qi "X11 connection broke" "$trabajo/salida-lampex" ||
      falla "Lampex lost its display before its message: $(cat "$trabajo/salida-lampex")"
    [ $estado -eq 0 ] || falla "Lampex ended with the status $estado: $(cat "$trabajo/salida-lampex")"
    # Vescora has ended; the run keeps the display for the peripheral left:
    # Ctrl+C reached the run and its program, not the X server.
    espera "grep -q 'The display stays open until' '$trabajo/terminal-1' || acabado $servidor" 30
    ! acabado "$servidor" || falla "Ctrl+C reached the X server: it ended under the peripheral."
    DISPLAY=$pantalla XAUTHORITY=$cookie timeout 10 xdpyinfo >/dev/null 2>&1 ||
      falla "Ctrl+C reached the X server: the display no longer answers."
    # A second Ctrl+C closes it now: Vescora ended on the first, and the
    # server on the run's SIGTERM.
    teclea ^C
    nada_queda "Ctrl+C twice with Lampex joined"
    sin_restos_en_sesion "Ctrl+C twice with Lampex joined" "$sesion" 1
    ;;

  borrando)
    # The slow rm: for the run's folder, it says so, waits, and removes it.
    mkdir "$trabajo/ruta"
    cat >"$trabajo/ruta/rm" <<FIN
#!/usr/bin/env bash
if [[ \${!#} =~ /ejecucion\.[^/]+\$ ]]; then
  : >"$trabajo/borrando"
  sleep 1
fi
exec "$(command -v rm)" "\$@"
FIN
    chmod 755 "$trabajo/ruta/rm"
    for senal in HUP INT TERM; do
      rm -f "$trabajo/borrando"
      PATH="$trabajo/ruta:$PATH" arranca_simulada 1
      simulada_lista 1
      observa_corrida "$ejecucion" programa
      kill -"$senal" -- "-$ejecucion"
      espera "[ -e '$trabajo/borrando' ] || acabado $ejecucion" 20
      [ -e "$trabajo/borrando" ] || falla "SIG$senal: the run ended without removing its files."
      kill -"$senal" -- "-$ejecucion" 2>/dev/null || true
      nada_queda "SIG$senal again while the run's files were being removed" "$ejecucion"
    done
    ;;

  segunda)
    necesita strace
    strace -qq -o /dev/null -e inject=kill:delay_exit=1000 true 2>/dev/null || falta "strace cannot trace programs here"
    for par in "HUP TERM 129" "INT HUP 130" "TERM INT 143"; do
      read -r primera segunda esperado <<<"$par"
      rm -f "$trabajo/programa"
      # Only the run's shell is traced: each signal it sends (kill) is sent,
      # and then it is held 3 s.
      env --default-signal=INT,QUIT,HUP,TERM strace -qq -o /dev/null -e trace=kill -e inject=kill:delay_exit=3000000 \
        setsid "$script" bash -c "echo \$\$ >'$trabajo/programa.tmp'; mv '$trabajo/programa.tmp' '$trabajo/programa'
          exec sleep 600" >"$trabajo/salida-1" 2>&1 &
      rastreador=$!
      sueltos+=("$rastreador")
      espera "[ -s '$trabajo/programa' ] || acabado $rastreador" 30
      programa=$(cat "$trabajo/programa") || falla "SIG$primera: the run ended before its program started: $(cat "$trabajo/salida-1")"
      ejecucion=$(pgrep -P "$rastreador") || falla "SIG$primera: the run's shell is not found."
      # To the shell alone: the program ends when the shell signals it.
      # Not timed: each signal the run sends holds it 3 s.
      kill -"$primera" "$ejecucion"
      espera "acabado $programa" 10
      kill -"$segunda" "$ejecucion" 2>/dev/null || true
      etiqueta="SIG$segunda while the run, told to end by SIG$primera, signalled its program"
      llega "acabado $rastreador" 30 || falla "$etiqueta: the run did not end."
      estado=0
      wait "$rastreador" || estado=$?
      [ $estado = "$esperado" ] || falla "$etiqueta: the run ended with the status $estado, not SIG$primera's $esperado: the second signal ran the end again."
      nada_queda "$etiqueta"
    done
    ;;

  matada)
    arranca_simulada 1
    simulada_lista 1
    servidor=$(servidor_de "$ejecucion")
    kill -KILL "$ejecucion"
    espera "acabado $servidor" 20
    [ -n "$(carpetas)" ] || falla "The killed run's files went with it: nothing showed they stay."
    # Its program has lost its display.
    touch "$trabajo/fin-1"
    mata_grupo "$ejecucion"
    arranca_simulada 2
    simulada_lista 2
    [ "$(carpetas | wc -w)" = 1 ] || falla "The next run's start left the killed run's files: $(carpetas)."
    observa_corrida "$ejecucion" programa
    touch "$trabajo/fin-2"
    wait "$ejecucion" || true
    nada_queda "After the killed run and the next one"
    ;;

  llena)
    necesita unshare mount
    # A private folder on a small filesystem of its own, filled up.
    prueba=$(cat <<'FIN'
set -u
mount -t tmpfs -o size=256k,mode=0700 tmpfs "$XDG_RUNTIME_DIR" || exit 90
llena() { head -c 1M /dev/zero >"$XDG_RUNTIME_DIR/relleno-$1" 2>/dev/null || true; }
mkdir -m 700 "$XDG_RUNTIME_DIR/vescora"
llena 1
"$1" true 2>&1 && echo "ESTADO 0" || echo "ESTADO $?"
echo "RESTOS: $(ls -A "$XDG_RUNTIME_DIR/vescora")"
echo "FIN-ANTES"
rm -f "$XDG_RUNTIME_DIR"/relleno-*
"$1" bash -c "head -c 1M /dev/zero >'$XDG_RUNTIME_DIR/relleno-2' 2>/dev/null; exit 7" 2>&1 && echo "ESTADO 0" || echo "ESTADO $?"
echo "RESTOS: $(ls -A "$XDG_RUNTIME_DIR/vescora")"
FIN
)
    salida=$(unshare -m --propagation private bash -c "$prueba" prueba "$script") || {
      estado=$?
      [ $estado -lt 90 ] || falta "a filesystem of its own cannot be mounted here (status $estado)"
      falla "The namespace's commands failed with $estado: $salida"
    }
    antes=${salida%%FIN-ANTES*}
    despues=${salida#*FIN-ANTES}
    [[ $antes == *"ESTADO 1"* ]] || falla "With the folder full, the run did not fail: $antes"
    [[ $antes == *"No space left on device"* || $antes == *"Cannot "* ]] ||
      falla "With the folder full, the run did not say why: $antes"
    [[ $antes == *"RESTOS: "$'\n'* ]] || falla "With the folder full, the run left its files: $antes"
    [[ $despues == *"ESTADO 7"* ]] || falla "The folder filled while the run ran: it did not end with its program's status: $despues"
    [[ $despues == *"RESTOS: " ]] || falla "The folder filled while the run ran: its files are left: $despues"
    [ -z "$(servidores)" ] || falla "A full folder left an X server: $(servidores)."
    ;;

  *)
    falla "Unknown case $caso."
    ;;
esac
echo "Passed."
