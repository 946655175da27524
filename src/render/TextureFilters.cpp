#include "render/TextureFilters.h"

#include <GL/glew.h>

namespace quorvel::render {

std::optional<TextureFilters> filtersFor(SamplingMode sampling, MipMapMode mipMapping) {
    // Sampling picks the filter within one mip level (and for magnification);
    // mip-mapping picks whether and how levels are chosen and blended.
    switch (sampling) {
        case SamplingMode::NearestNeighbor:
            switch (mipMapping) {
                case MipMapMode::Off: return TextureFilters{GL_NEAREST, GL_NEAREST};
                case MipMapMode::NearestNeighbor: return TextureFilters{GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST};
                case MipMapMode::Linear: return TextureFilters{GL_NEAREST_MIPMAP_LINEAR, GL_NEAREST};
            }
            break;
        case SamplingMode::Bilinear:
            switch (mipMapping) {
                case MipMapMode::Off: return TextureFilters{GL_LINEAR, GL_LINEAR};
                case MipMapMode::NearestNeighbor: return TextureFilters{GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR};
                case MipMapMode::Linear: return TextureFilters{GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR};
            }
            break;
    }
    return std::nullopt;
}

}  // namespace quorvel::render
