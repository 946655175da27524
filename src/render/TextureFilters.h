// The filter pair each combination of the player's sampling (F4) and
// mip-mapping (F5) modes asks for. Kept apart from Texture so the choice is a
// plain function of the two modes.
#pragma once

#include <optional>

#include "render/DisplayOptions.h"

namespace quorvel::render {

struct TextureFilters {
    int minFilter;  // GL_TEXTURE_MIN_FILTER value
    int magFilter;  // GL_TEXTURE_MAG_FILTER value
};

// Nothing for a mode outside its enumerators: the texture keeps its filters.
std::optional<TextureFilters> filtersFor(SamplingMode sampling, MipMapMode mipMapping);

}  // namespace quorvel::render
