// The overlay pass of the draw half: the gauge with its needles, the phase
// images the frame's picture names, the HUD's lines, the altitude read-out,
// the end screen's lines and the status lines (hits, flat spin, the pause
// panel), and last all the text queued in the frame.
// It reads the game record and the picture and changes neither.
#include <GL/glew.h>

#include "app/draw/EndScreenText.h"
#include "app/draw/FramePicture.h"
#include "app/draw/GaugeLayout.h"
#include "app/draw/GaugeNeedles.h"
#include "app/draw/GhostHud.h"
#include "app/draw/HudLayout.h"
#include "app/draw/Passes.h"
#include "app/draw/PlayStatusDraw.h"
#include "app/draw/TextOverlay.h"
#include "app/draw/MaterialUpload.h"
#include "render/GlState.h"
#include "render/ShaderProgram.h"
#include "render/SharedUniforms.h"
#include "render/Texture.h"
#include "render/TextureSlots.h"
#include "render/Uniforms.h"
#include "scene/Altimeter.h"
#include "app/state/GameState.h"

namespace quorvel::app {

namespace {

constexpr float kNoTint = 1;

// Binds the image and draws it on the quad, with the gauge's fixed camera
// already uploaded: added over the picture with transparency on, opaque
// with it off. The images are added, and adding only brightens, so with
// transparency on each first lays its shadow over the scene (black by the
// shadow's alpha: the letters grown and blurred, fading to nothing at the
// strip's edges) and its letters stand on the dark over the bright Earth or
// the sun; drawn opaque, an image brings its own black. The overlay neither
// culls nor counts.
void drawScreen(const GameState& g, const render::ShaderProgram& program, const render::Texture* image,
                const render::Texture* shadow, scene::Altimeter* quad) {
    if (!quad) return;
    const render::DisplayOptions& options = g.options;
    if (shadow && image && options.transparency) {
        render::glState().apply(render::overlayState(render::Blend::Alpha, options.wireframe));
        shadow->bind(render::kScreenImageUnit, options);
        uploadMaterial(program, *quad, kNoTint);
        quad->draw();
    }
    render::glState().apply(
        render::overlayState(options.transparency ? render::Blend::Add : render::Blend::Off, options.wireframe));
    if (image) image->bind(render::kScreenImageUnit, options);
    uploadMaterial(program, *quad, kNoTint);
    quad->draw();
}

void drawPhaseImages(const GameState& g, const render::ShaderProgram& program, const PhaseImages& images) {
    if (images.home) drawScreen(g, program, g.homeTexture, g.homeShadowTexture, g.homeQuad);
    if (images.gameOver) drawScreen(g, program, g.gameOverTexture, g.gameOverShadowTexture, g.gameOverQuad);
    if (images.win) drawScreen(g, program, g.winTexture, g.winShadowTexture, g.winQuad);
    if (images.landingPrompt) drawScreen(g, program, g.landingTexture, g.landingShadowTexture, g.landingQuad);
    if (images.flatSpinWarning) drawScreen(g, program, g.flatSpinTexture, g.flatSpinShadowTexture, g.flatSpinQuad);
}

void drawHudLines(const GameState& g, const std::vector<HudLine>& lines) {
    const double scale = g.hudScale;
    for (const HudLine& line : lines)
        drawText(line.text, kHudLineX * scale, hudRowY(line.row) * scale, kHudGrey,
                 line.hudScale > 0 ? line.hudScale : g.hudScale);
}

// The altitude in the game's grey, right-aligned a little left of the gauge,
// level with the dial's middle.
void drawAltitudeReadout(const GameState& g) {
    const std::string text = altitudeReadoutText(g.altitudeFeet);
    const TextOrigin origin =
        altitudeReadoutOrigin(gaugeScreenRect(g.windowWidth, g.windowHeight), textWidth(text), g.hudScale);
    drawText(text, origin.x, origin.y, kHudGrey);
}

}  // namespace

void overlayPass(const FramePicture& picture) {
    const GameState& g = gameState;
    const render::Texture* gaugeImage = picture.gauge == GaugeImage::Green ? g.gaugeGreenTexture : g.gaugeRedTexture;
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
        drawPhaseImages(g, program, picture.phaseImages);
    }

    drawGhostHud(g, picture);  // the ghost's marker and gap line
    drawHudLines(g, picture.hudLines);
    drawAltitudeReadout(g);
    drawEndScreenText(g, picture);
    drawPlayStatus(g, picture);

    drawQueuedText();  // the frame's text, over everything
}

}  // namespace quorvel::app
