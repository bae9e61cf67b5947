#!/usr/bin/env bash
# What the display script tells the user when a display cannot be used, and
# nothing else in the terminal:
#  - "unida": a peripheral joins a Vescora (a stand-in) whose display no
#    longer answers: it is told Vescora has just ended (and not that none
#    was found) and opens as when no Vescora runs; on a display that
#    refuses it, it is told why and does not start;
#  - "plazas": every client slot of a display is held by connections that
#    never authenticate (a server with 64 slots; any user can do that to
#    any X server): the desktop's display, the display a peripheral would
#    join, and the display a run opens are each named as taking no more
#    connections, and nothing starts;
#  - "espera": the run's server dies while a peripheral shows its display:
#    the run's end does not say it waits for the peripheral;
#  - "avisos": a program that ignores SIGHUP is ended with SIGKILL by the
#    run's end, after a second SIGHUP that comes while the end pauses (its
#    sleep held); a run's server is killed with SIGKILL: the run says
#    nothing but its own sentences (no shell notice of a killed job or
#    command);
#  - "carpetas" (root only, a /tmp and a /run/user of the test's own): the
#    real Vescora started where XDG_RUNTIME_DIR is set (/run/user/UID) and
#    the real Lampex started where it is not (`su - student`), and the
#    reverse: Lampex joins Vescora's display and links to it; the other
#    folder is not searched where others may enter it, where it is another
#    user's or a link, nor where XDG_RUNTIME_DIR names a folder of the
#    student's choice; with no Vescora, the peripheral says where it looked.
#    The programs are those ctest names (VESCORA_PRINCIPAL, VESCORA_LAMPEX);
#  - "entorno" (root only, a mount of the test's own): Vescora's
#    environment cannot be read (/dev/null mounted over it): the peripheral
#    says so, not that Vescora has no DISPLAY, and opens as when no Vescora
#    runs;
#  - "x11_ajena" (root only, a /tmp of the test's own): /tmp/.X11-unix made
#    by another user and closed to others: the student's run names the
#    folder, its owner, and that only the administrator can remove it;
#  - "tmp_llena" (root only, a /tmp and a /run/user of the test's own): /tmp
#    is full. Where it holds the private folder, the run says so, not only
#    that xauth could not write its file; where XDG_RUNTIME_DIR is set
#    elsewhere, the run says /tmp has no room for the X server's keyboard
#    map, not the server's dozen lines; either leaves nothing;
#  - "restos": killed runs' folders whose lock file has gone (a removal cut
#    short): a run's start removes those older than a minute that no
#    process holds, and no other.
#   tst_mensajes_pantalla.sh DISPLAY16 HELPER CASE
set -euo pipefail
source "$(dirname "$0")/comun.sh"
script=$1 ayudante=$2 caso=$3
[ "$caso" != carpetas ] || solo_root "a /tmp and a /run/user of the test's own need mounts, which only root can make"
[ "$caso" != x11_ajena ] || solo_root "a /tmp of the test's own needs a mount, which only root can make"
[ "$caso" != tmp_llena ] || solo_root "a full /tmp of the test's own needs a mount, which only root can make"
[ "$caso" != entorno ] || solo_root "a file mounted over a process's environment needs a mount, which only root can make"
simulada="$(dirname "$0")/vescora_simulada.sh"
prepara_pantallas virtual
necesita setsid setpriv perl
privada="$XDG_RUNTIME_DIR/vescora"
finales=()

limpia() {
  local fin
  for fin in "${finales[@]}"; do touch "$fin"; done
  termina_todo
}
trap limpia EXIT

# A test X server of 64 client slots with a cookie of its own: `pantalla`
# names it, `galleta` is its clients' cookie file. It ends when the test's
# shell does, however that ends (SIGTERM: it removes its socket).
servidor_prueba() { # name
  local clave
  clave=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
  (umask 077 && : >"$trabajo/$1.servidor" && : >"$trabajo/$1.xauth")
  printf 'add sin-numero/unix:0 MIT-MAGIC-COOKIE-1 %s\n' "$clave" | xauth -q -f "$trabajo/$1.servidor" source -
  setpriv --pdeathsig TERM Xvfb -displayfd 3 -screen 0 640x480x16 -nolisten tcp -noreset -maxclients 64 \
    -auth "$trabajo/$1.servidor" 3>"$trabajo/$1.numero" 2>/dev/null &
  sueltos+=($!)
  espera "[ -s '$trabajo/$1.numero' ]" 20
  pantalla=":$(cat "$trabajo/$1.numero")"
  galleta="$trabajo/$1.xauth"
  printf 'add %s MIT-MAGIC-COOKIE-1 %s\n' "$pantalla" "$clave" | xauth -q -f "$galleta" source -
  espera "DISPLAY=$pantalla XAUTHORITY='$galleta' xdpyinfo >/dev/null 2>&1" 20
}

# The program that holds every client slot of display :$1 (more connections
# than it allows, none of which ever authenticates) until the test ends;
# `$2` appears once it has connected them all. As the X library does, it
# tries the display's abstract socket first: a server in another network
# namespace may hold the socket file of the same number.
retenedor='use Socket;
  my @s;
  for (1 .. 80) {
    socket(my $s, AF_UNIX, SOCK_STREAM, 0) or die "socket: $!";
    connect($s, pack_sockaddr_un("\0/tmp/.X11-unix/X$ARGV[0]"))
      or connect($s, pack_sockaddr_un("/tmp/.X11-unix/X$ARGV[0]")) or die "connect: $!";
    push @s, $s;
  }
  open(my $f, ">", $ARGV[1]) or die; close $f;
  sleep 600;'

# Holds every client slot of display :$1, and waits until it takes no more.
llena_plazas() { # number
  setpriv --pdeathsig KILL perl -e "$retenedor" "$1" "$trabajo/llena-$1" &
  sueltos+=($!)
  espera "[ -e '$trabajo/llena-$1' ]" 20
  espera "[[ \$(DISPLAY=:$1 xdpyinfo 2>&1) == *'Maximum number of clients reached'* ]]" 20
}

# A stand-in Vescora started directly, with the DISPLAY and XAUTHORITY
# given: what its environment says is where a peripheral joins it. It runs
# until the test ends it (`acaba_vescora`).
vescora=
inicia_vescora() { # DISPLAY, XAUTHORITY
  rm -f "$trabajo/listo" "$trabajo/fin"
  finales+=("$trabajo/fin")
  DISPLAY=$1 XAUTHORITY=$2 bash "$simulada" "$ayudante" "$trabajo/fin" "$trabajo/listo" >/dev/null 2>&1 &
  vescora=$!
  sueltos+=("$vescora")
  espera "[ -f '$trabajo/listo' ] || acabado $vescora" 30
  [ -f "$trabajo/listo" ] || falla "The stand-in Vescora did not start."
}
acaba_vescora() {
  touch "$trabajo/fin"
  espera "acabado $vescora" 20
  wait "$vescora" 2>/dev/null || true
}

# A display number on which no server answers.
numero_libre() {
  local numero=70
  while DISPLAY=":$numero" xdpyinfo >/dev/null 2>&1 || [ -e "/tmp/.X$numero-lock" ] ||
    [ -e "/tmp/.X11-unix/X$numero" ]; do
    numero=$((numero + 1))
  done
  echo "$numero"
}

# Runs the script with the arguments given; `salida` is what it said,
# `estado` its status.
corre() { # arguments...
  estado=0
  salida=$(timeout 120 "$script" "$@" 2>&1) || estado=$?
}

# Starts a run of the program given, in a process group of its own with the
# signals a terminal's foreground job has; `corrida` is the run's process,
# `$trabajo/salida` what it said. Waits until the program has made the file
# "listo".
arranca() { # program, arguments...
  rm -f "$trabajo/listo" "$trabajo/fin"
  env --default-signal=INT,QUIT,HUP,TERM setsid "$script" "$@" >"$trabajo/salida" 2>&1 &
  corrida=$!
  grupos+=("$corrida")
  espera "[ -f '$trabajo/listo' ] || acabado $corrida" 30
  [ -f "$trabajo/listo" ] || falla "The run did not start its program: $(cat "$trabajo/salida")"
}

# Fails unless the run said only what the script says of a virtual display:
# none of the shell's notices of the jobs it started ("Killed",
# "Hangup").
solo_frases() { # label
  local otras
  otras=$(grep -v '^There is no desktop (DISPLAY is not set): ' "$trabajo/salida" || true)
  [ -z "$otras" ] || falla "$1: the run said more than its own words: $(cat "$trabajo/salida")"
}

case $caso in
  unida)
    echo "Vescora's display has closed."
    cerrada=":$(numero_libre)"
    inicia_vescora "$cerrada" "$trabajo/ninguna"
    corre --junto "$junto/bash" -c 'echo "EN $DISPLAY"'
    [ $estado -eq 0 ] || falla "The peripheral's run ended with the status $estado: '$salida'."
    # Vescora was found, and has ended: no line says none was found.
    [[ $salida =~ ^"Vescora has just ended."$'\n'"There is no desktop (DISPLAY is not set): bash opens on a virtual display of its own, "(:[0-9]+)", which no screen shows. End it with Ctrl+C."$'\n'"EN "(:[0-9]+)$ ]] &&
      [ "${BASH_REMATCH[1]}" = "${BASH_REMATCH[2]}" ] ||
      falla "The peripheral was not told, alone, that Vescora has ended, or did not open as when no Vescora runs: '$salida'."
    [[ $salida != *"EN $cerrada"* ]] || falla "The peripheral opened on the closed display: '$salida'."
    acaba_vescora

    echo "Vescora's display refuses the peripheral: the cookie Vescora names is not the display's."
    servidor_prueba escritorio
    printf 'add %s MIT-MAGIC-COOKIE-1 %s\n' "$pantalla" 00112233445566778899aabbccddeeff |
      xauth -q -f "$trabajo/otra.xauth" source -
    inicia_vescora "$pantalla" "$trabajo/otra.xauth"
    corre --junto "$junto/touch" "$trabajo/arrancado"
    [ $estado -eq 1 ] || falla "The peripheral's run ended with the status $estado: '$salida'."
    [ ! -e "$trabajo/arrancado" ] || falla "The peripheral started on a display that refuses it."
    esperada="touch cannot open beside Vescora: its display $pantalla cannot be reached: Invalid MIT-MAGIC-COOKIE-1 key"
    [ "$salida" = "$esperada" ] || falla "The peripheral's run said '$salida', not '$esperada'."
    acaba_vescora
    ;;

  plazas)
    # A server drops a connection that has not authenticated within a
    # minute once another comes: each part fills a server of its own.
    servidor_prueba escritorio
    llena_plazas "${pantalla#:}"
    llenas="takes no more connections: other processes, possibly another user's, hold every one it allows."

    echo "The desktop's display takes no more connections."
    DISPLAY=$pantalla XAUTHORITY=$galleta corre touch "$trabajo/arrancado"
    [ $estado -eq 1 ] || falla "The run ended with the status $estado: '$salida'."
    esperada="The desktop's display $pantalla (DISPLAY) $llenas
Start again once they have ended, or unset DISPLAY to run on a virtual display that no screen shows."
    [ "$salida" = "$esperada" ] || falla "The run said '$salida', not '$esperada'."
    [ ! -e "$trabajo/arrancado" ] || falla "The program started."

    echo "The display of the Vescora a peripheral joins takes no more connections."
    servidor_prueba unida
    llena_plazas "${pantalla#:}"
    inicia_vescora "$pantalla" "$galleta"
    corre --junto "$junto/touch" "$trabajo/arrancado"
    [ $estado -eq 1 ] || falla "The peripheral's run ended with the status $estado: '$salida'."
    esperada="touch cannot open beside Vescora: its display $pantalla $llenas"
    [ "$salida" = "$esperada" ] || falla "The peripheral's run said '$salida', not '$esperada'."
    [ ! -e "$trabajo/arrancado" ] || falla "The peripheral started."
    acaba_vescora

    echo "The display a run opens takes no more connections."
    # The run's X server, as another user's connections leave it: every
    # slot is held, as the server itself says, by the time it names its
    # display.
    mkdir -p "$trabajo/bin"
    cat >"$trabajo/bin/Xvfb" <<FIN
#!/usr/bin/env bash
set -u
argumentos=()
while [ \$# -gt 0 ]; do
  case \$1 in
    -displayfd) shift ;;
    *) argumentos+=("\$1") ;;
  esac
  shift
done
setpriv --pdeathsig TERM $(command -v Xvfb) -displayfd 4 -maxclients 64 "\${argumentos[@]}" 4>"$trabajo/propia.numero" &
until [ -s "$trabajo/propia.numero" ]; do sleep 0.05; done
numero=\$(cat "$trabajo/propia.numero")
setpriv --pdeathsig KILL perl -e '$retenedor' "\$numero" "$trabajo/propia.llena" &
until [ -e "$trabajo/propia.llena" ]; do sleep 0.05; done
# Connected is not yet held: the server takes each connection in its turn.
until [[ \$(DISPLAY=:\$numero xdpyinfo 2>&1) == *"Maximum number of clients reached"* ]]; do sleep 0.05; done
echo "\$numero" >&3
exec 3>&-
wait
FIN
    chmod +x "$trabajo/bin/Xvfb"
    PATH="$trabajo/bin:$PATH" corre touch "$trabajo/arrancado"
    [ -s "$trabajo/propia.numero" ] || falla "The run did not start its server: '$salida'."
    [ $estado -eq 1 ] || falla "The run ended with the status $estado: '$salida'."
    esperada="The 16-bit display :$(cat "$trabajo/propia.numero") $llenas"
    [ "$salida" = "$esperada" ] || falla "The run said '$salida', not '$esperada'."
    [ ! -e "$trabajo/arrancado" ] || falla "The program started."
    ;;

  espera)
    echo "The run's display has died while a peripheral is noted with it."
    arranca bash "$simulada" "$ayudante" "$trabajo/fin" "$trabajo/listo"
    finales+=("$trabajo/fin")
    setsid "$script" --junto "$junto/bash" -c "echo \"\$DISPLAY\" >'$trabajo/unida'; exec sleep 600" \
      >"$trabajo/salida-periferico" 2>&1 &
    grupos+=($!)
    espera "[ -s '$trabajo/unida' ]" 30
    servidor=$(servidor_de "$corrida")
    kill -KILL "$servidor"
    espera "acabado $servidor" 10
    touch "$trabajo/fin"
    espera "acabado $corrida" 30
    ! grep -q "stays open" "$trabajo/salida" ||
      falla "The run's end said it waits on a display that has died: $(cat "$trabajo/salida")"
    ;;

  avisos)
    echo "A program that ignores SIGHUP, in a run whose group is sent SIGHUP twice, the second while the end pauses."
    # The end waits a few seconds for the program to end, in short pauses:
    # a sleep, first in PATH, that the test holds once the file "retener"
    # exists, until the file "sigue" does.
    mkdir -p "$trabajo/ruta"
    cat >"$trabajo/ruta/sleep" <<FIN
#!/usr/bin/env bash
if $(type -P rm) "$trabajo/retener" 2>/dev/null; then
  : >"$trabajo/parado"
  until [ -e "$trabajo/sigue" ]; do $(type -P sleep) 0.05; done
fi
exec $(type -P sleep) "\$@"
FIN
    chmod 755 "$trabajo/ruta/sleep"
    PATH="$trabajo/ruta:$PATH" arranca bash -c "trap '' HUP; touch '$trabajo/listo'; exec sleep 600"
    touch "$trabajo/retener"
    kill -HUP -- "-$corrida"
    espera "[ -e '$trabajo/parado' ] || acabado $corrida" 60
    [ -e "$trabajo/parado" ] || falla "The run ended without waiting for its program: $(cat "$trabajo/salida")"
    kill -HUP -- "-$corrida"
    touch "$trabajo/sigue"
    espera "acabado $corrida" 60
    solo_frases "SIGHUP twice"

    echo "The run's server killed with SIGKILL while its program runs."
    arranca bash -c "touch '$trabajo/listo'; until [ -e '$trabajo/fin' ]; do sleep 0.1; done"
    finales+=("$trabajo/fin")
    servidor=$(servidor_de "$corrida")
    kill -KILL "$servidor"
    espera "acabado $servidor" 10
    sleep 0.5
    touch "$trabajo/fin"
    espera "acabado $corrida" 30
    solo_frases "The server killed"
    ;;

  carpetas)
    necesita unshare setpriv xwininfo
    [ -x "${VESCORA_PRINCIPAL:-}" ] && [ -x "${VESCORA_LAMPEX:-}" ] ||
      falla "VESCORA_PRINCIPAL and VESCORA_LAMPEX name no programs: run the test with ctest, which names its build's."
    # A /tmp and a /run/user of the test's own, where the student (nobody)
    # has the usual runtime folder /run/user/UID. The script and the
    # programs stay at their names when they lie in /tmp. The student's
    # Vescora is a copy of its own, which keeps its image beside it.
    prueba=$(cat <<'FIN'
set -u
script=$1 principal=$2 lampex=$3
[ -d /run/user ] || exit 91
tmp_propia mode=1777 "$script" "$principal" "$lampex" "$VESCORA_BUSCAPANTALLA" || exit 90
mount -t tmpfs -o mode=755 tmpfs /run/user || exit 90
uid=$(id -u nobody)
runtime=/run/user/$uid
mkdir -m 700 "$runtime" && chown nobody "$runtime"
mkdir -m 755 /tmp/prueba
mkdir -m 700 /tmp/prueba/bin /tmp/prueba/casa /tmp/prueba/elegida &&
  chown nobody /tmp/prueba/bin /tmp/prueba/casa /tmp/prueba/elegida || exit 91
cp "$principal" /tmp/prueba/bin/vescora && chown nobody /tmp/prueba/bin/vescora || exit 91
mkdir /tmp/prueba/junto && ln -s "$VESCORA_BUSCAPANTALLA" /tmp/prueba/junto/buscapantalla &&
  ln -s "$(type -P bash)" /tmp/prueba/junto/bash || exit 91
corridas=()
# Ends the run $1 (its group) and waits until it has ended.
acaba() { # run
  local vez
  kill -TERM -- "-$1" 2>/dev/null
  for vez in $(seq 300); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  kill -KILL -- "-$1" 2>/dev/null
}
trap 'for c in "${corridas[@]}"; do acaba "$c"; done' EXIT
# As the student, with XDG_RUNTIME_DIR as given ("-" for unset), and a home
# of the test's. Called only in the background or in a command
# substitution, whose process becomes the command (exec): a run started in
# the background is the process `$!` names.
como() { # XDG_RUNTIME_DIR, command...
  local xdg=$1
  local -a entorno=(env -u DISPLAY -u XAUTHORITY)
  shift
  if [ "$xdg" = - ]; then entorno+=(-u XDG_RUNTIME_DIR); else entorno+=(XDG_RUNTIME_DIR="$xdg"); fi
  exec setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups -- "${entorno[@]}" HOME=/tmp/prueba/casa \
    XDG_CONFIG_HOME=/tmp/prueba/casa/.config \
    XDG_CACHE_HOME=/tmp/prueba/casa/.cache XDG_DATA_HOME=/tmp/prueba/casa/.local/share \
    XDG_STATE_HOME=/tmp/prueba/casa/.local/state "$@"
}
# Vescora's run N, started with XDG_RUNTIME_DIR as given, which listens in
# the private folder given; `pantalla` and `galleta` are its display and
# cookie, `corrida` its run.
vescora() { # N, XDG_RUNTIME_DIR, private folder
  local vez proceso
  como "$2" setsid "$script" /tmp/prueba/bin/vescora >"/tmp/prueba/salida-$1" 2>&1 &
  corrida=$!
  corridas+=("$corrida")
  for vez in $(seq 1200); do vescora_escucha "$3" && break; kill -0 "$corrida" 2>/dev/null || break; sleep 0.1; done
  vescora_escucha "$3" || { echo "FALLA: Vescora $1 did not start: $(cat "/tmp/prueba/salida-$1")"; exit 1; }
  proceso=$(pgrep -f -x /tmp/prueba/bin/vescora) || { echo "FALLA: Vescora $1's process is not found."; exit 1; }
  pantalla=$(entorno_de "$proceso" DISPLAY)
  galleta=$(entorno_de "$proceso" XAUTHORITY)
}
# The real Lampex, started now: whether its window shows on Vescora's
# display (it opens its window only once it has linked to Vescora), and
# what it said.
lampex() { # label, XDG_RUNTIME_DIR
  local vez visto= corrida_lampex
  como "$2" setsid "$script" --junto "$lampex" >"/tmp/prueba/lampex-$1" 2>&1 &
  corrida_lampex=$!
  for vez in $(seq 1200); do
    if muestra_ventana "$pantalla" "$galleta" 'Lampex"'; then visto=1; break; fi
    kill -0 "$corrida_lampex" 2>/dev/null || break
    sleep 0.1
  done
  printf '%s\n' "== $1" ${visto:+VENTANA}
  cat "/tmp/prueba/lampex-$1"
  echo "== fin"
  acaba "$corrida_lampex"
}
# What a stand-in peripheral started now says, and the display it opens on.
periferico() { # label, XDG_RUNTIME_DIR
  local dijo
  dijo=$(como "$2" "$script" --junto /tmp/prueba/junto/bash -c 'echo "EN $DISPLAY"' 2>&1)
  printf '%s\n%s\n%s\n' "== $1" "$dijo" "== fin"
}
vescora 1 "$runtime" "$runtime/vescora"
echo "PANTALLA-1 $pantalla"
lampex "desde su" -
acaba "$corrida"
vescora 2 - "/tmp/vescora-$uid"
echo "PANTALLA-2 $pantalla"
lampex "desde el escritorio" "$runtime"
# The other folder open to others, another user's, or a link to a folder of
# the student's: none is searched.
chmod 755 "/tmp/vescora-$uid"
periferico "carpeta abierta" "$runtime"
chmod 700 "/tmp/vescora-$uid"
chown root "/tmp/vescora-$uid"
periferico "carpeta ajena" "$runtime"
chown nobody "/tmp/vescora-$uid"
mv "/tmp/vescora-$uid" /tmp/prueba/real && ln -s /tmp/prueba/real "/tmp/vescora-$uid"
periferico "enlace" "$runtime"
rm "/tmp/vescora-$uid" && mv /tmp/prueba/real "/tmp/vescora-$uid"
# A runtime folder the student chose: only the folder it gives is searched.
periferico "elegida" /tmp/prueba/elegida
acaba "$corrida"
periferico "ninguna" "$runtime"
echo "UID $uid"
FIN
    )
    salida=$(export -f tmp_propia vescora_escucha escucha_socket entorno_de muestra_ventana &&
      unshare -m --propagation private bash -c "$prueba" prueba "$script" "$VESCORA_PRINCIPAL" "$VESCORA_LAMPEX" 2>&1) || {
      estado=$?
      [ $estado -lt 90 ] || falta "a /tmp and a /run/user of its own cannot be mounted here (status $estado)"
      falla "The namespace's commands failed with $estado: $salida"
    }
    [[ $salida =~ UID\ ([0-9]+) ]] || falla "The namespace's commands did not end: $salida"
    uid=${BASH_REMATCH[1]}
    [[ $salida =~ PANTALLA-1\ (:[0-9]+) ]] || falla "The first run did not start: $salida"
    primera=${BASH_REMATCH[1]}
    [[ $salida =~ PANTALLA-2\ (:[0-9]+) ]] || falla "The second run did not start: $salida"
    segunda=${BASH_REMATCH[1]}
    # The part of the output a label heads.
    parte() { sed -n "/^== $1\$/,/^== fin\$/{/^== /d;p}" <<<"$salida"; }
    # Lampex joined Vescora's display $2 (its window shows there, and it
    # was told where it runs) and linked to Vescora (it said nothing more).
    unida() { # label, display
      local esperada
      esperada="VENTANA
lampex opens beside Vescora, on its virtual display $2, which no screen shows. End it with Ctrl+C."
      [ "$(parte "$1")" = "$esperada" ] || falla "Lampex did not join and link to Vescora on $2: $(parte "$1")"
    }
    echo "Vescora started with XDG_RUNTIME_DIR set, Lampex started without it."
    unida "desde su" "$primera"
    echo "Vescora started without XDG_RUNTIME_DIR, Lampex started with it."
    unida "desde el escritorio" "$segunda"
    sin_otra="No running Vescora of yours was found in /run/user/$uid/vescora, and there is no desktop"
    for etiqueta in "carpeta abierta" "carpeta ajena" "enlace"; do
      echo "The other folder, $etiqueta: it is not searched."
      [[ $(parte "$etiqueta") == "$sin_otra"* ]] || falla "A peripheral searched the other folder, $etiqueta: $(parte "$etiqueta")"
    done
    echo "XDG_RUNTIME_DIR names a folder the student chose: the other folders are not searched."
    [[ $(parte "elegida") == "No running Vescora of yours was found in /tmp/prueba/elegida/vescora, and there is no desktop"* ]] ||
      falla "A peripheral given a runtime folder of its own searched another: $(parte "elegida")"
    echo "No Vescora runs: the peripheral says where it looked."
    [[ $(parte "ninguna") == "No running Vescora of yours was found in /run/user/$uid/vescora or /tmp/vescora-$uid, and there is no desktop"* ]] ||
      falla "The peripheral did not say where it looked: $(parte "ninguna")"
    ;;

  entorno)
    necesita unshare mount
    echo "Vescora's environment cannot be read: a file is mounted over it."
    arranca bash "$simulada" "$ayudante" "$trabajo/fin" "$trabajo/listo"
    finales+=("$trabajo/fin")
    pantalla=$(head -n 1 "$trabajo/listo")
    # The process on Vescora's link: the link helper's source.
    fuente=$(pgrep -f -x "$ayudante fuente $privada Vescora") || falla "The stand-in's link source is not found."
    prueba='mount --bind /dev/null "/proc/$1/environ" || exit 90
      "$2" --junto "$3" -c "echo \"EN \$DISPLAY\""'
    salida=$(unshare -m --propagation private bash -c "$prueba" prueba "$fuente" "$script" "$junto/bash" 2>&1) || {
      estado=$?
      [ $estado -lt 90 ] || falta "a file cannot be mounted over a process's environment here (status $estado)"
      falla "The peripheral's run failed with $estado: $salida"
    }
    esperada="Vescora (process $fuente) runs, but its environment cannot be read (/proc/$fuente/environ is not the kernel's record of it), so bash cannot learn which display it shows its windows on.
There is no desktop (DISPLAY is not set): bash opens on a virtual display of its own, "
    [[ $salida == "$esperada"* ]] || falla "The peripheral's run said: '$salida'."
    [[ $salida == *$'\n'"EN :"* && $salida != *"EN $pantalla"* ]] ||
      falla "The peripheral did not open on a display of its own: '$salida'."
    ;;

  x11_ajena)
    necesita unshare runuser
    echo "/tmp/.X11-unix made by another user, closed to others."
    # The script runs from a descriptor opened before /tmp is mounted over,
    # so that a checkout under /tmp is still found.
    prueba=$(cat <<'FIN'
set -u
mount -t tmpfs -o mode=1777 tmpfs /tmp || exit 90
mkdir -m 755 /tmp/.X11-unix && chown 1 /tmp/.X11-unix || exit 91
echo "DUENO $(stat -c %U /tmp/.X11-unix)"
privada=$(runuser -u nobody -- mktemp -d) || exit 91
runuser -u nobody -- env -u DISPLAY -u XAUTHORITY XDG_RUNTIME_DIR="$privada" "$1" true 2>&1 \
  && echo "ESTADO 0" || echo "ESTADO $?"
FIN
    )
    en_tmp_propia "$prueba" "$script"
    [[ $salida =~ DUENO\ ([^$'\n']+) ]] || falla "The folder was not made: '$salida'."
    esperada="The 16-bit display did not start.
/tmp/.X11-unix, the folder where every X server makes its socket, was made by the user \"${BASH_REMATCH[1]}\", and others may not write in it: no X server of yours can start. Only the machine's administrator can remove it; ask them to.
ESTADO 1"
    [ "${salida#*$'\n'}" = "$esperada" ] || falla "The run said '${salida#*$'\n'}', not '$esperada'."
    ;;

  tmp_llena)
    necesita unshare runuser
    echo "A full /tmp, which holds the student's private folder."
    prueba=$(cat <<'FIN'
set -u
[ -d /run/user ] || exit 91
mount -t tmpfs -o mode=1777,size=256k tmpfs /tmp || exit 90
mount -t tmpfs -o mode=755 tmpfs /run/user || exit 90
uid=$(id -u nobody)
mkdir -m 700 "/run/user/$uid" && chown nobody "/run/user/$uid" || exit 91
head -c 1M /dev/zero >/tmp/relleno 2>/dev/null
echo "UID $uid"
runuser -u nobody -- env -u DISPLAY -u XAUTHORITY -u XDG_RUNTIME_DIR "$1" true 2>&1 && echo "ESTADO 0" || echo "ESTADO $?"
echo "RESTOS: $(ls -A /tmp/vescora-* 2>&1)"
echo "== CON RUNTIME"
runuser -u nobody -- env -u DISPLAY -u XAUTHORITY XDG_RUNTIME_DIR="/run/user/$uid" "$1" true 2>&1 &&
  echo "ESTADO 0" || echo "ESTADO $?"
echo "RESTOS: $(ls -A "/run/user/$uid/vescora" 2>&1)"
FIN
    )
    en_tmp_propia "$prueba" "$script"
    [[ $salida =~ UID\ ([0-9]+) ]] || falla "The namespace's commands did not run: '$salida'."
    sin_runtime=${salida%%$'\n'"== CON RUNTIME"*}
    dicho=$(sed -n 2p <<<"$sin_runtime")
    [[ $dicho =~ ^"Cannot write the display's cookie in /tmp/vescora-${BASH_REMATCH[1]}/ejecucion."[[:alnum:]]+"/servidor: there is no space left on /tmp, which holds it. Free some space there and start again."$ ]] ||
      falla "The run did not say /tmp is full: '$sin_runtime'."
    [[ $sin_runtime == *$'\n'"ESTADO 1"$'\n'"RESTOS: " ]] || falla "The run did not fail, or left its files: '$sin_runtime'."
    echo "A full /tmp, where XDG_RUNTIME_DIR is set (a desktop, an ssh login): the X server's keyboard map has no room."
    con_runtime=${salida#*$'\n'"== CON RUNTIME"$'\n'}
    esperada="The 16-bit display did not start.
There is no space left on /tmp, where its X server writes the keyboard map it compiles. Free some space there and start again.
ESTADO 1
RESTOS: "
    [ "$con_runtime" = "$esperada" ] || falla "The run said '$con_runtime', not '$esperada'."
    ;;

  restos)
    echo "Killed runs' folders whose lock file has gone."
    mkdir -m 700 "$privada"
    # As a removal cut short leaves them: some of the files, no "errores".
    for resto in viejo nuevo tomado vacio; do
      mkdir -m 700 "$privada/ejecucion.$resto"
      [ "$resto" = vacio ] || : >"$privada/ejecucion.$resto/cookie"
    done
    touch -d '2 minutes ago' "$privada"/ejecucion.{viejo,tomado,vacio}
    # A process of the user's still holds a file of this one.
    exec {retiene}<"$privada/ejecucion.tomado/cookie"
    corre true
    exec {retiene}<&-
    [ $estado -eq 0 ] || falla "The run failed: '$salida'."
    quedan=$(cd "$privada" && ls -d ejecucion.* 2>/dev/null | paste -sd ' ')
    [ "$quedan" = "ejecucion.nuevo ejecucion.tomado" ] ||
      falla "After the run, the private folder holds '$quedan', not the recent and the held folders alone."
    ;;

  *)
    falla "Unknown case $caso."
    ;;
esac
echo "Passed."
