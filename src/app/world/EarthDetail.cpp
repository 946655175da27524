#include "app/world/EarthDetail.h"

#include "app/world/EarthPreparation.h"
#include "render/ResourceCache.h"
#include "render/Texture.h"
#include "render/TextureSlots.h"
#include "scene/EarthApproach.h"
#include "scene/EarthLevel.h"
#include "app/state/GameState.h"

namespace quorvel::app {

namespace {

// The current level is always the last object of the world list; the
// replaced one is never drawn or updated again, so it goes at once.
void replaceCurrentLevel(GameState& g, scene::SceneObject* replaced, scene::SceneObject* next) {
    if (!g.worldObjectList.empty()) g.worldObjectList.pop_back();
    g.worldObjectList.push_back(next);
    delete replaced;
}

template <typename Level>
void publish(GameState& g, const Level& level, const render::Texture* image) {
    g.earthProgress = static_cast<float>(level.getProgress());
    g.nearGround = level.isNearGround();
    if (image) image->bind(render::kEarthUnit, g.options);
}

// The level's model and image, from the cache, completed now if the
// preparation has not got that far.
render::Texture* readyLevel(GameState& g, scene::EarthDetail detail, const char* imagePath) {
    completeEarthLevel(g, detail);
    return render::resources().texture(imagePath);
}

}  // namespace

void switchEarthDetail() {
    GameState& g = gameState;
    const float v = g.earthProgress;  // last frame's value decides

    if (!g.homeScreen) startEarthPreparation(g);
    advanceEarthPreparation(g);

    if (v <= kMediumDetailProgress) {
        if (g.earthLow) publish(g, *g.earthLow, g.earthLowTexture);
    } else if (v <= kHighDetailProgress) {
        if (!g.earthMediumCreated && g.earthLow) {
            g.earthMediumTexture = readyLevel(g, scene::kMediumDetail, "Models/EarthUV_work_MEDIUM.jpg");
            g.earthMedium = new scene::EarthMEDIUM(g.earthLow->getModelMatrix(), g.textureProgram);
            g.earthMedium->setProgress(g.earthLow->getProgress());
            replaceCurrentLevel(g, g.earthLow, g.earthMedium);
            g.earthLow = nullptr;
            g.earthMediumCreated = true;
        }
        if (g.earthMedium) publish(g, *g.earthMedium, g.earthMediumTexture);
    } else if (v <= kLastSwitchProgress) {
        if (!g.earthHighCreated) {
            // A frame long enough to jump over the medium band hands over
            // from the low level directly.
            scene::SceneObject* current = g.earthMedium;
            Mat4 matrix;
            double progress = 0;
            if (g.earthMedium) {
                matrix = g.earthMedium->getModelMatrix();
                progress = g.earthMedium->getProgress();
            } else if (g.earthLow) {
                current = g.earthLow;
                matrix = g.earthLow->getModelMatrix();
                progress = g.earthLow->getProgress();
            }
            if (current) {
                g.earthHighTexture = readyLevel(g, scene::kHighDetail, "Models/EarthUV_work_HIGH.jpg");
                g.earthHigh = new scene::EarthHIGH(matrix, g.textureProgram);
                g.earthHigh->setProgress(progress);
                replaceCurrentLevel(g, current, g.earthHigh);
                g.earthLow = nullptr;
                g.earthMedium = nullptr;
                g.earthHighCreated = true;
            }
        }
        if (g.earthHigh) publish(g, *g.earthHigh, g.earthHighTexture);
    }
}

}  // namespace quorvel::app
