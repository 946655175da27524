#!/usr/bin/env bash
# Builds the game and runs every test tier: unit (no GL), GL (a real context
# on a virtual display) and end to end (the game binary under its own Xvfb).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"

build="$root/build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)"

cd "$build"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
if [ -n "${DISPLAY:-}" ]; then
  ctest --output-on-failure -j2 "$@"
else
  xvfb-run -a -s "-screen 0 1280x720x24" ctest --output-on-failure -j2 "$@"
fi
