// The model files of every mesh-bearing scene class and what each class does
// when its file cannot be read, in one table. A class constructor passes its
// entry to SceneObject::importModel.
//
// The quad "Models/SkyBoxPart.dae" serves the sky box, the four lens-flare
// classes and the gauge and screen quads; the Moon is drawn with the
// low-detail Earth model. The failure messages say ".dea" and are printed
// exactly so. Only the Earth levels stop the game; every other class prints
// its message and stays without geometry.
#pragma once

#include "render/ModelImport.h"

namespace quorvel::render::models {

// aiProcess_CalcTangentSpace | JoinIdenticalVertices | Triangulate | SortByPType
constexpr unsigned kSceneryFlags = 0x800B;
// The above plus smooth normals, large-mesh splitting, bone-weight limiting,
// validation, cache locality, redundant materials, degenerates, invalid data,
// UV generation, instances and mesh optimisation.
constexpr unsigned kAstronautFlags = 0x379ECB;

// Bounds scale 0.002 brings the big models (Earth, Moon, gauge) to the scale
// of the rest of the scene's culling boxes.
constexpr float kLargeModelScale = 0.002f;

constexpr ModelImportSettings kSkyboxPart{"Models/SkyBoxPart.dae", "Failed to open SkyBoxPart.dea",
                                          ImportFailure::KeepEmpty, BoundsRule::None, 1.0f, kSceneryFlags, false};
// BigGlow, LowStreaks, Halo, HardGlow.
constexpr ModelImportSettings kFlareQuad{"Models/SkyBoxPart.dae", "Failed to open SkyBoxPart.dea",
                                         ImportFailure::KeepEmpty, BoundsRule::EveryMesh, 1.0f, kSceneryFlags, false};
// The gauge and the five screen images.
constexpr ModelImportSettings kAltimeterQuad{"Models/SkyBoxPart.dae", "Failed to open SkyBoxPart.dea",
                                             ImportFailure::KeepEmpty, BoundsRule::EveryMesh, kLargeModelScale,
                                             kSceneryFlags, false};
constexpr ModelImportSettings kEarthLow{"Models/Earth.dae", "Failed to open Earth.dea", ImportFailure::Stop,
                                        BoundsRule::EveryMesh, kLargeModelScale, kSceneryFlags, false};
constexpr ModelImportSettings kEarthMedium{"Models/Earth_medium.dae", "Failed to open Earth_medium.dea",
                                           ImportFailure::Stop, BoundsRule::EveryMesh, kLargeModelScale,
                                           kSceneryFlags, false};
constexpr ModelImportSettings kEarthHigh{"Models/Earth_high.dae", "Failed to open Earth_high.dea",
                                         ImportFailure::Stop, BoundsRule::EveryMesh, kLargeModelScale, kSceneryFlags,
                                         false};
constexpr ModelImportSettings kMoon{"Models/Earth.dae", "Failed to open Earth.dea", ImportFailure::KeepEmpty,
                                    BoundsRule::EveryMesh, kLargeModelScale, kSceneryFlags, false};
constexpr ModelImportSettings kAsteroid{"Models/Asteroid.dae", "Failed to open Asteroid.dea",
                                        ImportFailure::KeepEmpty, BoundsRule::EveryMesh, 1.0f, kSceneryFlags, false};
constexpr ModelImportSettings kSatellit{"Models/Satellit.dae", "Failed to open Satellit.dea",
                                        ImportFailure::KeepEmpty, BoundsRule::EveryMesh, 1.0f, kSceneryFlags, false};
// Kept scene: the skeleton and animation read it for the astronaut's life.
constexpr ModelImportSettings kAstronaut{"Models/AstronautTextureBones.dae", "Failed to open Astronaut.dea",
                                         ImportFailure::KeepEmpty, BoundsRule::LastMesh, 1.0f, kAstronautFlags, true};

}  // namespace quorvel::render::models
