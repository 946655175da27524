// The scene-object base as the later classes use it: matrices at
// construction, one box per class shared by all its objects, and the bounds
// step as a member operation.
#include <gtest/gtest.h>

#include <assimp/mesh.h>

#include "scene/SceneObject.h"

namespace quorvel::scene {
namespace {

// The shape every scene class takes: class-wide bounds, box from them.
class Marker : public SceneObject {
public:
    explicit Marker(const Mat4& model) : SceneObject(model) { bounds.reset(); }
    void update(double, int, float) override {}
    void draw() override {}
    btRigidBody* rigidBody() override { return nullptr; }
    render::BoundingBox& boundingBox() override { return bounds.computeBox(); }
    void accumulateBounds(const aiMesh& mesh, Vec3& min, Vec3& max) {
        SceneObject::accumulateBounds(mesh, min, max, 0.002f);
    }
    static render::ClassBounds bounds;
};
render::ClassBounds Marker::bounds;

TEST(SceneObjectTest, ConstructionCopiesTheModelAndStartsViewAndProjectionAtIdentity) {
    Mat4 model = translate(Mat4(), Vec3(1, 2, 3));
    const Marker marker(model);
    model.at(3, 0) = 99;  // the object keeps its own copy
    EXPECT_EQ(marker.modelMatrix.at(3, 0), 1);
    EXPECT_EQ(marker.modelMatrix.at(3, 2), 3);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(marker.viewMatrix.m[i], i % 5 == 0 ? 1 : 0);
        EXPECT_EQ(marker.projectionMatrix.m[i], i % 5 == 0 ? 1 : 0);
    }
}

TEST(SceneObjectTest, ObjectsOfOneClassShareOneBoxWhereverTheyAre) {
    Marker first{Mat4()};
    Marker second{translate(Mat4(), Vec3(50, 0, 0))};
    Marker::bounds.boundsMax = Vec3(3, 3, 3);

    render::BoundingBox& a = first.boundingBox();
    render::BoundingBox& b = second.boundingBox();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a.corner.x, 0);  // placement is not applied: same box wherever the object is
    EXPECT_EQ(a.extentX, 3);
    EXPECT_EQ(a.extentZ, 3);
}

TEST(SceneObjectTest, AccumulateBoundsWidensByTheScaledMesh) {
    aiMesh mesh;
    mesh.mNumVertices = 1;
    mesh.mVertices = new aiVector3D[1]{{1000, -500, 250}};  // freed by aiMesh
    Marker marker{Mat4()};
    Vec3 min, max;
    marker.accumulateBounds(mesh, min, max);
    EXPECT_FLOAT_EQ(max.x, 2);
    EXPECT_FLOAT_EQ(max.z, 0.5f);
    EXPECT_FLOAT_EQ(min.y, -1);
    EXPECT_EQ(min.x, 0);
}

}  // namespace
}  // namespace quorvel::scene
