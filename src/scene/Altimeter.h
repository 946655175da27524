// Altimeter: a textured quad fixed on the screen. It serves the altitude
// gauge in the lower right (green while high, red in the landing band) and
// the five full-screen phase images (home, game over, win, landing prompt,
// flat-spin warning); the overlay picks the image when drawing.
//
// The gauge carries its own camera: a copy of the player's camera at rest
// (eye (0, 0.2, 1.2), 25 degrees) looking slightly downwards at (0, 0, -1),
// so it neither turns nor zooms with the player. The screen quads are drawn
// with the gauge's view and projection.
#pragma once

#include "render/ClassBounds.h"
#include "render/MeshBuffers.h"
#include "scene/SceneObject.h"

namespace quorvel::scene {

class Altimeter final : public SceneObject {
public:
    // Drawn with program (the texture program).
    Altimeter(const Mat4& model, render::ShaderProgram* program);

    // Rebuilds the fixed view and the projection for the window's aspect.
    void update(double dt, int direction, float speed) override;
    void draw() override { mesh.draw(); }
    btRigidBody* rigidBody() override { return nullptr; }
    render::BoundingBox& boundingBox() override { return bounds.computeBox(); }
    virtual void accumulateBounds(const aiMesh& m, Vec3& min, Vec3& max);

    render::MeshBuffers mesh;  // borrowed from the resource cache: the quad file's GL objects
    static render::ClassBounds bounds;
};

// The gauge's fixed camera for a window of the given size.
Mat4 gaugeViewMatrix();
Mat4 gaugeProjectionMatrix(int windowWidth, int windowHeight);

}  // namespace quorvel::scene
