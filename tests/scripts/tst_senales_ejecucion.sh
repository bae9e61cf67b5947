#!/usr/bin/env bash
# A run signalled at any point of its start or its end, as a closed
# terminal (SIGHUP), Ctrl+C (SIGINT) or a shutdown (SIGTERM) does, while
# other runs of the user's go on: it leaves nothing behind (no process, no
# server, no file), and the other runs keep their displays, the peripheral
# still finds Vescora's, and every run meant to run runs.
# Vescora (the stand-in, listening on Vescora's link) and another program
# run throughout. A third run, whose program ends at once, is started under
# strace, which stops every program the run starts right after it starts
# (the run's shell, its commands, its server); at point N the run's process
# group is sent a signal, SIGHUP, SIGINT and SIGTERM in turn, and every
# stopped process is let go on. N = 1, 2, ... until a run ends with no point
# left, which covers its start and its end. A point is a program started,
# but for two kinds of stop that add none and are let go on at once: a
# failed start (env, setsid and timeout try each folder of PATH in turn,
# and the process is still the one that tries), and another round of a
# wait (a program started as one of the three last points was, as a loop's
# `sleep`, whose rounds are as many as the machine is slow). Every time
# limit guards against a hang, with room for a slow machine.
#   tst_senales_ejecucion.sh DISPLAY16 HELPER
set -euo pipefail
source "$(dirname "$0")/comun.sh"
script=$1 ayudante=$2
simulada="$(dirname "$0")/vescora_simulada.sh"
prepara_pantallas virtual
necesita strace setsid

trap termina_todo EXIT

# strace needs to trace its children, which some machines forbid.
if ! strace -f -qq -e trace=execve -o /dev/null true 2>/dev/null; then
  falta "strace cannot trace programs here"
fi

# Vescora, and another program's run, each in a group of its own.
setsid "$script" bash "$simulada" "$ayudante" "$trabajo/fin-1" "$trabajo/listo-1" >"$trabajo/salida-1" 2>&1 &
grupos+=($!)
espera "[ -f '$trabajo/listo-1' ]" 120
{ read -r pantalla && read -r cookie; } <"$trabajo/listo-1"
setsid "$script" bash -c "echo \"\$DISPLAY \$XAUTHORITY\" >'$trabajo/listo-2.tmp'; mv '$trabajo/listo-2.tmp' '$trabajo/listo-2'
  until [ -e '$trabajo/fin-2' ]; do sleep 0.05; done" >"$trabajo/salida-2" 2>&1 &
grupos+=($!)
espera "[ -f '$trabajo/listo-2' ]" 120
read -r otra otra_cookie <"$trabajo/listo-2"

# Both other runs still have their displays, and a peripheral joins
# Vescora's.
siguen() { # label
  DISPLAY=$pantalla XAUTHORITY=$cookie timeout 60 xdpyinfo >/dev/null 2>&1 || falla "$1: Vescora's display is gone."
  DISPLAY=$otra XAUTHORITY=$otra_cookie timeout 60 xdpyinfo >/dev/null 2>&1 || falla "$1: the other run's display is gone."
  local unida
  unida=$(timeout 120 "$script" --junto "$junto/bash" -c 'echo "EN $DISPLAY"' 2>&1) || true
  [[ $'\n'$unida$'\n' == *$'\n'"EN $pantalla"$'\n'* ]] ||
    falla "$1: a peripheral did not open on Vescora's display $pantalla: '$unida'."
}

antes=$(carpetas)
[ "$(wc -w <<<"$antes")" = 2 ] || falla "The two runs have the folders '$antes'."

senales=(HUP INT TERM)
traza="$trabajo/traza"
for ((n = 1; ; n++)); do
  senal=${senales[n % 3]}
  : >"$traza"
  rm -f "$trabajo/estado"
  # strace stops each process of the run right after it starts a program
  # (a stop signal, delivered once the call is made); each stop but the
  # N-th point is let go on at once, as the log shows it. The run leads a group of
  # its own (setsid), strace is not in it. A subshell writes the run's
  # status once it has ended, and then a last line to the log, which strace
  # no longer writes: that the run has ended (strace -qq says nothing of
  # it).
  (
    env --default-signal=INT,QUIT,HUP,TERM strace -f -qq -o "$traza" -e trace=execve -e inject=execve:signal=STOP \
      setsid "$script" true >/dev/null 2>"$trabajo/salida" &
    estado=0
    wait $! || estado=$?
    echo $estado >"$trabajo/estado"
    echo "ACABADA" >>"$traza"
  ) 2>/dev/null &
  paso=0
  grupo=
  parado=
  programa=
  # By process: the program it last tried to start (its path and
  # arguments), and whether that start failed.
  declare -A inicio_intentado=() inicio_fallido=()
  ultimos=()
  exec {lector}< <(exec tail -n +1 -f "$traza")
  leyendo=$!
  visto=
  while IFS= read -r -t 300 -u "$lector" linea; do
    pid=${linea%% *}
    case $linea in
      *" execve("*)
        inicio_intentado[$pid]=${linea#* execve(}
        inicio_intentado[$pid]=${inicio_intentado[$pid]%%, 0x*}
        inicio_fallido[$pid]=
        ;;&
      *" execve("* | *"<... execve resumed>"*)
        if [[ $linea =~ \)\ +=\ (-?[0-9]+)(\ [A-Z]+\ \(.*\))?$ ]]; then
          [ "${BASH_REMATCH[1]}" = 0 ] && inicio_fallido[$pid]= || inicio_fallido[$pid]=1
        fi
        ;;
      *"stopped by SIGSTOP"*)
        # The run's shell is the first process stopped: after setsid.
        [ -n "$grupo" ] || grupo=$pid
        firma=${inicio_intentado[$pid]:-}
        if [ -z "${inicio_fallido[$pid]:-}" ] && [ -n "$firma" ] &&
          [ "$firma" != "${ultimos[0]:-}" ] && [ "$firma" != "${ultimos[1]:-}" ] && [ "$firma" != "${ultimos[2]:-}" ]; then
          paso=$((paso + 1))
          ultimos=("$firma" "${ultimos[@]:0:2}")
          if [ $paso -ge $n ]; then
            parado=$pid
            programa=${firma#\"}
            programa=${programa%%\"*}
            visto=1
            break
          fi
        fi
        kill -CONT "$pid"
        ;;
      ACABADA) visto=1; break ;;
    esac
  done
  kill "$leyendo" 2>/dev/null || true
  exec {lector}<&-
  [ -n "$visto" ] || falla "Round $n: the run neither stopped nor ended within 300 s: $(cat "$trabajo/salida")"
  if [ $paso -lt $n ]; then
    espera "[ -s '$trabajo/estado' ]" 120
    [ "$(cat "$trabajo/estado")" = 0 ] || falla "The last run, signalled nowhere, failed: $(cat "$trabajo/salida")"
    break
  fi
  kill -"$senal" -- "-$grupo" 2>/dev/null || true
  for pid in $(grep 'stopped by SIGSTOP' "$traza" | cut -d' ' -f1 | sort -u); do kill -CONT "$pid" 2>/dev/null || true; done
  etiqueta="SIG$senal at point $n (after $programa started)"
  # Stops that come after are let go on too.
  limite=$((SECONDS + 120))
  until [ -s "$trabajo/estado" ]; do
    [ $SECONDS -lt $limite ] || falla "$etiqueta: the run did not end."
    for pid in $(grep 'stopped by SIGSTOP' "$traza" | cut -d' ' -f1 | sort -u); do kill -CONT "$pid" 2>/dev/null || true; done
    sleep 0.1
  done
  llega "[ -z \"\$(vivos_del_grupo $grupo)\" ]" 120 || falla "$etiqueta: processes of the run are left: $(vivos_del_grupo "$grupo")."
  llega "[ \"\$(carpetas)\" = '$antes' ]" 120 || falla "$etiqueta: the private folder holds the runs '$(carpetas)', not '$antes'."
  quedan=$(pgrep -f -- "-auth $privada/" | grep -v "^$(servidor_de "${grupos[0]}")\$" | grep -v "^$(servidor_de "${grupos[1]}")\$" || true)
  [ -z "$quedan" ] || falla "$etiqueta: an X server is left: $quedan."
  siguen "$etiqueta"
done
[ $n -gt 10 ] || falla "strace stopped the run at only $((n - 1)) points."
echo "The run was signalled at each of its $((n - 1)) points; nothing of it was left, and the other runs went on."
touch "$trabajo/fin-1" "$trabajo/fin-2"
for g in "${grupos[@]}"; do wait "$g" || falla "A run that was not signalled failed."; done
[ -z "$(carpetas)" ] || falla "Once every run ended, the private folder holds: $(carpetas)."
echo "Passed."
