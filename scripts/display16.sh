#!/usr/bin/env bash
# Runs a program on a 16-bit display. Vescora accepts nothing else:
#  - the desktop's own display when it is 16-bit;
#  - otherwise a nested 16-bit X display (Xephyr) in a window on the desktop;
#  - with no display at all, a 16-bit virtual display (Xvfb).
set -euo pipefail

if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -d "$XDG_RUNTIME_DIR" ]; then
  XDG_RUNTIME_DIR="$(mktemp -d)"
  chmod 700 "$XDG_RUNTIME_DIR"
  export XDG_RUNTIME_DIR
fi

libre() {
  local n=20
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  echo "$n"
}

espera() {
  for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$1" ] && return 0
    sleep 0.1
  done
  echo "The nested display :$1 did not start." >&2
  return 1
}

if [ -n "${DISPLAY:-}" ]; then
  profundidad=$(xdpyinfo 2>/dev/null | awk '/depth of root window/ {print $5; exit}')
  if [ "$profundidad" = 16 ]; then
    exec "$@"
  fi
  n=$(libre)
  Xephyr ":$n" -screen 1280x900x16 -title "Vescora (16 bits)" -br -ac -noreset >/dev/null 2>&1 &
  servidor=$!
else
  n=$(libre)
  Xvfb ":$n" -screen 0 1280x1024x16 -nolisten tcp >/dev/null 2>&1 &
  servidor=$!
fi
trap 'kill $servidor 2>/dev/null || true' EXIT
espera "$n"
DISPLAY=":$n" QT_QPA_PLATFORM=xcb "$@"
