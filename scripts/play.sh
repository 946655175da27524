#!/usr/bin/env bash
# Builds the game in Release and starts it in the asset directory. Without a
# display it plays a short unattended demo inside a virtual X display:
# answers the size questions, takes a screenshot after a few seconds,
# presses Escape and says where the screenshot is.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"

build="$root/build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target quorvel -j"$(nproc)" >/dev/null
cd "$root"

if [ -n "${DISPLAY:-}" ]; then
  exec "$build/quorvel"
fi

width=1280 height=720
screenshot="$root/out/screenshot.png"
mkdir -p "$root/out"
display_number=$(( 90 + RANDOM % 400 ))
while [ -e "/tmp/.X11-unix/X$display_number" ]; do display_number=$(( display_number + 1 )); done
Xvfb ":$display_number" -screen 0 "${width}x${height}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
export DISPLAY=":$display_number"
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

printf '%s\n%s\n' "$width" "$height" | SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "$build/quorvel" &
game_pid=$!
sleep "${QUORVEL_DEMO_SECONDS:-6}"
import -window root "$screenshot"
xdotool key Escape
status=0
wait "$game_pid" || status=$?
echo
echo "Screenshot: $screenshot (game exited with status $status)"
exit "$status"
