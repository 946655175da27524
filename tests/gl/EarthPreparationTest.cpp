// The Earth's finer levels are prepared by a worker during the fall; the
// preparation owns that worker, so a program that links the game and ends
// in the middle of a fall ends normally instead of being aborted for a
// thread still running, or crashing in a library whose statics exit()
// destroyed under the worker.
#include "WorldFixture.h"
#include "app/input/KeyMap.h"
#include "app/world/EarthPreparation.h"

#include <cstdlib>

// The child below ends with the world still standing, on purpose: what it
// holds at exit is not a leak of the game's, so the sanitizer build's leak
// check is turned off for that child alone.
namespace {
bool endingWithTheWorldUp = false;

// Stands for a static that a library makes while setup runs (the model
// importer keeps its tables in such statics, and the worker reads with
// them): exit() destroys it after everything made later, the preparation
// included, so the worker must be joined by the time this runs.
void destroyALibraryStatic() {
    if (quorvel::app::earthPreparationRunning()) std::_Exit(4);
}
}  // namespace
extern "C" int __lsan_is_turned_off() { return endingWithTheWorldUp ? 1 : 0; }

namespace quorvel::testing {
namespace {

class EarthPreparationTest : public GameWorldTest {};

TEST_F(EarthPreparationTest, AProgramThatEndsDuringTheFallWithTheWorkerRunningExitsNormally) {
    EXPECT_EXIT(
        {
            std::atexit(destroyALibraryStatic);  // setup is done
            input.tap(app::kKeyEnter);  // the jump starts, and with it the worker
            for (int frame = 0; frame < 3; ++frame) runFrame(0.05);
            if (game.homeScreen || !app::earthPreparationRunning() || app::earthLevelsPrepared(game))
                std::exit(3);  // nothing left to prove
            endingWithTheWorldUp = true;
            std::exit(0);  // no stopEarthPreparation, no teardown
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace quorvel::testing
