/*
 * One frame runs from input to the state rules, then the camera, the moving objects, and last the
 * glows and flares that follow the camera's angles. The order matters, since each stage reads what
 * the one before has written to the game state.
 */
#include "app/world/EarthDetail.h"
#include "app/frame/FrameRules.h"
#include "state/GameState.h"
#include "app/frame/KeyMap.h"
#include "app/draw/Passes.h"
#include "app/options/PlayerOptions.h"
#include "app/world/SoundBank.h"
#include "effects/FlareElement.h"
#include "physics/Astronaut.h"
#include "scene/Altimeter.h"
#include "scene/Camera.h"

namespace quorvel::app {

namespace {

constexpr int kStartSpinLevel = 10;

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

}  // namespace

void updateFrame(double dt) {
    GameState& g = gameState;
    updateSound(g.soundBank);

    int direction = readSteering(g);  // no steering while play is halted
    // The rules stand first in the condition so that they run even without an astronaut.
    if (applyFlatSpinRules(g, dt) && g.astronaut) g.astronaut->spinLevel = kStartSpinLevel;
    // Placed after readSteering so that R replaces the steering code, while K and M still move the
    // fall speed.
    if (isHeld(kKeyR)) direction = scene::kResetCamera;  // in every phase

    if (g.camera) {
        const LookSettings look = lookSettings();
        g.camera->lookSensitivity = look.sensitivity;
        g.camera->invertLook = look.invert;
        g.camera->update(dt, direction, 0);
    }

    // Asked again here because the flat-spin rules may just have ended the game, which stops the
    // objects in this same frame.
    if (!playHalted(g)) {
        updateAll(g.worldObjectList, dt, direction, g.fallSpeed);
        updateAll(g.skyboxList, dt, direction, g.fallSpeed);
        if (g.astronaut) g.astronaut->update(dt, direction, g.fallSpeed);
        effects::updateParticles(g.particleStreams, effects::particleStep(dt));
        ++g.particleUpdates;
    }

    // Copied after the camera's update so the glows use this frame's angles; without a camera the
    // last stored ones serve.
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

    switchEarthDetail();
    if (g.altimeter) g.altimeter->update(dt, direction, 0);
}

}  // namespace quorvel::app
