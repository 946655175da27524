// A small skinned COLLADA figure for the astronaut's tests: a mesh bound to
// a chain of joints by per-vertex weights, optionally with one animation
// that poses joints by key-framed matrices.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "RenderFixtures.h"
#include "render/Math.h"

namespace quorvel::testing {

struct FigureJoint {
    std::string name;  // node id, sid and name alike
    int parent;        // index of the parent joint, -1 for the root
    Vec3 offset;       // bind pose: a translation from the parent
};

struct FigureChannel {
    int joint;
    std::vector<float> times;  // seconds in the file
    std::vector<Mat4> poses;   // the joint's local matrix at each time
};

struct SkinnedFigure {
    ColladaMesh mesh;
    std::vector<FigureJoint> joints;
    std::vector<std::vector<std::pair<int, float>>> influences;  // per vertex: (joint, weight)
    std::vector<FigureChannel> animation;                        // empty: no animation in the file
    bool withStaticPart = false;  // adds an unskinned cube in a node after the figure
};

std::string skinnedColladaDocument(const SkinnedFigure& figure);

// Height of each block of the two-block figure, model units.
constexpr float kBlockHeight = 200;

// Two blocks 100 wide stacked along y: the lower (y 0..200) follows joint
// "Hip" at the origin, the upper (y 200..400) joint "Arm" at (0, 200, 0).
// Animated, the arm is bent 90 degrees about z at its joint from the start,
// which swings the upper block over to -x, and bends on to 180 degrees over
// 1000 seconds of file time. Assimp reads COLLADA times as milliseconds, so
// at the game's half tick per wall-clock second the bend grows by about
// 0.00005 degrees a second: during a test the pose is the 90-degree one.
SkinnedFigure twoBlockFigure(bool animated);

// A cube whose every vertex is pulled by five joints of a chain.
SkinnedFigure fiveInfluenceFigure();

}  // namespace quorvel::testing
