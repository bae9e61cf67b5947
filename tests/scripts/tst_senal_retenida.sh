#!/usr/bin/env bash
# A signal that reaches a run while it does a step whole, deaf to the
# terminal's signals, is kept and acted on as soon as that step is done; and
# a signal that reaches a process the run has forked, before it became its
# command, leaves the run's end to the run. Each is held at its moment by a
# stand-in that waits until the test lets it go on:
#  - "arranque": Ctrl+C (and SIGHUP, SIGTERM) to the run's group while its
#    start makes its folder (mktemp) or pauses (sleep), each deaf: the run
#    ends with the signal's status, its program never starts, nothing is
#    left, and it says nothing. A shell that waits for a child that ignores
#    SIGINT and then exits normally drops the SIGINT it got;
#  - "lista": a closed terminal's two SIGHUPs (and Ctrl+C twice), the second
#    while the run's end takes its list of the peripherals that joined its
#    display (an rm that waits): the end does not wait for the peripheral,
#    which no one could end from a closed terminal;
#  - "aviso": a second Ctrl+C while the end says that the display stays open
#    until the peripheral has ended, "Ctrl+C closes it now" (the line held
#    in a full pipe, as a terminal holds it after Ctrl+S): the end closes
#    the display, and the line was said whole;
#  - "bifurcacion": SIGHUP, SIGINT and SIGTERM to the run's group while a
#    process it forked to start its X server, or its program, has not yet
#    become it (held by strace where the shell looks the command up in
#    PATH): the run ends with the signal's status, says nothing (no word of
#    bash's), starts nothing and leaves nothing.
# The stand-in Vescora (vescora_simulada.sh) listens on Vescora's link.
#   tst_senal_retenida.sh DISPLAY16 HELPER CASE
set -euo pipefail
source "$(dirname "$0")/comun.sh"
script=$1 ayudante=$2 caso=$3
simulada="$comun_dir/vescora_simulada.sh"
prepara_pantallas virtual
necesita setsid perl
[ "$caso" != bifurcacion ] || necesita strace

limpia() {
  touch "$trabajo/sigue" "$trabajo"/fin-{1,2,3,4,5,6}
  termina_todo
}
trap limpia EXIT

# The status a shell gives a process ended by signal $1.
estado_de() { # signal
  echo $((128 + $(kill -l "$1")))
}

# Fails unless nothing of the run is left: no X server, no folder.
nada_queda() { # label
  llega "[ -z \"\$(servidores)\" ]" 60 || falla "$1: an X server is left: $(describe_procesos $(servidores))"
  llega "[ -z \"\$(carpetas)\" ]" 60 || falla "$1: the run's files are left: $(carpetas)."
}

# A stand-in for the command $1, first in PATH in the folder "ruta": when
# the file "retener-$1" exists, it takes it away, says it is held (the file
# "parado"), and waits until the file "sigue" exists; then, and on every
# other call, it becomes the real command. It inherits what the run's step
# ignores.
retenedor() { # command
  local real
  real=$(type -P "$1")
  mkdir -p "$trabajo/ruta"
  cat >"$trabajo/ruta/$1" <<FIN
#!/usr/bin/env bash
if $(type -P rm) "$trabajo/retener-$1" 2>/dev/null; then
  : >"$trabajo/parado"
  until [ -e "$trabajo/sigue" ]; do $(type -P sleep) 0.05; done
fi
exec "$real" "\$@"
FIN
  chmod 755 "$trabajo/ruta/$1"
}

# A peripheral that joins the display of run N's Vescora and runs until the
# test ends it: `periferico` is its process.
une_periferico() { # N
  setsid "$script" --junto "$junto/bash" -c "echo \"\$DISPLAY\" >'$trabajo/unida-$1.tmp'
    mv '$trabajo/unida-$1.tmp' '$trabajo/unida-$1'; exec sleep 600" >"$trabajo/salida-periferico-$1" 2>&1 &
  periferico=$!
  grupos+=("$periferico")
  espera "[ -s '$trabajo/unida-$1' ] || acabado $periferico" 60
  [ "$(cat "$trabajo/unida-$1" 2>/dev/null)" = "$(head -n 1 "$trabajo/listo-$1")" ] ||
    falla "The peripheral did not join Vescora's display: $(cat "$trabajo/salida-periferico-$1")"
}

# Whether a process of group $1 is held writing to a full pipe.
escribe_en_tubo_lleno() { # group
  local pid canal
  for pid in $(vivos_del_grupo "$1"); do
    # The file has no line end: read takes it, and fails.
    canal=
    read -r canal 2>/dev/null <"/proc/$pid/wchan" || true
    [[ $canal != *pipe_write* ]] || return 0
  done
  return 1
}

case $caso in
  arranque)
    retenedor mktemp
    retenedor sleep
    # The X server names its display only once the test lets it: the start
    # pauses, waiting for it.
    mkdir -p "$trabajo/ruta"
    cat >"$trabajo/ruta/Xvfb" <<FIN
#!/usr/bin/env bash
until [ -e "$trabajo/sigue" ]; do $(type -P sleep) 0.05; done
exec "$(type -P Xvfb)" "\$@"
FIN
    chmod 755 "$trabajo/ruta/Xvfb"
    for paso in mktemp sleep; do
      for senal in INT HUP TERM; do
        etiqueta="SIG$senal while the run's start ran $paso deaf"
        rm -f "$trabajo/parado" "$trabajo/sigue" "$trabajo/arrancado" "$trabajo"/retener-*
        : >"$trabajo/retener-$paso"
        env --default-signal=INT,QUIT,HUP,TERM PATH="$trabajo/ruta:$PATH" setsid "$script" \
          "$junto/touch" "$trabajo/arrancado" >"$trabajo/salida" 2>&1 &
        ejecucion=$!
        sueltos+=("$ejecucion")
        espera "[ -e '$trabajo/parado' ] || acabado $ejecucion" 120
        [ -e "$trabajo/parado" ] || falla "$etiqueta: the run ended before it ran $paso: $(cat "$trabajo/salida")"
        kill -"$senal" -- "-$ejecucion"
        touch "$trabajo/sigue"
        llega "acabado $ejecucion" 120 || falla "$etiqueta: the run did not end."
        estado=0
        wait "$ejecucion" || estado=$?
        [ ! -e "$trabajo/arrancado" ] || falla "$etiqueta: the signal was lost; the run went on and started its program."
        [ "$estado" = "$(estado_de "$senal")" ] ||
          falla "$etiqueta: the run ended with the status $estado, not $(estado_de "$senal")."
        [ ! -s "$trabajo/salida" ] || falla "$etiqueta: the run said: $(cat "$trabajo/salida")"
        nada_queda "$etiqueta"
        echo "$etiqueta: kept, and acted on once $paso was done."
      done
    done
    ;;

  lista)
    retenedor rm
    n=0
    for senal in HUP INT; do
      n=$((n + 1))
      etiqueta="SIG$senal twice, the second while the run's end took its list of peripherals"
      rm -f "$trabajo/parado" "$trabajo/sigue" "$trabajo"/retener-*
      PATH="$trabajo/ruta:$PATH" arranca_simulada "$n"
      simulada_lista "$n"
      une_periferico "$n"
      # The end's rm of the list is held; that of its folder is not.
      : >"$trabajo/retener-rm"
      kill -"$senal" -- "-$ejecucion"
      espera "[ -e '$trabajo/parado' ] || acabado $ejecucion" 120
      [ -e "$trabajo/parado" ] || falla "$etiqueta: the run ended before it took its list: $(cat "$trabajo/salida-$n")"
      kill -"$senal" -- "-$ejecucion"
      touch "$trabajo/sigue"
      llega "acabado $ejecucion" 120 ||
        falla "$etiqueta: the second was lost; the run waits for the peripheral. It said: $(cat "$trabajo/salida-$n")"
      ! grep -q "stays open" "$trabajo/salida-$n" ||
        falla "$etiqueta: the run said it waits for the peripheral: $(cat "$trabajo/salida-$n")"
      nada_queda "$etiqueta"
      mata_grupo "$periferico"
      echo "$etiqueta: the run ended without waiting for the peripheral."
    done
    ;;

  aviso)
    # The run's standard error is a pipe that the test fills up once the
    # peripheral has joined: the end's line waits there until the test
    # reads it.
    mkfifo "$trabajo/tubo"
    exec {tubo}<>"$trabajo/tubo"
    rm -f "$trabajo/listo-1"
    env --default-signal=INT,QUIT,HUP,TERM setsid "$script" bash "$simulada" "$ayudante" \
      "$trabajo/fin-1" "$trabajo/listo-1" >/dev/null 2>"$trabajo/tubo" {tubo}<&- &
    ejecucion=$!
    grupos+=("$ejecucion")
    simulada_lista 1
    une_periferico 1
    perl -e 'use Fcntl; sysopen(my $f, $ARGV[0], O_WRONLY | O_NONBLOCK) or die "$ARGV[0]: $!";
      for my $trozo (4096, 1) { while (defined syswrite($f, "\n" x $trozo)) {} $!{EAGAIN} or die "$ARGV[0]: $!" }' \
      "$trabajo/tubo"
    kill -INT -- "-$ejecucion"
    espera "escribe_en_tubo_lleno $ejecucion || acabado $ejecucion" 120
    ! acabado "$ejecucion" || falla "The run ended at the first Ctrl+C, with a peripheral on its display."
    kill -INT -- "-$ejecucion"
    cat <&"$tubo" >"$trabajo/salida" &
    sueltos+=($!)
    llega "acabado $ejecucion" 120 ||
      falla "Ctrl+C while the run said it keeps the display open was lost: the run waits for the peripheral."
    dicho="The display stays open until bash (process $periferico), which still shows it, has ended. Ctrl+C closes it now."
    llega "grep -qxF '$dicho' '$trabajo/salida'" 10 ||
      falla "The run did not say, whole, that the display stays open: $(grep -v '^$' "$trabajo/salida")"
    nada_queda "Ctrl+C while the run said the display stays open"
    mata_grupo "$periferico"
    ;;

  bifurcacion)
    # An empty folder first in PATH: a process forked to become a command
    # looks for it there first, and strace holds it 5 s at that look.
    mkdir "$trabajo/vacia"
    if ! strace -f -qq -o /dev/null -P "$trabajo/vacia/true" -e trace=newfstatat,stat -e inject=newfstatat,stat:delay_enter=1 \
      env PATH="$trabajo/vacia:$PATH" bash -c 'true' 2>/dev/null; then
      falta "strace cannot delay a traced process's calls here"
    fi
    for orden in setsid env; do
      for senal in HUP INT TERM; do
        etiqueta="SIG$senal while the process forked to become $orden had not yet become it"
        rm -f "$trabajo/arrancado"
        env --default-signal=INT,QUIT,HUP,TERM PATH="$trabajo/vacia:$PATH" setsid strace -f -qq -o /dev/null \
          -P "$trabajo/vacia/$orden" -e trace=newfstatat,stat -e inject=newfstatat,stat:delay_enter=5000000 \
          "$script" "$junto/touch" "$trabajo/arrancado" >"$trabajo/salida" 2>&1 &
        rastreador=$!
        sueltos+=("$rastreador")
        # The run's shell is strace's child; the held process, one the
        # shell forked that is still bash, stays in a trace stop.
        espera "ejecucion=\$(pgrep -P $rastreador -x bash) || acabado $rastreador" 60
        retenido=
        limite=$((SECONDS + 120))
        while [ -z "$retenido" ] && [ $SECONDS -lt $limite ] && ! acabado "$rastreador"; do
          for hijo in $(pgrep -g "$rastreador" -x bash || true); do
            [ "$hijo" != "$ejecucion" ] && lee_stat "$hijo" && [ "${campos[0]}" = t ] || continue
            sleep 0.5
            lee_stat "$hijo" && [ "${campos[0]}" = t ] && retenido=$hijo
          done
          sleep 0.05
        done
        [ -n "$retenido" ] || falla "$etiqueta: no process of the run was held: $(cat "$trabajo/salida")"
        kill -"$senal" -- "-$rastreador"
        llega "acabado $rastreador" 120 || falla "$etiqueta: the run did not end."
        estado=0
        wait "$rastreador" || estado=$?
        [ "$estado" = "$(estado_de "$senal")" ] ||
          falla "$etiqueta: the run ended with the status $estado, not $(estado_de "$senal"): $(cat "$trabajo/salida")"
        # Its only line, once its program is about to start: where it runs.
        dicho=$(grep -v '^There is no desktop (DISPLAY is not set): touch runs on the virtual display :[0-9]*, which no screen shows\. End it with Ctrl+C\.$' "$trabajo/salida" || true)
        [ -z "$dicho" ] || falla "$etiqueta: the run said: $(cat "$trabajo/salida")"
        [ ! -e "$trabajo/arrancado" ] || falla "$etiqueta: the run's program started."
        nada_queda "$etiqueta"
        echo "$etiqueta: the run ended, and said nothing."
      done
    done
    ;;

  *)
    falla "Unknown case $caso."
    ;;
esac
echo "Passed."
