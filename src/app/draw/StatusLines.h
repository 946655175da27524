// The lines the screen shows about the jump and the pause, beside the HUD's
// option lines and the phase images, as the update half decided them
// (app/frame/PlayStatus.h); the overlay places them where nothing else is
// (StatusLayout.h). An empty line or list shows nothing.
#pragma once

#include <string>
#include <vector>

namespace quorvel::app {

struct StatusLines {
    std::string hits;                     // during a jump: "Hits 2 of 5"
    std::vector<std::string> flatSpin;    // for as long as a flat spin lasts
    std::vector<std::string> pausePanel;  // while paused: the title, then the keys
    std::string endReason;                // once the jump has ended: why, above its standing
};

}  // namespace quorvel::app
