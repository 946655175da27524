#include <GL/glew.h>

#include <sstream>

#include "app/frame/AltitudeRules.h"
#include "app/draw/EndScreenText.h"
#include "app/draw/GaugeLayout.h"
#include "app/draw/GaugeNeedles.h"
#include "app/world/MaterialUpload.h"
#include "app/draw/Passes.h"
#include "app/draw/ScreenImageShadow.h"
#include "app/frame/ScreenRules.h"
#include "app/draw/TextOverlay.h"
#include "app/frame/RecordKeeper.h"
#include "render/GlState.h"
#include "render/ShaderProgram.h"
#include "render/SharedUniforms.h"
#include "render/Texture.h"
#include "render/TextureSlots.h"
#include "render/Uniforms.h"
#include "scene/Altimeter.h"
#include "state/GameState.h"

namespace quorvel::app {

namespace {

constexpr float kNoTint = 1;

// Binds the image and draws it on the quad, with the gauge's fixed camera
// already uploaded: added over the picture with transparency on, opaque
// with it off. The overlay neither culls nor counts.
void drawScreen(const render::ShaderProgram& program, const render::Texture* image, scene::Altimeter* quad) {
    if (!quad) return;
    const render::DisplayOptions& options = gameState.options;
    drawScreenImageShadow(program, image, *quad);  // the dark the image's letters stand on
    render::glState().apply(
        render::overlayState(options.transparency ? render::Blend::Add : render::Blend::Off, options.wireframe));
    if (image) image->bind(render::kScreenImageUnit, options);
    uploadMaterial(program, *quad, kNoTint);
    quad->draw();
}

void drawPhaseImages(GameState& g, const render::ShaderProgram& program, double dt) {
    const PhaseImages images = phaseImages(g);
    if (images.home) drawScreen(program, g.homeTexture, g.homeQuad);
    if (images.gameOver) drawScreen(program, g.gameOverTexture, g.gameOverQuad);
    if (images.win) drawScreen(program, g.winTexture, g.winQuad);
    if (images.landingPrompt && blinkVisible(g.landingBlinkTime, dt))
        drawScreen(program, g.landingTexture, g.landingQuad);
    if (images.flatSpinWarning && blinkVisible(g.flatSpinBlinkTime, dt))
        drawScreen(program, g.flatSpinTexture, g.flatSpinQuad);
}

// The altitude in the game's grey, right-aligned a little left of the gauge,
// level with the dial's middle.
void drawAltitudeReadout(const GameState& g) {
    std::ostringstream altitude;
    altitude << g.altitudeFeet << " ft ";
    const std::string text = altitude.str();
    const TextOrigin origin =
        altitudeReadoutOrigin(gaugeScreenRect(g.windowWidth, g.windowHeight), textWidth(text), g.hudScale);
    drawText(text, origin.x, origin.y, kHudGrey);
}

}  // namespace

void overlayPass(double dt) {
    GameState& g = gameState;

    const GaugeImage gauge = applyAltitudeRules(g);
    const render::Texture* gaugeImage = gauge == GaugeImage::Green ? g.gaugeGreenTexture : g.gaugeRedTexture;
    if (gaugeImage) gaugeImage->bind(render::kScreenImageUnit, g.options);

    if (g.textureProgram && g.altimeter) {
        const render::ShaderProgram& program = *g.textureProgram;
        glUseProgram(program.program);
        // The gauge's fixed camera under the scene's light: its own record
        // in the shared buffer, uploaded only when it changes.
        render::SharedUniforms& shared = render::sharedUniforms();
        shared.setView(render::ViewSlot::Gauge,
                       render::viewRecord(g.altimeter->viewMatrix, g.altimeter->projectionMatrix,
                                          {g.lightDiffuse, g.lightSpecular, g.lightAmbient, g.lightPosition}));
        shared.useView(render::ViewSlot::Gauge);
        uploadMaterial(program, *g.altimeter, kNoTint);
        // Over the finished scene, without the depth test; in wireframe as
        // lines like the scene.
        render::glState().apply(render::overlayState(render::Blend::Off, g.options.wireframe));
        g.altimeter->draw();
        drawGaugeNeedles(g, program);

        drawPhaseImages(g, program, dt);
    }

    drawAltitudeReadout(g);
    // Every rule of the pass has run: the records take the jump's result, and
    // its score shows from the end screen's first frame.
    if (recordKeeper) recordKeeper->passFinished(g, dt);
    drawEndScreenText(g);

    drawQueuedText();  // the frame's text, over everything
}

}  // namespace quorvel::app
