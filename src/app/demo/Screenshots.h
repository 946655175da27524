// Pictures of a run: a PNG of the drawn frame at each change of phase (the
// home screen, the jump's start, the first collision, a flat spin, the
// recovery from it, entering the landing band, the win, the game over), and
// at the end a contact sheet of them all, captioned with the phase and the
// altitude, as contact-sheet.png in the same folder.
//
// Which moments a frame shows is a plain function of the game state and
// what the watcher saw before, tested without GL; taking the picture reads
// the frame back from GL right before the buffer swap.
#pragma once

#include <string>
#include <vector>

#include "app/demo/ContactSheet.h"

namespace quorvel::app {

struct GameState;

enum class Moment { Home, JumpStart, FirstCollision, FlatSpin, Recovery, LandingBand, Won, GameOver };

// "home screen", "jump start", ..., as used in file names (with '-') and
// captions.
const char* momentName(Moment moment);

// What the watcher saw in the previous frame.
struct MomentWatch {
    bool first = true;
    bool homeScreen = false, inFlatSpin = false, inLandingBand = false, won = false, gameOver = false;
    int collisions = 0;
};

// The moments this frame begins, in the order above; updates the watch.
std::vector<Moment> newMoments(const GameState& state, MomentWatch& watch);

class Screenshots {
public:
    // Pictures go to directory, which is created if needed.
    explicit Screenshots(std::string directory) : directory_(std::move(directory)) {}

    // False, with the reason, when the folder cannot be made or a file
    // cannot be made in it.
    bool prepare(std::string& message);
    // Right before the swap: saves a picture for each new moment; a picture
    // that cannot be written is named on standard error.
    void frameDrawn(const GameState& state);
    // Writes the contact sheet and leaves its path in `path` (empty when
    // there was nothing to put on it); false when it could not be written.
    bool writeContactSheet(std::string& path) const;
    // Whether every picture so far was written.
    bool allWritten() const { return failed_ == 0; }

    static constexpr int kMostPictures = 40;  // a long session cannot fill the disk

private:
    std::string directory_;
    MomentWatch watch_;
    std::vector<std::string> files_;     // saved pictures, in order
    std::vector<std::string> captions_;  // one per file
    int failed_ = 0;                     // pictures that could not be written
};

}  // namespace quorvel::app
