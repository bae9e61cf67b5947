#!/usr/bin/env bash
# A peripheral that joins Vescora's display while the run of that display
# ends, or after it has been killed:
#  - "nombrado": the peripheral has been noted with the run, and has not yet
#    become its program (the finder held once it has noted it), when Ctrl+C
#    ends Vescora's run: the run names it by its program, not by the script
#    it still is, waits for it, and keeps the display while it runs;
#  - "tarde": the peripheral comes once the run's end has taken its list,
#    while Vescora's link still answers (the stand-in's link outlives it,
#    and the end is held as it removes its folder): it is told Vescora has
#    just ended, and no more (not that no Vescora was found), and opens on
#    a display of its own;
#  - "reutilizado" (root only, a process namespace and a /tmp of the
#    test's own, where the next process number can be set): the peripheral
#    ends once the run's end has found it running (the end held as it
#    removes its list), and another process takes its number: the run
#    neither names it nor waits for it;
#  - "reemplazada" (root only, a network and a /tmp of the test's own): the
#    run was killed with SIGKILL, so its server ended, and another server
#    has taken its display's number, one with a cookie of its own and one
#    that lets anyone in: the peripheral is told Vescora has just ended, and
#    opens on a display of its own, never on that server's.
# The stand-in Vescora (vescora_simulada.sh) listens on Vescora's link.
#   tst_periferico_al_cerrar.sh DISPLAY16 HELPER CASE
set -euo pipefail
source "$(dirname "$0")/comun.sh"
if [ "${3:-}" = reemplazada ] && [ "${4:-}" != dentro ]; then
  solo_root "a network and a /tmp of the test's own, where no other server takes a display number, need root"
  necesita unshare
  exec unshare --net --mount --propagation private -- bash "$0" "$1" "$2" "$3" dentro
fi
if [ "${3:-}" = reutilizado ] && [ "${4:-}" != dentro ]; then
  solo_root "setting the next process number needs a process namespace, which only root can make"
  necesita unshare
  # The namespace ends, and everything in it, when unshare does.
  exec unshare --pid --fork --mount-proc --kill-child -- bash "$0" "$1" "$2" "$3" dentro
fi
script=$1 ayudante=$2 caso=$3
if [ "$caso" = reemplazada ] || [ "$caso" = reutilizado ]; then
  tmp_propia mode=1777 "$script" "$ayudante" "$comun_dir" "${VESCORA_BUSCAPANTALLA:-/}" ||
    falta "a /tmp of its own cannot be mounted here"
fi
simulada="$comun_dir/vescora_simulada.sh"
prepara_pantallas virtual
necesita setsid

limpia() {
  touch "$trabajo/sigue" "$trabajo/fin-1"
  termina_todo
}
trap limpia EXIT


# Puts first in PATH's folder "$trabajo/ruta" an rm that, when its last
# argument matches the test $1 (a [[ ]] operator and its pattern), makes
# the file $2 in the test's folder and waits until "$trabajo/sigue" exists;
# any other rm goes straight on.
rm_que_retiene() { # test, marker
  mkdir "$trabajo/ruta"
  cat >"$trabajo/ruta/rm" <<FIN
#!/usr/bin/env bash
if [[ \${!#} $1 ]]; then
  : >"$trabajo/$2"
  until [ -e "$trabajo/sigue" ]; do sleep 0.05; done
fi
exec "$(type -P rm)" "\$@"
FIN
  chmod 755 "$trabajo/ruta/rm"
}

case $caso in
  nombrado)
    # The finder this test gives the peripheral: the build's, and then it
    # waits, once the peripheral is noted, until the test lets it go on.
    # The peripheral is a shell under a name of its own.
    lento="$trabajo/lento"
    mkdir "$lento"
    ln -s "$(type -P bash)" "$lento/periferico"
    cat >"$lento/buscapantalla" <<FIN
#!/usr/bin/env bash
estado=0
salida=\$("$VESCORA_BUSCAPANTALLA" "\$@") || estado=\$?
: >"$trabajo/anotado"
until [ -e "$trabajo/sigue" ]; do sleep 0.05; done
printf '%s\n' "\$salida"
exit \$estado
FIN
    chmod 755 "$lento/buscapantalla"
    arranca_simulada 1
    simulada_lista 1
    pantalla=$(head -n 1 "$trabajo/listo-1")
    setsid "$script" --junto "$lento/periferico" -c "if xdpyinfo >/dev/null 2>&1; then echo \"EN \$DISPLAY\" >'$trabajo/unida'; fi
      exec sleep 600" >"$trabajo/salida-periferico" 2>&1 &
    periferico=$!
    grupos+=("$periferico")
    espera "[ -e '$trabajo/anotado' ] || acabado $periferico" 60
    [ -e "$trabajo/anotado" ] || falla "The peripheral ended before it was noted: $(cat "$trabajo/salida-periferico")"
    grep -Eq "^$periferico " "$privada"/ejecucion.*/clientes ||
      falla "The peripheral (process $periferico) was not noted: $(cat "$privada"/ejecucion.*/clientes)"
    kill -INT -- "-$ejecucion"
    dicho="The display stays open until periferico (process $periferico), which still shows it, has ended. Ctrl+C closes it now."
    espera "grep -qF 'stays open' '$trabajo/salida-1' || acabado $ejecucion" 60
    grep -qxF "$dicho" "$trabajo/salida-1" ||
      falla "The run did not name the peripheral by its program: $(cat "$trabajo/salida-1"), not '$dicho'."
    touch "$trabajo/sigue"
    espera "[ -s '$trabajo/unida' ] || acabado $periferico" 60
    [ "$(cat "$trabajo/unida" 2>/dev/null)" = "EN $pantalla" ] ||
      falla "The peripheral did not open on Vescora's display $pantalla, which the run keeps: $(cat "$trabajo/salida-periferico")"
    ! acabado "$ejecucion" || falla "The run ended while the peripheral it noted ran."
    mata_grupo "$periferico"
    llega "acabado $ejecucion" 60 || falla "The run did not end once the peripheral had."
    llega "[ -z \"\$(servidores)\" ]" 60 || falla "The run left its X server."
    ;;

  tarde)
    # The run's end, held as it removes the run's folder: it has taken its
    # list by then.
    rm_que_retiene '=~ /ejecucion\.[^/]+$' borrando
    PATH="$trabajo/ruta:$PATH" arranca_simulada 1
    simulada_lista 1
    # To the run's shell alone: it passes the signal on to the stand-in's
    # shell, and its link source, which no signal reached, goes on.
    kill -INT "$ejecucion"
    espera "[ -e '$trabajo/borrando' ] || acabado $ejecucion" 60
    [ -e "$trabajo/borrando" ] || falla "The run ended without removing its folder: $(cat "$trabajo/salida-1")"
    vescora_escucha "$privada" || falla "Vescora's link no longer answers: nothing shows the peripheral comes too late."
    estado=0
    salida=$(timeout 120 "$script" --junto "$junto/bash" -c 'echo "EN $DISPLAY"' 2>&1) || estado=$?
    [ $estado -eq 0 ] || falla "The peripheral's run ended with the status $estado: '$salida'."
    [[ $salida =~ ^"Vescora has just ended."$'\n'"There is no desktop (DISPLAY is not set): bash opens on a virtual display of its own, "(:[0-9]+)", which no screen shows. End it with Ctrl+C."$'\n'"EN "(:[0-9]+)$ ]] &&
      [ "${BASH_REMATCH[1]}" = "${BASH_REMATCH[2]}" ] ||
      falla "The peripheral that came once the run's end had taken its list said: '$salida'."
    touch "$trabajo/sigue" "$trabajo/fin-1"
    llega "acabado $ejecucion" 60 || falla "The run did not end."
    ;;

  reutilizado)
    # The run's end, held as it removes its list of peripherals, once it
    # has read it.
    rm_que_retiene '== */clientes' parado
    PATH="$trabajo/ruta:$PATH" arranca_simulada 1
    simulada_lista 1
    setsid "$script" --junto "$junto/bash" -c "echo \$\$ >'$trabajo/periferico.tmp'
      mv '$trabajo/periferico.tmp' '$trabajo/periferico'; exec sleep 600" >"$trabajo/salida-periferico" 2>&1 &
    periferico=$!
    grupos+=("$periferico")
    espera "[ -s '$trabajo/periferico' ] || acabado $periferico" 60
    [ "$(cat "$trabajo/periferico" 2>/dev/null)" = "$periferico" ] ||
      falla "The peripheral did not join Vescora: $(cat "$trabajo/salida-periferico")"
    kill -INT -- "-$ejecucion"
    espera "[ -e '$trabajo/parado' ] || acabado $ejecucion" 60
    [ -e "$trabajo/parado" ] || falla "The run ended without taking its list: $(cat "$trabajo/salida-1")"
    mata_grupo "$periferico"
    # Another process, with the ended peripheral's number; other processes
    # of the namespace may take it first, and then it is tried again.
    otro=
    for vez in $(seq 50); do
      llega "[ ! -e /proc/$periferico ]" 10 || falla "Process $periferico did not go."
      echo $((periferico - 1)) >/proc/sys/kernel/ns_last_pid
      sleep 600 &
      otro=$!
      sueltos+=("$otro")
      [ "$otro" != "$periferico" ] || break
      kill -KILL "$otro"
      wait "$otro" 2>/dev/null || true
      otro=
    done
    [ -n "$otro" ] || falla "No process could be given the number $periferico."
    touch "$trabajo/sigue"
    llega "acabado $ejecucion" 60 ||
      falla "The run waits for process $otro, which took an ended peripheral's number: $(cat "$trabajo/salida-1")"
    ! grep -q "stays open" "$trabajo/salida-1" ||
      falla "The run named process $otro, which took an ended peripheral's number: $(cat "$trabajo/salida-1")"
    ! acabado "$otro" || falla "The run signalled process $otro, which took an ended peripheral's number."
    ;;

  reemplazada)
    necesita Xvfb
    arranca_simulada 1
    simulada_lista 1
    pantalla=$(head -n 1 "$trabajo/listo-1")
    servidor=$(servidor_de "$ejecucion")
    # The run's shell alone: its program, and Vescora's link, go on.
    disown "$ejecucion" 2>/dev/null || true
    kill -KILL "$ejecucion"
    espera "acabado $servidor" 60
    for otro in galleta abierta; do
      etiqueta="The killed run's display number taken by a server $([ $otro = galleta ] && echo "with a cookie of its own" || echo "that lets anyone in")"
      opciones=(-ac)
      if [ $otro = galleta ]; then
        (umask 077 && : >"$trabajo/otro.servidor")
        printf 'add sin-numero/unix:0 MIT-MAGIC-COOKIE-1 %s\n' "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')" |
          xauth -q -f "$trabajo/otro.servidor" source -
        opciones=(-auth "$trabajo/otro.servidor")
      fi
      espera "[ ! -e /tmp/.X11-unix/X${pantalla#:} ]" 60
      Xvfb "$pantalla" -screen 0 640x480x16 -nolisten tcp "${opciones[@]}" 2>/dev/null &
      otro_servidor=$!
      sueltos+=("$otro_servidor")
      espera "escucha_socket /tmp/.X11-unix/X${pantalla#:} || acabado $otro_servidor" 60
      ! acabado "$otro_servidor" || falla "$etiqueta: that server did not start."
      estado=0
      salida=$(timeout 120 "$script" --junto "$junto/bash" -c 'echo "EN $DISPLAY"' 2>&1) || estado=$?
      [ $estado -eq 0 ] || falla "$etiqueta: the peripheral's run ended with the status $estado: '$salida'."
      [[ $salida =~ ^"Vescora has just ended."$'\n'"There is no desktop (DISPLAY is not set): bash opens on a virtual display of its own, "(:[0-9]+)", which no screen shows. End it with Ctrl+C."$'\n'"EN "(:[0-9]+)$ ]] &&
        [ "${BASH_REMATCH[1]}" = "${BASH_REMATCH[2]}" ] && [ "${BASH_REMATCH[2]}" != "$pantalla" ] ||
        falla "$etiqueta: the peripheral said: '$salida'."
      para_servidor "$otro_servidor"
      echo "$etiqueta: the peripheral was told Vescora has ended."
    done
    ;;

  *)
    falla "Unknown case $caso."
    ;;
esac
echo "Passed."
