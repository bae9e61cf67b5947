#!/usr/bin/env bash
# The run command's depth probe against virtual displays of 24 and 16 bits:
# under the script's own strict mode it must print the depth and succeed,
# however long the display's description is. Each display's server takes
# the first number free itself, so numbers other users hold cost nothing;
# the test ends it whatever happens, and a failure shows what the script
# and the server said.
#   tst_profundidad_pantalla.sh DISPLAY16
set -euo pipefail
source "$(dirname "$0")/comun.sh"
necesita Xvfb xauth xdpyinfo
script=$1
nueva_prueba
servidor=
sonda=

# Ends the display's server, whatever state it is in.
cierra_pantalla() {
  [ -n "$servidor" ] || return 0
  para_servidor "$servidor"
  servidor=
}
trap 'if [ -n "$sonda" ]; then kill "$sonda" 2>/dev/null || true; fi
  cierra_pantalla
  recoge' EXIT

# The server's last lines, for a failure to show.
dijo_el_servidor() {
  if [ -s "$trabajo/servidor.log" ]; then
    echo "Its server (Xvfb) said, last:" >&2
    tail -n 20 "$trabajo/servidor.log" | sed 's/^/  /' >&2
  else
    echo "Its server (Xvfb) said nothing." >&2
  fi
}

# A virtual display of $1 bits with a cookie of its own. The server finds a
# free number and names it once it takes connections; it does not reset
# when a client leaves, so no client finds it resetting. DISPLAY and
# XAUTHORITY name it from then on; `servidor` is its server.
abre_pantalla() { # bits
  local clave numero=
  clave=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
  rm -f "$trabajo/numero" "$trabajo/servidor.auth" "$trabajo/xauth"
  (umask 077 && : >"$trabajo/servidor.auth" && : >"$trabajo/xauth")
  printf 'add sin-numero/unix:0 MIT-MAGIC-COOKIE-1 %s\n' "$clave" | xauth -q -f "$trabajo/servidor.auth" source -
  mkfifo "$trabajo/numero"
  Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "1280x1024x$1" -auth "$trabajo/servidor.auth" \
    3>"$trabajo/numero" >"$trabajo/servidor.log" 2>&1 &
  servidor=$!
  read -r -t 60 numero <"$trabajo/numero" || true
  if [ -z "$numero" ]; then
    # A server that closed the pipe is ending.
    local limite=$((SECONDS + 2))
    until acabado "$servidor" || [ $SECONDS -ge $limite ]; do sleep 0.05; done
    if acabado "$servidor"; then
      local estado=0
      wait "$servidor" || estado=$?
      servidor=
      echo "The $1-bit display did not start: its server ended with status $estado." >&2
    else
      echo "The $1-bit display did not start: its server named no display within 60 s." >&2
    fi
    dijo_el_servidor
    exit 1
  fi
  export DISPLAY=":$numero" XAUTHORITY="$trabajo/xauth"
  printf 'add %s MIT-MAGIC-COOKIE-1 %s\n' "$DISPLAY" "$clave" | xauth -q -f "$XAUTHORITY" source -
}

for bits in 24 16; do
  abre_pantalla "$bits"
  # The probe runs apart, so that the test ends it when it is ended itself.
  timeout 60 "$script" --profundidad >"$trabajo/salida" 2>&1 &
  sonda=$!
  estado=0
  wait "$sonda" || estado=$?
  sonda=
  salida=$(cat "$trabajo/salida")
  if [ "$estado" -ne 0 ] || [ "$salida" != "$bits" ]; then
    if [ "$estado" -eq 124 ]; then
      echo "On a $bits-bit display ($DISPLAY) the probe did not end within 60 s; it said:" >&2
    else
      echo "On a $bits-bit display ($DISPLAY) the probe ended with status $estado and said:" >&2
    fi
    sed 's/^/  /' <<<"${salida:-(nothing)}" >&2
    dijo_el_servidor
    exit 1
  fi
  cierra_pantalla
done
echo "Passed."
