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
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -auth "$trabajo/escritorio.servidor" \
    3>"$trabajo/escritorio" 2>/dev/null &
  escritorio=$!
  espera '[ -s "$trabajo/escritorio" ]' 20
  export DISPLAY=":$(cat "$trabajo/escritorio")" XAUTHORITY="$trabajo/escritorio.xauth"
  printf 'add %s MIT-MAGIC-COOKIE-1 %s\n' "$DISPLAY" "$clave" | xauth -q -f "$XAUTHORITY" source -
  espera 'xdpyinfo >/dev/null 2>&1' 20
}

# For a test of one run with a stand-in program that runs until the file
# "fin" appears: `ejecucion` is the run, `escritorio` the desktop's server.
# Ends both and removes the working folder when the test ends.
ejecucion=
escritorio=
termina_al_salir() {
  trap 'touch "$trabajo/fin"
    if [ -n "$ejecucion" ]; then wait "$ejecucion" 2>/dev/null || true; fi
    if [ -n "$escritorio" ]; then kill "$escritorio" 2>/dev/null || true; fi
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
  local limite=$((SECONDS + $2))
  until eval "$1"; do
    [ $SECONDS -lt $limite ] || falla "Timed out waiting for: $1"
    sleep 0.05
  done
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

# The processes of group $1 that have not ended.
vivos_del_grupo() {
  local stat linea campos
  for stat in /proc/[0-9]*/stat; do
    read -r linea 2>/dev/null <"$stat" || continue
    read -ra campos <<<"${linea##*) }"
    [ "${campos[2]}" = "$1" ] && [ "${campos[0]}" != Z ] || continue
    stat=${stat#/proc/}
    echo "${stat%/stat}"
  done
}

# Kills every process of the run in group $1 at once, as kill -9 does, but
# its X server, which is ended instead: it removes its socket and lock
# files, which would keep its number from other servers while the server is
# left unreaped.
mata_grupo() {
  local pid comm servidores=() resto=()
  for pid in $(vivos_del_grupo "$1"); do
    read -r comm 2>/dev/null <"/proc/$pid/comm" || continue
    if [ "$comm" = Xvfb ]; then servidores+=("$pid"); else resto+=("$pid"); fi
  done
  [ ${#resto[@]} -eq 0 ] || kill -KILL "${resto[@]}" 2>/dev/null || true
  [ ${#servidores[@]} -eq 0 ] || kill -TERM "${servidores[@]}" 2>/dev/null || true
  espera "[ -z \"\$(vivos_del_grupo $1)\" ]" 30
}
