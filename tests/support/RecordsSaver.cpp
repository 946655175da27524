// A helper for the kill test: finishes jumps in a loop through the game's own
// record keeper, so records.txt, best.rec and best.track are saved over and
// over exactly as the game saves them, until the process is killed. Two of
// them share one data folder as two games do.
//
//     quorvel_records_saver DATA_FOLDER INDEX
//
// After each save that has returned it prints "saved " and the result's
// records line, so the test knows which results must be in the table. The
// results of saver INDEX have INDEX collisions (so the two savers' lines
// differ) and a fall time that counts the jumps (so each line is its own).
// A save that fails ends the saver with status 1 and the keeper's line.
#include <cstdio>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <thread>

#include "app/data/RecordsFile.h"
#include "app/frame/RecordKeeper.h"
#include "app/state/GameState.h"

namespace {

using quorvel::app::GameState;
using quorvel::app::RecordKeeper;

void frame(RecordKeeper& keeper, double dt) {
    quorvel::platform::FrameInput input;
    input.dt = dt;
    input.mouseX = 320, input.mouseY = 240;
    keeper.frameFinished(input);
}

void jump(RecordKeeper& keeper, GameState& state, unsigned seed, int collisions, long count) {
    state = GameState();
    state.windowWidth = 640, state.windowHeight = 480;
    state.altitudeFeet = 128100;
    keeper.passFinished(state, 0.5);
    frame(keeper, 0.5);
    state.homeScreen = false;
    // The first falling pass's time makes the jump's fall time its own.
    keeper.passFinished(state, 0.001 * static_cast<double>(count % 1000));
    frame(keeper, 0.05);
    for (int pass = 0; pass < 200; ++pass) {
        state.altitudeFeet -= 500;
        keeper.passFinished(state, 0.05);
        frame(keeper, 0.05);
    }
    state.altitudeFeet = 1500 + static_cast<float>(seed % 8000);
    state.collisionCount = collisions;
    (seed % 5 == 0 ? state.gameOver : state.won) = true;
    keeper.passFinished(state, 0.05);
    frame(keeper, 0.05);  // the end frame: a new best is written now
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER INDEX\n", argv[0]);
        return 2;
    }
    const int index = std::atoi(argv[2]);
    // The keeper's lines, looked at after each jump: any line is a failed save.
    char* said = nullptr;
    std::size_t saidLength = 0;
    std::FILE* err = open_memstream(&said, &saidLength);
    RecordKeeper keeper(quorvel::app::Jumper::Player, true, true, err);
    keeper.open(std::filesystem::path(argv[1]));
    std::srand(static_cast<unsigned>(std::time(nullptr)) ^ static_cast<unsigned>(getpid()));
    GameState state;
    for (long count = 0;; ++count) {
        keeper.roundStarted();
        frame(keeper, 0.1);  // the play-again pass
        jump(keeper, state, static_cast<unsigned>(std::rand()), index, count);
        std::fflush(err);
        if (saidLength > 0) {
            std::fprintf(stderr, "%s", said);
            return 1;
        }
        std::printf("saved %s\n", quorvel::app::resultLine(keeper.results().back()).c_str());
        std::fflush(stdout);
        // A game does something else between two jumps.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
