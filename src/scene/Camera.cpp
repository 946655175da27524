#include "scene/Camera.h"

#include <cmath>

#include "render/ModelCatalog.h"
#include "scene/Direction.h"

namespace quorvel::scene {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kRadiansPerPixel = 0.005f;
constexpr float kStartFieldOfView = 25;  // degrees
constexpr float kDegreesPerWheelStep = 5;
constexpr float kNarrowestView = 5, kWidestView = 100;  // degrees
constexpr float kNearDistance = 0.1f, kFarDistance = 200000000.0f;

float sinOf(float a) { return static_cast<float>(std::sin(static_cast<double>(a))); }
float cosOf(float a) { return static_cast<float>(std::cos(static_cast<double>(a))); }

// The one camera's orientation and zoom.
struct Orientation {
    Vec3 eye{0, 0.2f, 1.2f};    // never changes
    float horizontal = kPi;     // radians about the vertical axis
    float vertical = 0;         // radians of elevation
    float baseFieldOfView = kStartFieldOfView;
    float fieldOfView = 0;      // set by the first update
    int wheel = 0;              // last wheel position read
    int windowWidth = 0, windowHeight = 0;  // pixels, of the last look
    Vec3 up;                    // of the last update
};
Orientation orientation;

}  // namespace

render::ClassBounds Camera::bounds;

Camera::Camera(const Mat4& model, render::ShaderProgram* program) : SceneObject(model), program(program) {
    bounds.reset();
    orientation = Orientation();
}

void Camera::update(double, int direction, float) {
    const int w = orientation.windowWidth, h = orientation.windowHeight;
    look(direction, {w / 2, h / 2, orientation.wheel}, w, h);
}

PointerMoves Camera::look(int direction, const CameraPointer& pointer, int w, int h) {
    PointerMoves moves;
    orientation.windowWidth = w;
    orientation.windowHeight = h;
    orientation.wheel = pointer.wheel;

    if (direction == kResetCamera) {
        // The mouse position of this frame is ignored, not re-centred.
        orientation.horizontal = kPi;
        orientation.vertical = 0;
        orientation.baseFieldOfView = kStartFieldOfView;
        moves.wheelToZero = true;
        orientation.wheel = 0;
    } else {
        // Moving the mouse right turns the view right, up tilts it up.
        moves.toCentre = true;
        const float turn = kRadiansPerPixel * lookSensitivity;
        const float tilt = invertLook ? -turn : turn;
        orientation.horizontal += turn * static_cast<float>(w / 2 - pointer.x);
        orientation.vertical += tilt * static_cast<float>(h / 2 - pointer.y);
    }

    // The wheel position itself is not limited, so scrolling past a limit
    // needs as many steps back before the view changes again.
    float fov = orientation.baseFieldOfView - kDegreesPerWheelStep * static_cast<float>(orientation.wheel);
    if (fov < kNarrowestView)
        fov = kNarrowestView;
    else if (fov > kWidestView)
        fov = kWidestView;
    orientation.fieldOfView = fov;

    const float hAngle = orientation.horizontal, vAngle = orientation.vertical;
    const Vec3 forward(sinOf(hAngle) * cosOf(vAngle), sinOf(vAngle), cosOf(hAngle) * cosOf(vAngle));
    const Vec3 right(sinOf(hAngle - kPi / 2), 0, cosOf(hAngle - kPi / 2));
    orientation.up = cross(right, forward);

    const Vec3 target = orientation.eye + forward;
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    viewMatrix = lookAt(orientation.eye, target, orientation.up);
    projectionMatrix = perspective(fov, aspect, kNearDistance, kFarDistance);
    frustum.setInternals(fov, aspect, kNearDistance, kFarDistance);
    frustum.setFromCamera(orientation.eye, target, orientation.up);
    return moves;
}

float Camera::horizontalAngle() const { return orientation.horizontal; }

float Camera::verticalAngle() const { return orientation.vertical; }

float Camera::fieldOfView() { return orientation.fieldOfView; }

Vec3 Camera::eyePosition() { return orientation.eye; }

void Camera::accumulateBounds(const aiMesh& m, Vec3& min, Vec3& max) {
    SceneObject::accumulateBounds(m, min, max, render::models::kLargeModelScale);
}

}  // namespace quorvel::scene
