#!/usr/bin/env bash
# The test command settles before it changes anything whether the run as
# nobody can happen: as root, from a clone in a folder that lets no other
# user in (as /root does), it runs the tests once, says that the run as
# nobody was left out and how to run it, leaves the build tree as it was
# and ends with the first run's status; under CI (VESCORA_CI=1) it fails at
# once, running nothing. From a clone that others may read both runs happen.
# Not as root, only the first run can happen. The set-up, the build, the
# virtual display and ctest are stood in for: ctest notes who ran it and
# ends with the status the row gives.
#   tst_guion_pruebas.sh TEST.SH
set -euo pipefail
source "$(dirname "$0")/comun.sh"
nueva_prueba
trap recoge EXIT
chmod 755 "$trabajo"

# The stand-ins, where every user finds them.
mkdir "$trabajo/bin"
cat >"$trabajo/bin/ctest" <<'EOF'
#!/usr/bin/env bash
id -un >>"$REGISTRO"
# A test that writes into the home it was given.
if [ -n "${ESCRIBE_CASA:-}" ] && [ "$(id -u)" -ne 0 ]; then : >"$HOME/.bash_history"; fi
if [ "$(wc -l <"$REGISTRO")" -eq 1 ]; then exit "$ESTADO_PRIMERA"; else exit "$ESTADO_SEGUNDA"; fi
EOF
cat >"$trabajo/bin/xvfb-run" <<'EOF'
#!/usr/bin/env bash
while [ "$1" = -a ] || [ "$1" = -s ]; do
  [ "$1" = -a ] && shift || shift 2
done
exec "$@"
EOF
chmod 755 "$trabajo/bin" "$trabajo/bin"/*
export PATH="$trabajo/bin:$PATH"
export REGISTRO="$trabajo/registro"

# A clone in folder $1 (made with mode $2) with a built tree, one of whose
# files only its owner may read.
clon() {
  rm -rf "$trabajo/$1"
  mkdir -m "$2" "$trabajo/$1"
  local raiz="$trabajo/$1/clon"
  mkdir -p "$raiz/scripts" "$raiz/build"
  cp "$guion" "$raiz/scripts/test.sh"
  printf '#!/usr/bin/env bash\n' >"$raiz/scripts/deps.sh"
  printf '#!/usr/bin/env bash\n' >"$raiz/scripts/build.sh"
  chmod 755 "$raiz" "$raiz/scripts" "$raiz/build" "$raiz/scripts"/*
  touch "$raiz/CMakeLists.txt" "$raiz/build/CTestTestfile.cmake"
  chmod 644 "$raiz/CMakeLists.txt"
  chmod 600 "$raiz/build/CTestTestfile.cmake"
  echo "$raiz"
}
guion=$1

fallos=0
# name | folder's mode | VESCORA_CI | first run's status | second's | status
# | who ran the tests | whether the build tree was opened | what it says
caso() {
  local nombre=$1 modo=$2 ci=$3 primera=$4 segunda=$5 estado=$6 quienes=$7 abierto=$8 dice=$9
  local raiz salida obtenido=0 corrieron abre=no
  raiz=$(clon "$nombre" "$modo")
  : >"$REGISTRO"
  chmod 666 "$REGISTRO"
  salida=$(cd / && VESCORA_CI=$ci ESTADO_PRIMERA=$primera ESTADO_SEGUNDA=$segunda "$raiz/scripts/test.sh" 2>&1) || obtenido=$?
  corrieron=$(tr '\n' ' ' <"$REGISTRO")
  [ "$(stat -c %a "$raiz/build/CTestTestfile.cmake")" = 600 ] || abre=si
  if [ "$obtenido" != "$estado" ] || [ "$corrieron" != "$quienes" ] || [ "$abre" != "$abierto" ] ||
    [[ $salida != *"$dice"* ]]; then
    echo "$nombre: ended with $obtenido (not $estado), ran as '$corrieron' (not '$quienes')," \
      "opened the build tree: $abre (not $abierto); it said:" >&2
    sed 's/^/  /' <<<"$salida" >&2
    fallos=$((fallos + 1))
  fi
}

yo=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
  caso cerrada 700 "" 0 0 0 "root " no "Left out: the run of every test as nobody, because nobody cannot enter $trabajo/cerrada,"
  caso cerrada_falla 700 "" 3 0 3 "root " no "To run it, clone the repository where other users may read it"
  caso cerrada_ci 700 1 0 0 1 "" no "Under CI (VESCORA_CI=1) every test runs twice"
  caso abierta 755 "" 0 0 0 "root nobody " si "Running every test again as nobody"
  caso abierta_ci 755 1 0 0 0 "root nobody " si "Running every test again as nobody"
  caso abierta_falla_primera 755 "" 4 0 4 "root nobody " si "Running every test again as nobody"
  caso abierta_falla_segunda 755 1 0 5 5 "root nobody " si "Running every test again as nobody"
  ESCRIBE_CASA=1 caso abierta_escribe_casa 755 1 0 0 1 "root nobody " si \
    "The tests wrote into the home of nobody, which they must leave untouched: .bash_history"
else
  echo "Not root: only the cases of an ordinary user; root's run of the tests has those of root."
  caso usuario 755 "" 0 0 0 "$yo " no "Left out: the run of every test as nobody, because only root can"
  caso usuario_falla 755 "" 3 0 3 "$yo " no "To run it, run scripts/test.sh as root"
  caso usuario_ci 755 1 0 0 1 "" no "Under CI (VESCORA_CI=1) every test runs twice"
fi
[ $fallos -eq 0 ] || falla "$fallos cases failed."
