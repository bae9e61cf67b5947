#!/usr/bin/env bash
# Another user's sockets do not slow or mislead a peripheral that looks for
# the user's Vescora: with 4,000 listening sockets of another user's, and
# that user's file sockets bound at the relative paths
# "@/tmp/.X11-unix/X0" ... "X99", which the kernel's socket table prints
# exactly as it prints the X servers' own abstract names, a peripheral
# still joins Vescora's display, reading no socket table, and the real Lampex opens
# its window there.
# Runs in a network namespace of its own (the socket table and the abstract
# socket names are the namespace's), as root, with nobody as the other user.
#   tst_sockets_ajenos.sh DISPLAY16 VESCORA LAMPEX
set -euo pipefail
source "$(dirname "$0")/comun.sh"
script=$1 vescora=$2 lampex=$3
solo_root "another user's sockets need nobody, and a network namespace, which only root can have"
necesita unshare perl setsid xwininfo strace
if [ -z "${VESCORA_ESPACIO_PROPIO:-}" ]; then
  unshare -n true 2>/dev/null || falta "a network namespace of its own cannot be made here"
  VESCORA_ESPACIO_PROPIO=1 exec unshare -n bash "$0" "$@"
fi
prepara_pantallas virtual

trap termina_todo EXIT
chmod 755 "$trabajo"
vescora=$(programa_propio "$vescora")

# nobody's sockets, from a folder of its own: 4,000 listening abstract ones,
# and one bound at each relative path "@/tmp/.X11-unix/X<N>".
mkdir -p "$trabajo/ajeno/@/tmp/.X11-unix"
chown -R nobody: "$trabajo/ajeno"
# Without a login's limits: it keeps more descriptors open than one may.
ulimit -n 8192
(cd "$trabajo/ajeno" && exec setpriv --reuid=nobody --regid=nogroup --clear-groups perl -MSocket -e '
  my @todos;
  for my $i (1 .. 4000) {
    socket(my $s, AF_UNIX, SOCK_STREAM, 0) or die "socket: $!";
    bind($s, pack_sockaddr_un("\0ajeno-$$-$i")) or die "bind: $!";
    listen($s, 1) or die "listen: $!";
    push @todos, $s;
  }
  for my $n (0 .. 99) {
    socket(my $s, AF_UNIX, SOCK_STREAM, 0) or die "socket: $!";
    bind($s, pack_sockaddr_un("@/tmp/.X11-unix/X$n")) or die "bind: $!";
    listen($s, 1) or die "listen: $!";
    push @todos, $s;
  }
  open(my $listo, ">", "listo") or die; close $listo;
  sleep 3600;') &
sueltos+=($!)
ajenos=$!
espera "[ -e '$trabajo/ajeno/listo' ] || acabado $ajenos" 60
! acabado "$ajenos" || falla "nobody's sockets could not be made."
lineas=$(wc -l </proc/net/unix)
parecidas=$(grep -c ' @/tmp/.X11-unix/X[0-9]*$' /proc/net/unix || true)
[ "$lineas" -gt 4100 ] && [ "$parecidas" -ge 100 ] ||
  falla "The socket table holds $lineas lines, $parecidas like an X server's: the fixture is not in place."

setsid "$script" "$vescora" >"$trabajo/salida-vescora" 2>&1 &
grupos+=($!)
espera "vescora_escucha '$privada' || acabado ${grupos[0]}" 60
vescora_escucha "$privada" || falla "Vescora ended: $(cat "$trabajo/salida-vescora")"
proceso=$(pgrep -f -x "$vescora") || falla "Vescora's process is not found."
pantalla=$(entorno_de "$proceso" DISPLAY)
cookie=$(entorno_de "$proceso" XAUTHORITY)

# How long the join takes follows the machine's load; what it reads does
# not. No process of the join may read the socket table, the whole of it
# (/proc/net/unix) or through the kernel's socket diagnostics (as ss does):
# its time would grow with every socket another user holds.
inicio=$SECONDS
unida=$(timeout 60 strace -f -qq -o "$trabajo/traza-junto" -e trace=open,openat,socket \
  "$script" --junto "$junto/bash" -c 'echo "$DISPLAY"' 2>&1) || true
tardo=$((SECONDS - inicio))
[[ $'\n'$unida$'\n' == *$'\n'"$pantalla"$'\n'* ]] || falla "A peripheral opened on '$unida', not on Vescora's display $pantalla."
if leida=$(grep -E '/net/unix"|NETLINK_SOCK_DIAG|NETLINK_INET_DIAG' "$trabajo/traza-junto"); then
  falla "The peripheral's search read the socket table:
$(head -n 5 <<<"$leida")"
fi

setsid "$script" --junto "$lampex" >"$trabajo/salida-lampex" 2>&1 &
grupos+=($!)
espera "muestra_ventana $pantalla $cookie 'Lampex\"' || acabado ${grupos[1]}" 60
! acabado "${grupos[1]}" || falla "Lampex ended: $(cat "$trabajo/salida-lampex")"
echo "With $lineas sockets in the table, $parecidas of them like an X server's, a peripheral joined Vescora in $tardo s."
echo "Passed."
