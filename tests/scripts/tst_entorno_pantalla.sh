#!/usr/bin/env bash
# What a caller or another user leaves around the display script changes
# nothing of theirs and stops a run only with a reason the user can act on:
#  - "variables": the caller exports names the script uses (a file as the
#    cookie, a process as the server, a display number...) and the display
#    server exits at once. The script fails with its message; the caller's
#    files and processes are untouched, and the private folder is left
#    empty.
#  - "carpeta" (root only, in a mount namespace with a /tmp of its own):
#    without XDG_RUNTIME_DIR, the user nobody made /tmp/vescora-0 first. A
#    run fails naming the folder's owner and what to do; a peripheral
#    started with --junto says why it cannot join Vescora, and opens on the
#    desktop when there is one. A link or a file of root's own in the
#    folder's place: the user is told to remove it.
#   tst_entorno_pantalla.sh DISPLAY16 variables|carpeta
set -euo pipefail
source "$(dirname "$0")/comun.sh"
script=$1
caso=$2
[ "$caso" != carpeta ] || solo_root "a private folder made first by another user needs nobody, whom only root can run as"
prepara_pantallas virtual
procesos=()
limpia() {
  local pid
  for pid in "${procesos[@]}"; do kill "$pid" 2>/dev/null || true; done
  recoge
}
trap limpia EXIT

if [ "$caso" = variables ]; then
  echo "The caller's variables, and a display server that exits at once."
  mkdir "$trabajo/bin"
  printf '#!/bin/sh\nexit 1\n' >"$trabajo/bin/Xvfb"
  chmod 755 "$trabajo/bin/Xvfb"
  for archivo in cookie clientes autorizacion errores; do echo "$archivo" >"$trabajo/$archivo"; done
  # Folders of the caller's, named as the run's folder would be.
  for carpeta in ejecucion otra; do
    mkdir "$trabajo/$carpeta"
    echo "$carpeta" >"$trabajo/$carpeta/dentro"
  done
  sleep 300 &
  procesos+=($!)
  sleep 300 &
  procesos+=($!)
  estado=0
  salida=$(env PATH="$trabajo/bin:$PATH" n=7 carpeta="$trabajo" ejecucion="$trabajo/ejecucion" \
    VESCORA_EJECUCION="$trabajo/otra" cookie="$trabajo/cookie" clientes="$trabajo/clientes" \
    autorizacion="$trabajo/autorizacion" errores="$trabajo/errores" junto=1 guarda=9 servidor="${procesos[0]}" \
    gestor="${procesos[1]}" "$script" true 2>&1) || estado=$?
  [ $estado -ne 0 ] || falla "The run succeeded with a display server that exits at once."
  [ "$salida" = "The 16-bit display did not start." ] || falla "The run said: '$salida'."
  for archivo in cookie clientes autorizacion errores ejecucion/dentro otra/dentro; do
    [ "$(cat "$trabajo/$archivo" 2>/dev/null)" = "${archivo%/dentro}" ] ||
      falla "The caller's file $archivo, named by a variable, was changed or removed."
  done
  for pid in "${procesos[@]}"; do
    kill -0 "$pid" 2>/dev/null || falla "The caller's process $pid was signalled."
  done
  restos=$(ls -A "$XDG_RUNTIME_DIR/vescora")
  [ -z "$restos" ] || falla "The run left in its private folder: $(echo $restos)."

  echo "Passed."
  exit 0
fi

necesita unshare
echo "The private folder made first by another user."
# The namespace's /tmp is its own: the real /tmp/vescora-0 is never touched.
# The script runs from a descriptor opened before /tmp is mounted over, so
# that a checkout under /tmp is still found.
prueba=$(cat <<'EOF'
set -u
mount -t tmpfs -o mode=1777 tmpfs /tmp || exit 90
runuser -u nobody -- mkdir -m 755 /tmp/vescora-0 || exit 91
unset XDG_RUNTIME_DIR DISPLAY
"$1" true 2>&1 && echo "ESTADO 0" || echo "ESTADO $?"
"$1" --junto echo JUNTO-SIN-ESCRITORIO 2>&1 && echo "ESTADO 0" || echo "ESTADO $?"
DISPLAY=:99 "$1" --junto sh -c 'echo "JUNTO-EN $DISPLAY"' 2>&1 && echo "ESTADO 0" || echo "ESTADO $?"
rmdir /tmp/vescora-0
ln -s /nowhere /tmp/vescora-0
"$1" true 2>&1 && echo "ESTADO 0" || echo "ESTADO $?"
rm /tmp/vescora-0
touch /tmp/vescora-0
"$1" true 2>&1 && echo "ESTADO 0" || echo "ESTADO $?"
EOF
)
en_tmp_propia "$prueba" "$script"
motivo="/tmp/vescora-0 belongs to the user \"nobody\", not to \"root\", so it cannot be this user's private folder. Ask the user \"nobody\" or the machine's administrator to remove it, or set XDG_RUNTIME_DIR to a folder only you can enter."
propia="so it cannot be your private folder. Remove it, or set XDG_RUNTIME_DIR to a folder only you can enter."
esperada="$motivo
ESTADO 1
$motivo
echo cannot find the display of a running Vescora without that folder.
ESTADO 1
$motivo
sh cannot find the display of a running Vescora without that folder: it opens on the desktop.
JUNTO-EN :99
ESTADO 0
/tmp/vescora-0 is a symbolic link of yours, $propia
ESTADO 1
/tmp/vescora-0 is a file of yours, not a folder, $propia
ESTADO 1"
if [ "$salida" != "$esperada" ]; then
  diff <(echo "$esperada") <(echo "$salida") >&2 || true
  falla "What the runs said differs from what was expected (- expected, + said)."
fi
echo "Passed."
