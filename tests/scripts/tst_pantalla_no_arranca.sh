#!/usr/bin/env bash
# A display that cannot be used says why, in the terminal the run was
# started from:
#  - "mensajes": DISPLAY names a display that does not answer (a session
#    that has ended, a mistyped number): the run names it as unreachable,
#    with what the X library said, and the program does not start; so does
#    a peripheral's when no Vescora runs. With no
#    desktop at all, the run says that the program is on a virtual display
#    no screen shows, and how to end it.
#  - "teclado" (root only, in a mount namespace with a /tmp of its own):
#    another user (root) has left empty files /tmp/server-N.xkm, where the
#    X server of a user who is not root compiles its keymap; the student
#    (nobody) starts a run. Its server dies after taking its number; the
#    run says the display did not start and shows the server's own lines,
#    which name the file.
#   tst_pantalla_no_arranca.sh DISPLAY16 mensajes|teclado
set -euo pipefail
source "$(dirname "$0")/comun.sh"
script=$1
caso=$2
[ "$caso" != teclado ] || solo_root "another user's files in /tmp need a /tmp of the test's own, which only root can mount"
prepara_pantallas virtual
parada=
trap 'if [ -n "$parada" ]; then para_servidor "$parada"; fi; recoge' EXIT

if [ "$caso" = mensajes ]; then
  echo "A DISPLAY that does not answer."
  # A number on which no server answers.
  numero=70
  while DISPLAY=":$numero" xdpyinfo >/dev/null 2>&1 || [ -e "/tmp/.X$numero-lock" ]; do
    numero=$((numero + 1))
  done
  estado=0
  salida=$(DISPLAY=":$numero" "$script" touch "$trabajo/arrancado" 2>&1) || estado=$?
  [ $estado -ne 0 ] || falla "The run succeeded on a display that does not answer."
  [ ! -e "$trabajo/arrancado" ] || falla "The program started."
  esperada="The desktop's display :$numero (DISPLAY) cannot be reached: xdpyinfo:  unable to open display \":$numero\".
Correct DISPLAY, or unset it to run on a virtual display that no screen shows."
  [ "$salida" = "$esperada" ] || falla "The run said: '$salida'."

  echo "A peripheral with no Vescora running, on a DISPLAY that does not answer."
  estado=0
  salida=$(DISPLAY=":$numero" "$script" --junto "$junto/touch" "$trabajo/arrancado" 2>&1) || estado=$?
  [ $estado -eq 1 ] || falla "The peripheral's run ended with the status $estado: '$salida'."
  [ ! -e "$trabajo/arrancado" ] || falla "The peripheral started."
  [ "$salida" = "$esperada" ] || falla "The peripheral's run said: '$salida'."

  echo "A desktop that takes the connection and never answers: its server is stopped."
  Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset 3>"$trabajo/parada" 2>/dev/null &
  parada=$!
  espera "[ -s '$trabajo/parada' ]" 20
  kill -STOP "$parada"
  for argumentos in "touch $trabajo/arrancado" "--junto $junto/touch $trabajo/arrancado"; do
    estado=0
    inicio=$SECONDS
    salida=$(DISPLAY=":$(cat "$trabajo/parada")" timeout 60 "$script" $argumentos 2>&1) || estado=$?
    tardo=$((SECONDS - inicio))
    [ $estado -eq 1 ] || falla "'$argumentos' ended with the status $estado after $tardo s: '$salida'."
    [ ! -e "$trabajo/arrancado" ] || falla "'$argumentos': the program started."
    [[ $salida == "The desktop's display :"*" (DISPLAY) cannot be reached: it took the connection but gave no answer within "* ]] ||
      falla "'$argumentos' said: '$salida'."
  done
  para_servidor "$parada"
  parada=

  echo "No desktop at all."
  salida=$("$script" bash -c 'echo "EN $DISPLAY"' 2>&1) || falla "The run failed: $salida"
  [[ $salida =~ EN\ (:[0-9]+) ]] || falla "The program did not run: '$salida'."
  pantalla=${BASH_REMATCH[1]}
  aviso="There is no desktop (DISPLAY is not set): bash runs on the virtual display $pantalla, which no screen shows. End it with Ctrl+C."
  [[ $salida == *"$aviso"* ]] || falla "The run did not say where the program runs: '$salida'."
  echo "Passed."
  exit 0
fi

necesita unshare
echo "Another user's keymap files in /tmp."
chmod 755 "$trabajo"
# The script runs from a descriptor opened before /tmp is mounted over, so
# that a checkout under /tmp is still found; the runtime folder is made in
# the namespace's own /tmp.
prueba=$(cat <<'FIN'
set -u
mount -t tmpfs -o mode=1777 tmpfs /tmp || exit 90
for numero in $(seq 0 300); do : >"/tmp/server-$numero.xkm"; done
privada=$(runuser -u nobody -- mktemp -d) || exit 91
runuser -u nobody -- env -u DISPLAY -u XAUTHORITY XDG_RUNTIME_DIR="$privada" "$1" true 2>&1 \
  && echo "ESTADO 0" || echo "ESTADO $?"
FIN
)
en_tmp_propia "$prueba" "$script"
[[ $salida == *"ESTADO 1" ]] || falla "The run did not fail: '$salida'."
[[ $salida == "The 16-bit display did not start."$'\n'"Its server said:"$'\n'* ]] ||
  falla "The run did not say the display did not start, and what its server said: '$salida'."
[[ $salida =~ /tmp/server-[0-9]+\.xkm ]] || falla "The server's lines do not name the keymap file: '$salida'."
echo "Passed."
