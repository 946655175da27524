#include "app/World.h"

#include <GL/glew.h>

#include "app/GameState.h"
#include "app/SoundBank.h"
#include "platform/Platform.h"

namespace quorvel::app {

namespace {

// One white light; the fixed-function light 0 gets it as a direction from
// (1, 1, 1), the shader programs get the three-component values each frame.
void setUpLight(GameState& g) {
    g.lightSpecular = g.lightAmbient = g.lightDiffuse = g.lightPosition = Vec3(1, 1, 1);
    const GLfloat white[] = {1, 1, 1, 0};
    glLightfv(GL_LIGHT0, GL_SPECULAR, white);
    glLightfv(GL_LIGHT0, GL_AMBIENT, white);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_POSITION, white);
}

}  // namespace

void setupWorld() {
    GameState& g = gameState;
    platform::setWindowTitle("quorvel");
    // The mouse goes to the centre before it is hidden and locked, so the
    // camera's first frame sees no movement.
    platform::setMousePos(g.windowWidth / 2, g.windowHeight / 2);

    g.soundBank = createSoundBank();  // also starts the spoken introduction

    platform::hideAndLockCursor();
    platform::enableStickyKeys();  // tap detection relies on it

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    setUpLight(g);

    physics::createPhysicsWorld(g.physics);

    g.earthProgress = 0;
    g.earthMediumCreated = g.earthHighCreated = g.nearGround = false;
    g.startAltitudeFeet = 128100;

    g.particleModelMatrix = Mat4();
}

void teardownWorld() {}

}  // namespace quorvel::app
