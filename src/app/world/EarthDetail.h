// The Earth's level-of-detail switch, run once per frame in every phase after
// the objects' updates: it replaces the low level by the medium one once the
// progress has passed 100, and that by the high one past 200, publishes the
// current level's progress and near-ground flag to the game state and binds
// the level's image. Past 270 it does nothing more. It never goes back.
// From the start of the jump it also advances the preparation of the two
// finer levels (EarthPreparation.h), so the switch itself finds them ready.
#pragma once

namespace quorvel::app {

constexpr float kMediumDetailProgress = 100;
constexpr float kHighDetailProgress = 200;
constexpr float kLastSwitchProgress = 270;

void switchEarthDetail();

}  // namespace quorvel::app
