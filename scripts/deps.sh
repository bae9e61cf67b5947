#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the run command
# need, when any is missing: among them a FAT filesystem an ordinary user
# mounts through FUSE, the nested X display that runs Vescora (and that the
# run scripts' tests open), and the tools those tests watch a run with
# (strace) and stand in for another user's display with (socat).
#   scripts/deps.sh
# Only the missing packages are installed; those already present are left at
# their versions. Another apt at work is waited for, not failed on. Not run
# as root, it installs them through sudo; where there is no sudo it names
# them and the command that installs them as root, and fails.
set -euo pipefail

paquetes=(cmake ninja-build g++ libsqlite3-dev libpcre2-dev qt6-base-dev qt6-qpa-plugins libqt6sql6-sqlite libqt6opengl6-dev
          qt6-multimedia-dev libgl1-mesa-dri xvfb xauth x11-utils fonts-dejavu-core fonts-liberation
          qt6-translations-l10n fusefat dosfstools xserver-xephyr openbox strace socat procps)
# fusefat needs fusermount, which fuse3 and the older fuse each give (and
# each breaks the other): fuse3, as desktops have, unless fuse is there.
if [[ $(dpkg-query -W -f='${Status}' fuse 2>/dev/null || true) != "install ok installed" ]]; then
  paquetes+=(fuse3)
fi

faltan=()
for p in "${paquetes[@]}"; do
  if [[ $(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true) != "install ok installed" ]]; then
    faltan+=("$p")
  fi
done

if [ ${#faltan[@]} -gt 0 ]; then
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    # A Debian installed with a root password has no sudo: root installs
    # them, by the one command given here.
    if ! command -v sudo >/dev/null; then
      echo "Missing packages: ${faltan[*]}" >&2
      echo "Installing them needs root, and there is no sudo here. Install them as root with" >&2
      echo "  su -c 'apt-get update && apt-get install --no-upgrade ${faltan[*]}'" >&2
      echo "and run this script again." >&2
      exit 1
    fi
    sudo=(sudo)
  fi
  echo "Installing: ${faltan[*]}"
  espera=(-o DPkg::Lock::Timeout=600)
  "${sudo[@]}" apt-get "${espera[@]}" update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${espera[@]}" install -y --no-upgrade "${faltan[@]}"
fi
