#!/usr/bin/env bash
# A run killed while it changes the list of the displays under way, or the
# note, leaves the other runs' entries whole. Runs 1 and 2 run on; run 3
# (whose program ends at once) is started under strace, which stops it
# right after each call that opens, writes, renames or removes the list,
# the note or their new copies, whichever of its processes makes it. At
# stop N the whole run is killed there (its server is ended as well, as the
# orphan it would be); for N = 1, 2, ... until a run ends with no stop
# left, which covers its entry's addition and its removal. After each, the
# list must still hold runs 1 and 2's lines, unchanged.
#   tst_lista_cortada.sh DISPLAY16
set -euo pipefail
source "$(dirname "$0")/comun.sh"
script=$1
prepara_pantallas virtual
necesita strace setsid
privada="$XDG_RUNTIME_DIR/vescora"
ejecuciones=()
grupo=

limpia() {
  touch "$trabajo"/fin-{1,2}
  if [ -n "$grupo" ]; then mata_grupo "$grupo"; fi
  local pid
  for pid in "${ejecuciones[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$trabajo"
}
trap limpia EXIT

# Run $1 writes the display it was given, then runs until told to end.
arranca() {
  "$script" bash -c "echo \"\$DISPLAY\" >'$trabajo/pantalla-$1.tmp'; mv '$trabajo/pantalla-$1.tmp' '$trabajo/pantalla-$1'
    until [ -e '$trabajo/fin-$1' ]; do sleep 0.05; done" &
  ejecuciones[$1]=$!
  espera "[ -f '$trabajo/pantalla-$1' ] || acabado ${ejecuciones[$1]}" 30
  [ -f "$trabajo/pantalla-$1" ] || falla "Run $1 ended before its program started."
}

# The line of the list of run $1, whose display is :$2.
linea_de() {
  local linea
  linea=$(grep -E "^$2 " "$privada/pantallas") || falla "Run $1's display :$2 is not in the list."
  echo "$linea"
}

arranca 1
arranca 2
lineas=()
for i in 1 2; do
  pantalla=$(cat "$trabajo/pantalla-$i")
  lineas[i]=$(linea_de "$i" "${pantalla#:}")
done

# Every call that changes a file, or opens one, on the list, the note and
# their new copies; "?": a call this machine lacks is left out.
llamadas='?open,openat,?creat,write,pwrite64,writev,?rename,renameat,renameat2,?unlink,unlinkat,truncate,ftruncate'
rutas=()
for archivo in pantallas pantallas.nueva pantalla pantalla.nueva; do rutas+=(-P "$privada/$archivo"); done
traza="$trabajo/traza"
paradas() { grep -c 'stopped by SIGSTOP' "$traza" || true; }

for ((n = 1; ; n++)); do
  : >"$traza"
  # In a group of its own, which is the run and nothing else. strace stops a
  # process after each such call (a stop signal, delivered once the call is
  # made); each stop but the N-th is let go on. (strace's own count, when=N,
  # counts each process's calls apart, and the list is changed by several:
  # the shell, its subshells, mv.) The group's number, and once it has
  # ended its status, are written to files by a subshell of its own, which
  # says nothing of a killed run.
  rm -f "$trabajo/grupo" "$trabajo/estado"
  (
    setsid strace -f -qq -o "$traza" -e trace="$llamadas" "${rutas[@]}" -e inject="$llamadas:signal=STOP" \
      "$script" true >/dev/null 2>"$trabajo/salida" &
    echo $! >"$trabajo/grupo"
    estado=0
    wait $! || estado=$?
    echo $estado >"$trabajo/estado"
  ) 2>/dev/null &
  espera "[ -s '$trabajo/grupo' ]" 10
  grupo=$(cat "$trabajo/grupo")
  paso=0
  while :; do
    espera "[ \$(paradas) -gt $paso ] || [ -s '$trabajo/estado' ]" 60
    [ "$(paradas)" -gt $paso ] || break
    paso=$((paso + 1))
    [ $paso -lt $n ] || break
    kill -CONT "$(grep 'stopped by SIGSTOP' "$traza" | sed -n "${paso}p" | cut -d' ' -f1)"
  done
  if [ $paso -lt $n ]; then
    [ "$(cat "$trabajo/estado")" = 0 ] || falla "Run 3 ended with a failure: $(cat "$trabajo/salida")"
    grupo=
    for i in 1 2; do
      grep -qxF "${lineas[i]}" "$privada/pantallas" || falla "After run 3 ended, run $i's line is not in the list."
    done
    break
  fi
  # The call it was stopped after: the last its process made before stop N.
  llamada=$(awk -v n="$n" '/ --- stopped by SIGSTOP ---/ { if (++paradas == n) { print ultima[$1]; exit } next }
    !/ --- / { ultima[$1] = $0 }' "$traza")
  mata_grupo "$grupo"
  espera "[ -s '$trabajo/estado' ]" 10
  grupo=
  for i in 1 2; do
    grep -qxF "${lineas[i]}" "$privada/pantallas" ||
      falla "Run 3 killed after its call $n ($llamada): run $i's line '${lineas[i]}' is not in the list, which holds: '$(cat "$privada/pantallas")'."
  done
done
[ $n -gt 1 ] || falla "strace stopped run 3 at no call on the list."
echo "Run 3 was killed at each of its $((n - 1)) calls on the list; runs 1 and 2's lines stayed whole."
for i in 1 2; do
  touch "$trabajo/fin-$i"
  wait "${ejecuciones[i]}" || falla "Run $i ended with a failure."
done
# Nor is anything of the killed runs left.
restos=$(cd "$privada" && ls -A | paste -sd ' ')
[ "$restos" = "pantallas pantallas.cerrojo" ] || falla "Once every run ended, the private folder holds: $restos."
