#!/usr/bin/env bash
# A signal that comes just after a run has started its X server, before the
# run has kept the server's number: the run's end still ends the server.
# The run's shell, under strace, is held an instant each time it starts a
# process (fork); the server's start is made slow (a setsid that waits a
# second before it goes on), so that it has not yet asked to be signalled
# when the run ends. While the shell is held after the server's fork,
# SIGHUP, SIGINT or SIGTERM goes to the run's group: no X server of the run
# may be left.
#   tst_senal_al_lanzar.sh DISPLAY16
set -euo pipefail
source "$(dirname "$0")/comun.sh"
script=$1
prepara_pantallas virtual
necesita strace setsid
privada="$XDG_RUNTIME_DIR/vescora"
servidores() { sin_zombis $(pgrep -f -- "-auth $privada/" || true); }
# A server a run failed to end is ended too.
trap 'for s in $(servidores); do kill -KILL "$s" 2>/dev/null || true; done; termina_todo' EXIT

if ! strace -qq -e trace=clone -e inject=clone:delay_exit=1000 -o /dev/null true 2>/dev/null; then
  falta "strace cannot trace programs here"
fi
setsid_real=$(command -v setsid)
# The slow setsid: it says it has started, then waits, deaf to the signal
# the test sends, before it becomes the real one.
mkdir "$trabajo/ruta"
cat >"$trabajo/ruta/setsid" <<FIN
#!/usr/bin/env bash
trap '' HUP INT TERM
: >"$trabajo/lanzado"
sleep 1
trap - HUP INT TERM
exec "$setsid_real" "\$@"
FIN
chmod 755 "$trabajo/ruta/setsid"

for senal in HUP INT TERM; do
  rm -f "$trabajo/lanzado"
  # Each fork of the run's shell holds it for 0.3 s on its way back: the
  # signal comes then. strace ends with the run's status.
  env --default-signal=INT,QUIT,HUP,TERM PATH="$trabajo/ruta:$PATH" strace -qq -o /dev/null \
    -e trace=clone,clone3 -e inject=clone,clone3:delay_exit=300000 "$setsid_real" "$script" true >/dev/null 2>&1 &
  rastreador=$!
  sueltos+=("$rastreador")
  espera "[ -e '$trabajo/lanzado' ] || acabado $rastreador" 120
  [ -e "$trabajo/lanzado" ] || falla "SIG$senal: the run ended before it started its server."
  # The run's shell, the process strace started, leads its group.
  ejecucion=$(pgrep -P "$rastreador" | head -n 1) || falla "SIG$senal: the run's shell is not found."
  kill -"$senal" -- "-$ejecucion"
  llega "acabado $rastreador" 60 || falla "SIG$senal: the run did not end."
  estado=0
  wait "$rastreador" || estado=$?
  [ $estado -ne 0 ] || falla "SIG$senal: the run ended with the status 0."
  # The slow setsid's second, and the server's start.
  sleep 3
  [ -z "$(servidores)" ] || falla "SIG$senal just after the server's fork: an X server is left: $(servidores)."
  llega "[ -z \"\$(ls -A '$privada' | grep '^ejecucion\\.' || true)\" ]" 10 ||
    falla "SIG$senal just after the server's fork: the run's files are left: $(ls -A "$privada")."
  echo "SIG$senal just after the server's fork: nothing of the run was left."
done
echo "Passed."
