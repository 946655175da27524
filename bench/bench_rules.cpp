// Speed of the rules that run without GL, each on its own:
//  - the particle fountain with all four streams full (8000 each), one
//    update per frame at the usual step;
//  - the view-frustum box test, boxes per second, for boxes inside, outside
//    and straddling the camera's volume;
//  - the astronaut's key-frame animation: pose evaluation plus the bone
//    palette, per second, on the real model file.
// Run from the checkout (the model is read relative to it):
//   cd <checkout> && build/bench_rules
#include <assimp/cimport.h>
#include <assimp/scene.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchFigures.h"
#include "animation/SkeletonAnimator.h"
#include "effects/Particle.h"
#include "render/Frustum.h"
#include "render/ModelCatalog.h"

using namespace quorvel;
using bench::Clock;

namespace {

void particles(int updates) {
    effects::ParticleStreams streams;
    // Fill up: emission tops the streams up towards 8000 each.
    int warmUp = 0;
    while (streams[0].size() < static_cast<size_t>(effects::kStreamTarget) && warmUp < 10000) {
        effects::updateParticles(streams, 25);
        ++warmUp;
    }
    std::vector<double> samples;
    for (int i = 0; i < updates; ++i) {
        const auto start = Clock::now();
        effects::updateParticles(streams, effects::particleStep(1.0 / 20));
        samples.push_back(bench::millisecondsSince(start));
    }
    std::printf("particles: %zu per stream after %d fill-up updates\n", streams[0].size(), warmUp);
    bench::printSummary("particle update (4 streams)", samples);
    std::printf("RSS with full streams        %ld KiB\n", bench::residentKiB());
}

void frustum(int boxes) {
    render::Frustum f;
    f.setInternals(25, 1280.0f / 720.0f, 0.1f, 1000.0f);
    f.setFromCamera(Vec3(0, 0.2f, 1.2f), Vec3(0, 0.2f, 0.2f), Vec3(0, 1, 0));
    std::vector<render::BoundingBox> field(1024);
    std::srand(7);
    for (auto& box : field) {
        const float x = static_cast<float>(std::rand() % 2000 - 1000) / 10;
        const float y = static_cast<float>(std::rand() % 2000 - 1000) / 10;
        const float z = -static_cast<float>(std::rand() % 12000) / 10;
        box.set(Vec3(x, y, z), 1 + std::rand() % 20, 1 + std::rand() % 20, 1 + std::rand() % 20);
    }
    int counts[3] = {0, 0, 0};
    const auto start = Clock::now();
    for (int i = 0; i < boxes; ++i) ++counts[f.boxInFrustum(field[static_cast<size_t>(i) & 1023])];
    const double ms = bench::millisecondsSince(start);
    std::printf("frustum box test             %.1f million boxes/s (%d boxes in %.1f ms; outside %d, intersect %d, "
                "inside %d)\n",
                boxes / ms / 1000, boxes, ms, counts[0], counts[1], counts[2]);
}

const aiNode* firstNodeWithMeshes(const aiNode* node) {
    if (node->mNumMeshes > 0) return node;
    for (unsigned i = 0; i < node->mNumChildren; ++i)
        if (const aiNode* found = firstNodeWithMeshes(node->mChildren[i])) return found;
    return nullptr;
}

void animationSampling(int poses) {
    const long rssBefore = bench::residentKiB();
    const aiScene* scene = aiImportFile(render::models::kAstronaut.path, render::models::kAstronautFlags);
    if (!scene || !scene->mAnimations || scene->mNumAnimations == 0) {
        std::printf("animation: %s could not be read; run from the checkout\n", render::models::kAstronaut.path);
        if (scene) aiReleaseImport(scene);
        return;
    }
    {
        animation::SkeletonAnimator animator(scene);
        const aiNode* meshNode = firstNodeWithMeshes(scene->mRootNode);
        static Mat4 palette[animation::kMaxBones];
        const double ticks = scene->mAnimations[0]->mTicksPerSecond;
        const auto start = Clock::now();
        for (int i = 0; i < poses; ++i) {
            // 50 ms apart, as at 20 frames per second.
            animator.evaluateAnimation(ticks, static_cast<long>(i) * 50);
            if (meshNode) animator.bonePalette(meshNode, 0, palette);
        }
        const double ms = bench::millisecondsSince(start);
        std::printf("animation pose + palette     %.0f poses/s (%d poses in %.1f ms, %u channels)\n",
                    poses / ms * 1000, poses, ms, scene->mAnimations[0]->mNumChannels);
    }
    std::printf("RSS for the imported astronaut %ld KiB\n", bench::residentKiB() - rssBefore);
    aiReleaseImport(scene);
}

}  // namespace

int main(int argc, char** argv) {
    const int scale = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    std::printf("quorvel rules benchmark (scale %d)\n", scale);
    particles(100 * scale);
    frustum(20000000 * scale);
    animationSampling(20000 * scale);
    return 0;
}
