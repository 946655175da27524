// A stand-in for a game that saves its settings over and over: reads the
// settings folder given, then saves through the game's own save path in a
// loop, each time with the given volume one higher than the file's (0 after
// 100), as the options screen would after a change. After each save that
// has returned it prints "saved N". The e2e tests run one or two of them on
// one folder, kill them at random moments and look at what they leave.
//
//     quorvel_settings_save_loop SETTINGS_FOLDER [music_volume|effects_volume]
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "app/data/SettingsStore.h"

int main(int argc, char* argv[]) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s SETTINGS_FOLDER [music_volume|effects_volume]\n", argv[0]);
        return 2;
    }
    const std::string key = argc == 3 ? argv[2] : "music_volume";
    quorvel::app::SettingsStore store = quorvel::app::loadSettings(std::filesystem::path(argv[1]));
    std::puts("saving");
    std::fflush(stdout);
    for (;;) {
        quorvel::app::Settings settings = store.settings;  // as the file was at the last save
        int& volume = key == "effects_volume" ? settings.effectsVolume : settings.musicVolume;
        volume = (volume + 1) % 101;
        if (!quorvel::app::saveSettings(store, settings)) return 1;
        std::printf("saved %d\n", volume);
        std::fflush(stdout);
        // A game does something else between two saves.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
