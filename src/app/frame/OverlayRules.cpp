#include "app/frame/OverlayRules.h"

#include "app/draw/FramePicture.h"
#include "app/draw/GaugeNeedles.h"
#include "app/frame/AltitudeRules.h"
#include "app/frame/GhostRace.h"
#include "app/frame/RecordKeeper.h"
#include "app/frame/ScreenRules.h"
#include "app/state/GameState.h"

namespace quorvel::app {

void overlayRules(double dt, Controls& controls, FramePicture& picture) {
    GameState& g = gameState;
    picture.gauge = applyAltitudeRules(g, controls);
    turnGaugeNeedles(g);

    PhaseImages images = phaseImages(g);
    if (images.landingPrompt) images.landingPrompt = blinkVisible(g.landingBlinkTime, dt);
    if (images.flatSpinWarning) images.flatSpinWarning = blinkVisible(g.flatSpinBlinkTime, dt);
    picture.phaseImages = images;

    if (!recordKeeper) return;
    // Every other rule of the pass has run: the records take the jump's
    // result, and its score shows from the end screen's first frame.
    recordKeeper->passFinished(g, dt);
    if ((g.won || g.gameOver) && recordKeeper->standing()) picture.standing = recordKeeper->standing();
    raceGhost(g, *recordKeeper, picture);
}

}  // namespace quorvel::app
