// SceneObject: what every object the game updates and draws has in common —
// the camera, the sky box faces, the Earth levels, the Moon, asteroids and
// satellites, the astronaut, the gauge and screen quads and the lens-flare
// elements.
//
// The frame update advances objects through update(), the render pass and
// the overlay draw them through draw() after uploading the matrices and
// material values held here, and F8's culling asks cullingBox(). Every class
// derives from this one directly (no intermediate classes); what the
// mesh-bearing classes share is composed in instead:
//   - a render::MeshBuffers member (their GL objects, released with them),
//   - a static render::ClassBounds (one culling box per class),
//   - importModel() below with their entry of render/ModelCatalog.h,
//   - accumulateBounds() below behind their own virtual accumulateBounds.
// A typical class is then: set textureUnit and mesh.program, call
// importModel(models::kMoon, mesh, &bounds), draw() { mesh.draw(); },
// boundingBox() { return bounds.computeBox(); }.
#pragma once

#include <optional>

#include "render/BoundingBox.h"
#include "render/ClassBounds.h"
#include "render/MeshBuffers.h"
#include "render/Math.h"
#include "render/ModelImport.h"

class btRigidBody;
struct aiMesh;
struct aiScene;

namespace quorvel::scene {

class SceneObject {
public:
    // Copies the model matrix; view and projection start as identity.
    explicit SceneObject(const Mat4& model);
    virtual ~SceneObject() = default;

    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // dt in seconds; direction is the frame's steering code (scene/Direction.h);
    // speed the player's fall-speed level (0 for the camera and the gauge).
    virtual void update(double dt, int direction, float speed) = 0;
    // Issues the object's draw call with the program and uniforms the caller set.
    virtual void draw() = 0;
    // The object's physics body, or null for objects without one.
    virtual btRigidBody* rigidBody() = 0;
    // The class's culling box, freshly computed, shared by all its objects.
    virtual render::BoundingBox& boundingBox() = 0;

    // The box F8's culling tests: the class's mesh box taken through this
    // object's model matrix (render/WorldBox.h). Nothing for objects whose
    // class keeps no mesh bounds (the camera, the sky box faces), which are
    // then never culled.
    virtual std::optional<render::BoundingBox> cullingBox() const;
    // The same box taken through another model matrix: where a copy of the
    // object drawn there would be (the ghost, drawn with the astronaut's mesh).
    std::optional<render::BoundingBox> cullingBoxAt(const Mat4& model) const;

    // The mesh draw() draws, for a class whose draw() is nothing but that
    // mesh at modelMatrix: the render pass then draws every object of a run
    // that shares mesh, texture unit and material as instances of one draw
    // call. Null (the default) for objects that draw otherwise.
    virtual const render::MeshBuffers* instanceMesh() const { return nullptr; }

    Mat4 modelMatrix;       // placement; uploaded as "modelMatrix"
    Mat4 viewMatrix;        // written only by the camera and the gauge
    Mat4 projectionMatrix;  // written only by the camera and the gauge
    int textureUnit = 0;    // unit holding the object's image; "colorTexture"

    // Material, filled by the model import; "mDiffuse", "mSpecular",
    // "mAmbient", "mShininess". The start values light an object whose
    // material names no colours as plain white under the game's white light.
    Vec4 diffuse{1, 1, 1, 1};
    Vec4 specular{0, 0, 0, 1};
    Vec4 ambient{0, 0, 0, 1};
    float shininess = 1;    // specular exponent

protected:
    // How far an object may draw beyond its mesh box, as a share of the
    // box's size on every side: 0 for rigid meshes; a skinned figure moves
    // its limbs out of the pose the box was taken from.
    float cullingSlack = 0;

    // Resets the class bounds to the origin (when given), then takes the
    // model from the resource cache (importing the file on its first use):
    // mesh borrows the shared GL objects, this object gets the material and
    // the class bounds the file's extremes at the class's scale. Returns the
    // kept scene for settings that keep it (the astronaut; the cache owns
    // it), else null.
    const aiScene* importModel(const render::ModelImportSettings& settings, render::MeshBuffers& mesh,
                               render::ClassBounds* bounds, const render::MeshHook& afterUv = {});

    // The bounds step of the import as a member operation: widens min and
    // max over the mesh's positions times scale (1 or 0.002 per class).
    static void accumulateBounds(const aiMesh& mesh, Vec3& min, Vec3& max, float scale);

private:
    // Noted by importModel for the world box: the class's bounds (not
    // owned) and the scale they were taken at.
    const render::ClassBounds* classBounds_ = nullptr;
    float classBoundsScale_ = 1;
};

}  // namespace quorvel::scene
