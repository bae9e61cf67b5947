#!/usr/bin/env bash
# Two people start the run command at the same moment with no desktop, each
# with a private folder of their own, so neither sees the other's list of
# displays or its lock: each gets a virtual display of their own, which
# answers to their own cookie, three rounds in a row. Run as root, the second
# person is the user nobody; otherwise both are this user, with two private
# folders.
#   tst_dos_usuarios.sh DISPLAY16
set -euo pipefail
source "$(dirname "$0")/comun.sh"
necesita Xvfb xauth xdpyinfo
nueva_prueba
ejecuciones=()
limpia() {
  touch "$trabajo"/persona-*/fin 2>/dev/null || true
  local pid
  for pid in "${ejecuciones[@]}"; do llega "acabado $pid" 120 || true; done
  recoge
}
trap limpia EXIT
unset DISPLAY XAUTHORITY

# Every person reads the script from here.
chmod 755 "$trabajo"
script="$trabajo/display16.sh"
cp "$1" "$script"
chmod 755 "$script"

otro_usuario "both people are this user; as root the second one is nobody."

# Person $1's folder, with its private runtime folder, owned by that person.
for persona in 1 2; do
  mkdir -p "$trabajo/persona-$persona/runtime"
  chmod 700 "$trabajo/persona-$persona/runtime"
done
[ ${#otro[@]} -eq 0 ] || chown -R nobody: "$trabajo/persona-2"

# "Vescora" of person $1: notes its display, and whether the display
# answers, then runs until told to end.
arranca() {
  local carpeta="$trabajo/persona-$1" quien=()
  [ "$1" = 1 ] || quien=("${otro[@]}")
  "${quien[@]}" env XDG_RUNTIME_DIR="$carpeta/runtime" "$script" bash -c "
    if xdpyinfo >/dev/null 2>&1; then echo \"\$DISPLAY\"; else echo \"\$DISPLAY does not answer\"; fi >'$carpeta/pantalla.tmp'
    mv '$carpeta/pantalla.tmp' '$carpeta/pantalla'
    until [ -e '$carpeta/fin' ]; do sleep 0.05; done" >"$carpeta/salida" 2>&1 &
  ejecuciones[$1]=$!
}

# What run $1 was given, once it ran or ended without running.
pantalla_de() {
  local carpeta="$trabajo/persona-$1"
  espera "[ -f '$carpeta/pantalla' ] || acabado ${ejecuciones[$1]}" 60
  if [ -f "$carpeta/pantalla" ]; then
    cat "$carpeta/pantalla"
  else
    echo "no display: $(tr '\n' ' ' <"$carpeta/salida")"
  fi
}

fallos=0
for ronda in $(seq 3); do
  rm -f "$trabajo"/persona-*/{pantalla,fin,salida}
  ejecuciones=()
  arranca 1
  arranca 2
  una=$(pantalla_de 1)
  otra=$(pantalla_de 2)
  if ! [[ $una =~ ^:[0-9]+$ && $otra =~ ^:[0-9]+$ ]] || [ "$una" = "$otra" ]; then
    echo "Round $ronda: the first person was given '$una', the second '$otra'." >&2
    fallos=$((fallos + 1))
  fi
  touch "$trabajo"/persona-{1,2}/fin
  for persona in 1 2; do
    llega "acabado ${ejecuciones[$persona]}" 120 || falla "Round $ronda: person $persona's run did not end."
    wait "${ejecuciones[$persona]}" || true
  done
done
if [ $fallos -gt 0 ]; then
  falla "$fallos of 3 rounds failed."
fi
