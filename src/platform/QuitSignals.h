// Ending the game from the terminal the way Escape ends it.
//
// Ctrl+C (SIGINT), kill's default SIGTERM and a closed terminal (SIGHUP)
// would otherwise end the process where it stands: a recording cut inside a
// frame line without its end line, no summary, no contact sheet. While the
// game runs, these signals only set a flag (the handler does nothing else,
// as nothing else is safe in a handler); the main loop reads it after each
// pass, as it reads Escape, and the game ends through its usual path. The
// handler puts the default back as it runs, so a second signal ends a game
// that is stuck before its loop.
#pragma once

namespace quorvel::platform {

// Catches the three signals from now on, with the flag down.
void catchQuitSignals();
// Puts the signals' previous handling back and the flag down.
void releaseQuitSignals();
// Whether one of them came since catchQuitSignals (and before the release).
bool quitRequested();

}  // namespace quorvel::platform
