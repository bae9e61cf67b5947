#!/usr/bin/env bash
# A signal that comes while a run starts, at the moments where the run
# cannot yet know what it has made: the run's end still ends or removes it.
#  - "servidor": just after the run has started its X server, before it has
#    kept the server's number. The run's shell, under strace, is held an
#    instant each time it starts a process (fork); the server's start is
#    made slow (a setsid that waits a second before it goes on), so that it
#    has not yet asked to be signalled when the run ends. strace is killed,
#    which lets the run go, once the signal is sent: its end runs at its
#    own pace, whatever the machine's load. No X server of the run may be left.
#  - "programa": just after the run has started its program, before it has
#    kept the program's number: held as for "servidor". Once the run has
#    said where its program runs, its next process is the program's: the
#    signal comes once that has forked. It goes to the run's shell alone
#    (as kill sends it), which must pass it on: the program may not be left.
#  - "carpeta": just after mktemp has made the run's folder, before it has
#    named it (a mktemp that waits a second in between). The folder may not
#    be left.
#  - "restos": while the run's start removes a killed run's folder, after
#    its lock file has gone (an rm that waits a second there). The rest of
#    that folder may not be left: without its lock file, no later run would
#    know it for a killed run's.
# Each with SIGHUP, SIGINT and SIGTERM to the run's group ("programa": to
# its shell).
# The window manager's start (nested, openbox) is held as the program's
# is; a manager the run did not know of would still end, when the display
# it shows closes, so no such case could fail.
#   tst_senal_al_lanzar.sh DISPLAY16 CASE
set -euo pipefail
source "$(dirname "$0")/comun.sh"
script=$1 caso=$2
prepara_pantallas virtual
necesita setsid
rastreado=
[ "$caso" != servidor ] && [ "$caso" != programa ] || rastreado=1
[ -z "$rastreado" ] || necesita strace
# A server a run failed to end is ended too.
trap 'for s in $(servidores); do kill -KILL "$s" 2>/dev/null || true; done; termina_todo' EXIT

if [ -n "$rastreado" ] && ! strace -D -qq -e trace=clone -e inject=clone:delay_exit=1000 -o /dev/null true 2>/dev/null; then
  falta "strace cannot trace programs here"
fi
setsid_real=$(command -v setsid)
mkdir "$trabajo/ruta"
case $caso in
  servidor)
    # The slow setsid: it says it has started, then waits, deaf to the
    # signal the test sends (SENAL_PRUEBA), before it becomes the real one.
    cat >"$trabajo/ruta/setsid" <<FIN
#!/usr/bin/env bash
trap '' "\$SENAL_PRUEBA"
: >"$trabajo/lanzado"
sleep 1
trap - "\$SENAL_PRUEBA"
exec "$setsid_real" "\$@"
FIN
    chmod 755 "$trabajo/ruta/setsid"
    ;;
  carpeta)
    # The slow mktemp: it makes the folder, says so, and names it a second
    # later.
    cat >"$trabajo/ruta/mktemp" <<FIN
#!/usr/bin/env bash
nombre=\$("$(command -v mktemp)" "\$@") || exit
: >"$trabajo/lanzado"
sleep 1
echo "\$nombre"
FIN
    chmod 755 "$trabajo/ruta/mktemp"
    ;;
  restos)
    # The slow rm: for the killed run's folder, it removes the lock file
    # first, says so, and the rest a second later.
    cat >"$trabajo/ruta/rm" <<FIN
#!/usr/bin/env bash
if [[ \${!#} == */ejecucion.matada ]]; then
  "$(command -v rm)" -f -- "\${!#}/errores"
  : >"$trabajo/lanzado"
  sleep 1
fi
exec "$(command -v rm)" "\$@"
FIN
    chmod 755 "$trabajo/ruta/rm"
    ;;
esac

# A killed run's folder, as such a run leaves it: its files, and no process
# holding the lock on its "errores".
matada() {
  mkdir -p -m 700 "$privada/ejecucion.matada"
  touch "$privada/ejecucion.matada/"{errores,servidor,cookie,numero,clientes}
}

# The run's program: for "programa", one that runs until it is ended.
programa=(true)
[ "$caso" != programa ] || programa=(sleep 600)

# Waits, 120 s at most, until the run's shell $1 has forked its program,
# and prints the program's process: once the run has said where its program
# runs (its first line on standard error), the shell's child other than its
# server and strace's own process. Only builtins, no process started for each look, so that the
# signal comes within the instant the shell is held.
espera_programa() { # run
  local linea= dicho= hijos hijo nombre pausa limite=$((SECONDS + 120))
  [ -p "$trabajo/pausa" ] || mkfifo "$trabajo/pausa"
  exec {pausa}<>"$trabajo/pausa"
  while [ $SECONDS -lt $limite ]; do
    if [ -z "$dicho" ] && read -r linea 2>/dev/null <"$trabajo/salida" && [[ $linea == "There is no desktop"* ]]; then
      dicho=1
    fi
    if [ -n "$dicho" ]; then
      # The list ends with no newline: read takes it, and fails.
      hijos=
      read -r hijos 2>/dev/null <"/proc/$1/task/$1/children" || true
      for hijo in $hijos; do
        if read -r nombre 2>/dev/null <"/proc/$hijo/comm" && [ "$nombre" != Xvfb ] && [ "$nombre" != strace ]; then
          echo "$hijo"
          exec {pausa}>&-
          return 0
        fi
      done
    fi
    read -r -t 0.01 -u "$pausa" linea || true
  done
  exec {pausa}>&-
  return 1
}

for senal in HUP INT TERM; do
  rm -f "$trabajo/lanzado"
  [ "$caso" != restos ] || matada
  if [ -n "$rastreado" ]; then
    # Each fork of the run's shell holds it for 0.3 s on its way back: the
    # signal comes then. strace traces the run from a process of its own
    # (-D): the run is the test's child, and goes on when strace is killed.
    env --default-signal=INT,QUIT,HUP,TERM PATH="$trabajo/ruta:$PATH" SENAL_PRUEBA="$senal" strace -D -qq -o /dev/null \
      -e trace=clone,clone3 -e inject=clone,clone3:delay_exit=300000 "$setsid_real" "$script" "${programa[@]}" >/dev/null 2>"$trabajo/salida" &
  else
    env --default-signal=INT,QUIT,HUP,TERM PATH="$trabajo/ruta:$PATH" "$setsid_real" "$script" "${programa[@]}" >/dev/null 2>&1 &
  fi
  # The run's shell, which leads its group.
  ejecucion=$!
  sueltos+=("$ejecucion")
  if [ "$caso" = programa ]; then
    espera_programa "$ejecucion" >"$trabajo/lanzado" || true
  else
    espera "[ -e '$trabajo/lanzado' ] || acabado $ejecucion" 120
  fi
  [ -s "$trabajo/lanzado" ] || [ "$caso" != programa ] && [ -e "$trabajo/lanzado" ] ||
    falla "SIG$senal: the run ended before it reached the point."
  if [ "$caso" = programa ]; then
    kill -"$senal" "$ejecucion"
  else
    kill -"$senal" -- "-$ejecucion"
  fi
  if [ -n "$rastreado" ]; then
    # strace killed lets the run go at once, the signal still pending.
    rastreador=$(awk '/^TracerPid:/ { print $2 }' "/proc/$ejecucion/status" 2>/dev/null || true)
    if [ "${rastreador:-0}" -gt 0 ]; then kill -KILL "$rastreador"; fi
  fi
  llega "acabado $ejecucion" 60 || falla "SIG$senal: the run did not end."
  estado=0
  wait "$ejecucion" || estado=$?
  [ $estado -ne 0 ] || falla "SIG$senal: the run ended with the status 0."
  # The slow program's second, and a server's start.
  sleep 3
  [ -z "$(servidores)" ] || falla "SIG$senal, $caso: an X server is left: $(servidores)."
  if [ "$caso" = programa ]; then
    pid=$(cat "$trabajo/lanzado")
    llega "acabado $pid" 10 || falla "SIG$senal, $caso: the run's program is left: $(describe_procesos "$pid")"
  fi
  llega "[ -z \"\$(ls -A '$privada' | grep '^ejecucion\\.' || true)\" ]" 10 ||
    falla "SIG$senal, $caso: the run's files are left: $(ls -A "$privada")."
  echo "SIG$senal, $caso: nothing of the run was left."
done
echo "Passed."
