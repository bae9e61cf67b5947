#!/usr/bin/env bash
# A test program's home of its own (tests/CasaPropia.cpp) goes when the
# program is killed with SIGKILL, as ctest's time limit kills it, which no
# destructor follows; what was put at the home's name since is left. The
# program given has that home, writes it, and waits until it is ended.
#   tst_casa_propia.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/comun.sh"
programa=$1
nueva_prueba
trap recoge EXIT
# The homes are made here.
export TMPDIR="$trabajo/tmp"
mkdir "$TMPDIR"

# The processes of the test's that run the program: the program, and the
# watcher of its home, a copy of it.
copias() {
  local pid ejecutable
  ejecutable=$(realpath "$programa")
  for pid in $(marcados "$VESCORA_PRUEBA" | cut -d' ' -f1); do
    [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" != "$ejecutable" ] || echo "$pid"
  done
}

# Starts the program: `casa` is its home, `proceso` its process.
arranca() {
  rm -f "$trabajo/casa"
  "$programa" >"$trabajo/casa" &
  proceso=$!
  sueltos+=("$proceso")
  espera "[ -s '$trabajo/casa' ] || acabado $proceso" 60
  casa=$(cat "$trabajo/casa")
  [[ $casa == "$TMPDIR"/vescora-casa-* && -d $casa ]] || falla "The program did not make its home in $TMPDIR: '$casa'."
}

echo "Killed with SIGKILL."
arranca
touch "$casa/escrito"
disown "$proceso"
kill -KILL "$proceso"
llega "[ ! -e '$casa' ]" 60 || falla "The home of a program killed with SIGKILL is left: $casa"

echo "Killed with SIGKILL once its home's name holds another folder."
arranca
mv "$casa" "$trabajo/apartada"
mkdir "$casa"
touch "$casa/ajeno"
disown "$proceso"
kill -KILL "$proceso"
llega "acabado $proceso" 60 || falla "The program did not end."
llega "[ -z \"\$(copias)\" ]" 60 || falla "The program's watcher did not end: $(copias)"
[ -e "$casa/ajeno" ] || falla "The folder put at the home's name, which the program did not make, was removed."
[ -d "$trabajo/apartada" ] || falla "The home moved away was removed."
echo "Passed."
