// A stand-in for a game that saves its settings over and over: reads the
// settings folder given, then saves the settings through the game's own
// save path in a loop, the music volume going 10, 90, 10, ... so that each
// save differs from the last. The e2e tests kill it at random moments and
// look at what it leaves.
#include <cstdio>

#include "app/data/SettingsStore.h"

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SETTINGS_FOLDER\n", argv[0]);
        return 2;
    }
    quorvel::app::SettingsStore store = quorvel::app::loadSettings(std::filesystem::path(argv[1]));
    quorvel::app::Settings settings = store.settings;
    std::puts("saving");
    std::fflush(stdout);
    for (int round = 0;; ++round) {
        settings.musicVolume = round % 2 ? 90 : 10;
        if (!quorvel::app::saveSettings(store, settings)) return 1;
    }
}
