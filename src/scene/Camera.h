// Camera: the player's eye. It stands at the fixed world point (0, 0.2, 1.2),
// starts looking along -z, turns with the mouse (0.005 radians per pixel),
// zooms with the wheel (5 degrees of field of view per step, between 5 and
// 100) and snaps back to the start view on the reset code (R). Every update
// rebuilds the view and projection matrices and the view frustum that the
// render pass culls with; the lens flare follows its two angles. It draws
// nothing.
//
// The frame hands it the mouse (look): it turns by the pointer's distance
// from the window's centre and asks for the pointer back at the centre, so
// the next frame's distance is the next frame's movement; a reset asks for
// the wheel back at 0 too.
//
// There is exactly one camera, so its orientation and zoom live at file
// scope in Camera.cpp; constructing the camera resets them.
#pragma once

#include "render/ClassBounds.h"
#include "render/Frustum.h"
#include "scene/SceneObject.h"

namespace quorvel::render {
class ShaderProgram;
}

namespace quorvel::scene {

// The mouse as a frame gives it to the camera.
struct CameraPointer {
    int x = 0, y = 0;  // window pixels
    int wheel = 0;     // the wheel's position, steps
};

// What the camera asks of the mouse after a look.
struct PointerMoves {
    bool toCentre = false;     // the cursor back to the window's centre
    bool wheelToZero = false;  // the wheel's position back to 0 (a reset)
};

class Camera final : public SceneObject {
public:
    // Keeps the program it is given (the texture program) without drawing.
    Camera(const Mat4& model, render::ShaderProgram* program);

    // One frame of the camera with the frame's mouse and window size (pixels):
    // the direction code 7 resets the view, any other turns it by the mouse.
    PointerMoves look(int direction, const CameraPointer& pointer, int windowWidth, int windowHeight);
    // As a scene object on its own, with no frame's mouse: a look with the
    // pointer at the centre of the last look's window and the wheel where it was.
    void update(double dt, int direction, float speed) override;
    void draw() override {}
    btRigidBody* rigidBody() override { return nullptr; }
    // An empty box at the origin: the camera's bounds are never widened.
    render::BoundingBox& boundingBox() override { return bounds.computeBox(); }
    // Radians, exactly as held: horizontal starts at pi, vertical at 0;
    // neither is wrapped or limited.
    virtual float horizontalAngle() const;
    virtual float verticalAngle() const;
    virtual void accumulateBounds(const aiMesh& m, Vec3& min, Vec3& max);

    // Degrees, after the last update.
    static float fieldOfView();
    static Vec3 eyePosition();

    // The player's mouse settings: the turn per pixel is multiplied by the
    // sensitivity, and invertLook turns mouse-up into looking down.
    float lookSensitivity = 1.0f;
    bool invertLook = false;

    render::Frustum frustum;
    render::ShaderProgram* program;  // the texture program; not owned, never drawn with
    static render::ClassBounds bounds;
};

}  // namespace quorvel::scene
