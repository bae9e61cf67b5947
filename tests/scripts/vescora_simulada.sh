#!/usr/bin/env bash
# A stand-in for Vescora as the program of a run: it listens on Vescora's
# link socket in the user's private folder, as Vescora does (the link
# helper's source), and writes to the file LISTO the display it was given,
# its cookie file and whether the display answers, one a line, once it
# listens. It ends once the file FIN exists, with the status STATUS.
#   vescora_simulada.sh HELPER FIN LISTO [STATUS]
set -euo pipefail
ayudante=$1 fin=$2 listo=$3 estado=${4:-0}
if xdpyinfo >/dev/null 2>&1; then responde=conecta; else responde=rechazado; fi
if [ -n "${XDG_RUNTIME_DIR:-}" ]; then carpeta="$XDG_RUNTIME_DIR/vescora"; else carpeta="/tmp/vescora-$(id -u)"; fi
# The parts that run beside it take Ctrl+C as it does: a shell leaves them
# ignoring SIGINT and SIGQUIT.
#
# The helper's commands: "Q" once the end file is there. Its loop ends on
# Ctrl+C by a trap: without one, bash ends on SIGINT only when the command
# it waits for ends by it too, and a `sleep` that had just ended when the
# signal came would leave the loop running.
exec {salida}< <(
  exec env --default-signal=INT,QUIT bash -c 'trap "exit 130" INT
    until [ -e "$1" ]; do sleep 0.05; done; echo Q' bash "$fin"
)
coproc fuente { exec env --default-signal=INT,QUIT "$ayudante" fuente "$carpeta" Vescora <&"$salida"; }
read -r linea <&"${fuente[0]}" || linea=
[ "$linea" = LISTO ] || { echo "The link source did not start: $linea" >&2; exit 70; }
printf '%s\n' "${DISPLAY:-}" "${XAUTHORITY:-}" "$responde" >"$listo.tmp"
mv "$listo.tmp" "$listo"
wait "$fuente_PID" || true
exit "$estado"
