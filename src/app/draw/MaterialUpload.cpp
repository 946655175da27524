/*
 * Uploads an object's texture unit and colours, with or without its model matrix, through one
 * shared helper so that both ways tint alike.
 */
#include "app/draw/MaterialUpload.h"

#include "render/Uniforms.h"
#include "scene/SceneObject.h"

namespace quorvel::app {

namespace {

constexpr float kTintSpeed = 50;  // fall speed at which the tint begins

void uploadColours(const render::ShaderProgram& program, const scene::SceneObject& object, float tint) {
    render::uploadVec4(program, "mSpecular", object.specular);
    render::uploadFloat(program, "mShininess", object.shininess);
    const Vec4& d = object.diffuse;
    const Vec4& a = object.ambient;
    // Only red takes the tint, and alpha stays as it is, so a faster fall does not change an
    // object's opacity.
    render::uploadColor(program, "mDiffuse", tint * d.x, d.y, d.z, d.w);
    render::uploadColor(program, "mAmbient", tint * a.x, a.y, a.z, a.w);
}

}  // namespace

float redTint(float fallSpeed) {
    const float q = fallSpeed / kTintSpeed;
    // Speed 75 gives 1.5; speed 25 gives 0.5 and so 1. A NaN fails the comparison and also ends as
    // 1.
    return 1 <= q ? q : 1;
}

void uploadMaterial(const render::ShaderProgram& program, const scene::SceneObject& object, float tint) {
    render::uploadInt(program, "colorTexture", object.textureUnit);
    render::uploadMatrix(program, "modelMatrix", object.modelMatrix);
    uploadColours(program, object, tint);
}

void uploadSurface(const render::ShaderProgram& program, const scene::SceneObject& object, float tint) {
    render::uploadInt(program, "colorTexture", object.textureUnit);
    uploadColours(program, object, tint);
}

}  // namespace quorvel::app
