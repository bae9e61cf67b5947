#!/usr/bin/env bash
# What ends a script test for what the machine lacks (comun.sh): solo_root
# without root, and necesita without a tool, end it as skipped (status 77),
# saying why on standard error; under CI (VESCORA_CI=1, and no other value)
# as a failure (status 1), with the same reason. With root, or with every
# tool, the test goes on. Each case sources comun.sh in a bash of its own,
# under the test scripts' strict mode, and calls one helper: its status,
# what it said and whether the next command ran tell what the helper did.
# How each case is reached: those without root run as nobody (runuser) when
# this test runs as root, and as this user when it does not; those with
# root run only when this test runs as root, as root; the others run as
# whoever runs this test.
#   tst_salta_o_falla.sh
set -euo pipefail
source "$(dirname "$0")/comun.sh"
nueva_prueba
trap recoge EXIT
chmod 755 "$trabajo"
# A copy every user can read, wherever the checkout is.
install -m 644 "$(dirname "$0")/comun.sh" "$trabajo/comun.sh"
otro_usuario "this user runs the cases without root, and those with root are left out."

fallos=0
# name | who: sin_root (nobody, or this user), root, yo (this user)
# | VESCORA_CI ("-" for unset) | the call | status | what it says on
# standard error ("" when it goes on, and then says nothing)
caso() {
  local nombre=$1 quien=$2 ci=$3 llamada=$4 estado=$5 dice=$6
  local prefijo=() entorno=(env -u VESCORA_CI) usuario salida error obtenido=0
  usuario=$(id -un)
  if [ "$quien" = sin_root ] && [ ${#otro[@]} -gt 0 ]; then
    prefijo=("${otro[@]}")
    usuario=nobody
  fi
  [ "$ci" = - ] || entorno+=("VESCORA_CI=$ci")
  salida=$(cd / && "${prefijo[@]}" "${entorno[@]}" bash -c \
    'set -euo pipefail; source "$1"; eval "$2"; echo "Went on."' caso "$trabajo/comun.sh" "$llamada" \
    2>"$trabajo/error") || obtenido=$?
  error=$(cat "$trabajo/error")
  if [ "$estado" -eq 0 ]; then
    [ "$obtenido" -eq 0 ] && [ "$salida" = "Went on." ] && [ -z "$error" ] && return 0
  else
    [ "$obtenido" -eq "$estado" ] && [ -z "$salida" ] && [[ $error == *"$dice"* ]] && return 0
  fi
  echo "$nombre ($llamada as $usuario, VESCORA_CI=$ci): ended with $obtenido (not $estado)" >&2
  echo "  It printed: '$salida'" >&2
  echo "  It said: '$error' (it should say '$dice')" >&2
  fallos=$((fallos + 1))
}

razon="the case needs root"
caso "not root" sin_root - "solo_root '$razon'" 77 "Not root: $razon"
caso "not root under CI" sin_root 1 "solo_root '$razon'" 1 "Not root: $razon"
caso "not root, VESCORA_CI other than 1" sin_root 0 "solo_root '$razon'" 77 "Not root: $razon"
if [ "$(id -u)" -eq 0 ]; then
  caso "root" root - "solo_root '$razon'" 0 ""
  caso "root under CI" root 1 "solo_root '$razon'" 0 ""
fi
# The missing tool comes after one that is there: each one is looked for.
ninguna=vescora-herramienta-que-no-hay
caso "a missing tool" yo - "necesita bash $ninguna" 77 "$ninguna is not installed"
caso "a missing tool under CI" yo 1 "necesita bash $ninguna" 1 "$ninguna is not installed"
caso "tools that are there" yo - "necesita bash env" 0 ""
caso "tools that are there under CI" yo 1 "necesita bash env" 0 ""
[ $fallos -eq 0 ] || falla "$fallos cases failed."
echo "Passed."
