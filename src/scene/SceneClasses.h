// The names of the game's scene classes, for code that only holds pointers
// to them (the game state). The three Earth levels and the four lens-flare
// elements are each one class template: the levels differ only in the model
// they load, the flare elements in their image and in how far they slide.
#pragma once

#include "render/TextureSlots.h"

namespace quorvel::scene {

class SceneObject;
class Camera;
class Altimeter;
class Astronaut;
class Obstacles;
class Moon;
class SkyboxPart;

enum EarthDetail : int { kLowDetail, kMediumDetail, kHighDetail };
template <EarthDetail Detail>
class EarthLevel;
using EarthLOW = EarthLevel<kLowDetail>;
using EarthMEDIUM = EarthLevel<kMediumDetail>;
using EarthHIGH = EarthLevel<kHighDetail>;

// How far an element slides as the camera turns: the glows and halos by 0.03
// of their horizontal shift, the streaks by all of it.
enum FlareSlide : int { kGlowSlide, kStreakSlide };
template <int TextureUnit, FlareSlide Slide>
class FlareElement;
using BigGlow = FlareElement<render::kBigGlowUnit, kGlowSlide>;
using Halo = FlareElement<render::kHaloUnit, kGlowSlide>;
using HardGlow = FlareElement<render::kHardGlowUnit, kGlowSlide>;
using LowStreaks = FlareElement<render::kStreaksUnit, kStreakSlide>;

}  // namespace quorvel::scene
