#!/usr/bin/env bash
# Runs a program on a 16-bit display. Vescora accepts nothing else:
#  - the desktop's own display when it is 16-bit;
#  - otherwise a nested 16-bit X display (Xephyr) in a resizeable window on
#    the desktop, sized to fit it, with a small window manager (openbox) so
#    that every window has a title bar and can be moved;
#  - with no display at all, a 16-bit virtual display (Xvfb).
# A nested or virtual display has its own authorisation cookie: no other user
# can connect to it. A display that Vescora runs on is noted in the user's
# private folder while the program runs, so that a peripheral started later
# can join it: of the displays of the runs under way, the note names the
# oldest that is still this user's own: its server is the very process a
# run of this user started, still running and listening on the display's
# number itself, it answers to that run's cookie, and it refuses a client
# without one. A display a peripheral opens for itself is not noted. The cookie never appears on a command line, where every user could
# read it (/proc/*/cmdline): xauth reads it on its standard input.
#
#   scripts/display16.sh PROGRAM [ARGUMENTS...]
#       runs PROGRAM on a 16-bit display, as above.
#   scripts/display16.sh --junto PROGRAM [ARGUMENTS...]
#       runs PROGRAM beside a running Vescora: on its nested or virtual
#       display when one is noted, otherwise on the desktop, or on a 16-bit
#       display of its own when there is no desktop.
# When the display does not start, the script says so and shows the last
# lines its server wrote, which name the cause.
#   scripts/display16.sh --profundidad
#       prints the colour depth of $DISPLAY.
set -euo pipefail

# The names this script gives values to. A caller's variables of the same
# names, exported or not, are dropped first: none may reach the programs it
# starts, and the clean-up reads only values the script gave.
unset -v n id carpeta cookie clientes servidor inicio autorizacion aviso gestor cerrojo entrada secreto ancho alto \
  junto errores guarda info
n= id= carpeta= cookie= clientes= servidor= inicio= autorizacion= aviso= gestor= cerrojo= entrada= junto= errores= guarda=
info=

# Reads, into `info`, what xdpyinfo reports of $DISPLAY; when it cannot be
# reached, `info` holds what xdpyinfo said instead. A few tries: a server
# with no client left resets, and refuses clients while it does.
# xdpyinfo's whole output is taken before it is read: a reader that stops
# at the first match would break the pipe while xdpyinfo still writes, and
# end the script.
lee_escritorio() {
  local vez
  for vez in 1 2 3 4 5; do
    info=$(xdpyinfo 2>&1) && return 0
    [ "$vez" = 5 ] || sleep 0.2
  done
  return 1
}

# The depth of the root window, from `info`.
profundidad() {
  [[ $info =~ depth\ of\ root\ window:\ +([0-9]+) ]] || return 1
  echo "${BASH_REMATCH[1]}"
}

# The size of the screen, from `info`, as "width height".
dimensiones() {
  [[ $info =~ dimensions:\ +([0-9]+)x([0-9]+)\ pixels ]] || return 1
  echo "${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
}

# The user's private folder, by the rule every program of the system
# follows: "vescora" in XDG_RUNTIME_DIR when it is set, otherwise
# /tmp/vescora-<user id>. Made private when missing; refused, with whose it
# is and what the user can do, when it is not a folder of this user: in
# /tmp another user may have made it first.
carpeta_privada() {
  local carpeta que dueno
  if [ -n "${XDG_RUNTIME_DIR:-}" ]; then
    carpeta="$XDG_RUNTIME_DIR/vescora"
  else
    carpeta="/tmp/vescora-$(id -u)"
  fi
  # -p: another run may make it in the meantime.
  if ! [ -e "$carpeta" ] && ! [ -L "$carpeta" ] && ! mkdir -p -m 700 "$carpeta"; then
    echo "Cannot make the private folder $carpeta." >&2
    return 1
  fi
  if [ -L "$carpeta" ] || [ ! -d "$carpeta" ] || [ ! -O "$carpeta" ]; then
    dueno=$(stat -c %U "$carpeta" 2>/dev/null || echo "another user")
    if [ -L "$carpeta" ] || [ ! -d "$carpeta" ]; then
      local cosa="a symbolic link" aparte=
      [ -L "$carpeta" ] || { cosa="a file"; aparte=", not a folder"; }
      if [ "$(stat -c %u "$carpeta" 2>/dev/null)" = "$(id -u)" ]; then
        echo "$carpeta is $cosa of yours$aparte, so it cannot be your private folder." \
          "Remove it, or set XDG_RUNTIME_DIR to a folder only you can enter." >&2
        return 1
      fi
      que="is $cosa of the user \"$dueno\"$aparte"
    else
      que="belongs to the user \"$dueno\", not to \"$(id -un)\""
    fi
    echo "$carpeta $que, so it cannot be this user's private folder." \
      "Ask the user \"$dueno\" or the machine's administrator to remove it, or set XDG_RUNTIME_DIR" \
      "to a folder only you can enter." >&2
    return 1
  fi
  chmod 700 "$carpeta"
  echo "$carpeta"
}

# Says that the display did not start and, after that, the last lines its
# server wrote, which name the cause (a keymap it could not compile, a host
# display it could not open, a number it could not take).
no_arranca() { # display, or nothing before it had a number
  echo "The 16-bit display${1:+ $1} did not start." >&2
  if [ -s "$errores" ]; then
    echo "Its server said:" >&2
    tail -n 10 -- "$errores" | sed 's/^/  /' >&2
  fi
}

espera_servidor() {
  for _ in $(seq 100); do
    DISPLAY=":$1" XAUTHORITY="$2" xdpyinfo >/dev/null 2>&1 && return 0
    kill -0 "$servidor" 2>/dev/null || break
    sleep 0.1
  done
  no_arranca ":$1"
  return 1
}

espera_gestor() {
  for _ in $(seq 50); do
    [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id"* ]] && return 0
    sleep 0.1
  done
  return 0 # without it the windows still show, only without title bars
}

# The private folder keeps the runs under way, oldest first, one a line in
# "pantallas": the display's number, the run's name, and its server's
# process number and start time. The note, "pantalla", names the display and
# cookie file of the first of them that is still this user's own, or is
# missing when none is. A run's files carry its name, not only its
# display's number: a number a run has left may be another run's a moment
# later, and each run removes only what is its own. The list and the note
# change only under a lock, on "pantallas.cerrojo", so that two runs that
# add or take out their displays together keep both changes; each is
# replaced whole, by a new file renamed over it, so that a run killed while
# it changes them leaves either the old or the new one, never a part. No
# program started here holds the lock. `cerrojo` is the lock's descriptor
# while this process holds it.
bloquea_lista() {
  [ -z "$cerrojo" ] || return 0
  (umask 077 && : >>"$1/pantallas.cerrojo")
  exec {cerrojo}>>"$1/pantallas.cerrojo"
  flock "$cerrojo"
}

desbloquea_lista() {
  [ -n "$cerrojo" ] || return 0
  exec {cerrojo}>&-
  cerrojo=
}

# The start time of process $1, in clock ticks since the machine started:
# with its number it names the process for good, where a number alone may
# come back for another process.
inicio_de() {
  local linea campos
  read -r linea 2>/dev/null <"/proc/$1/stat" || return 1
  # The fields after the command's name, which may hold spaces; the start
  # time is the 22nd field of the whole line.
  read -ra campos <<<"${linea##*) }"
  [[ ${campos[19]:-} =~ ^[0-9]+$ ]] || return 1
  echo "${campos[19]}"
}

# Whether process $1, started at $2, still runs as a process of this user.
# Only this user can make one, so no other user can stand in for a run's
# server. The owner is read first: a process seen with that start time
# afterwards is the same one it was read of. A process that has ended but
# is not yet reaped (state Z, or X) keeps its owner and start time but no
# longer holds its display's number, which anyone may then take.
vivo() { # process, start time
  local linea estado
  [ "$(stat -c %u "/proc/$1" 2>/dev/null)" = "$(id -u)" ] || return 1
  [ "$(inicio_de "$1" || true)" = "$2" ] || return 1
  read -r linea 2>/dev/null <"/proc/$1/stat" || return 1
  estado=${linea##*) }
  [[ ${estado:0:1} != [ZXx] ]]
}

# Whether process $1 is the one listening on display :$2's socket: the
# socket the kernel lists for the display's name (the abstract one, which
# clients try first) is among the process's open descriptors. The kernel's
# list is read in pieces, and a socket opened or closed meanwhile by any
# process can make it skip a line: a line not seen is looked for again.
escucha() { # process, number
  local num ref protocolo opciones tipo estado nodo ruta fd vez
  local -A suyos=()
  for fd in /proc/"$1"/fd/*; do
    fd=$(readlink "$fd" 2>/dev/null) || continue
    [[ $fd =~ ^socket:\[([0-9]+)\]$ ]] && suyos[${BASH_REMATCH[1]}]=1
  done
  [ ${#suyos[@]} -gt 0 ] || return 1
  for vez in 1 2 3 4 5; do
    while read -r num ref protocolo opciones tipo estado nodo ruta; do
      [ "$ruta" = "@/tmp/.X11-unix/X$2" ] && [ "$estado" = 01 ] || continue
      [ -n "${suyos[$nodo]:-}" ] && return 0
      return 1
    done </proc/net/unix
    sleep 0.05
  done
  return 1
}

# Whether display :$1 answers a client with the cookie in $2 and refuses one
# without it. A server that lets everyone in is not one of this user's
# displays, whatever else answers for it.
solo_con_cookie() { # number, cookie file
  DISPLAY=":$1" XAUTHORITY="$2" xdpyinfo >/dev/null 2>&1 || return 1
  ! DISPLAY=":$1" XAUTHORITY=/dev/null xdpyinfo >/dev/null 2>&1
}

# Replaces file $1 whole with the text $2, in the private folder; the lock
# is held, so the one new file is this process's alone.
reemplaza() { # file, text
  (umask 077 && printf '%s' "$2" >"$1.nueva")
  mv -f -- "$1.nueva" "$1"
}

# Rewrites the list and the note; the lock is held. A run whose server no
# longer runs (a run that was killed, or whose window was closed) leaves the
# list, and its files go with it: the cookie, the list of clients and the
# server's own cookie file. While its server runs, that server holds the
# display's number; the note names the first of them that listens on that
# number itself, and answers only to its cookie.
# The files of a run that is in no list (one killed while its display
# started, or a peripheral's own display) go when no process of that run is
# left: each run holds a lock on its file of server errors, which its
# server inherits, from before it makes any other file.
# With an entry, adds it to the list, or takes it out when "-" follows.
renueva_nota() { # folder [entry [-]]
  local carpeta=$1 entrada=${2:-} quita=${3:-} numero nombre proceso comienzo resto quedan= anotada=
  local -A listadas=()
  if [ -f "$carpeta/pantallas" ]; then
    while read -r numero nombre proceso comienzo resto; do
      [[ $numero =~ ^[0-9]+$ && $nombre =~ ^[A-Za-z0-9]+$ && $proceso =~ ^[0-9]+$ && $comienzo =~ ^[0-9]+$ \
        && -z $resto ]] || continue
      [ "$numero $nombre $proceso $comienzo" != "$entrada" ] || continue
      local base="$carpeta/pantalla-$numero-$nombre"
      if ! vivo "$proceso" "$comienzo"; then
        rm -f "$base.xauth" "$base.clientes" "$carpeta/pantalla-servidor.$nombre" "$carpeta/pantalla-errores.$nombre"
        continue
      fi
      quedan+="$numero $nombre $proceso $comienzo"$'\n'
    done <"$carpeta/pantallas"
  fi
  if [ -n "$entrada" ] && [ "$quita" != - ]; then
    quedan+="$entrada"$'\n'
  fi
  while read -r numero nombre proceso comienzo; do
    [ -n "$numero" ] || continue
    if [ -z "$anotada" ] && escucha "$proceso" "$numero" &&
      solo_con_cookie "$numero" "$carpeta/pantalla-$numero-$nombre.xauth"; then
      anotada=":$numero"$'\n'"$carpeta/pantalla-$numero-$nombre.xauth"$'\n'
    fi
    listadas[$nombre]=1
  done <<<"$quedan"
  reemplaza "$carpeta/pantallas" "$quedan"
  if [ -n "$anotada" ]; then reemplaza "$carpeta/pantalla" "$anotada"; else rm -f "$carpeta/pantalla"; fi
  limpia_restos "$carpeta" listadas
}

# Removes the files of the runs in no list of which no process is left:
# those whose file of server errors no process holds a lock on.
limpia_restos() { # folder, name of the array of listed runs
  local -n en_lista=$2
  local archivo nombre libre
  for archivo in "$1"/pantalla-errores.*; do
    [ -f "$archivo" ] || continue
    nombre=${archivo##*.}
    [ "$nombre" != "$id" ] && [ -z "${en_lista[$nombre]:-}" ] || continue
    exec {libre}<"$archivo" || continue
    if flock -n "$libre"; then
      # With the cookie files, xauth's own lock and work files (FILE-c,
      # FILE-l, FILE-n) of a run killed while xauth wrote them.
      rm -f "$1"/pantalla-servidor."$nombre" "$1"/pantalla-servidor."$nombre".numero \
        "$1"/pantalla-servidor."$nombre"-[cln] "$1"/pantalla-[0-9]*-"$nombre".xauth-[cln] \
        "$1"/pantalla-[0-9]*-"$nombre".xauth "$1"/pantalla-[0-9]*-"$nombre".clientes "$archivo"
    fi
    exec {libre}<&-
  done
}

# Writes, through xauth's standard input, the entry for display $2 with the
# cookie $3 into the cookie file $1.
anota_cookie() { # file, display, cookie
  printf 'add %s MIT-MAGIC-COOKIE-1 %s\n' "$2" "$3" | xauth -q -f "$1" source -
}

# Starts a 16-bit X server with a fresh cookie and, unless the run is a
# peripheral's (`junto`), notes its display in the private folder `carpeta`;
# `servidor` is the server's process, `inicio` its start time, `n` its
# display number, `id` the run's name and `entrada` the run's line in the
# list. What the server writes goes to `errores`, a file the run holds a
# lock on through `guarda`, as the server does once started: while either
# lives, the run's files are not taken for a killed run's. The server
# takes the number itself (-displayfd): the first whose sockets no other
# server holds, whoever started it, named once it accepts connections, so
# that two runs started together, by one user or by two, never take the
# same one. `aviso` is the pipe it names the number on.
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
  trap 'cierra' EXIT
  # Under the list's lock, so that no clean-up takes the new file for a
  # killed run's before it is locked.
  bloquea_lista "$carpeta"
  errores=$(mktemp "$carpeta/pantalla-errores.XXXXXX")
  exec {guarda}>>"$errores"
  flock -n "$guarda"
  desbloquea_lista
  id=${errores##*.}
  autorizacion="$carpeta/pantalla-servidor.$id"
  aviso="$autorizacion.numero"
  (umask 077 && : >"$autorizacion")
  mkfifo -m 600 "$aviso"
  # The server takes every cookie in its file, whatever display an entry
  # names; clients look theirs up by the display's number, known only once
  # the server has started: the server's entry names a host that no client
  # is on.
  anota_cookie "$autorizacion" "sin-numero/unix:0" "$secreto"
  "$programa" -displayfd 3 "$@" -auth "$autorizacion" 3>"$aviso" >/dev/null 2>&"$guarda" &
  servidor=$!
  read -r -t 30 numero <"$aviso" || true
  rm -f "$aviso"
  # Known and kept: another user who takes every display number (some
  # 60,000 abstract socket names) leaves the server none to take; it ends,
  # and so does the run, here. That is the X server's own limit.
  if ! [[ $numero =~ ^[0-9]+$ ]] || ! inicio=$(inicio_de "$servidor"); then
    no_arranca
    return 1
  fi
  n=$numero
  cookie="$carpeta/pantalla-$n-$id.xauth"
  clientes="$carpeta/pantalla-$n-$id.clientes"
  (umask 077 && : >"$cookie")
  anota_cookie "$cookie" ":$n" "$secreto"
  espera_servidor "$n" "$cookie"
  [ -z "$junto" ] || return 0
  entrada="$n $id $servidor $inicio"
  bloquea_lista "$carpeta"
  renueva_nota "$carpeta" "$entrada"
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
  if [ -n "$entrada" ]; then
    bloquea_lista "$carpeta"
    renueva_nota "$carpeta" "$entrada" -
    desbloquea_lista
    if [ -f "$clientes" ]; then
      while read -r pid; do
        [[ $pid =~ ^[0-9]+$ ]] || continue
        while kill -0 "$pid" 2>/dev/null && kill -0 "$servidor" 2>/dev/null; do sleep 0.2; done
      done <"$clientes"
    fi
  fi
  if [ -n "$gestor" ]; then kill "$gestor" 2>/dev/null || true; fi
  # The files carry this run's name: no other run's files are touched, even
  # one whose display took this run's number the moment its server ended.
  if [ -n "$cookie" ]; then rm -f "$cookie" "$clientes"; fi
  if [ -n "$servidor" ]; then
    kill "$servidor" 2>/dev/null || true
    wait "$servidor" 2>/dev/null || true
  fi
  # The server's own file goes only once the server has ended.
  if [ -n "$autorizacion" ]; then rm -f "$autorizacion" "$aviso"; fi
  if [ -n "$errores" ]; then rm -f "$errores"; fi
}

# Runs the program on the display noted for a running Vescora, when one is
# this user's own; returns otherwise. Without the private folder no display
# can be found: it says so, and why, and runs the program on the desktop,
# or ends when there is none.
junto_a_vescora() {
  local carpeta pantalla= cookie= programa
  programa=$(basename -- "$1")
  if ! carpeta=$(carpeta_privada); then
    if [ -n "${DISPLAY:-}" ]; then
      echo "$programa cannot find the display of a running Vescora without that folder: it opens on the desktop." >&2
      exec "$@"
    fi
    echo "$programa cannot find the display of a running Vescora without that folder." >&2
    exit 1
  fi
  bloquea_lista "$carpeta"
  renueva_nota "$carpeta"
  if [ -f "$carpeta/pantalla" ] && { read -r pantalla && read -r cookie; } <"$carpeta/pantalla"; then
    # Vescora's display waits for the programs listed here before it
    # closes; exec keeps this process number for the program.
    echo "$$" >>"${cookie%.xauth}.clientes"
  fi
  desbloquea_lista
  [ -n "$pantalla" ] || return 0
  DISPLAY="$pantalla" XAUTHORITY="$cookie" QT_QPA_PLATFORM=xcb exec "$@"
}

case "${1:-}" in
  --profundidad)
    lee_escritorio && profundidad
    exit
    ;;
  --junto)
    shift
    junto=1
    junto_a_vescora "$@"
    if [ -n "${DISPLAY:-}" ]; then
      exec "$@"
    fi
    ;;
esac

if [ -n "${DISPLAY:-}" ]; then
  # A DISPLAY left from a session that has ended (an ssh -X logged out) or
  # mistyped is named as such, before a nested display fails on it.
  if ! lee_escritorio; then
    echo "The desktop's display $DISPLAY (DISPLAY) cannot be reached: ${info:-xdpyinfo failed}" >&2
    echo "Correct DISPLAY, or unset it to run on a virtual display that no screen shows." >&2
    exit 1
  fi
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
  openbox --sm-disable >/dev/null 2>&1 {guarda}>&- &
  gestor=$!
  espera_gestor
else
  abre_pantalla Xvfb -screen 0 1280x1024x16 -nolisten tcp -noreset
  export DISPLAY=":$n" XAUTHORITY="$cookie"
  # Nothing shows this display: the user learns how to end the program.
  echo "There is no desktop (DISPLAY is not set): $(basename -- "$1") runs on the virtual display $DISPLAY," \
    "which no screen shows. End it with Ctrl+C." >&2
fi
QT_QPA_PLATFORM=xcb "$@" {guarda}>&-
