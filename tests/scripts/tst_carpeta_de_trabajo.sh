#!/usr/bin/env bash
# The run command starts every program in the folder it was called from,
# where the student keeps the files, whichever folder that is and however
# the command is named (by its full path or from the clone's root); a file
# named to lumora is found there too. The set-up, build and display steps
# are stood in for: each records where it ran and what it was given.
set -euo pipefail
source "$(dirname "$0")/comun.sh"
run=$1
nueva_prueba
trap recoge EXIT

clon="$trabajo/clon con blancos"
mkdir -p "$clon/scripts" "$clon/build/bin" "$trabajo/practicas"
cp "$run" "$clon/scripts/run.sh"
registro="$trabajo/registro"
for paso in deps.sh build.sh display16.sh; do
  printf '#!/usr/bin/env bash\necho "%s|$PWD|$*" >>"%s"\n' "$paso" "$registro" >"$clon/scripts/$paso"
  chmod +x "$clon/scripts/$paso"
done
printf '#!/usr/bin/env bash\necho "lumora|$PWD|$*" >>"%s"\n' "$registro" >"$clon/build/bin/lumora"
chmod +x "$clon/build/bin/lumora"

falla() {
  echo "$1" >&2
  echo "--- recorded:" >&2
  cat "$registro" >&2
  exit 1
}

# How the program itself started (step, folder, arguments): the last line
# the display step or lumora wrote.
comprueba() { # label, expected line
  local ultima
  ultima=$(tail -n 1 "$registro")
  [ "$ultima" = "$2" ] || falla "$1: the program started as '$ultima', not '$2'"
}

# Called by its full path from the student's folder.
for programa in vescora lampex; do
  : >"$registro"
  (cd "$trabajo/practicas" && "$clon/scripts/run.sh" $programa)
  junto=$([ $programa = vescora ] || echo "--junto ")
  comprueba "$programa by full path" "display16.sh|$trabajo/practicas|$junto$clon/build/bin/$programa"
done

# Called from the clone's root as the README shows: the root is the folder.
: >"$registro"
(cd "$clon" && scripts/run.sh)
comprueba "from the root" "display16.sh|$clon|$clon/build/bin/vescora"

# lumora on a display: started directly, with the file as named.
: >"$registro"
(cd "$trabajo/practicas" && DISPLAY=:0 "$clon/scripts/run.sh" lumora gramatica.json)
comprueba "lumora" "lumora|$trabajo/practicas|gramatica.json"
