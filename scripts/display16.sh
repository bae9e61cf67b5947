#!/usr/bin/env bash
# Runs a program on a 16-bit display. Vescora accepts nothing else:
#  - the desktop's own display when it is 16-bit;
#  - otherwise a nested 16-bit X display (Xephyr) in a resizeable window on
#    the desktop, sized to fit it, with a small window manager (openbox) so
#    that every window has a title bar and can be moved;
#  - with no display at all, a 16-bit virtual display (Xvfb), which no
#    screen shows: the program is told so (VESCORA_PANTALLA_OCULTA=1), and
#    a box that would end it at start-up goes to the terminal instead.
# A nested or virtual display has its own authorisation cookie: no other user
# can connect to it. The cookie never appears on a command line, where every
# user could read it (/proc/*/cmdline): xauth reads it on its standard input.
#
#   scripts/display16.sh PROGRAM [ARGUMENTS...]
#       runs PROGRAM on a 16-bit display, as above.
#   scripts/display16.sh --junto PROGRAM [ARGUMENTS...]
#       runs PROGRAM beside the user's running Vescora, on the display
#       Vescora itself shows its windows on; with no Vescora running, on the
#       desktop, or on a 16-bit display of its own when there is no desktop.
#       Vescora is found through its link socket in the user's private
#       folder, by the finder buscapantalla: the one beside PROGRAM when
#       PROGRAM names its folder (so a build's programs use that build's
#       finder), else the repository's build/bin/buscapantalla. Only the
#       user's own Vescora listens there, and a Vescora that is stopped
#       (Ctrl+Z) is told as such, not waited on.
#       The private folder is "vescora" in XDG_RUNTIME_DIR when it is set,
#       otherwise /tmp/vescora-<user id>. A Vescora started from a desktop's
#       terminal (XDG_RUNTIME_DIR=/run/user/<user id>) and a peripheral
#       started where it is unset (`su - student`), or the reverse, look in
#       different folders: when nothing listens in the peripheral's own,
#       the other of that pair is searched too, and the peripheral found
#       there runs with the XDG_RUNTIME_DIR that gives Vescora's folder, so
#       that it reaches Vescora's link. Where XDG_RUNTIME_DIR names any
#       other folder, the user chose that folder (as one whose
#       /tmp/vescora-<user id> another user holds is told to), and only it
#       is searched.
#   scripts/display16.sh --profundidad
#       prints the colour depth of $DISPLAY.
#
# A display the script opens is its own run's: its X server is in a session
# of its own, so the terminal's signals (Ctrl+C, Ctrl+Z, a closed terminal)
# reach it only through the script, and it ends with the script, killed or
# not. However the run ends (the program ends, Ctrl+C, a closed terminal,
# SIGTERM, a full disk), its end ends the server and removes the run's
# files; it waits only for a peripheral that joined the display, to let it
# tell the user Vescora has ended, and a second signal stops that wait too.
# The script is never deaf itself: a step that must be done whole runs in a
# process that ignores the terminal's signals, and a signal that comes
# meanwhile is kept and acted on once that step is done.
# When the display does not start, the script says so and shows the last
# lines its server wrote, which name the cause.

# The whole file is one block, which the shell reads to its end before it
# runs any of it: bash, running a signal's trap while it reads more of the
# script, may take the trap's text for part of the script, and fail to run
# it. Its first commands set the traps; a signal before the script has
# anything to undo ends it at once, with the status a shell gives it, and
# no word (the shell it was started from would otherwise say the signal's
# name, "Hangup", in the terminal).
{
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
set -euo pipefail

# The names this script gives values to. A caller's variables of the same
# names, exported or not, are dropped first: none may reach the programs it
# starts, and the clean-up reads only values the script gave. The variables
# that tell a program where it runs are the script's to give as well.
unset -v n carpeta ejecucion cookie clientes servidor autorizacion gestor secreto ancho alto junto errores guarda \
  info oculta raiz estado espera_x hijo inicio_hijo inicio_servidor inicio_gestor aplazada pendiente apura dicho \
  buscadas VESCORA_EJECUCION VESCORA_PANTALLA_OCULTA
n= carpeta= ejecucion= cookie= clientes= servidor= autorizacion= gestor= junto= errores= guarda= info= oculta= hijo=
inicio_hijo= inicio_servidor= inicio_gestor= aplazada= pendiente= apura= dicho= buscadas=
raiz=$(CDPATH= cd -- "$(dirname -- "$0")/.." && pwd) || raiz=

# Each X client the script starts has a time limit: a server that has
# accepted the connection may still never answer (one that is stopped, one
# that resets while the client connects).
espera_x=5
cliente_x() { timeout --foreground -k 2 "$espera_x" "$@"; }

# Runs a command (or a function of this script) deaf to the terminal's
# signals (HUP, INT, TERM), which reach it as they reach the script: a step
# that must be done whole. It runs in a process of its own that ignores
# them, and the script reads what it writes, until its end, into the
# variable named (its trailing line breaks dropped, as a command
# substitution drops them); the status is the command's. The script itself
# still listens meanwhile: a shell waiting for a child that ignores SIGINT
# and then exits normally drops the SIGINT it got, while one that reads a
# pipe runs the signal's trap at once. A signal that comes is kept (see
# `termina`) and acted on once the command is done. The shell never tells
# of such a process in the terminal, whatever ends it.
sordo() { # variable, command...
  local -n sordo_salida=$1
  shift
  local sordo_fd sordo_estado= sordo_mia= sordo_vez
  if [ -z "$aplazada" ]; then
    aplazada=1
    sordo_mia=1
  fi
  # The status follows a NUL, which no command of this script writes. A
  # signal that reaches the process before it ignores them ends it before it
  # has run anything, and with no status: it is started again.
  for ((sordo_vez = 1; sordo_vez <= 10; sordo_vez++)); do
    exec {sordo_fd}< <(
      trap '' HUP INT TERM
      estado=0
      "$@" || estado=$?
      printf '\0%s' "$estado"
    )
    sordo_salida=
    sordo_estado=
    IFS= read -r -d '' -u "$sordo_fd" sordo_salida || true
    IFS= read -r -d '' -u "$sordo_fd" sordo_estado || true
    exec {sordo_fd}<&-
    [ -z "$sordo_estado" ] || break
  done
  sordo_salida=${sordo_salida%"${sordo_salida##*[!$'\n']}"}
  if [ -n "$sordo_mia" ]; then
    aplazada=
    if [ -n "$pendiente" ]; then termina $pendiente; fi
  fi
  [[ $sordo_estado =~ ^[0-9]+$ ]] || sordo_estado=1
  return "$sordo_estado"
}

# Waits $1 seconds. A signal does not cut the pause short: it is acted on
# once the pause is over.
pausa() { sordo dicho sleep "$1"; }

# Reads, into `info`, what xdpyinfo reports of $DISPLAY; when it cannot be
# reached, `info` holds what xdpyinfo said instead. A few tries: a server
# with no client left resets, and refuses clients while it does; one that
# takes the connection and never answers is not tried again.
# xdpyinfo's whole output is taken before it is read: a reader that stops
# at the first match would break the pipe while xdpyinfo still writes, and
# end the script.
lee_escritorio() {
  local vez estado
  for vez in 1 2 3 4 5; do
    estado=0
    info=$(cliente_x xdpyinfo 2>&1) || estado=$?
    case $estado in
      0) return 0 ;;
      124 | 137)
        info="it took the connection but gave no answer within $espera_x s."
        return 1
        ;;
    esac
    [ "$vez" = 5 ] || pausa 0.2
  done
  return 1
}

# What xdpyinfo said in `info`, on one line, without its closing "unable to
# open display" line: the cause the X library or the server gave, or nothing
# when there was none (nothing listens on the display).
causa_x() {
  grep -v -e '^xdpyinfo: *unable to open display' -e '^[[:space:]]*$' <<<"$info" | paste -sd ' ' || true
}

# Whether `info` says the display takes no more clients. A connection holds
# one of its client slots before it is authorised, so any process of any
# user can hold them all.
sin_plazas() { [[ $info == *"Maximum number of clients reached"* ]]; }

# The sentence for a display ($1, as the sentence names it) whose client
# slots are all held.
plazas_llenas() { # display
  echo "$1 takes no more connections: other processes, possibly another user's, hold every one it allows."
}

# Names a desktop display that cannot be reached, and ends the script.
escritorio_inalcanzable() {
  if sin_plazas; then
    plazas_llenas "The desktop's display $DISPLAY (DISPLAY)" >&2
    echo "Start again once they have ended, or unset DISPLAY to run on a virtual display that no screen shows." >&2
    exit 1
  fi
  echo "The desktop's display $DISPLAY (DISPLAY) cannot be reached: ${info:-xdpyinfo failed}" >&2
  echo "Correct DISPLAY, or unset it to run on a virtual display that no screen shows." >&2
  exit 1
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

# Says that the display did not start and, after that, why: /tmp/.X11-unix
# closed to this user, or /tmp full; otherwise the last lines its server
# wrote, which name the cause (a keymap it could not compile, a host
# display it could not open, a number it could not take).
no_arranca() { # display, or nothing before it had a number
  echo "The 16-bit display${1:+ $1} did not start." >&2
  # Where the machine does not make /tmp/.X11-unix as it starts, the first
  # user to start an X server does: made by another user, and closed to
  # others, no server of this user's can put its socket there.
  local x11=/tmp/.X11-unix dueno
  dueno=$(stat -c %u -- "$x11" 2>/dev/null) || dueno=
  if [ -n "$dueno" ] && [ "$dueno" != 0 ] && [ "$dueno" != "$(id -u)" ] && ! [ -w "$x11" ]; then
    echo "$x11, the folder where every X server makes its socket, was made by the user" \
      "\"$(stat -c %U -- "$x11" 2>/dev/null)\", and others may not write in it: no X server of yours can start." \
      "Only the machine's administrator can remove it; ask them to." >&2
    return
  fi
  # The server compiles its keyboard map into a file in /tmp, wherever the
  # private folder is: on a full /tmp it fails, in a dozen lines of its
  # own that say "not enough space?" at most.
  if lleno /tmp; then
    echo "There is no space left on /tmp, where its X server writes the keyboard map it compiles." \
      "Free some space there and start again." >&2
    return
  fi
  local lineas linea
  if [ -s "$errores" ] && sordo lineas tail -n 10 -- "$errores"; then
    echo "Its server said:" >&2
    while IFS= read -r linea; do echo "  $linea"; done <<<"$lineas" >&2
  fi
}

# Sets the variable $1 to the start of process $2 (the 22nd field of its
# stat: clock ticks from the machine's start), or "-" once it has gone. With
# its number it names that process alone: once the process has ended and
# been reaped, the number may name another one, of this user's or anyone's,
# which the run must neither wait for nor signal.
inicio_de() { # variable, process
  local -a campos
  printf -v "$1" %s -
  lee_stat "$2" || return 0
  if [[ ${campos[19]:-} =~ ^[0-9]+$ ]]; then printf -v "$1" %s "${campos[19]}"; fi
}

# Reads the fields of process $1's stat line, from its state on, into the
# caller's array `campos`: [0] the state, [19] the start. The command before
# them may hold spaces and parentheses, so they follow its last ") ". Fails
# once the process has gone.
lee_stat() { # process
  local linea
  read -r linea 2>/dev/null <"/proc/$1/stat" || return 1
  read -ra campos <<<"${linea##*) }"
}

# A process the run starts in the background is known to its end only once
# its number has been kept: from `aplazada=1`, set before the process is
# started, a signal that comes is held, and `lanzado` (called with the
# variable that holds the number, and the one for its start) lets it end
# the run, which then ends that process too.
lanzado() { # number variable, start variable
  inicio_de "$2" "${!1}"
  aplazada=
  if [ -n "$pendiente" ]; then termina $pendiente; fi
}

# Whether process $1 has ended: it has gone, waits to be reaped, or, when
# its start $2 (from inicio_de) is given, its number names another process.
acabado() { # process [start]
  local -a campos
  lee_stat "$1" || return 0
  [ "${campos[0]:-}" != Z ] || return 0
  [ -n "${2:-}" ] && [ "${campos[19]:-}" != "$2" ]
}

# Sends signal $1 to process $2, started at $3, unless it has ended.
senala() { # signal, process, start
  acabado "$2" "$3" || kill -s "$1" "$2" 2>/dev/null || true
}

# Waits until display $1 answers; says why when it does not.
espera_servidor() { # number, cookie file
  local vez llena=0
  for ((vez = 1; vez <= 100; vez++)); do
    info=$(DISPLAY=":$1" XAUTHORITY="$2" cliente_x xdpyinfo 2>&1) && return 0
    ! acabado "$servidor" "$inicio_servidor" || break
    if sin_plazas; then
      llena=$((llena + 1))
      [ "$llena" -lt 20 ] || break
    fi
    pausa 0.1
  done
  # Its server runs, but others hold every connection it allows: what
  # the server wrote does not tell that.
  if ! acabado "$servidor" "$inicio_servidor" && sin_plazas; then
    plazas_llenas "The 16-bit display :$1" >&2
    return 1
  fi
  no_arranca ":$1"
  return 1
}

espera_gestor() {
  local vez
  for ((vez = 1; vez <= 50; vez++)); do
    [[ $(cliente_x xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id"* ]] && return 0
    pausa 0.1
  done
  return 0 # without it the windows still show, only without title bars
}

# Each run keeps its files in a folder of its own in the private folder,
# "ejecucion.XXXXXXXX": "errores", what its server writes, which the run and
# its server hold a lock on while either lives; "servidor", the cookie file
# the server reads; "cookie", the one its clients read; "numero", where the
# server names its display; and "clientes", the peripherals that joined the
# display. A run removes its own folder at its end. The folder of a run of
# which no process is left (one killed with SIGKILL) goes when another run
# starts: the lock on its "errores" is free. The lock is taken through the
# file's name and then checked to be the file still there, so a clean-up
# that removed the folder meanwhile only makes the run take a new one.
limpia_restos() { # private folder
  local resto libre
  for resto in "$1"/ejecucion.*; do
    [ -d "$resto" ] && [ ! -L "$resto" ] || continue
    # A folder without its lock file: a run killed before it made it (an
    # empty folder), or a removal cut short after it had gone (SIGKILL, a
    # power cut). It goes once no run can be making it still (a minute on),
    # and no process holds a file in it.
    if [ ! -e "$resto/errores" ] && [ ! -L "$resto/errores" ]; then
      if [ -n "$(find "$resto" -maxdepth 0 -mmin +1 2>/dev/null)" ] && ! retenida "$resto"; then
        sordo dicho rm -rf -- "$resto"
      fi
      continue
    fi
    { exec {libre}<"$resto/errores"; } 2>/dev/null || continue
    # rm is deaf to the terminal's signals: one that cut it short after it
    # had removed "errores" would leave the rest for good.
    if toma_cerrojo "$libre"; then sordo dicho rm -rf -- "$resto"; fi
    exec {libre}<&-
  done
}

# Takes the lock on the file open as $1, without waiting; fails when
# another process holds it. The lock is the open file's, which flock shares:
# flock runs deaf (sordo), as a command the shell waits for and a signal
# kills has the shell say the signal's name in the terminal.
toma_cerrojo() { # descriptor
  sordo dicho flock -n "$1"
}

# Whether a process of this user's has a file in the folder $1 open, or
# works in it.
retenida() { # folder
  local patron
  patron=$(printf '%s' "$1" | sed 's/[][*?\\]/\\&/g')
  [ -n "$(find /proc/[0-9]*/fd /proc/[0-9]*/cwd -maxdepth 1 \( -lname "$patron/*" -o -lname "$patron" \) \
    -print -quit 2>/dev/null)" ]
}

nueva_ejecucion() { # private folder
  local vez mascara
  mascara=$(umask)
  for vez in 1 2 3 4 5; do
    # mktemp is deaf to the terminal's signals, which reach it too: one that
    # killed it after it made the folder, before it named it, would leave
    # the folder unknown to the run's end.
    sordo ejecucion mktemp -d "$1/ejecucion.XXXXXXXX" || return 1
    errores="$ejecucion/errores"
    umask 077
    { exec {guarda}>>"$errores"; } 2>/dev/null || { guarda=; umask "$mascara"; continue; }
    umask "$mascara"
    if toma_cerrojo "$guarda" && [ "$errores" -ef "/dev/fd/$guarda" ]; then
      return 0
    fi
    exec {guarda}>&-
    guarda=
  done
  echo "Cannot make a folder of its own for the display in $1." >&2
  return 1
}

# Writes, through xauth's standard input, the entry for display $2 with the
# cookie $3 into the cookie file $1; says why when it cannot (a full disk).
# xauth catches the terminal's signals itself, ignored or not, and ends on
# one before it has written the file: it runs in a session of its own,
# which they do not reach, and whole (sordo).
anota_cookie() { # file, display, cookie
  local dijo
  if ! sordo dijo escribe_cookie "$1" "$2" "$3" || [ ! -s "$1" ]; then
    # xauth says only that it could not write the file.
    if lleno "$(dirname -- "$1")"; then
      echo "Cannot write the display's cookie in $1: there is no space left on $(stat -c %m -- "$1" 2>/dev/null)," \
        "which holds it. Free some space there and start again." >&2
    else
      echo "Cannot write the display's cookie in $1${dijo:+: $dijo}" >&2
    fi
    return 1
  fi
}

escribe_cookie() { # file, display, cookie
  printf 'add %s MIT-MAGIC-COOKIE-1 %s\n' "$2" "$3" | setsid -w xauth -q -f "$1" source - 2>&1
}

# Whether the filesystem that holds the folder $1 is full: less than 64 KiB
# left to this user, or no file node left where it counts them.
lleno() { # folder
  local libres tamano nodos libres_nodos
  read -r libres tamano nodos libres_nodos < <(stat -f -c '%a %S %c %d' -- "$1" 2>/dev/null) || return 1
  [[ $libres$tamano$nodos$libres_nodos =~ ^[0-9]+$ ]] || return 1
  [ $((libres * tamano)) -lt 65536 ] || { [ "$nodos" -gt 0 ] && [ "$libres_nodos" = 0 ]; }
}

# Ends the script on a signal, which the program is sent too: the end
# (`cierra`) runs then. While a step is held (`aplazada`: a program being
# started, a step done whole), the signal is kept instead (`pendiente`),
# and acted on once the step is done; a second one kept meanwhile counts as
# the second signal it is (`apura`). From here on the script still listens:
# a further signal only tells the end to wait for nothing (`apura`).
# A process the shell forks to become a command gets the script's traps
# until it becomes it: a signal that reaches it before then ends it, and
# leaves the run's end to the script.
# Its tests are `case`s, not `if`s: bash, back from a trap that tested a
# condition, may end the script under `set -e` for the failure of the
# command the trap interrupted, even where that failure is handled.
termina() { # signal, status
  case $BASHPID in
    "$$") ;;
    *)
      trap - EXIT
      exit "$2"
      ;;
  esac
  case $aplazada in
    ?*)
      case $pendiente in ?*) apura=1 ;; esac
      pendiente="$1 $2"
      return 0
      ;;
  esac
  trap 'apura=1' HUP INT TERM
  case $hijo in ?*) senala "$1" "$hijo" "$inicio_hijo" ;; esac
  exit "$2"
}

# Starts a 16-bit X server with a fresh cookie, in a run folder of its own
# (`ejecucion`) in the private folder `carpeta`; `servidor` is the server's
# process, `n` its display number. What the server writes goes to
# `errores`, a file the run holds a lock on through `guarda`, as the server
# does once started: while either lives, the run's files are not taken for
# a killed run's. The server takes the number itself (-displayfd): the first
# whose sockets no other server holds, whoever started it, named once it
# accepts connections, so that two runs started together, by one user or by
# two, never take the same one.
# The server runs in a session of its own (setsid), away from the
# terminal's signals, and is sent SIGTERM if the script itself ends without
# its end (setpriv --pdeathsig): killed with SIGKILL.
# The server reads the file -auth names when a client first connects, not
# when it starts, and again whenever the file changes: a file that is gone
# by then, or holds no cookie, lets every local client in. So the server has
# a file of its own, `autorizacion`, which holds the cookie from before the
# server starts until it has ended and is never changed; clients read the
# cookie from `cookie`, written once the number is known.
abre_pantalla() {
  local programa=$1 numero= vez mascara
  shift
  carpeta=$(carpeta_privada)
  trap cierra EXIT
  trap 'termina HUP 129' HUP
  trap 'termina INT 130' INT
  trap 'termina TERM 143' TERM
  secreto=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
  limpia_restos "$carpeta"
  nueva_ejecucion "$carpeta"
  autorizacion="$ejecucion/servidor"
  cookie="$ejecucion/cookie"
  clientes="$ejecucion/clientes"
  mascara=$(umask)
  umask 077
  if ! { : >"$autorizacion" && : >"$cookie" && : >"$clientes" && : >"$ejecucion/numero"; } 2>/dev/null; then
    umask "$mascara"
    echo "Cannot make the display's files in $ejecucion." >&2
    return 1
  fi
  umask "$mascara"
  # The server takes every cookie in its file, whatever display an entry
  # names; clients look theirs up by the display's number, known only once
  # the server has started: the server's entry names a host that no client
  # is on.
  anota_cookie "$autorizacion" "sin-numero/unix:0" "$secreto"
  aplazada=1
  setsid setpriv --pdeathsig TERM -- "$programa" -displayfd 3 "$@" -auth "$autorizacion" \
    3>"$ejecucion/numero" </dev/null >/dev/null 2>&"$guarda" {guarda}>&- &
  servidor=$!
  lanzado servidor inicio_servidor
  # No job the shell would report in the terminal once it is killed: the
  # run knows the server by its number and start.
  disown "$servidor"
  # Known and kept: another user who takes every display number (some
  # 60,000 abstract socket names) leaves the server none to take; it ends,
  # and so does the run, here. That is the X server's own limit.
  for ((vez = 1; vez <= 300; vez++)); do
    read -r numero 2>/dev/null <"$ejecucion/numero" || numero=
    [[ $numero =~ ^[0-9]+$ ]] && break
    acabado "$servidor" "$inicio_servidor" && break
    pausa 0.1
  done
  if ! [[ $numero =~ ^[0-9]+$ ]]; then
    no_arranca
    return 1
  fi
  n=$numero
  anota_cookie "$cookie" ":$n" "$secreto"
  espera_servidor "$n" "$cookie"
}

# The programs noted in the run's list of clients that still run, a line
# each with the process's number, its start and the program's name (the
# peripheral the finder noted: the process may still be the script that
# becomes it); the list is taken, under its lock, so that a peripheral that
# comes later is told the run has ended instead of being noted. Done whole
# (sordo): a list left behind would note a peripheral no end waits for.
toma_clientes() {
  local lista pid inicio nombre
  [ -n "$clientes" ] && [ -f "$clientes" ] || return 0
  { exec {lista}<"$clientes"; } 2>/dev/null || return 0
  flock -w 5 "$lista" 2>/dev/null || true
  while read -r pid inicio nombre <&"$lista"; do
    [[ $pid =~ ^[0-9]+$ && $inicio =~ ^[0-9]+$ ]] && ! acabado "$pid" "$inicio" || continue
    # A line from a finder that noted no name: the process's own.
    [ -n "$nombre" ] || read -r nombre 2>/dev/null <"/proc/$pid/comm" || nombre="a program"
    echo "$pid $inicio $nombre"
  done
  rm -f -- "$clientes"
  exec {lista}<&-
}

# Says the words given, as one line, in the terminal, whole (sordo): a
# terminal that holds its output back (Ctrl+S) keeps the script in the
# write, and the Ctrl+C it then tells of would cut the line short.
dice_entero() { # word...
  sordo dicho al_terminal "$*"
}
al_terminal() { echo "$1" >&2; }

# The names given, joined as a sentence lists them: "a", "a and b",
# "a, b and c".
enumera() { # name...
  local texto=$1
  shift
  while [ $# -gt 1 ]; do
    texto+=", $1"
    shift
  done
  [ $# = 0 ] || texto+=" and $1"
  echo "$texto"
}

# Closes the display once the program has ended, or a display that did not
# start, whatever else fails. A peripheral that joined the display tells the
# user that Vescora has ended and ends itself when the user has read that:
# the display stays until every one of them has gone, the display itself
# has, or another signal comes (a second Ctrl+C, a closed terminal), which
# sets `apura`. The end never ignores a signal: what must be done whole
# (taking the list, removing the files) runs deaf (sordo), and what it
# started ends whatever comes.
cierra() {
  local estado=$? pid inicio linea vez nombre cuantos lista=
  local -a esperados=() nombres=()
  # A process forked to become a command, which a signal reached first
  # (see termina), leaves the end to the script.
  if [ "$BASHPID" != "$$" ]; then exit "$estado"; fi
  trap 'apura=1' HUP INT TERM
  set +e
  # A signal kept while a step was held, which the step's end did not act
  # on (the script ended first), ends the program too.
  if [ -n "$pendiente" ] && [ -n "$hijo" ]; then senala "${pendiente%% *}" "$hijo" "$inicio_hijo"; fi
  # Nothing is held from here on: a signal tells the end to wait for
  # nothing more, and a step done whole never ends the script.
  aplazada=1
  pendiente=
  # The shell reports a job killed with SIGKILL in the terminal ("Killed"),
  # one such as the program the end kills below: the end knows each process
  # by its number and start, and the shell's jobs are let go.
  disown -a 2>/dev/null
  # The program has been sent the signal that ends the run: a few seconds to
  # end as it does, and then it is ended, before its display closes. No
  # `wait` here: called from a signal's trap while the script waited for
  # the program, the shell may wait for ever for a child it has already
  # reaped. What has ended is read from /proc instead.
  if [ -n "$hijo" ]; then
    for ((vez = 1; vez <= 100; vez++)); do
      acabado "$hijo" "$inicio_hijo" || [ -n "$apura" ] || { pausa 0.1; continue; }
      break
    done
    senala KILL "$hijo" "$inicio_hijo"
  fi
  if [ -n "$servidor" ]; then
    sordo lista toma_clientes
    [ -z "$lista" ] || mapfile -t esperados <<<"$lista"
    # Named only while the display lives, and each program only while it
    # is still the process noted, not one that took its number since.
    if ! acabado "$servidor" "$inicio_servidor"; then
      for linea in "${esperados[@]}"; do
        read -r pid inicio nombre <<<"$linea"
        acabado "$pid" "$inicio" || nombres+=("$nombre (process $pid)")
      done
    fi
    cuantos=${#nombres[@]}
    if [ -z "$apura" ] && [ "$cuantos" = 1 ]; then
      dice_entero "The display stays open until $(enumera "${nombres[@]}"), which still shows it, has ended." \
        "Ctrl+C closes it now."
    elif [ -z "$apura" ] && [ "$cuantos" -gt 1 ]; then
      dice_entero "The display stays open until $(enumera "${nombres[@]}"), which still show it, have ended." \
        "Ctrl+C closes it now."
    fi
    for linea in "${esperados[@]}"; do
      read -r pid inicio nombre <<<"$linea"
      while [ -z "$apura" ] && ! acabado "$pid" "$inicio" && ! acabado "$servidor" "$inicio_servidor"; do
        pausa 0.2
      done
    done
  fi
  if [ -n "$gestor" ]; then senala TERM "$gestor" "$inicio_gestor"; fi
  if [ -n "$servidor" ]; then
    senala TERM "$servidor" "$inicio_servidor"
    for ((vez = 1; vez <= 100; vez++)); do
      acabado "$servidor" "$inicio_servidor" && break
      pausa 0.1
    done
    senala KILL "$servidor" "$inicio_servidor"
  fi
  if [ -n "$gestor" ]; then
    for ((vez = 1; vez <= 50; vez++)); do
      acabado "$gestor" "$inicio_gestor" && break
      pausa 0.1
    done
    senala KILL "$gestor" "$inicio_gestor"
  fi
  # The run's files go once its server has ended: it reads its cookie file
  # while it runs.
  if [ -n "$ejecucion" ]; then sordo dicho rm -rf -- "$ejecucion"; fi
  exit "$estado"
}

# The other private folder a Vescora of this user's may listen in, of the
# usual pair: where XDG_RUNTIME_DIR is unset, "vescora" in the session's
# runtime folder, /run/user/<user id>; where it names that runtime folder,
# /tmp/vescora-<user id>. None where XDG_RUNTIME_DIR names another folder:
# the user (or a test) chose that one. Only a folder of this user's that no
# one else may enter: another user may have made /tmp/vescora-<user id>,
# and anyone could listen in an open one. The mode also refuses a symbolic
# link, whose own mode stat gives as 777.
otra_carpeta() {
  local uid runtime=${XDG_RUNTIME_DIR:-} otra
  uid=$(id -u)
  while [[ $runtime == ?*/ ]]; do runtime=${runtime%/}; done
  if [ -z "$runtime" ]; then
    otra="/run/user/$uid/vescora"
  elif [ "$runtime" = "/run/user/$uid" ]; then
    otra="/tmp/vescora-$uid"
  else
    return 1
  fi
  [ -d "$otra" ] && [ -O "$otra" ] && [ "$(stat -c %a -- "$otra" 2>/dev/null)" = 700 ] || return 1
  echo "$otra"
}

# Whether the run whose folder is $1 still lives: it, or its X server, holds
# the lock on its file "errores" (see nueva_ejecucion). A run killed with
# SIGKILL holds it no more once its server has ended, and another server,
# anyone's, may have taken its display's number.
ejecucion_viva() { # run folder
  local fd libre=
  { exec {fd}<"$1/errores"; } 2>/dev/null || return 1
  if flock -n "$fd" 2>/dev/null; then libre=1; fi
  exec {fd}<&-
  [ -z "$libre" ]
}

# Runs the program on the display the user's running Vescora shows its
# windows on; returns when no Vescora of the user runs, or when the one
# found has just ended (`buscadas` then names no folder: one was found).
# Without the private folder Vescora cannot be found: it says so, and why,
# and runs the program on the desktop, or ends when there is none. A
# Vescora that is stopped is told as such, and the program is not started.
junto_a_vescora() {
  local carpeta otra= programa buscador salida estado=0 linea edicion=Vescora ejecucion_suya= responde=1
  local -a antes
  programa=$(basename -- "$1")
  if ! carpeta=$(carpeta_privada); then
    if [ -n "${DISPLAY:-}" ]; then
      echo "$programa cannot find the display of a running Vescora without that folder: it opens on the desktop." >&2
      exec "$@"
    fi
    echo "$programa cannot find the display of a running Vescora without that folder." >&2
    exit 1
  fi
  # Built beside the programs: the one beside the program (a test gives its
  # own build's), else the repository's build. A program named without its
  # folder is looked for in PATH, never in the current folder.
  buscador=
  [[ $1 != */* ]] || buscador="$(dirname -- "$1")/buscapantalla"
  [ -n "$buscador" ] && [ -x "$buscador" ] || buscador="$raiz/build/bin/buscapantalla"
  if [ ! -x "$buscador" ]; then
    echo "$programa cannot look for a running Vescora: $buscador is missing. Build it with scripts/build.sh." >&2
    exit 1
  fi
  # This process becomes the program (exec): the run of Vescora's display
  # notes it, and keeps the display until it has ended.
  buscadas=$carpeta
  salida=$(timeout -k 2 20 "$buscador" "$carpeta" "$$" "$programa") || estado=$?
  # A Vescora started where XDG_RUNTIME_DIR is set (a desktop's terminal)
  # listens in another folder than a peripheral started where it is not
  # (`su - student`), and the reverse: the other folder is searched too.
  if [ "$estado" = 3 ] && otra=$(otra_carpeta); then
    buscadas="$carpeta or $otra"
    estado=0
    salida=$(timeout -k 2 20 "$buscador" "$otra" "$$" "$programa") || estado=$?
  else
    otra=
  fi
  case $estado in
    0) ;;
    3) return 0 ;;
    # A Vescora runs, but where it shows its windows cannot be learnt; or
    # the one found has just ended: the finder has said so, and the program
    # opens as when none runs.
    4 | 5)
      buscadas=
      return 0
      ;;
    *) exit 1 ;;
  esac
  antes=()
  for linea in DISPLAY XAUTHORITY; do
    [ -z "${!linea+x}" ] || antes+=("$linea=${!linea}")
  done
  unset -v DISPLAY XAUTHORITY VESCORA_PANTALLA_OCULTA
  while IFS= read -r linea; do
    case $linea in
      DISPLAY=* | XAUTHORITY=* | VESCORA_PANTALLA_OCULTA=*) export "$linea" ;;
      EDICION=*) edicion=${linea#EDICION=} ;;
      EJECUCION=*) ejecucion_suya=${linea#EJECUCION=} ;;
    esac
  done <<<"$salida"
  # The display must answer first: one whose run is ending, or one that
  # takes no more connections, would end the program with the X library's
  # abort instead of a word of this script's. And the run that opened it
  # must live still, once it has answered: the number of a killed run's
  # display may be another server's now.
  lee_escritorio || responde=
  if [ -n "$ejecucion_suya" ] && ! ejecucion_viva "$ejecucion_suya"; then
    responde=
    info=
  fi
  if [ -z "$responde" ]; then
    if sin_plazas; then
      echo "$programa cannot open beside $edicion: $(plazas_llenas "its display $DISPLAY")" >&2
      exit 1
    fi
    if [ -n "$(causa_x)" ]; then
      echo "$programa cannot open beside $edicion: its display $DISPLAY cannot be reached: $(causa_x)" >&2
      exit 1
    fi
    # Nothing listens there any more, or no longer for that run: the run
    # has closed it. The program opens as when no Vescora runs, where the
    # caller's display says; the search found Vescora, so no sentence says
    # it found none.
    echo "$edicion has just ended." >&2
    unset -v DISPLAY XAUTHORITY VESCORA_PANTALLA_OCULTA
    for linea in "${antes[@]}"; do export "$linea"; done
    buscadas=
    return 0
  fi
  # Nothing shows a virtual display: the user learns where the program
  # runs, and how to end it, as when it opens on one of its own.
  if [ "${VESCORA_PANTALLA_OCULTA:-}" = 1 ]; then
    echo "$programa opens beside $edicion, on its virtual display $DISPLAY, which no screen shows." \
      "End it with Ctrl+C." >&2
  fi
  # Found in the other folder: the program finds Vescora's link by the same
  # rule, so it runs with the XDG_RUNTIME_DIR that gives that folder.
  case $otra in
    "") ;;
    /tmp/*) unset -v XDG_RUNTIME_DIR ;;
    *) export XDG_RUNTIME_DIR="${otra%/vescora}" ;;
  esac
  QT_QPA_PLATFORM=xcb exec "$@"
}

# What the script does.
principal() {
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
        lee_escritorio || escritorio_inalcanzable
        echo "${buscadas:+No running Vescora of yours was found in $buscadas: }$(basename -- "$1") opens on the desktop, $DISPLAY." >&2
        exec "$@"
      fi
      ;;
  esac

  if [ -n "${DISPLAY:-}" ]; then
    # A DISPLAY left from a session that has ended (an ssh -X logged out) or
    # mistyped is named as such, before a nested display fails on it.
    lee_escritorio || escritorio_inalcanzable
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
    aplazada=1
    setsid setpriv --pdeathsig TERM -- openbox --sm-disable </dev/null >/dev/null 2>&1 {guarda}>&- &
    gestor=$!
    lanzado gestor inicio_gestor
    disown "$gestor"
    espera_gestor
  else
    abre_pantalla Xvfb -screen 0 1280x1024x16 -nolisten tcp -noreset
    export DISPLAY=":$n" XAUTHORITY="$cookie" VESCORA_PANTALLA_OCULTA=1
    oculta=1
  fi
  # Nothing shows a virtual display: the user learns where the program runs,
  # and how to end it.
  if [ -n "$junto" ]; then
    if [ -n "$buscadas" ]; then
      echo -n "No running Vescora of yours was found in $buscadas, and there is no desktop (DISPLAY is not set): " >&2
    else
      echo -n "There is no desktop (DISPLAY is not set): " >&2
    fi
    echo "$(basename -- "$1") opens on a virtual display of its own, $DISPLAY, which no screen shows. End it with Ctrl+C." >&2
  else
    export VESCORA_EJECUCION="$ejecucion"
    if [ -n "$oculta" ]; then
      echo "There is no desktop (DISPLAY is not set): $(basename -- "$1") runs on the virtual display $DISPLAY," \
        "which no screen shows. End it with Ctrl+C." >&2
    fi
  fi
  # The program runs in the terminal's foreground, as the script does, with
  # the terminal's Ctrl+C (a shell leaves a program it starts in the
  # background ignoring it); the script waits for it in a way a signal cuts
  # short, so that its end never waits on a program that missed the signal.
  # (A shell between env and the program: env would take a program's name
  # with "=" in it for a variable.)
  aplazada=1
  QT_QPA_PLATFORM=xcb env --default-signal=INT,QUIT bash -c 'exec "$@"' bash "$@" <&0 {guarda}>&- &
  hijo=$!
  lanzado hijo inicio_hijo
  estado=0
  # The shell tells of a program killed by a signal (SIGKILL, a crash) when
  # wait returns; the run's status says it instead.
  wait "$hijo" 2>/dev/null || estado=$?
  hijo=
  exit "$estado"
}

principal "$@"
exit
}
