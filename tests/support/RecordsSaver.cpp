// A helper for the kill test: finishes jumps in a loop through the game's own
// record keeper, so records.txt, best.rec and best.track are saved over and
// over exactly as the game saves them, until the process is killed.
//
//     quorvel_records_saver DATA_FOLDER
//
// Every third jump or so is a new best, so all three files keep changing.
#include <cstdio>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "app/frame/RecordKeeper.h"
#include "state/GameState.h"

namespace {

using quorvel::app::GameState;
using quorvel::app::RecordKeeper;

void frame(RecordKeeper& keeper, double dt) {
    quorvel::platform::FrameInput input;
    input.dt = dt;
    input.mouseX = 320, input.mouseY = 240;
    keeper.frameFinished(input);
}

void jump(RecordKeeper& keeper, GameState& state, unsigned seed) {
    state = GameState();
    state.windowWidth = 640, state.windowHeight = 480;
    state.altitudeFeet = 128100;
    keeper.passFinished(state, 0.5);
    frame(keeper, 0.5);
    state.homeScreen = false;
    for (int pass = 0; pass < 200; ++pass) {
        state.altitudeFeet -= 500;
        keeper.passFinished(state, 0.05);
        frame(keeper, 0.05);
    }
    state.altitudeFeet = 1500 + static_cast<float>(seed % 8000);
    state.collisionCount = static_cast<int>(seed % 3);
    (seed % 5 == 0 ? state.gameOver : state.won) = true;
    keeper.passFinished(state, 0.05);
    frame(keeper, 0.05);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER\n", argv[0]);
        return 2;
    }
    RecordKeeper keeper(quorvel::app::Jumper::Player, true, true, stderr);
    keeper.open(std::filesystem::path(argv[1]));
    std::srand(static_cast<unsigned>(std::time(nullptr)) ^ static_cast<unsigned>(getpid()));
    GameState state;
    for (;;) {
        keeper.roundStarted();
        frame(keeper, 0.1);  // the play-again pass
        jump(keeper, state, static_cast<unsigned>(std::rand()));
    }
}
