/*
 * Builds each flare element from a scale, a position and a parallax, then hands the sprites to one
 * batch for drawing. An element goes both into the flare list, through which teardown deletes it,
 * and into a field of the record that only points to it. The sprites come from the resource cache,
 * which keeps them, so the record just borrows them.
 */
#include "app/world/LensFlareSetup.h"

#include "effects/FlareBatch.h"
#include "scene/FlareElement.h"
#include "render/ResourceCache.h"
#include "render/Texture.h"
#include "app/state/GameState.h"

namespace quorvel::app {

namespace {

// identity * R(90 about x) * S(s) * T(t): turned to face the viewer, scaled,
// then placed.
Mat4 flareMatrix(float s, const Vec3& t) {
    return translate(scale(rotate(Mat4(), 90, Vec3(1, 0, 0)), Vec3(s, s, s)), t);
}

template <typename Element>
Element* addElement(GameState& g, float s, const Vec3& t, float parallax) {
    auto* element = new Element(flareMatrix(s, t), g.textureProgram);
    g.flareList.push_back(element);
    element->setParallax(parallax);
    return element;
}

}  // namespace

void createLensFlare(GameState& g) {
    g.bigGlowTexture = render::resources().texture("Models/Lens Flare/BigGlow.bmp");
    g.bigGlow = addElement<scene::BigGlow>(g, 1, Vec3(-10, -50, -10), 0);
    g.streaksTexture = render::resources().texture("Models/Lens Flare/Streaks.bmp");
    g.streaks = addElement<scene::LowStreaks>(g, 1, Vec3(-10, -50, -10), 0);
    g.haloTexture = render::resources().texture("Models/Lens Flare/Halo.bmp");
    // The smaller a halo, the larger its parallax: scale 0.005 goes with 5000, 0.002 with 25000.
    g.halo1 = addElement<scene::Halo>(g, 0.005f, Vec3(-40, -50, -70), 5000);
    g.halo2 = addElement<scene::Halo>(g, 0.003f, Vec3(-30, -50, -70), 15000);
    g.halo3 = addElement<scene::Halo>(g, 0.002f, Vec3(-30, -50, -90), 25000);
    g.hardGlowTexture = render::resources().texture("Models/Lens Flare/HardGlow.bmp");
    g.hardGlow1 = addElement<scene::HardGlow>(g, 0.003f, Vec3(-40, -50, -85), 12500);
    g.hardGlow2 = addElement<scene::HardGlow>(g, 0.001f, Vec3(-40, -50, -160), 50000);
    // The one draw of them all reads the sprites and the quad back once.
    delete g.flareBatch;
    // Has to come last, as it reads the names of all four sprites and the big glow's mesh.
    g.flareBatch = new effects::FlareBatch(
        {g.bigGlowTexture->name(), g.haloTexture->name(), g.hardGlowTexture->name(), g.streaksTexture->name()},
        g.bigGlow->mesh);
}

}  // namespace quorvel::app
