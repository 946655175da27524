/*
 * Keeps the texture side limit in one atomic and checks image sizes against it and a pixel budget.
 */
#include "render/ImageLimits.h"

#include <atomic>

namespace quorvel::render {

namespace {
std::atomic<int> noted{kAssumedMaxTextureSize};
}

int maxTextureSize() { return noted.load(std::memory_order_relaxed); }

void noteMaxTextureSize(int side) {
    // A query that left 0 keeps the earlier limit.
    if (side > 0) noted.store(side, std::memory_order_relaxed);
}

std::string imageSizeProblem(std::uint64_t width, std::uint64_t height, int maxSide, std::uint64_t pixelBudget) {
    const std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
    if (width == 0 || height == 0) return "the image is empty (" + size + ")";
    const auto side = static_cast<std::uint64_t>(maxSide);
    if (width > side || height > side)
        return "the image is " + size + ", larger than the " + std::to_string(side) + "-pixel texture limit";
    // The sides are checked first, so with a positive maxSide this product cannot overflow. 8192 x
    // 4096 passes a 16384 side limit but exceeds the default budget.
    if (width * height > pixelBudget)
        return "the image is " + size + ", more than the budget of " + std::to_string(pixelBudget) + " pixels";
    return "";
}

}  // namespace quorvel::render
