#!/usr/bin/env bash
# No program a run starts has the display's cookie on its command line,
# which every user of the machine can read (/proc/*/cmdline), nor in its
# environment. Every program the run starts, a peripheral that joins it and
# the run's end are traced with strace, which logs each program started
# with its arguments and environment; the log must not hold the cookie the
# run's display takes.
# "Vescora" is a stand-in that listens on Vescora's link, as Vescora does.
#   tst_cookie_oculta.sh DISPLAY16 HELPER anidada   nested in a 24-bit
#                                       desktop with a cookie of its own
#   tst_cookie_oculta.sh DISPLAY16 HELPER virtual   with no desktop: a
#                                       virtual display
set -euo pipefail
source "$(dirname "$0")/comun.sh"
script=$1
ayudante=$2
modo=$3
prepara_pantallas "$modo"
necesita strace
termina_al_salir

# strace needs to trace its children, which some machines forbid.
if ! strace -f -qq -e trace=execve -o /dev/null true 2>/dev/null; then
  falta "strace cannot trace programs here"
fi
traza() { # log, command...
  local registro=$1
  shift
  strace -f -qq -v -s 65536 -e trace=execve -e signal=none -o "$registro" "$@"
}

[ "$modo" != anidada ] || abre_escritorio

# "Vescora": runs until the test ends it; the test keeps a copy of the
# cookie file it was given.
traza "$trabajo/traza-ejecucion" "$script" bash "$(dirname "$0")/vescora_simulada.sh" "$ayudante" \
  "$trabajo/fin" "$trabajo/programa" &
ejecucion=$!
espera "[ -f '$trabajo/programa' ] || acabado $ejecucion" 60
[ -f "$trabajo/programa" ] || falla "The run ended before its program started."
{ read -r pantalla && read -r cookie_dada; } <"$trabajo/programa"
cp "$cookie_dada" "$trabajo/cookie"

unida=$(traza "$trabajo/traza-periferico" "$script" --junto "$junto/bash" -c 'echo "$DISPLAY"')
[ "$unida" = "$pantalla" ] || falla "A peripheral opened on '$unida', not on the run's display '$pantalla'."

touch "$trabajo/fin"
wait "$ejecucion" || falla "The run ended with a failure."
ejecucion=

cookie=$(xauth -n -f "$trabajo/cookie" list "$pantalla" | awk '{ print $3 }')
[[ $cookie =~ ^[0-9a-f]{32}$ ]] || falla "The program's cookie file holds no cookie for $pantalla: '$cookie'."

# The log saw the programs the run starts: the X server and xauth, each
# with its arguments, so a log that missed them cannot pass.
registros=("$trabajo"/traza-*)
for programa in xauth "$( [ "$modo" = anidada ] && echo Xephyr || echo Xvfb)"; do
  grep -q "execve(\"[^\"]*/$programa\", \[\"$programa\", " "${registros[@]}" \
    || falla "The trace shows no start of $programa with its arguments."
done

vistos=$(cat "${registros[@]}" | grep -ci -- "$cookie" || true)
if [ "$vistos" -gt 0 ]; then
  grep -hi -- "$cookie" "${registros[@]}" | sed "s/$cookie/<cookie>/gI" | cut -c1-300 >&2
  falla "The cookie stands in $vistos programs' starts."
fi
echo "$(cat "${registros[@]}" | grep -c 'execve(') programs started; none holds the cookie."
