#include "app/draw/ScreenImageShadow.h"

#include <iterator>

#include "app/world/MaterialUpload.h"
#include "render/GlState.h"
#include "render/ResourceCache.h"
#include "render/Texture.h"
#include "render/TextureSlots.h"
#include "scene/Altimeter.h"
#include "state/GameState.h"

namespace quorvel::app {

const char* const kScreenImageShadowFiles[5] = {
    "Models/HomeShadow.png", "Models/GameoverShadow.png", "Models/WinShadow.png", "Models/LandingShadow.png",
    "Models/FlatspinShadow.png",
};

namespace {

constexpr float kNoTint = 1;

// Each phase image of the game state, in the order of the files above.
render::Texture* GameState::* const kImages[] = {
    &GameState::homeTexture, &GameState::gameOverTexture, &GameState::winTexture, &GameState::landingTexture,
    &GameState::flatSpinTexture,
};
static_assert(std::size(kImages) == std::size(kScreenImageShadowFiles));

struct Pair {
    const render::Texture* image = nullptr;   // borrowed from the game state
    const render::Texture* shadow = nullptr;  // borrowed from the resource cache
};
Pair pairs[std::size(kImages)];

}  // namespace

void prepareScreenImageShadows() {
    render::ResourceCache& cache = render::resources();
    for (std::size_t i = 0; i < std::size(kImages); ++i)
        pairs[i] = {gameState.*kImages[i], cache.texture(kScreenImageShadowFiles[i])};
}

void forgetScreenImageShadows() {
    for (Pair& pair : pairs) pair = Pair();
}

void drawScreenImageShadow(const render::ShaderProgram& program, const render::Texture* image,
                           scene::Altimeter& quad) {
    const render::DisplayOptions& options = gameState.options;
    if (!image || !options.transparency) return;
    const render::Texture* shadow = nullptr;
    for (const Pair& pair : pairs)
        if (pair.image == image) shadow = pair.shadow;
    if (!shadow) return;
    // Black over the scene by the shadow's alpha (the program's colour is
    // the black texel; the quad has no highlight), in the image's polygon mode.
    render::glState().apply(render::overlayState(render::Blend::Alpha, options.wireframe));
    shadow->bind(render::kScreenImageUnit, options);
    uploadMaterial(program, quad, kNoTint);
    quad.draw();
}

}  // namespace quorvel::app
