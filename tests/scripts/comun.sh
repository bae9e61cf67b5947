# What the script tests share; each test sources it.

# Ends the test as skipped (status 77, which ctest counts as a skip) when a
# tool it needs is missing, saying which. Under CI (VESCORA_CI=1) every tool
# must be there, and a missing one fails the test.
necesita() { # tool...
  local herramienta
  for herramienta; do
    command -v "$herramienta" >/dev/null || falta "$herramienta is not installed"
  done
}

# Ends the test as skipped when what it needs of the machine is missing
# (status 77, saying why); under CI, as a failure.
falta() { # reason
  if [ "${VESCORA_CI:-}" = 1 ]; then
    echo "$1: under CI that fails the test." >&2
    exit 1
  fi
  echo "$1: skipped." >&2
  exit 77
}

falla() {
  echo "$1" >&2
  exit 1
}

# This file, for the watcher a test starts (see nueva_prueba).
comun_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
comun_sh="$comun_dir/$(basename "${BASH_SOURCE[0]}")"

# Reads the stat line of process $1 into the caller's array `campos`, from
# the state on: [0] the state, [1] the parent, [2] the process group, [3]
# the session, [19] the start (clock ticks from the machine's start). Fails
# once the process has gone.
lee_stat() { # process
  local linea
  read -r linea 2>/dev/null <"/proc/$1/stat" || return 1
  read -ra campos <<<"${linea##*) }"
}

# The start of process $1 (see lee_stat), or nothing once it has gone.
inicio_de() { # process
  local -a campos
  lee_stat "$1" && echo "${campos[19]:-}"
}

# Whether process $1 has ended: gone, or not reaped yet; with its start $2,
# also when its number now names another process.
acabado() { # process [start]
  local -a campos
  lee_stat "$1" || return 0
  [ "${campos[0]:-}" != Z ] || return 0
  [ -n "${2:-}" ] && [ "${campos[19]:-}" != "$2" ]
}

# Sends signal $1 to process $2, started at $3, unless it has ended: a
# number that another process has taken since is left alone.
senala() { # signal, process, start
  acabado "$2" "$3" || kill -s "$1" "$2" 2>/dev/null || true
}

# Sends signal $1 to process $2 when it is in the process group $3: a
# number found in the group that another process has taken since is in
# another group, and left alone.
senala_en_grupo() { # signal, process, group
  local -a campos
  lee_stat "$2" && [ "${campos[0]:-}" != Z ] && [ "${campos[2]:-}" = "$3" ] || return 0
  kill -s "$1" "$2" 2>/dev/null || true
}

# Whether process $1 is stopped (by SIGSTOP, or Ctrl+Z).
detenido() {
  local -a campos
  lee_stat "$1" && [ "${campos[0]:-}" = T ]
}

# Whether process $1 leads a process group of its own.
lidera_grupo() {
  local -a campos
  lee_stat "$1" && [ "${campos[2]:-}" = "$1" ]
}

# Everything a test starts carries the test's mark in its environment
# (VESCORA_PRUEBA), which every program inherits, whoever it runs as.
# `nueva_prueba` makes the working folder `trabajo` and starts, apart from
# the test (a session of its own, no job of the test's), a watcher that
# notes the X servers with the mark while the test runs, and, once the
# test's shell has gone however it went (ctest's time limit kills it with
# SIGKILL, which no trap follows), or when the test's end asks (`recoge`),
# ends every process with the mark, removes what its X servers left in
# /tmp, and the folder. The watcher lives as long as the test it watches.
vigia=
nueva_prueba() {
  local marca
  trabajo=$(mktemp -d)
  marca="$$.$(od -An -N8 -tx1 /dev/urandom | tr -d ' \n')"
  vigia=$(env -u VESCORA_PRUEBA setsid bash -c 'source "$1"; vigila "$2" "$3" "$4" "$5"' vigia "$comun_sh" \
    "$$" "$(inicio_de $$)" "$marca" "$trabajo" </dev/null >/dev/null 2>&1 & echo $!)
  export VESCORA_PRUEBA=$marca
  # What the programs the test runs keep in a user's home (openbox's log,
  # Qt's settings) goes into the test's folder: the home stays as it was.
  export XDG_CACHE_HOME="$trabajo/.cache" XDG_CONFIG_HOME="$trabajo/.config" \
    XDG_DATA_HOME="$trabajo/.local/share" XDG_STATE_HOME="$trabajo/.local/state"
}

# The test's end: the watcher ends what the test started and removes the
# folder now; the test waits for it, 30 s at most. The test's jobs are let
# go first (suelta_hijos): the shell says nothing of those the watcher
# kills.
recoge() {
  # What the test's end starts from now on is the test's own end.
  export -n VESCORA_PRUEBA
  suelta_hijos
  if [ -n "$vigia" ] && ! acabado "$vigia"; then
    kill -USR1 "$vigia" 2>/dev/null || true
    llega "acabado $vigia" 30 || true
  fi
  rm -rf "$trabajo"
}

# The watcher of the test $1 (started at $2) with the mark $3 and the
# working folder $4. `servidores` holds the display number of each X server
# with the mark, by process, once it listens.
vigila() { # test, its start, mark, folder
  local pide= pid
  local -A servidores=()
  trap 'pide=1' USR1
  while [ -z "$pide" ] && ! acabado "$1" "$2"; do
    for pid in $(pgrep -x 'Xvfb|Xephyr'); do
      [ -z "${servidores[$pid]:-}" ] && con_marca "$3" "$pid" && servidores[$pid]=$(numero_de_servidor "$pid")
    done
    sleep 0.5
  done
  barre "$3"
  for pid in "${!servidores[@]}"; do quita_restos_x "${servidores[$pid]}" "$pid"; done
  rm -rf "$4"
}

# Whether process $2 carries the mark $1.
con_marca() { # mark, process
  grep -qzxF "VESCORA_PRUEBA=$1" "/proc/$2/environ" 2>/dev/null
}

# The processes that carry the mark $1 and have not ended, this one aside,
# one a line with its start: "process start". The start is read before and
# after the mark, so that the mark read is that process's, not that of one
# whose number it took meanwhile.
marcados() { # mark
  local archivo pid inicio
  for archivo in $(grep -lzxF "VESCORA_PRUEBA=$1" /proc/[0-9]*/environ 2>/dev/null); do
    pid=${archivo#/proc/}
    pid=${pid%/environ}
    [ "$pid" != "$$" ] && [ "$pid" != "$BASHPID" ] || continue
    inicio=$(inicio_de "$pid") && [ -n "$inicio" ] || continue
    if con_marca "$1" "$pid" && ! acabado "$pid" "$inicio"; then echo "$pid $inicio"; fi
  done
}

# Ends every process with the mark $1: SIGTERM (and SIGCONT, for a stopped
# one), so that a run's end and an X server's remove their files; SIGKILL
# to those left 3 s later, and to what they started meanwhile, until none
# is left (or 120 s have passed, however slow the machine). Each is
# signalled by its number only while that number is still the process
# found (its start), never one that took the number since. The X servers
# among them are noted in the caller's `servidores`.
barre() { # mark
  local lista pid inicio nombre vez=0 desde=${EPOCHREALTIME//[.,]/} ms
  while :; do
    vez=$((vez + 1))
    ms=$(((${EPOCHREALTIME//[.,]/} - desde) / 1000))
    [ "$ms" -lt 120000 ] || return 0
    lista=$(marcados "$1")
    [ -n "$lista" ] || return 0
    while read -r pid inicio; do
      read -r nombre 2>/dev/null <"/proc/$pid/comm" && ! acabado "$pid" "$inicio" || continue
      case $nombre in
        Xvfb | Xephyr) [ -n "${servidores[$pid]:-}" ] || servidores[$pid]=$(numero_de_servidor "$pid") ;;
      esac
      if [ "$vez" = 1 ]; then
        senala TERM "$pid" "$inicio"
        senala CONT "$pid" "$inicio"
      elif [ "$ms" -ge 3000 ]; then
        senala KILL "$pid" "$inicio"
      fi
    done <<<"$lista"
    sleep 0.1
  done
}

# The display number of the X server $1: that of the socket file in
# /tmp/.X11-unix it listens on, found by its descriptors; nothing before it
# listens.
numero_de_servidor() { # process
  local fd destino inodo ruta resto
  local -A suyos=()
  for fd in /proc/"$1"/fd/*; do
    destino=$(readlink "$fd" 2>/dev/null) || continue
    if [[ $destino =~ ^socket:\[([0-9]+)\]$ ]]; then suyos[${BASH_REMATCH[1]}]=1; fi
  done
  [ ${#suyos[@]} -gt 0 ] || return 0
  while read -r _ _ _ _ _ _ inodo ruta resto; do
    if [[ $ruta =~ ^/tmp/\.X11-unix/X([0-9]+)$ ]] && [ -n "${suyos[$inodo]:-}" ]; then
      echo "${BASH_REMATCH[1]}"
      return 0
    fi
  done </proc/net/unix
}

# Whether a program listens on the socket file $1: a connection is taken.
escucha_socket() { # socket file
  perl -MSocket -e 'socket(my $s, AF_UNIX, SOCK_STREAM, 0) or exit 1;
    connect($s, pack_sockaddr_un($ARGV[0])) or exit 1' "$1"
}

# Removes what the X server $2, which has ended, left of display $1 in /tmp
# (one killed with SIGKILL leaves its socket file, and a lock file where
# it was not started with -displayfd): the socket only when it is this
# user's and no server listens on it, the lock file only when it names
# that server, so that no live server's number is ever freed. Left, they
# keep that number from every other user, who cannot remove them.
quita_restos_x() { # display number, the server's process
  local socket="/tmp/.X11-unix/X$1" cerrojo="/tmp/.X$1-lock"
  [[ $1 =~ ^[0-9]+$ ]] && acabado "$2" || return 0
  if [ -S "$socket" ] && [ -O "$socket" ] && ! escucha_socket "$socket"; then rm -f -- "$socket"; fi
  if [ -f "$cerrojo" ] && [ -O "$cerrojo" ] && [ "$(tr -d ' \n' <"$cerrojo" 2>/dev/null)" = "$2" ]; then
    rm -f -- "$cerrojo"
  fi
}

# Ends an X server the test started: SIGTERM (and SIGCONT, for a stopped
# one), SIGKILL when it has not ended within 10 s; then what it left. The
# shell's notice of a server killed is kept out of the test's log.
para_servidor() { # process
  local numero inicio
  inicio=$(inicio_de "$1") || inicio=
  if [ -n "$inicio" ]; then
    numero=$(numero_de_servidor "$1")
    disown "$1" 2>/dev/null || true
    senala TERM "$1" "$inicio"
    senala CONT "$1" "$inicio"
    llega "acabado $1 $inicio" 10 || senala KILL "$1" "$inicio"
    llega "acabado $1 $inicio" 5 || true
    quita_restos_x "$numero" "$1"
  fi
  wait "$1" 2>/dev/null || true
}

# What a test of the display script starts from: the tools its mode needs
# ("anidada": nested in a desktop; "virtual": no desktop), a working folder
# `trabajo` with a private runtime folder inside, no display or cookie of
# the caller's, and the stand-in peripherals in `junto` (see
# perifericos_simulados).
prepara_pantallas() { # mode
  necesita Xvfb xauth xdpyinfo
  [ "$1" != anidada ] || necesita Xephyr openbox xprop
  nueva_prueba
  export XDG_RUNTIME_DIR="$trabajo/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  privada="$XDG_RUNTIME_DIR/vescora"
  unset DISPLAY XAUTHORITY
  perifericos_simulados
}

# The programs a test gives the display script as a peripheral that joins
# Vescora (--junto), each under its own name in the folder `junto` (a link
# to the program in PATH: "$junto/bash"), beside a link to the finder of the
# test's own build, which ctest names in VESCORA_BUSCAPANTALLA. The script
# looks for the finder beside the program it is given first, so that the
# test runs its own build's finder, never that of another build of the
# same checkout, nor none.
junto=
perifericos_simulados() {
  local programa
  [ -x "${VESCORA_BUSCAPANTALLA:-}" ] ||
    falla "VESCORA_BUSCAPANTALLA names no finder ('${VESCORA_BUSCAPANTALLA:-}'): run the test with ctest, which names its build's."
  junto="$trabajo/junto"
  mkdir -p "$junto"
  ln -sf "$VESCORA_BUSCAPANTALLA" "$junto/buscapantalla"
  for programa in bash sh touch true echo; do ln -sf "$(type -P "$programa")" "$junto/$programa"; done
}

# The runs' folders in the private folder `privada`, on one line.
carpetas() { (cd "$privada" 2>/dev/null && ls -d ejecucion.* 2>/dev/null) | sort | paste -sd ' '; }

# The X servers of the test's runs that have not ended: those whose cookie
# file is in the private folder.
servidores() { sin_zombis $(pgrep -f -- "-auth $privada/" || true); }

# The value the variable $2 had when process $1 started (its environment).
entorno_de() { # process, variable
  tr '\0' '\n' <"/proc/$1/environ" | sed -n "s/^$2=//p"
}

# Starts run $1 of the display script `script` with the stand-in Vescora
# (vescora_simulada.sh, with the link helper `ayudante`) in a process group
# of its own, its signals as a terminal's foreground job has them; what it
# says goes to $trabajo/salida-N. `ejecucion` is its shell. The stand-in
# writes $trabajo/listo-N once it listens, and ends once $trabajo/fin-N
# exists.
arranca_simulada() { # number
  rm -f "$trabajo/listo-$1" "$trabajo/fin-$1"
  env --default-signal=INT,QUIT,HUP,TERM setsid "$script" bash "$comun_dir/vescora_simulada.sh" "$ayudante" \
    "$trabajo/fin-$1" "$trabajo/listo-$1" >"$trabajo/salida-$1" 2>&1 &
  ejecucion=$!
  grupos+=("$ejecucion")
  espera "lidera_grupo $ejecucion || acabado $ejecucion" 10
}

# Waits until the stand-in of run $1 (arranca_simulada) listens; fails when
# the run has ended first.
simulada_lista() { # number
  espera "[ -f '$trabajo/listo-$1' ] || acabado $ejecucion" 30
  [ -f "$trabajo/listo-$1" ] || falla "Run $1 ended before its program listened: $(cat "$trabajo/salida-$1")"
}

# A 24-bit desktop for a nested display: a virtual display with a cookie of
# its own, on a number the server finds free. DISPLAY and XAUTHORITY name it
# from then on; `escritorio` is its server. The cookie reaches xauth on its
# standard input, never on a command line.
abre_escritorio() {
  local clave
  clave=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
  (umask 077 && : >"$trabajo/escritorio.servidor" && : >"$trabajo/escritorio.xauth")
  printf 'add sin-numero/unix:0 MIT-MAGIC-COOKIE-1 %s\n' "$clave" | xauth -q -f "$trabajo/escritorio.servidor" source -
  # -noreset: a server whose last client leaves resets, and refuses or
  # never answers the clients that come meanwhile.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset -auth "$trabajo/escritorio.servidor" \
    3>"$trabajo/escritorio" 2>/dev/null &
  escritorio=$!
  espera '[ -s "$trabajo/escritorio" ]' 20
  export DISPLAY=":$(cat "$trabajo/escritorio")" XAUTHORITY="$trabajo/escritorio.xauth"
  printf 'add %s MIT-MAGIC-COOKIE-1 %s\n' "$DISPLAY" "$clave" | xauth -q -f "$XAUTHORITY" source -
  espera 'xdpyinfo >/dev/null 2>&1' 20
}

# For a test of one run with a stand-in program that runs until the file
# "fin" appears: `ejecucion` is the run, `escritorio` the desktop's server.
# Ends both and removes the working folder when the test ends, passed or
# failed: a run that does not end when its program is told to is sent
# SIGTERM, then SIGKILL (its server ends with it); what is left, the
# watcher ends (recoge).
ejecucion=
escritorio=
termina_al_salir() {
  trap 'touch "$trabajo/fin"
    if [ -n "$ejecucion" ]; then
      inicio_ejecucion=$(inicio_de "$ejecucion") || inicio_ejecucion=
      suelta_hijos
      if [ -n "$inicio_ejecucion" ]; then
        llega "acabado $ejecucion $inicio_ejecucion" 20 || senala TERM "$ejecucion" "$inicio_ejecucion"
        llega "acabado $ejecucion $inicio_ejecucion" 20 || senala KILL "$ejecucion" "$inicio_ejecucion"
      fi
    fi
    if [ -n "$escritorio" ]; then para_servidor "$escritorio"; fi
    espera_hijos
    recoge' EXIT
}

# The other user of a test: nobody when the test runs as root; otherwise
# this user stands in, and the test says so. `otro` is the command prefix
# that runs a command as that user.
otro_usuario() { # what this user stands in for
  otro=()
  if [ "$(id -u)" -eq 0 ]; then
    otro=(runuser -u nobody --)
  else
    echo "Not root: $1"
  fi
}

# A project of the test's own, in $trabajo/proyecto, with the build script
# $1 as its scripts/build.sh; the test writes its CMakeLists.txt.
proyecto_de_prueba() { # build script
  proyecto="$trabajo/proyecto"
  mkdir -p "$proyecto/scripts"
  cp "$1" "$proyecto/scripts/build.sh"
}

# Mounts a /tmp of the caller's own (a tmpfs with the options $1) in the
# caller's mount namespace. Each folder given that lies in the /tmp mounted
# over (a checkout or a build there) stays at its own name: the new /tmp's
# entry of the same name is bound to the old one, reached from a working
# folder in the old /tmp (not canonicalized: mount would spell it out from
# /, which is the new /tmp). The caller's working folder stays, or is / when
# it is gone. Fails (status 90) when it cannot.
tmp_propia() { # options, folder...
  local opciones=$1 carpeta entrada antes=$PWD entradas=()
  shift
  for carpeta; do
    carpeta=$(realpath -m -- "$carpeta")
    case $carpeta in /tmp/?*) ;; *) continue ;; esac
    entrada=${carpeta#/tmp/}
    entradas+=("${entrada%%/*}")
  done
  cd /tmp || return 90
  mount -t tmpfs -o "$opciones" tmpfs /tmp || return 90
  for entrada in "${entradas[@]}"; do
    [ -e "/tmp/$entrada" ] && continue
    mkdir "/tmp/$entrada" && mount --no-canonicalize --bind -- "$entrada" "/tmp/$entrada" || return 90
  done
  cd "$antes" 2>/dev/null || cd / || return 90
}

# Runs the bash code $1 as root in a mount namespace of its own, where it
# mounts a /tmp of its own, with the display script $2 as its argument, and
# sets `salida` to what the code printed. The script is passed as a
# descriptor opened before /tmp is mounted over, so that a checkout under
# /tmp is still found. Code that ends with 90 or more could not set the
# namespace up: the test is skipped, and fails under CI.
en_tmp_propia() { # code, script
  local estado=0
  salida=$(unshare -m --propagation private bash -c "$1" prueba /proc/self/fd/7 7<"$2") || estado=$?
  [ $estado = 0 ] && return 0
  [ $estado -lt 90 ] || falta "a /tmp of its own cannot be mounted here (status $estado)"
  falla "The namespace's commands failed with $estado: $salida"
}

# Whether display $1, reached through the cookie file $2, shows a window
# whose title starts with $3. xwininfo writes a title as the locale can
# spell it: in the C locale (CI's, or a login with no LANG) a title with
# "í" in it comes out as a conversion failure. So it runs in C.UTF-8, which
# every system has.
muestra_ventana() { # display, cookie file, start of the title
  DISPLAY=$1 XAUTHORITY=$2 LC_ALL=C.UTF-8 xwininfo -root -tree 2>/dev/null | grep -qF "\"$3"
}

espera() { # condition, seconds
  llega "$1" "$2" || falla "Timed out waiting for: $1"
}

# Whether the condition holds within the seconds given.
llega() { # condition, seconds
  local limite=$((SECONDS + $2))
  until eval "$1"; do
    [ $SECONDS -lt $limite ] || return 1
    sleep 0.05
  done
}

# What a test started and ends when it ends, passed or failed: process
# groups (runs started with setsid), terminals (`script`'s processes) and
# single processes, all of them the test's jobs. `termina_todo` kills them
# all, waits for the test's jobs, and has the watcher end what is left and
# remove the working folder. A terminal or process is killed only while it
# is still a running job of the test's, and a group's process only while it
# is in that group: a number that another process took since is left alone.
grupos=()
terminales=()
sueltos=()
termina_todo() {
  local g pid
  local -A corren=()
  for pid in $(jobs -pr); do corren[$pid]=1; done
  suelta_hijos
  for pid in "${terminales[@]}" "${sueltos[@]}"; do
    [ -z "${corren[$pid]:-}" ] || kill -KILL "$pid" 2>/dev/null || true
  done
  for g in "${grupos[@]}"; do
    for pid in $(vivos_del_grupo "$g"); do senala_en_grupo KILL "$pid" "$g"; done
  done
  espera_hijos
  recoge
}

# The test's jobs that still ran when they were let go (suelta_hijos).
sueltos_de_la_prueba=()

# Lets go of the test's jobs, noting those that run: the shell then tells
# nothing of one killed from now on ("line N: PID Killed ..."), which
# would fill the test's log and bury a failure's message. The test's end
# calls it before it kills them.
suelta_hijos() {
  local pid inicio
  for pid in $(jobs -pr); do
    inicio=$(inicio_de "$pid") || inicio=
    [ -z "$inicio" ] || sueltos_de_la_prueba+=("$pid $inicio")
  done
  disown -a 2>/dev/null || true
}

# Waits, 20 s at most, until none of the test's background jobs runs, nor
# any it let go of: a test's end must not wait for ever on one that ignored
# its signal.
espera_hijos() {
  suelta_hijos
  llega 'sin_hijos_vivos' 20 || true
}

# Whether every job the test let go of has ended.
sin_hijos_vivos() {
  local linea
  for linea in "${sueltos_de_la_prueba[@]}"; do
    acabado $linea || return 1
  done
}

# The process of the X server that run $1 (the display script's process)
# started. Watching it end, not the display's socket, tells that this
# server closed: another server may take the number at once.
servidor_de() {
  pgrep -x -P "$1" 'Xvfb|Xephyr' | head -n 1 | grep . || falla "Run $1 has no X server."
}

# Ends the test as skipped when it does not run as root, which only it can
# be where the test needs another user (nobody) or a mount of its own; under
# CI, as a failure. ctest runs such a test as root alone (label "root").
solo_root() { # what needs root
  [ "$(id -u)" -eq 0 ] || falta "Not root: $1"
}

# Those of the processes given that have not ended, one a line.
sin_zombis() {
  local pid
  for pid; do acabado "$pid" || echo "$pid"; done
}

# The processes of group $1 that have not ended.
vivos_del_grupo() { sin_zombis $(pgrep -g "$1" || true); }

# Kills every process of group $1 at once, as kill -9 does, and waits until
# they have ended. A run's X server, in a session of its own, is not among
# them: it ends because the run did. The group's leader, a job of the
# test's, is let go first: the shell says nothing of it.
mata_grupo() {
  local pid
  disown "$1" 2>/dev/null || true
  for pid in $(vivos_del_grupo "$1"); do senala_en_grupo KILL "$pid" "$1"; done
  espera "[ -z \"\$(vivos_del_grupo $1)\" ]" 30
}

# A copy of the program $1 of the test's own, in $trabajo/bin: Vescora keeps
# its working image beside the program, and each test must have one of its
# own. A hard link where the filesystem and the user allow it.
programa_propio() { # program
  mkdir -p "$trabajo/bin"
  ln -f "$1" "$trabajo/bin/" 2>/dev/null || cp "$1" "$trabajo/bin/"
  echo "$trabajo/bin/$(basename -- "$1")"
}

# Whether a Vescora listens on its link socket in the private folder $1: a
# connection to it is taken (a killed one leaves its socket file, which
# takes none).
vescora_escucha() { # private folder
  local socket
  for socket in "$1"/enlace-*; do
    [ -S "$socket" ] || continue
    escucha_socket "$socket" && return 0
  done
  return 1
}

# A terminal of its own with an interactive shell in it, as a user opens
# one: a pseudo-terminal that `script` holds, in the background. What the
# user types (commands, Ctrl+C, Ctrl+Z) is written to the file descriptor
# `teclas` (see `teclea`), and everything shown goes to
# `$trabajo/terminal-N`. `terminal` is the process of `script`: killing it
# closes the terminal, as closing its window does. `sesion` is the shell's
# process. The terminal's signals are not ignored, whatever the test's own
# caller ignores. N is $1. (`script` runs its command through $SHELL, or
# sh where that is unset, as under CI; `exec` makes the interactive shell
# script's own child either way.) The shell keeps no history: an
# interactive bash writes it into the user's home when it ends.
en_terminal() { # number
  rm -f "$trabajo/teclas-$1"
  mkfifo "$trabajo/teclas-$1"
  env --default-signal=INT,QUIT,TSTP,HUP HISTFILE= script -qfec "exec bash --norc --noprofile -i" /dev/null \
    <"$trabajo/teclas-$1" >"$trabajo/terminal-$1" 2>&1 &
  terminal=$!
  exec {teclas}>"$trabajo/teclas-$1"
  espera "sesion_de $terminal >/dev/null" 20
  sesion=$(sesion_de "$terminal")
}

# Types into the terminal whose keys go to `teclas` a command line made of
# the words given, each quoted for the shell; "^C" and "^Z" type those keys.
teclea() { # words... | ^C | ^Z
  local linea= palabra
  case $1 in
    ^C) printf '\003' >&"$teclas"; return ;;
    ^Z) printf '\032' >&"$teclas"; return ;;
  esac
  for palabra; do linea+="$(printf '%q' "$palabra") "; done
  printf '%s\n' "$linea" >&"$teclas"
}

# The shell that the terminal $1 (script's process) started: its child.
sesion_de() { # script's process
  local hijo
  hijo=$(cat "/proc/$1/task/$1/children" 2>/dev/null) || return 1
  hijo=${hijo%% *}
  [[ $hijo =~ ^[0-9]+$ ]] || return 1
  echo "$hijo"
}

# The processes whose session is $1 that have not ended.
vivos_de_sesion() { sin_zombis $(pgrep -s "$1" || true); }

# The processes, not ended, whose parent is $1.
hijos_de() { sin_zombis $(pgrep -P "$1" || true); }

# The processes given, a line each with their state and command line, for a
# failure's message.
describe_procesos() { # pid...
  [ $# -eq 0 ] || ps -o pid,stat,args -p "$(IFS=,; echo "$*")" 2>/dev/null || true
}

# Waits, 120 s at most (a guard against a hang), until no child of the
# terminal's shell $2 is left (a run's end ends its last process a moment
# after it has removed its files); otherwise fails, saying which are left
# and what the terminal number $3 showed. Told to end (avisa), the run must
# have ended in time (a_tiempo).
sin_restos_en_sesion() { # label, session, terminal number
  llega "[ -z \"\$(hijos_de $2)\" ]" 120 ||
    falla "$1: processes of the run are left:
$(describe_procesos $(hijos_de "$2"))
The terminal showed:
$(cat "$trabajo/terminal-$3" 2>/dev/null)"
  [ -z "$aviso" ] || a_tiempo "$1"
}

# How processes end, for a test that tells a run's end by the signals it
# passes on from one that had to force them with SIGKILL (which it sends
# what has not ended after its wait): strace, attached to each process
# given, notes in the file $1 the signals each gets and how it ends ("+++
# exited with N +++", "+++ killed by SIGINT +++"). Returns once strace
# holds them all; `observador` is strace's process. Where strace cannot
# attach to a process of this user's, the test is skipped (and fails under
# CI).
observador=
observa_fin() { # file, process...
  local archivo=$1 pid
  local -a objetivos=()
  shift
  for pid; do objetivos+=(-p "$pid"); done
  strace -q -e trace=none -o "$archivo" "${objetivos[@]}" 2>"$archivo.errores" &
  observador=$!
  sueltos+=("$observador")
  for pid; do
    llega "[ \"\$(trazador_de $pid)\" = $observador ] || acabado $observador || acabado $pid" 60 || true
  done
  if acabado "$observador"; then
    falta "strace cannot follow a process of this user's here: $(cat "$archivo.errores")"
  fi
}

# The process that traces process $1 (0: none).
trazador_de() { sed -n 's/^TracerPid:\t*//p' "/proc/$1/status" 2>/dev/null; }

# Fails unless every process that observa_fin followed has ended (within
# 60 s), and none of them by SIGKILL.
sin_kill() { # label, file
  llega "acabado $observador" 60 ||
    falla "$1: processes of the run are left: $(cat "$2")"
  if grep -q '+++ killed by SIGKILL +++' "$2"; then
    falla "$1: the run's end killed a process with SIGKILL, after waiting for it to end on its signal:
$(cat "$2")"
  fi
}

# When the test last told a run to end (a signal, a closed terminal,
# Ctrl+C, its program told to end), in microseconds.
aviso=
avisa() { aviso=${EPOCHREALTIME//[.,]/}; }

# Fails unless the run has ended within 8 s of being told to (avisa). Its
# program and server honour the signals, so an end that took longer waited
# out the 10 s after which the run's end kills with SIGKILL what has not
# ended: a process missed its signal.
a_tiempo() { # label
  local ms=$(((${EPOCHREALTIME//[.,]/} - aviso) / 1000))
  [ "$ms" -lt 8000 ] ||
    falla "$1: the run took $((ms / 1000)).$((ms % 1000 / 100)) s to end: its end waited for a process that missed its signal."
}
