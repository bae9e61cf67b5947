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

# What a test of the display script starts from: the tools its mode needs
# ("anidada": nested in a desktop; "virtual": no desktop), a working folder
# `trabajo` with a private runtime folder inside, and no display or cookie
# of the caller's.
prepara_pantallas() { # mode
  necesita Xvfb xauth xdpyinfo
  [ "$1" != anidada ] || necesita Xephyr openbox xprop
  trabajo=$(mktemp -d)
  export XDG_RUNTIME_DIR="$trabajo/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  unset DISPLAY XAUTHORITY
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
# SIGTERM, then SIGKILL (its server ends with it).
ejecucion=
escritorio=
termina_al_salir() {
  trap 'touch "$trabajo/fin"
    if [ -n "$ejecucion" ]; then
      llega "acabado $ejecucion" 20 || kill -TERM "$ejecucion" 2>/dev/null || true
      llega "acabado $ejecucion" 20 || kill -KILL "$ejecucion" 2>/dev/null || true
    fi
    if [ -n "$escritorio" ]; then kill "$escritorio" 2>/dev/null || true; fi
    espera_hijos
    rm -rf "$trabajo"' EXIT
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
# single processes. `termina_todo` kills them all, waits for the test's
# jobs and removes the working folder.
grupos=()
terminales=()
sueltos=()
termina_todo() {
  local g pid
  for pid in "${terminales[@]}" "${sueltos[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
  for g in "${grupos[@]}"; do
    for pid in $(vivos_del_grupo "$g"); do kill -KILL "$pid" 2>/dev/null || true; done
  done
  espera_hijos
  rm -rf "$trabajo"
}

# Waits, 20 s at most, until none of the test's background jobs runs: a
# test's end must not wait for ever on one that ignored its signal.
espera_hijos() { llega '[ -z "$(jobs -pr)" ]' 20 || true; }

# Whether process $1 leads a process group of its own.
lidera_grupo() {
  local linea campos
  read -r linea 2>/dev/null <"/proc/$1/stat" || return 1
  read -ra campos <<<"${linea##*) }"
  [ "${campos[2]}" = "$1" ]
}

# The process of the X server that run $1 (the display script's process)
# started. Watching it end, not the display's socket, tells that this
# server closed: another server may take the number at once.
servidor_de() {
  local stat linea
  for stat in /proc/[0-9]*/stat; do
    read -r linea 2>/dev/null <"$stat" || continue
    [[ $linea =~ ^([0-9]+)\ \((Xvfb|Xephyr)\)\ .\ ([0-9]+)\  ]] || continue
    [ "${BASH_REMATCH[3]}" = "$1" ] || continue
    echo "${BASH_REMATCH[1]}"
    return 0
  done
  falla "Run $1 has no X server."
}

# Whether process $1 is stopped (by SIGSTOP, or Ctrl+Z).
detenido() {
  local estado
  read -r estado 2>/dev/null <"/proc/$1/stat" || return 1
  estado=${estado##*) }
  [ "${estado:0:1}" = T ]
}

# Whether process $1 has ended; one that no one has reaped yet has ended too.
acabado() {
  local estado
  read -r estado 2>/dev/null <"/proc/$1/stat" || return 0
  estado=${estado##*) }
  [ "${estado:0:1}" = Z ]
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
# them: it ends because the run did.
mata_grupo() {
  local pid
  for pid in $(vivos_del_grupo "$1"); do kill -KILL "$pid" 2>/dev/null || true; done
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
    perl -MSocket -e 'socket(my $s, AF_UNIX, SOCK_STREAM, 0) or exit 1;
      connect($s, pack_sockaddr_un($ARGV[0])) or exit 1' "$socket" && return 0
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
# script's own child either way.)
en_terminal() { # number
  rm -f "$trabajo/teclas-$1"
  mkfifo "$trabajo/teclas-$1"
  env --default-signal=INT,QUIT,TSTP,HUP script -qfec "exec bash --norc --noprofile -i" /dev/null \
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

# Waits, 40 s at most, until no child of the terminal's shell $2 is left
# (a run's end ends its last process a moment after it
# has removed its files); otherwise fails, saying which are left and what
# the terminal number $3 showed.
sin_restos_en_sesion() { # label, session, terminal number
  llega "[ -z \"\$(hijos_de $2)\" ]" 40 ||
    falla "$1: processes of the run are left:
$(describe_procesos $(hijos_de "$2"))
The terminal showed:
$(cat "$trabajo/terminal-$3" 2>/dev/null)"
}
