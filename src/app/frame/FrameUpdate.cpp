#include "app/frame/FrameUpdate.h"

#include "app/frame/FrameRules.h"
#include "app/input/Controls.h"
#include "app/options/PlayerOptions.h"
#include "app/world/EarthDetail.h"
#include "app/world/SoundBank.h"
#include "scene/FlareElement.h"
#include "scene/Astronaut.h"
#include "scene/Altimeter.h"
#include "scene/Camera.h"
#include "app/state/GameState.h"

namespace quorvel::app {

namespace {

constexpr int kStartSpinLevel = 10;
// The flare element whose matrix places the particle fountain: the second
// hard glow, seventh in the flare list.
constexpr size_t kParticleAnchor = 6;

// List entries must not be null, whereas aim accepts a null element.
void updateAll(const std::vector<scene::SceneObject*>& list, double dt, int direction, float speed) {
    for (scene::SceneObject* object : list) object->update(dt, direction, speed);
}

template <typename Element>
void aim(Element* element, float horizontal, float vertical) {
    if (!element) return;
    element->setHorizontalAngle(horizontal);
    element->setVerticalAngle(vertical);
}

// The camera turns by the frame's mouse; where it asks the pointer to go
// goes through the controls to the device.
void lookAround(GameState& g, int direction, Controls& controls) {
    const LookSettings look = lookSettings();
    g.camera->lookSensitivity = look.sensitivity;
    g.camera->invertLook = look.invert;
    const scene::PointerMoves moves = g.camera->look(
        direction, {controls.mouseX(), controls.mouseY(), controls.wheel()}, g.windowWidth, g.windowHeight);
    if (moves.wheelToZero) controls.setWheel(0);
    if (moves.toCentre) controls.moveCursor(g.windowWidth / 2, g.windowHeight / 2);
}

}  // namespace

void updateFrame(double dt, Controls& controls) {
    GameState& g = gameState;
    updateSound(g.soundBank);

    int direction = readSteering(g, controls);  // no steering while play is halted
    if (applyFlatSpinRules(g, dt, controls) && g.astronaut) g.astronaut->spinLevel = kStartSpinLevel;
    if (controls.held(kKeyR)) direction = scene::kResetCamera;  // in every phase

    if (g.camera) lookAround(g, direction, controls);

    if (!playHalted(g)) {
        updateAll(g.worldObjectList, dt, direction, g.fallSpeed);
        updateAll(g.skyboxList, dt, direction, g.fallSpeed);
        if (g.astronaut) g.astronaut->update(dt, direction, g.fallSpeed);
        effects::updateParticles(g.particleStreams, effects::particleStep(dt));
        ++g.particleUpdates;
    }

    if (g.camera) {
        g.cameraHorizontalAngle = g.camera->horizontalAngle();
        g.cameraVerticalAngle = g.camera->verticalAngle();
    }
    const float h = g.cameraHorizontalAngle, v = g.cameraVerticalAngle;
    aim(g.hardGlow1, h, v);
    aim(g.hardGlow2, h, v);
    aim(g.bigGlow, h, v);
    aim(g.halo1, h, v);
    aim(g.halo2, h, v);
    aim(g.halo3, h, v);
    aim(g.streaks, h, v);
    updateAll(g.flareList, dt, direction, g.fallSpeed);
    // The fountain stays where the flare element first put it.
    if (!g.particleMatrixLatched && g.flareList.size() > kParticleAnchor) {
        g.particleModelMatrix = g.flareList[kParticleAnchor]->modelMatrix;
        g.particleMatrixLatched = true;
    }

    switchEarthDetail();
    if (g.altimeter) g.altimeter->update(dt, direction, 0);
}

}  // namespace quorvel::app
