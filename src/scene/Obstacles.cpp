/*
 * Turns a fixed table of placements into live scene objects. Populate appends the Moon, then walks
 * the table in order; for each row, place constructs the obstacle, gives it a body in the physics
 * world and returns it for the list to own. Nothing is cleared first, so a second call would
 * append a second field and add its bodies to the same world.
 */
#include "scene/Obstacles.h"

#include "scene/Obstacle.h"
#include "scene/Moon.h"

namespace quorvel::scene {

namespace {

// One obstacle: its start position (physics units) and the uniform scale of
// the matrix it is constructed with (createRigidBody puts its own in place).
struct Placement {
    ObstacleKind kind;
    float x, y, z;
    float scale;
};

// The distance in z sets when an obstacle arrives. At 4000 units per second the asteroid at -3000
// reaches z = 0 after 0.75 seconds and the one at -350000 after 87.5; at 300 units per second the
// satellite at -14000 takes about 47. Rows of one kind stand together, so objects sharing a mesh
// follow each other in the list.
constexpr Placement kField[] = {
    {kAsteroidKind, 0, 0, -3000, 0.0008f},         {kAsteroidKind, -35, -50, -10000, 0.0008f},
    {kAsteroidKind, 60, 20, -20000, 0.0008f},      {kAsteroidKind, -100, 100, -80000, 0.0008f},
    {kAsteroidKind, -250, 80, -23000, 0.0008f},    {kAsteroidKind, 250, 100, -200000, 0.0008f},
    {kAsteroidKind, 150, 500, -200000, 0.0008f},   {kAsteroidKind, -100, 100, -100000, 0.0008f},
    {kAsteroidKind, -250, 80, -300000, 0.0008f},   {kAsteroidKind, 150, 500, -250000, 0.0008f},
    {kAsteroidKind, -250, 140, -15000, 0.0008f},   {kAsteroidKind, 250, 100, -350000, 0.0008f},
    {kAsteroidKind, 150, 500, -100000, 0.0008f},   {kAsteroidKind, -100, 100, -110000, 0.0008f},
    {kAsteroidKind, -250, 80, -150000, 0.0008f},   {kAsteroidKind, 250, 100, -25000, 0.0008f},
    {kAsteroidKind, 250, -100, -30000, 0.0008f},   {kAsteroidKind, 250, 20, -40000, 0.0008f},
    {kAsteroidKind, 250, 70, -50000, 0.0008f},     {kAsteroidKind, 250, -100, -60000, 0.0008f},
    {kAsteroidKind, 250, 300, -70000, 0.0008f},    {kAsteroidKind, 150, 210, -80000, 0.0008f},
    {kAsteroidKind, 250, 250, -90000, 0.0008f},    {kAsteroidKind, -1, 100, -65000, 0.0008f},
    {kAsteroidKind, -250, -100, -85000, 0.0008f},  {kAsteroidKind, 1, 125, -95000, 0.0008f},
    {kAsteroidKind, 250, 15, -115000, 0.0008f},    {kAsteroidKind, 70, 100, -125000, 0.0008f},
    {kAsteroidKind, 25, 10, -120000, 0.0008f},     {kAsteroidKind, 10, -100, -140000, 0.0008f},
    {kAsteroidKind, -250, 100, -160000, 0.0008f},  {kAsteroidKind, 50, 100, -180000, 0.0008f},
    {kSatelliteKind, 0, 0, -2000, 0.08f},          {kSatelliteKind, 30, 50, -700, 0.02f},
    {kSatelliteKind, -30, 50, -3000, 0.02f},       {kSatelliteKind, 73, 25, -7000, 0.02f},
    {kSatelliteKind, -13, 85, -8000, 0.02f},       {kSatelliteKind, 3, 5, -1200, 0.02f},
    {kSatelliteKind, -3, 15, -14000, 0.02f},       {kSatelliteKind, 3, 5, -4000, 0.02f},
    {kSatelliteKind, 0, 2, -5300, 0.02f},          {kSatelliteKind, -3, -5, -7500, 0.02f},
    {kSatelliteKind, 3, 1, -3500, 0.02f},          {kSatelliteKind, 2, 5, -6000, 0.02f},
    {kSatelliteKind, -1, 9, -8000, 0.02f},         {kSatelliteKind, 5, 0, -3500, 0.02f},
    {kSatelliteKind, 3, 10, -6800, 0.02f},         {kSatelliteKind, 1, 14, -5800, 0.02f},
    {kSatelliteKind, -2, 2, -7500, 0.02f},         {kSatelliteKind, 3, 1, -7050, 0.02f},
    {kSatelliteKind, -3, 4, -9000, 0.02f},         {kSatelliteKind, -10, -10, -5600, 0.02f},
    {kSatelliteKind, 1, 25, -6000, 0.02f},         {kSatelliteKind, 2, -1, -4000, 0.02f},
    {kSatelliteKind, 3, 5, -3000, 0.02f},          {kSatelliteKind, -3, -5, -2000, 0.02f},
};

// The Moon hangs off to the side, ahead of the astronaut (scene units).
constexpr Vec3 kMoonPosition(120, 180, -1000);

// Kind must equal p.kind, which is not checked here: the kind is a template argument, so the
// caller has to choose it with a constant.
template <ObstacleKind Kind>
SceneObject* place(const Placement& p, render::ShaderProgram* program, btDiscreteDynamicsWorld* world) {
    auto* obstacle = new Obstacle<Kind>(scale(Mat4(1), Vec3(p.scale, p.scale, p.scale)), program);
    // Must come before the obstacle is used: it supplies the body, without which update would draw
    // it at the origin.
    obstacle->createRigidBody(p.x, p.y, p.z, world);
    return obstacle;
}

}  // namespace

void Obstacles::populate(std::vector<SceneObject*>& list, render::ShaderProgram* program,
                         btDiscreteDynamicsWorld* world) {
    list.push_back(new Moon(translate(Mat4(1), kMoonPosition), program));
    // Every kind other than the asteroid is taken for a satellite, so a third kind needs its own
    // branch. Both branches yield a SceneObject pointer, which gives the conditional one common
    // type.
    for (const Placement& p : kField)
        list.push_back(p.kind == kAsteroidKind ? place<kAsteroidKind>(p, program, world)
                                               : place<kSatelliteKind>(p, program, world));
}

}  // namespace quorvel::scene
