#!/usr/bin/env bash
# The checking tier: the unit tests, the GL tests and one whole jump of the
# real game, built with AddressSanitizer and UndefinedBehaviorSanitizer in
# their own build folder (build-asan/). Memory errors and undefined
# behaviour stop a program at once; at exit LeakSanitizer reports whatever
# was left allocated. Any report fails the run. The only leaks let through
# are those of system libraries, one entry per library in
# tests/support/lsan.supp.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-asan"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target quorvel quorvel_unit_tests quorvel_gl_tests

export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:exitcode=86:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=87"
export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp:print_suppressions=0:exitcode=88"

# LeakSanitizer reports after the program has closed its window, and by then
# Mesa's GLX has unloaded the DRI driver it opened for the context: what the
# driver kept would be listed under no library name, and no suppression
# could tell it from the game's. A preloaded library is never unloaded, so
# the software driver is preloaded (and forced, so a desktop display with
# another driver does not bypass it). With GCC the ASan runtime is a shared
# library of its own, which must stay first in the preload list.
export LIBGL_ALWAYS_SOFTWARE=1
asan_runtime="$(ldd "$build/quorvel" | awk '/libasan\.so/ {print $3}')"
gl_library="$(ldd "$build/quorvel" | awk '/libGL\.so/ {print $3}')"
gl_driver="$(dirname "$(readlink -f "$gl_library")")/dri/swrast_dri.so"
if [ ! -f "$gl_driver" ]; then
  echo "sanitizers: Mesa's software GL driver is not at $gl_driver" >&2
  exit 1
fi
preload="${asan_runtime:+$asan_runtime }$gl_driver"

# SDL's audio start-up asks libdbus for the session bus. Without an address
# libdbus starts a bus itself through dbus-launch, forking from whichever
# thread starts the audio; under GCC 12's ASan, which takes no locks around
# fork(), the child can hang before it runs dbus-launch when another thread
# held the allocator's lock, and the test waits for it for ever. An address
# that leads nowhere makes the connection fail at once, as it does on a
# machine without X or a session bus.
export DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-unix:path=$build/no-session-bus}"

# The tests and the game read the game's data relative to the checkout, as
# under ctest.
cd "$root"
"$build/tests/quorvel_unit_tests" --gtest_brief=1

# The whole GL tier, the tests that play whole jumps in-process included
# (five rounds of teardown and setup, the autopilot's demos with record and
# replay, a steered flight): about four minutes under the sanitizers.
"$root/tests/support/with-display.sh" env LD_PRELOAD="$preload" "$build/tests/quorvel_gl_tests" --gtest_brief=1

# One whole jump of the real binary, its window small to keep it short
# (about a minute): the autopilot plays from the home screen to the landing,
# then the game tears down its world, its audio and its window and
# exits with status 0.
"$root/tests/support/with-display.sh" env LD_PRELOAD="$preload" \
  "$build/quorvel" --demo --windowed --width 640 --height 360

echo "sanitizers: unit tests, GL tests and a whole jump ended without a report"
