#!/usr/bin/env bash
# Runs a GL test binary on the current X display, or inside a fresh Xvfb when
# there is none, so the GL tier works both on a desktop and on a headless box.
if [ -n "${DISPLAY:-}" ]; then
  exec "$@"
fi
# -noreset: a server that resets when its last client leaves refuses the
# next one for a moment.
exec xvfb-run -a -s "-screen 0 1280x720x24 -noreset" "$@"
