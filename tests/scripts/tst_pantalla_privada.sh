#!/usr/bin/env bash
# The display the run command opens lets in only the clients that hold its
# cookie. While "Vescora" runs on it:
#  - the program the run started connects;
#  - a client of this user without the cookie is refused;
#  - the user nobody, with no XAUTHORITY, is refused (run as root only:
#    another user is needed);
#  - the file the server reads the cookie from holds it, and only this user
#    may read it;
#  - a peripheral that joins with --junto connects.
# Once the run has ended its server has gone, and so has every cookie file.
# The server reads its cookie when the first client connects, and the run
# itself connects first: a cookie that is not in place by then leaves the
# display open to every local client for good.
# "Vescora" is a stand-in that listens on Vescora's link, as Vescora does.
#   tst_pantalla_privada.sh DISPLAY16 HELPER anidada   nested in a 24-bit
#                                       desktop with a cookie of its own
#                                       (needs Xephyr)
#   tst_pantalla_privada.sh DISPLAY16 HELPER virtual   with no desktop: a
#                                       virtual display
set -euo pipefail
source "$(dirname "$0")/comun.sh"
script=$1
ayudante=$2
modo=$3
prepara_pantallas "$modo"
termina_al_salir

# The cookies a cookie file holds, one a line.
cookies() { xauth -n -f "$1" list 2>/dev/null | awk '{ print $3 }' | sort -u; }

if [ "$modo" = anidada ]; then
  # The nested display reaches the desktop with the desktop's cookie, and
  # its own clients get another.
  abre_escritorio
fi

# Whether a client started with the command given connects to $pantalla:
# prints "conecta" or "rechazado".
conecta() { # command...
  "$@" sh -c 'if xdpyinfo >/dev/null 2>&1; then echo conecta; else echo rechazado; fi'
}

# "Vescora": notes its display, its cookie file and whether it connects,
# then runs until the test ends it.
"$script" bash "$(dirname "$0")/vescora_simulada.sh" "$ayudante" "$trabajo/fin" "$trabajo/programa" &
ejecucion=$!
espera "[ -f '$trabajo/programa' ] || acabado $ejecucion" 60
[ -f "$trabajo/programa" ] || falla "The run ended before its program started."
{ read -r pantalla && read -r cookie && read -r programa; } <"$trabajo/programa"
[[ $pantalla =~ ^:[0-9]+$ ]] || falla "The program was given the display '$pantalla'."
[ "$pantalla" != "${DISPLAY:-}" ] || falla "The program was given the desktop's display $pantalla."
servidor=$(servidor_de "$ejecucion")
echo "$modo display: $pantalla"

fallos=0
filas=0
fila() { # label, expected, obtained
  filas=$((filas + 1))
  if [ "$2" != "$3" ]; then
    echo "$1: expected '$2', got '$3'." >&2
    fallos=$((fallos + 1))
  fi
}

fila "The program the run started" conecta "$programa"

fila "This user without the cookie" rechazado \
  "$(conecta env DISPLAY="$pantalla" XAUTHORITY="$trabajo/sin-cookie" HOME="$trabajo")"

if [ "$(id -u)" -eq 0 ]; then
  fila "nobody, with no XAUTHORITY" rechazado \
    "$(conecta runuser -u nobody -- env -u XAUTHORITY DISPLAY="$pantalla")"
else
  echo "Not root: whether another user is refused is left out; as root the user nobody tries."
fi

# The file named after -auth in the server's command line.
autorizacion=
siguiente=
while IFS= read -r -d '' argumento; do
  [ -z "$siguiente" ] || { autorizacion=$argumento; break; }
  [ "$argumento" != -auth ] || siguiente=1
done <"/proc/$servidor/cmdline"
fila "The cookie in the server's file '$autorizacion'" "$(cookies "$cookie")" "$(cookies "$autorizacion")"
# In a folder of the run's own, in the private folder.
fila "The server's file's owner and mode, its folder's, and where that is" "$(id -u) 600 $(id -u) 700 $privada" \
  "$(stat -c '%u %a' "$autorizacion" 2>/dev/null || echo missing) $(stat -c '%u %a' "$(dirname "$autorizacion")") $(dirname "$(dirname "$autorizacion")")"

unida=$("$script" --junto "$junto/bash" -c 'if xdpyinfo >/dev/null 2>&1; then echo "$DISPLAY conecta"; else echo "$DISPLAY rechazado"; fi')
fila "A peripheral that joins" "$pantalla conecta" "$unida"

touch "$trabajo/fin"
wait "$ejecucion" || falla "The run ended with a failure."
ejecucion=
espera "acabado $servidor" 120
fila "The run's files left once it has ended" "" "$(cd "$privada" && ls -d ejecucion.* 2>/dev/null || true)"

if [ $fallos -gt 0 ]; then
  falla "$fallos of $filas rows failed."
fi
echo "$filas rows passed."
