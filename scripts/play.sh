#!/usr/bin/env bash
# Builds the game in Release and starts it in the asset directory. Without a
# display it lets the game show itself: the autopilot plays a whole jump on a
# virtual X display, a picture is saved at every phase change in out/, and
# the contact sheet's path and the jump's summary line are printed at the
# end. Arguments are passed on to the game (for example --windowed).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"

build="${QUORVEL_BUILD_DIR:-$root/build}"  # tests point it at their own build
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target quorvel -j"$(nproc)" >/dev/null
cd "$root"

if [ -n "${DISPLAY:-}" ]; then
  exec "$build/quorvel" "$@"
fi

width=1280 height=720
pictures="$root/out"
rm -f "$pictures"/[0-9][0-9]-*.png "$pictures/contact-sheet.png"
mkdir -p "$pictures"
display_number=$(( 90 + RANDOM % 400 ))
while [ -e "/tmp/.X11-unix/X$display_number" ]; do display_number=$(( display_number + 1 )); done
Xvfb ":$display_number" -screen 0 "${width}x${height}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
export DISPLAY=":$display_number"
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

echo "The autopilot is playing a whole jump (about a minute)..."
status=0
output="$(SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "$build/quorvel" --demo --width "$width" --height "$height" \
  --screenshots "$pictures" "$@" </dev/null)" || status=$?
printf '%s\n' "$output" | grep -E '^(contact sheet|summary): ' || true
[ "$status" -eq 0 ] || echo "The game exited with status $status."
exit "$status"
