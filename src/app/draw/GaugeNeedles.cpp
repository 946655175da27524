/*
 * Keeps the two needle quads in the game record: made once, given new matrices as the altitude
 * changes, drawn over the dial and released. The quads are owned through the record's pointers,
 * while the texture stays with the resource cache. Turning and drawing do nothing while either
 * quad is missing. createGaugeNeedles overwrites the pointers, so a second call needs a release
 * first.
 */
#include "app/draw/GaugeNeedles.h"

#include "app/draw/GaugeLayout.h"
#include "app/draw/MaterialUpload.h"
#include "render/ResourceCache.h"
#include "render/Texture.h"
#include "render/TextureSlots.h"
#include "scene/Altimeter.h"
#include "app/state/GameState.h"

namespace quorvel::app {

namespace {
constexpr float kNoTint = 1;

// Takes the pointer by reference so that the record's own copy becomes null; releasing twice then
// deletes null, which does nothing.
template <typename T>
void release(T*& owned) {
    delete owned;
    owned = nullptr;
}
}  // namespace

void createGaugeNeedles(GameState& g) {
    g.longNeedleQuad = new scene::Altimeter(needleMatrix(g.windowWidth, Needle::Long, 0), g.textureProgram);
    g.shortNeedleQuad = new scene::Altimeter(needleMatrix(g.windowWidth, Needle::Short, 0), g.textureProgram);
    g.needleTexture = render::resources().texture("Models/AltimeterNeedle.jpg");
}

void releaseGaugeNeedles(GameState& g) {
    release(g.longNeedleQuad);
    release(g.shortNeedleQuad);
    g.needleTexture = nullptr;  // the resource cache's
}

void turnGaugeNeedles(GameState& g) {
    if (!g.longNeedleQuad || !g.shortNeedleQuad) return;
    const NeedleTurns turns = needleTurns(g.altitudeFeet);
    // Rebuilt from the window width as well as the turn, so the needles follow the dial when the
    // width changes.
    g.longNeedleQuad->modelMatrix = needleMatrix(g.windowWidth, Needle::Long, turns.longNeedle);
    g.shortNeedleQuad->modelMatrix = needleMatrix(g.windowWidth, Needle::Short, turns.shortNeedle);
}

void drawGaugeNeedles(const GameState& g, const render::ShaderProgram& program) {
    if (!g.longNeedleQuad || !g.shortNeedleQuad) return;
    if (g.needleTexture) g.needleTexture->bind(render::kScreenImageUnit, g.options);
    // The short needle goes under the long one, as on a real altimeter.
    for (scene::Altimeter* needle : {g.shortNeedleQuad, g.longNeedleQuad}) {
        uploadMaterial(program, *needle, kNoTint);
        needle->draw();
    }
}

}  // namespace quorvel::app
