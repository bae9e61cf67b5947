#!/usr/bin/env bash
# A peripheral joins only a display of this user's own runs, and a run's end
# removes only what is its own, even where display numbers are taken again:
#  - "matada": a run killed with SIGKILL, server and all, leaves its entry
#    in the list; another user then answers on its number with a server
#    that lets everyone in (through the abstract socket name, which X
#    clients try first). A peripheral must not open there, and the entry
#    and the killed run's files leave the private folder.
#  - "reutilizada": run A's server ends while A's program still runs; run B
#    takes the same number; then A's program ends. A peripheral still joins
#    B's display, with B's cookie.
#  - "detenida": a run stopped (SIGSTOP, as Ctrl+Z does) whose server is
#    ended then: the server stays unreaped, a zombie, while the run is
#    stopped. Another user answers on its number with a stand-in that
#    refuses a client without a cookie but takes any cookie, the run's own
#    among them. A peripheral must not open there, and the run's entry
#    leaves the list; the run then goes on and ends.
#  - "abierta": a run's own display with its access control turned off
#    (as `xhost +` does) lets every client in: the note must not name it,
#    and a peripheral does not join it.
#  - "periferica": a peripheral started with no Vescora running and no
#    desktop opens a display of its own, which is not noted: a second
#    peripheral does not join it. A run killed with SIGKILL while its
#    display starts (its server has named its number; strace stops the run
#    as it first changes the list), its server ended with it, leaves files;
#    the next clean-up (the second peripheral's) removes them, but not those
#    of the first peripheral, which still runs.
# Runs A and B are runs 2 and 3. Run as root, the other user is nobody;
# otherwise this user stands in.
#   tst_lista_pantallas.sh DISPLAY16
set -euo pipefail
source "$(dirname "$0")/comun.sh"
script=$1
prepara_pantallas virtual
necesita socat perl strace setsid
privada="$XDG_RUNTIME_DIR/vescora"
ejecuciones=()
ajenos=()
grupo=

limpia() {
  local i pid
  for i in "${!ejecuciones[@]}"; do touch "$trabajo/fin-$i"; done
  for pid in "${ajenos[@]}"; do kill "$pid" 2>/dev/null || true; done
  if [ -n "$grupo" ]; then mata_grupo "$grupo"; fi
  # A stopped run goes on, to end.
  for pid in "${ejecuciones[@]}"; do kill -CONT "$pid" 2>/dev/null || true; done
  for pid in "${ejecuciones[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$trabajo"
}
trap limpia EXIT
chmod 755 "$trabajo"

otro_usuario "this user stands in for the other user; as root it is nobody."

# "Vescora" of run $1, or with "--junto" as $2 a peripheral: writes the
# display it was given, then runs until told to end.
arranca() { # run [--junto]
  rm -f "$trabajo/pantalla-$1" "$trabajo/fin-$1"
  "$script" ${2:+"$2"} bash -c "echo \"\$DISPLAY\" >'$trabajo/pantalla-$1.tmp'; mv '$trabajo/pantalla-$1.tmp' '$trabajo/pantalla-$1'
    until [ -e '$trabajo/fin-$1' ]; do sleep 0.05; done" &
  ejecuciones[$1]=$!
}

pantalla_de() { # run: the display its program was given
  espera "[ -f '$trabajo/pantalla-$1' ] || acabado ${ejecuciones[$1]}" 30
  [ -f "$trabajo/pantalla-$1" ] || falla "Run $1 ended before its program started."
  cat "$trabajo/pantalla-$1"
}

termina() { # run: its program ends, and so does the run
  touch "$trabajo/fin-$1"
  wait "${ejecuciones[$1]}" || falla "Run $1 ended with a failure."
}

# Where a peripheral started now opens.
periferico() { "$script" --junto bash -c 'echo "$DISPLAY"'; }

# The other user's X server, which lets everyone in, on a number of its own:
# `ajena`.
servidor_ajeno() {
  rm -f "$trabajo/ajena"
  "${otro[@]}" Xvfb -displayfd 3 -ac -nolisten tcp -screen 0 640x480x16 3>"$trabajo/ajena" 2>/dev/null &
  ajenos+=($!)
  espera '[ -s "$trabajo/ajena" ]' 20
  ajena=$(cat "$trabajo/ajena")
}

# The words given, sorted, on one line.
ordenados() { printf '%s\n' "$@" | sort | paste -sd ' '; }

# The files in the private folder, sorted, on one line.
restos() { (cd "$privada" && ls -A) | sort | paste -sd ' '; }

# A stand-in for an X server: answers on the abstract socket name $1 for the
# server on the abstract name $2, refusing a client whose connection setup
# carries no authorization and letting any other through, whatever cookie
# it brings (the server behind lets everyone in).
con_cualquier_cookie='
use strict; use warnings; use Socket;
socket(my $oido, AF_UNIX, SOCK_STREAM, 0) or die "socket: $!";
bind($oido, pack_sockaddr_un("\0$ARGV[0]")) or die "bind: $!";
listen($oido, 16) or die "listen: $!";
$SIG{CHLD} = "IGNORE";
while (1) {
  accept(my $cliente, $oido) or next;
  my $hijo = fork;
  if (!defined $hijo || $hijo) { close $cliente; next; }
  close $oido;
  my $cabecera = "";
  while (length $cabecera < 12) {
    sysread($cliente, $cabecera, 12 - length $cabecera, length $cabecera) or exit;
  }
  # Bytes 6 and 7: the length of the authorization protocol name, in the
  # byte order the first byte names.
  exit if unpack(substr($cabecera, 0, 1) eq "l" ? "v" : "n", substr($cabecera, 6, 2)) == 0;
  socket(my $servidor, AF_UNIX, SOCK_STREAM, 0) or exit;
  connect($servidor, pack_sockaddr_un("\0$ARGV[1]")) or exit;
  syswrite($servidor, $cabecera);
  my $ambos = "";
  vec($ambos, fileno $_, 1) = 1 for $cliente, $servidor;
  while (select(my $listos = $ambos, undef, undef, undef) > 0) {
    for ([$cliente, $servidor], [$servidor, $cliente]) {
      my ($de, $hacia) = @$_;
      next unless vec($listos, fileno $de, 1);
      sysread($de, my $datos, 65536) or exit;
      syswrite($hacia, $datos);
    }
  }
}'

# Turns off the access control of display :$1, as `xhost +` does, with the
# cookie (in hexadecimal) read on standard input: a SetAccessControl
# request, then a GetInputFocus whose reply tells that the first was done.
sin_control='
use strict; use warnings; use Socket;
my $hex = <STDIN>;
$hex =~ s/\s+//g;
my $cookie = pack("H*", $hex);
socket(my $x, AF_UNIX, SOCK_STREAM, 0) or die "socket: $!";
connect($x, pack_sockaddr_un("\0/tmp/.X11-unix/X$ARGV[0]")) or die "connect: $!";
sub en_cuatro { $_[0] . "\0" x ((4 - length($_[0]) % 4) % 4) }
sub lee {
  my $datos = "";
  while (length $datos < $_[0]) {
    sysread($x, $datos, $_[0] - length $datos, length $datos) or die "The display closed the connection.\n";
  }
  $datos;
}
my $protocolo = "MIT-MAGIC-COOKIE-1";
syswrite($x, pack("a1 x n n n n x2", "B", 11, 0, length $protocolo, length $cookie)
  . en_cuatro($protocolo) . en_cuatro($cookie));
my $respuesta = lee(8);
unpack("C", $respuesta) == 1 or die "The display refused the cookie.\n";
lee(4 * unpack("x6 n", $respuesta));
syswrite($x, pack("C C n", 111, 0, 1) . pack("C x n", 43, 1));
unpack("C", lee(32)) == 1 or die "The display did not turn its access control off.\n";'

echo "A run killed with SIGKILL; another user answers on its number."
# The other user's server lets everyone in, on a number of its own; a relay
# answers for it on the abstract name of the killed run's display.
servidor_ajeno
# Another test's server may take the number first: a few tries.
for intento in 1 2 3 4 5; do
  arranca 1
  pantalla=$(pantalla_de 1)
  servidor=$(servidor_de "${ejecuciones[1]}")
  kill -KILL "${ejecuciones[1]}" "$servidor"
  wait "${ejecuciones[1]}" 2>/dev/null || true
  touch "$trabajo/fin-1"
  espera "acabado $servidor" 20
  grep -qE "^${pantalla#:}( |$)" "$privada/pantallas" || falla "The killed run left no entry in the list."
  "${otro[@]}" socat "ABSTRACT-LISTEN:/tmp/.X11-unix/X${pantalla#:},fork" "ABSTRACT-CONNECT:/tmp/.X11-unix/X$ajena" \
    2>/dev/null &
  relevo=$!
  ajenos+=($relevo)
  espera "DISPLAY=$pantalla XAUTHORITY=/dev/null xdpyinfo >/dev/null 2>&1 || acabado $relevo" 20
  ! acabado $relevo || { echo "Try $intento: another server took $pantalla first."; continue; }
  break
done
acabado $relevo && falla "Another server took the killed run's number in every try."

unida=$(periferico)
[ "$unida" != "$pantalla" ] || falla "A peripheral opened on $pantalla, another user's display."
[ "$(restos)" = "pantallas pantallas.cerrojo" ] || falla "The killed run's files are left: $(restos)."
[ ! -s "$privada/pantallas" ] || falla "The list still holds: $(cat "$privada/pantallas")."
for pid in "${ajenos[@]}"; do kill "$pid" 2>/dev/null || true; done
ajenos=()

echo "Run A's display closes; run B takes its number; A's program ends."
# Another test's server may take the number first: a few tries.
for intento in 1 2 3 4 5; do
  arranca 2
  pantalla=$(pantalla_de 2)
  servidor=$(servidor_de "${ejecuciones[2]}")
  kill "$servidor"
  espera "acabado $servidor" 20
  arranca 3
  otra=$(pantalla_de 3)
  [ "$otra" != "$pantalla" ] || break
  echo "Try $intento: run B took $otra, not $pantalla."
  termina 2
  termina 3
done
[ "$otra" = "$pantalla" ] || falla "Run B never took run A's number."
termina 2
unida=$(periferico)
[ "$unida" = "$pantalla" ] || falla "After run A ended, a peripheral opened on '$unida', not on run B's display $pantalla."
[ "$(head -n 1 "$privada/pantalla" 2>/dev/null)" = "$pantalla" ] || falla "The note does not name run B's display."
termina 3

echo "A stopped run's server has ended; another user answers on its number to any cookie, but not to none."
servidor_ajeno
# Another test's server may take the number first: a few tries.
for intento in 1 2 3 4 5; do
  arranca 4
  pantalla=$(pantalla_de 4)
  servidor=$(servidor_de "${ejecuciones[4]}")
  cookie=$(echo "$privada/pantalla-${pantalla#:}-"*.xauth)
  # Stopped, the run cannot reap its server, which ends now.
  kill -STOP "${ejecuciones[4]}"
  # The signal takes effect when the run next runs: a run waiting for its
  # program would otherwise still reap the server as it stops.
  espera "detenido ${ejecuciones[4]}" 20
  kill "$servidor"
  espera "acabado $servidor" 20
  "${otro[@]}" perl -e "$con_cualquier_cookie" "/tmp/.X11-unix/X${pantalla#:}" "/tmp/.X11-unix/X$ajena" 2>/dev/null &
  relevo=$!
  ajenos+=($relevo)
  espera "DISPLAY=$pantalla XAUTHORITY='$cookie' xdpyinfo >/dev/null 2>&1 || acabado $relevo" 20
  ! acabado $relevo && break
  echo "Try $intento: another server took $pantalla first."
  kill -CONT "${ejecuciones[4]}"
  termina 4
done
acabado $relevo && falla "Another server took the stopped run's number in every try."
[[ $(cat "/proc/$servidor/stat") =~ \)\ Z ]] || falla "The stopped run's server is not a zombie."
! DISPLAY=$pantalla XAUTHORITY=/dev/null xdpyinfo >/dev/null 2>&1 || falla "The stand-in let a client without a cookie in."
unida=$(periferico)
[ "$unida" != "$pantalla" ] ||
  falla "A peripheral opened on $pantalla, another user's, where the stopped run's server had ended."
! grep -qE "^${pantalla#:} " "$privada/pantallas" ||
  falla "The stopped run's entry is still in the list, its server ended: $(cat "$privada/pantallas")."
for pid in "${ajenos[@]}"; do kill "$pid" 2>/dev/null || true; done
ajenos=()
kill -CONT "${ejecuciones[4]}"
termina 4
[ "$(restos)" = "pantallas pantallas.cerrojo" ] || falla "The stopped run's files are left once it ended: $(restos)."

echo "A run's own display lets every client in."
arranca 5
pantalla=$(pantalla_de 5)
[ "$(head -n 1 "$privada/pantalla" 2>/dev/null)" = "$pantalla" ] || falla "The note does not name the run's display."
# The cookie file the note names; xauth prints the cookie itself only into
# the pipe.
xauth -f "$(sed -n 2p "$privada/pantalla")" list | awk '{ print $3 }' | perl -e "$sin_control" "${pantalla#:}"
DISPLAY=$pantalla XAUTHORITY=/dev/null xdpyinfo >/dev/null 2>&1 || falla "The display still refuses a client without the cookie."
unida=$(periferico)
[ "$unida" != "$pantalla" ] || falla "A peripheral opened on $pantalla, which lets every client in."
[ ! -e "$privada/pantalla" ] || falla "The note names a display that lets every client in: $(head -n 1 "$privada/pantalla")."
termina 5

echo "A peripheral opens a display of its own; a run is killed while its display starts."
arranca 6 --junto
propia=$(pantalla_de 6)
[ ! -e "$privada/pantalla" ] || falla "A peripheral's own display is noted: $(head -n 1 "$privada/pantalla")."
# The peripheral's own files, which stay while it runs.
suyos=$(cd "$privada" && echo pantalla-"${propia#:}"-*.xauth)
nombre=${suyos%.xauth}
nombre=${nombre##*-}
suyos="$suyos pantalla-errores.$nombre pantalla-servidor.$nombre"
# The run to be killed: in a group of its own, stopped by strace right after
# its first call on the list (by the file's name), as it starts adding its
# display. A subshell starts it and names its group, and says nothing of its
# death.
: >"$trabajo/traza"
(
  setsid strace -f -qq -o "$trabajo/traza" -e trace=%file -P "$privada/pantallas" -e inject=%file:signal=STOP \
    "$script" true >/dev/null 2>&1 &
  echo $! >"$trabajo/grupo"
  wait $!
) 2>/dev/null &
espera "[ -s '$trabajo/grupo' ]" 10
grupo=$(cat "$trabajo/grupo")
espera "grep -q 'stopped by SIGSTOP' '$trabajo/traza' || acabado $grupo" 60
grep -q 'stopped by SIGSTOP' "$trabajo/traza" || falla "The run to be killed ended before it changed the list."
mata_grupo "$grupo"
grupo=
cookies=("$privada"/pantalla-[0-9]*.xauth)
[ ${#cookies[@]} = 2 ] || falla "The killed run's display had not started: the private folder holds $(restos)."
unida=$(periferico)
[ "$unida" != "$propia" ] || falla "A second peripheral opened on $propia, the first peripheral's own display."
esperados=$(ordenados pantallas pantallas.cerrojo $suyos)
[ "$(restos)" = "$esperados" ] || falla "After the clean-up the private folder holds: $(restos); expected: $esperados."
termina 6
[ "$(restos)" = "pantallas pantallas.cerrojo" ] || falla "Once the peripheral ended, the private folder holds: $(restos)."
echo "All cases passed."
