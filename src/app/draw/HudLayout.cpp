#include "app/draw/HudLayout.h"

namespace quorvel::app {

double hudRowY(HudRow row) {
    switch (row) {
        case HudRow::Statistics: return 20;
        case HudRow::Wireframe: return 40;
        case HudRow::Sampling: return 60;
        case HudRow::MipMap: return 80;
        case HudRow::Transparency: return 100;
        case HudRow::FrustumCulling: return 120;
        case HudRow::Pause: return 140;
        case HudRow::Mute: return 160;
        case HudRow::GhostGap: return 180;  // how far ahead the ghost is, under its G line
        case HudRow::Ghost: return 200;  // above the option keys' rows
    }
    return 0;
}

}  // namespace quorvel::app
