// Which GL filters each sampling / mip-mapping combination writes at bind.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include "render/TextureFilters.h"

namespace quorvel::render {
namespace {

// The magnification filter follows the sampling mode alone, because GL uses mip levels only when
// minifying. In the minification names the first word filters within a level and the last between
// levels, so Bilinear with NearestNeighbor mip-mapping gives GL_LINEAR_MIPMAP_NEAREST.
TEST(TextureFiltersTest, EachModeCombinationHasItsFilterPair) {
    struct Case {
        SamplingMode sampling;
        MipMapMode mipMapping;
        int minFilter;
        int magFilter;
    };
    const Case cases[] = {
        {SamplingMode::NearestNeighbor, MipMapMode::Off, GL_NEAREST, GL_NEAREST},
        {SamplingMode::NearestNeighbor, MipMapMode::NearestNeighbor, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST},
        {SamplingMode::NearestNeighbor, MipMapMode::Linear, GL_NEAREST_MIPMAP_LINEAR, GL_NEAREST},
        {SamplingMode::Bilinear, MipMapMode::Off, GL_LINEAR, GL_LINEAR},
        {SamplingMode::Bilinear, MipMapMode::NearestNeighbor, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR},
        {SamplingMode::Bilinear, MipMapMode::Linear, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR},
    };
    for (const Case& c : cases) {
        const auto filters = filtersFor(c.sampling, c.mipMapping);
        // The optional must hold a value before the two reads through it below, so a missing pair
        // stops the test here.
        ASSERT_TRUE(filters.has_value());
        EXPECT_EQ(filters->minFilter, c.minFilter) << int(c.sampling) << "/" << int(c.mipMapping);
        EXPECT_EQ(filters->magFilter, c.magFilter) << int(c.sampling) << "/" << int(c.mipMapping);
    }
}

// Each call pairs one bad mode with one valid mode, so both arguments have to be checked
// separately. The bad values are tried on both sides of each range.
TEST(TextureFiltersTest, ModesOutsideTheirRangeChooseNothing) {
    EXPECT_FALSE(filtersFor(static_cast<SamplingMode>(2), MipMapMode::Linear));
    EXPECT_FALSE(filtersFor(static_cast<SamplingMode>(-1), MipMapMode::Off));
    EXPECT_FALSE(filtersFor(SamplingMode::Bilinear, static_cast<MipMapMode>(3)));
    EXPECT_FALSE(filtersFor(SamplingMode::NearestNeighbor, static_cast<MipMapMode>(-1)));
}

}  // namespace
}  // namespace quorvel::render
