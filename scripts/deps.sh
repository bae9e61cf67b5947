#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs, when any is missing.
#   scripts/deps.sh test   packages to build and run the tests
#   scripts/deps.sh run    those, plus the nested X display for running Vescora
set -euo pipefail

paquetes=(cmake ninja-build g++ libsqlite3-dev qt6-base-dev qt6-qpa-plugins libqt6sql6-sqlite libqt6opengl6-dev
          qt6-multimedia-dev libgl1-mesa-dri xvfb xauth fonts-dejavu-core)
if [ "${1:-test}" = run ]; then
  paquetes+=(xserver-xephyr x11-utils)
fi

faltan=()
for p in "${paquetes[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    faltan+=("$p")
  fi
done

if [ ${#faltan[@]} -gt 0 ]; then
  echo "Installing: ${faltan[*]}"
  sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${paquetes[@]}"
fi
