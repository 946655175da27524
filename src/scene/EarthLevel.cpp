/*
 * Maps a detail level to its model settings; a value outside the enumerators ends up with the low
 * model.
 */
#include "scene/EarthLevel.h"

namespace quorvel::scene {

const render::ModelImportSettings& earthModel(EarthDetail detail) {
    switch (detail) {
        case kMediumDetail: return render::models::kEarthMedium;
        case kHighDetail: return render::models::kEarthHigh;
        case kLowDetail: break;
    }
    return render::models::kEarthLow;
}

}  // namespace quorvel::scene
