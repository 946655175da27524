/*
 * Turns quit signals into a flag for the program to poll, and puts the earlier signal actions back
 * on release.
 */
#include "platform/QuitSignals.h"

#include <csignal>

namespace quorvel::platform {

namespace {

constexpr int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Written inside a signal handler, which volatile sig_atomic_t allows.
volatile std::sig_atomic_t quitSignalled = 0;
struct sigaction previous[sizeof kQuitSignals / sizeof kQuitSignals[0]];
bool caught = false;

void noteQuit(int) { quitSignalled = 1; }

}  // namespace

void catchQuitSignals() {
    quitSignalled = 0;
    struct sigaction action {};
    action.sa_handler = noteQuit;
    sigemptyset(&action.sa_mask);
    // The reset is per signal: a SIGTERM after a SIGINT is still caught. SA_RESTART lets many
    // interrupted system calls resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART | SA_RESETHAND;  // a second signal is not caught
    for (size_t i = 0; i < sizeof kQuitSignals / sizeof kQuitSignals[0]; ++i) {
        // Saved for ignored signals too, so release can restore the whole list alike.
        sigaction(kQuitSignals[i], nullptr, &previous[i]);
        // A signal the game was started to ignore (nohup) stays ignored.
        if (previous[i].sa_handler != SIG_IGN) sigaction(kQuitSignals[i], &action, nullptr);
    }
    caught = true;
}

void releaseQuitSignals() {
    if (!caught) return;
    for (size_t i = 0; i < sizeof kQuitSignals / sizeof kQuitSignals[0]; ++i)
        sigaction(kQuitSignals[i], &previous[i], nullptr);
    caught = false;
    // A request not read before release is forgotten.
    quitSignalled = 0;
}

bool quitRequested() { return quitSignalled != 0; }

}  // namespace quorvel::platform
