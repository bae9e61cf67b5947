#!/usr/bin/env bash
# Runs a program on a 16-bit display. Vescora accepts nothing else:
#  - the desktop's own display when it is 16-bit;
#  - otherwise a nested 16-bit X display (Xephyr) in a resizeable window on
#    the desktop, sized to fit it, with a small window manager (openbox) so
#    that every window has a title bar and can be moved;
#  - with no display at all, a 16-bit virtual display (Xvfb).
# A nested or virtual display has its own authorisation cookie: no other user
# can connect to it. It is noted in the user's private folder while the
# program runs, so that a peripheral started later can join it: of the
# displays of the runs under way, the note names the oldest that answers.
#
#   scripts/display16.sh PROGRAM [ARGUMENTS...]
#       runs PROGRAM on a 16-bit display, as above.
#   scripts/display16.sh --junto PROGRAM [ARGUMENTS...]
#       runs PROGRAM beside a running Vescora: on its nested or virtual
#       display when one is noted, otherwise on the desktop.
#   scripts/display16.sh --profundidad
#       prints the colour depth of $DISPLAY.
set -euo pipefail

# The depth of $DISPLAY's root window. xdpyinfo's whole output is taken
# before it is read: a reader that stops at the first match would break the
# pipe while xdpyinfo still writes, and end the script.
profundidad() {
  local info
  info=$(xdpyinfo 2>/dev/null) || return 1
  [[ $info =~ depth\ of\ root\ window:\ +([0-9]+) ]] || return 1
  echo "${BASH_REMATCH[1]}"
}

# The size of $DISPLAY's screen, as "width height".
dimensiones() {
  local info
  info=$(xdpyinfo 2>/dev/null) || return 1
  [[ $info =~ dimensions:\ +([0-9]+)x([0-9]+)\ pixels ]] || return 1
  echo "${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
}

# The user's private folder, by the rule every program of the system
# follows: "vescora" in XDG_RUNTIME_DIR when it is set, otherwise
# /tmp/vescora-<user id>. Made private when missing; refused when it is not
# a folder of this user.
carpeta_privada() {
  local carpeta
  if [ -n "${XDG_RUNTIME_DIR:-}" ]; then
    carpeta="$XDG_RUNTIME_DIR/vescora"
  else
    carpeta="/tmp/vescora-$(id -u)"
  fi
  # -p: another run may make it in the meantime.
  [ -e "$carpeta" ] || [ -L "$carpeta" ] || mkdir -p -m 700 "$carpeta"
  if [ -L "$carpeta" ] || [ ! -d "$carpeta" ] || [ ! -O "$carpeta" ]; then
    echo "$carpeta is not a private folder of this user." >&2
    return 1
  fi
  chmod 700 "$carpeta"
  echo "$carpeta"
}

espera_servidor() {
  for _ in $(seq 100); do
    DISPLAY=":$1" XAUTHORITY="$2" xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "The 16-bit display :$1 did not start." >&2
  return 1
}

espera_gestor() {
  for _ in $(seq 50); do
    [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id"* ]] && return 0
    sleep 0.1
  done
  return 0 # without it the windows still show, only without title bars
}

# The private folder keeps the displays of the runs under way, oldest first,
# one number a line, in "pantallas", and the note in "pantalla": the first of
# them that answers, as its display and cookie, or no note when none does.
# Both change only under a lock on the list, so that two runs that add or
# take out their displays together keep both changes. No program started
# here holds the lock. `cerrojo` is the lock's descriptor while this process
# holds it.
cerrojo=
bloquea_lista() {
  [ -z "$cerrojo" ] || return 0
  exec {cerrojo}>>"$1/pantallas"
  flock "$cerrojo"
}

desbloquea_lista() {
  [ -n "$cerrojo" ] || return 0
  exec {cerrojo}>&-
  cerrojo=
}

# Rewrites the note from the list; the lock is held.
renueva_nota() {
  local carpeta=$1 numero
  while read -r numero; do
    [[ $numero =~ ^[0-9]+$ ]] || continue
    if DISPLAY=":$numero" XAUTHORITY="$carpeta/pantalla-$numero.xauth" xdpyinfo >/dev/null 2>&1; then
      (umask 077 && printf '%s\n%s\n' ":$numero" "$carpeta/pantalla-$numero.xauth" >"$carpeta/pantalla.nueva")
      mv -f "$carpeta/pantalla.nueva" "$carpeta/pantalla"
      return 0
    fi
  done <"$carpeta/pantallas"
  rm -f "$carpeta/pantalla"
}

# Adds display $2 to the list, or takes it out with "-" as $3, and renews
# the note; the lock is held.
cambia_lista() {
  local carpeta=$1 lista
  lista=$(grep -vx "$2" "$carpeta/pantallas" || true)
  [ "${3:-}" = - ] || lista+=$'\n'"$2"
  printf '%s\n' "$lista" | grep . >"$carpeta/pantallas" || true
  renueva_nota "$carpeta"
}

# Starts a 16-bit X server with a fresh cookie and notes its display in the
# private folder `carpeta`; `servidor` is the server's process and `n` its
# display number. The server takes the number itself (-displayfd): the
# first whose sockets no other server holds, whoever started it, named once
# it accepts connections, so that two runs started together, by one user or
# by two, never take the same one. `aviso` is the pipe it names the number
# on.
# The server reads the file -auth names when a client first connects, not
# when it starts, and again whenever the file changes: a file that is gone
# by then, or holds no cookie, lets every local client in. So the server has
# a file of its own, `autorizacion`, which holds the cookie from before the
# server starts until it has ended and is never changed; clients read the
# cookie from `cookie`, written once the number is known.
abre_pantalla() {
  local programa=$1 secreto numero=
  shift
  carpeta=$(carpeta_privada)
  secreto=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
  autorizacion=$(mktemp "$carpeta/pantalla-servidor.XXXXXX")
  aviso="$autorizacion.numero"
  trap 'cierra' EXIT
  mkfifo -m 600 "$aviso"
  # The server takes every cookie in its file, whatever display an entry
  # names; clients look theirs up by the display's number, known only once
  # the server has started: the server's entry names a host that no client
  # is on.
  xauth -q -f "$autorizacion" add "sin-numero/unix:0" MIT-MAGIC-COOKIE-1 "$secreto"
  "$programa" -displayfd 3 "$@" -auth "$autorizacion" 3>"$aviso" >/dev/null 2>&1 &
  servidor=$!
  read -r -t 30 numero <"$aviso" || true
  rm -f "$aviso"
  if ! [[ $numero =~ ^[0-9]+$ ]]; then
    echo "The 16-bit display did not start." >&2
    return 1
  fi
  n=$numero
  cookie="$carpeta/pantalla-$n.xauth"
  clientes="$carpeta/pantalla-$n.clientes"
  # A file of a killed run may have the name: the cookie starts afresh.
  rm -f "$cookie" "$clientes"
  (umask 077 && : >"$cookie")
  xauth -q -f "$cookie" add ":$n" MIT-MAGIC-COOKIE-1 "$secreto"
  espera_servidor "$n" "$cookie"
  bloquea_lista "$carpeta"
  cambia_lista "$carpeta" "$n"
  desbloquea_lista
}

# Closes the display once the program has ended, or a display that did not
# start. It leaves the list first, so that no peripheral joins a display
# about to close; a peripheral that joined it before is in its list of
# clients by then. A peripheral that joined tells the user that Vescora has
# ended and ends itself when the user has read that: the display stays until
# every one of them has gone, or until the display itself has.
cierra() {
  local pid
  if [ -n "${n:-}" ]; then
    bloquea_lista "$carpeta"
    cambia_lista "$carpeta" "$n" -
    desbloquea_lista
    if [ -f "$clientes" ]; then
      while read -r pid; do
        [[ $pid =~ ^[0-9]+$ ]] || continue
        while kill -0 "$pid" 2>/dev/null && kill -0 "$servidor" 2>/dev/null; do sleep 0.2; done
      done <"$clientes"
      rm -f "$clientes"
    fi
  fi
  [ -n "${gestor:-}" ] && kill "$gestor" 2>/dev/null || true
  # The clients' cookie goes first: once the server has gone, another run
  # may take its number and write a cookie of that name. The server's own
  # file goes only once the server has ended.
  rm -f "${cookie:-}"
  if [ -n "${servidor:-}" ]; then
    kill "$servidor" 2>/dev/null || true
    wait "$servidor" 2>/dev/null || true
  fi
  rm -f "$autorizacion" "$aviso"
}

# Runs the program on the display noted for a running Vescora, when one
# answers; returns otherwise.
junto_a_vescora() {
  local carpeta pantalla= cookie=
  carpeta=$(carpeta_privada) || return 0
  bloquea_lista "$carpeta"
  renueva_nota "$carpeta"
  if [ -f "$carpeta/pantalla" ] && { read -r pantalla && read -r cookie; } <"$carpeta/pantalla"; then
    # Vescora's display waits for the programs listed here before it
    # closes; exec keeps this process number for the program.
    echo "$$" >>"$carpeta/pantalla-${pantalla#:}.clientes"
  fi
  desbloquea_lista
  [ -n "$pantalla" ] || return 0
  DISPLAY="$pantalla" XAUTHORITY="$cookie" QT_QPA_PLATFORM=xcb exec "$@"
}

case "${1:-}" in
  --profundidad)
    profundidad
    exit
    ;;
  --junto)
    shift
    junto_a_vescora "$@"
    if [ -n "${DISPLAY:-}" ]; then
      exec "$@"
    fi
    ;;
esac

if [ -n "${DISPLAY:-}" ]; then
  if [ "$(profundidad || true)" = 16 ]; then
    exec "$@"
  fi
  # A window that fits the desktop, leaving room for its panels and the
  # window's own frame; the user may resize it.
  read -r ancho alto <<<"$(dimensiones || echo '1344 996')"
  ancho=$((ancho - 64 < 1280 ? ancho - 64 : 1280))
  alto=$((alto - 96 < 900 ? alto - 96 : 900))
  abre_pantalla Xephyr -screen "${ancho}x${alto}x16" -resizeable -title "Vescora (16 bits)" -br -noreset -nolisten tcp
  export DISPLAY=":$n" XAUTHORITY="$cookie"
  openbox --sm-disable >/dev/null 2>&1 &
  gestor=$!
  espera_gestor
else
  abre_pantalla Xvfb -screen 0 1280x1024x16 -nolisten tcp -noreset
  export DISPLAY=":$n" XAUTHORITY="$cookie"
fi
QT_QPA_PLATFORM=xcb "$@"
