// Uploading one object's material and placement to the current program, the
// way every drawing stage does it, with the red tint that grows with the fall
// speed (the faster the fall, the redder the scene).
#pragma once

namespace quorvel::render {
class ShaderProgram;
}
namespace quorvel::scene {
class SceneObject;
}

namespace quorvel::app {

// The factor on the red channels of diffuse and ambient: fall speed / 50,
// but never below 1 (so nothing changes below fall speed 50; x6 at 300).
float redTint(float fallSpeed);

// "colorTexture" (the texture unit), "modelMatrix", "mSpecular",
// "mShininess", "mDiffuse" and "mAmbient", in this order; the red channels
// of diffuse and ambient multiplied by tint.
void uploadMaterial(const render::ShaderProgram& program, const scene::SceneObject& object, float tint);

// The same without "modelMatrix" (the astronaut uploads its own).
void uploadSurface(const render::ShaderProgram& program, const scene::SceneObject& object, float tint);

}  // namespace quorvel::app
