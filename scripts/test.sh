#!/usr/bin/env bash
# Builds the game and runs every test tier: unit (no GL), GL (a real context
# on a virtual display) and end to end (the game binary under its own Xvfb).
# Then the checking tier: the unit and GL tiers again and one whole demo
# jump of the game, built with AddressSanitizer and UndefinedBehaviorSanitizer
# (LeakSanitizer included) in build-asan/, which must end without a report. QUORVEL_SANITIZERS=0
# skips that tier.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"

build="$root/build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)"

export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# -noreset: by default Xvfb resets itself whenever its last client leaves,
# and a test that connects during the reset fails to open the display; the
# GL tests come and go one process at a time.
on_display() {
  if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 1280x720x24 -noreset" "$@"; fi
}

(cd "$build" && on_display ctest --output-on-failure -j2 "$@")

[ "${QUORVEL_SANITIZERS:-1}" = 0 ] && exit 0
"$root/scripts/test-sanitizers.sh"
