// TextureSlots: the one table of the game's texture units, each with the
// one thing it holds. Everything that binds a texture names its unit here,
// and no unit serves two uses: an image left bound on its unit is still the
// right one at the next draw that reads it, so a bind that changes nothing
// costs no GL call (TextureUnits.h). The numbers follow from the order of
// the list; a new use is a new line.
//
// The flare's four sprites keep the order of their layers in the flare's
// array texture (effects/FlareBatch.h): a sprite is its unit less
// kBigGlowUnit.
#pragma once

namespace quorvel::render {

enum TextureSlot : int {
    kAstronautUnit,        // the astronaut's skin (the ghost's too)
    kSatelliteUnit,        // the satellites' skin
    kAsteroidUnit,         // the asteroids' skin
    kSkyboxUnit,           // the sky box's image
    kEarthUnit,            // the current Earth level's image, bound by the level switch
    kMoonUnit,             // the Moon's skin
    kBigGlowUnit,          // the lens flare's sprites, one unit each ...
    kHaloUnit,
    kHardGlowUnit,
    kStreaksUnit,          // ... to here
    kParticleUnit,         // the fountain's sprite
    kScreenImageUnit,      // the gauge, its needles and the phase images, one at a time
    kFountainRecordsUnit,  // the fountain's birth records (a buffer texture)
    kFountainAliveUnit,    // the fountain's alive bits (a buffer texture)
    kFlareSpritesUnit,     // the flare's four sprites as one array texture
    kFlareOutlinesUnit,    // the flare outlines' rectangles (a buffer texture)
    kTextAtlasUnit,        // the HUD text's glyph atlas of the size being drawn
    kStagingUnit,          // where a new image is uploaded (Texture.h, StagedTexture.h); never drawn from
    kTextureUnitCount
};

// The samplers that read one unit in every program that declares them,
// given their unit by the program builder at link time (ShaderProgram.h);
// "colorTexture" changes with the object drawn and is set per draw.
struct FixedSampler {
    const char* name;  // the sampler uniform in GLSL
    TextureSlot unit;
};
inline constexpr FixedSampler kFixedSamplers[] = {
    {"fountainRecords", kFountainRecordsUnit}, {"fountainAlive", kFountainAliveUnit},
    {"sprites", kFlareSpritesUnit},            {"outlineRects", kFlareOutlinesUnit},
    {"atlas", kTextAtlasUnit},
};

}  // namespace quorvel::render
