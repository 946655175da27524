"""The astronaut: one skinned mesh with one material, a 19-joint skeleton and
a looping free-fall animation.

The body is modelled in the skydiver's "box" position, so the rest pose
already reads as free fall: arms out to the sides with the forearms raised
beside the helmet, thighs apart, knees bent so the boots trail behind (-z).
The head is +y, the visor faces +z, the backpack -z; the astronaut's left
is +x. Every joint rests unrotated, so a joint's bind matrix is a pure
translation to its position and its inverse bind matrix the opposite
translation. Vertices are bound rigidly to their part's bone, blended across
joints (shoulder, elbow, wrist, hip, knee, ankle, waist) so the suit bends
rather than tears; no vertex has more than three influences.

The game plays the animation at half a tick per second and loops it over
its duration, ignoring the importer's own tick rate: 2.5 ticks make a 5
second loop. The COLLADA importer counts animation time in milliseconds
(1000 ticks per second), so the file's key times run from 0 to 0.0025
seconds. The keys are sampled from sine waves over one period, so the last
key equals the first and the loop has no jump.
"""
import numpy as np

from .mesh import Mesh, box, grid_surface, finish_smooth, superellipsoid, tube

# texture atlas regions (u0, v0, u1, v1), painted by textures.astronaut_skin
ARM = (0.0, 0.5, 0.25, 1.0)
LEG = (0.25, 0.5, 0.5, 1.0)
TORSO = (0.5, 0.5, 1.0, 1.0)
HELMET = (0.0, 0.25, 0.25, 0.5)
VISOR = (0.25, 0.25, 0.5, 0.5)
PACK = (0.5, 0.25, 0.75, 0.5)
GLOVE = (0.75, 0.25, 1.0, 0.5)
PELVIS = (0.0, 0.0, 0.25, 0.25)
RING = (0.25, 0.0, 0.5, 0.25)
CHESTBOX = (0.5, 0.0, 0.75, 0.25)
SHOULDER = (0.75, 0.0, 1.0, 0.25)

# arm and leg paths, left side (+x); the right side mirrors x
ARM_PATH = [(20, 37, 0), (23, 37, 0), (48, 42, 3), (52, 63, 8)]
ARM_RADII = [9.0, 9.0, 7.5, 6.0]
LEG_PATH = [(11, -18, 0), (11, -22, 0), (18, -51, -2), (21, -60, -28)]
LEG_RADII = [10.0, 10.0, 8.5, 7.0]

JOINTS = [
    ('Hips', None, (0, -12, 0)),
    ('Spine', 'Hips', (0, 6, 0)),
    ('Chest', 'Spine', (0, 24, 0)),
    ('Neck', 'Chest', (0, 41, 0)),
    ('Head', 'Neck', (0, 48, 0)),
    ('Clavicle.L', 'Chest', (10, 35, 0)),
    ('UpperArm.L', 'Clavicle.L', ARM_PATH[1]),
    ('Forearm.L', 'UpperArm.L', ARM_PATH[2]),
    ('Hand.L', 'Forearm.L', ARM_PATH[3]),
    ('Clavicle.R', 'Chest', (-10, 35, 0)),
    ('UpperArm.R', 'Clavicle.R', (-23, 37, 0)),
    ('Forearm.R', 'UpperArm.R', (-48, 42, 3)),
    ('Hand.R', 'Forearm.R', (-52, 63, 8)),
    ('Thigh.L', 'Hips', LEG_PATH[1]),
    ('Shin.L', 'Thigh.L', LEG_PATH[2]),
    ('Foot.L', 'Shin.L', LEG_PATH[3]),
    ('Thigh.R', 'Hips', (-11, -22, 0)),
    ('Shin.R', 'Thigh.R', (-18, -51, -2)),
    ('Foot.R', 'Shin.R', (-21, -60, -28)),
]
# The body is laid out in design units (about a centimetre of a bulky suit)
# and scaled down uniformly on output; models.py explains the final size.
SCALE = 0.55
# The game draws the model's origin low in the view (9.5 degrees below the
# centre) with the model's y axis tilted away from the camera and upward on
# screen; lifting the body along y (the axis it spins about, so the spin
# stays centred) keeps the trailing legs inside the bottom edge.
LIFT = 30.0

BONE = {name: i for i, (name, _, _) in enumerate(JOINTS)}
POSITION = {name: np.array(p, float) * SCALE + (0, LIFT, 0) for name, _, p in JOINTS}

DURATION_TICKS = 2.5
IMPORTER_TICKS_PER_SECOND = 1000.0
KEY_COUNT = 21


def rigid(mesh, bone):
    mesh.influences = [[(BONE[bone], 1.0)] for _ in range(len(mesh.positions))]
    return mesh


def blended(values, stops):
    """Influences that follow `values` (one per vertex) through the stops
    [(value, bone), ...]: a vertex between two stops is shared linearly by
    their bones, beyond the ends it belongs to the end bone."""
    out = []
    keys = [s for s, _ in stops]
    for x in values:
        if x <= keys[0]:
            out.append([(BONE[stops[0][1]], 1.0)])
            continue
        if x >= keys[-1]:
            out.append([(BONE[stops[-1][1]], 1.0)])
            continue
        k = np.searchsorted(keys, x) - 1
        t = (x - keys[k]) / (keys[k + 1] - keys[k])
        a, b = BONE[stops[k][1]], BONE[stops[k + 1][1]]
        if a == b:
            out.append([(a, 1.0)])
        else:
            out.append([(a, float(1 - t)), (b, float(t))])
    return out


def rounded_path(points, radii, steps=6):
    """Insert points so the bends at the interior points are rounded."""
    pts = [np.array(p, float) for p in points]
    path, rad = [pts[0]], [radii[0]]
    for k in range(1, len(pts)):
        a, b = pts[k - 1], pts[k]
        for s in range(1, steps + 1):
            t = s / steps
            path.append(a + (b - a) * t)
            rad.append(radii[k - 1] + (radii[k] - radii[k - 1]) * t)
    return np.array(path), np.array(rad)


def arc_lengths(path):
    return np.concatenate([[0], np.cumsum(np.linalg.norm(np.diff(path, axis=0), axis=1))])


def limb(points, radii, region, stops_at, bones, blend):
    """Tube through the joint points; `stops_at` are indices into `points`
    where the bone changes, blended over +-blend units of arc length."""
    path, rad = rounded_path(points, radii)
    mesh, arc = tube(path, rad, 14, region)
    s_points = arc_lengths(np.array(points, float))
    stops = []
    for idx, (before, after), width in zip(stops_at, bones, blend):
        stops.append((s_points[idx] - width, before))
        stops.append((s_points[idx] + width, after))
    # tube() dropped no vertices (only triangles), so arc lines up with positions
    mesh.influences = blended(arc, stops)
    return mesh


def mirror(mesh):
    """Left-to-right copy: x negated, winding reversed, bone names swapped."""
    m = Mesh(mesh.positions * (-1, 1, 1), mesh.normals * (-1, 1, 1), mesh.uvs.copy(), mesh.triangles[:, ::-1].copy())
    names = [n for n, _, _ in JOINTS]
    swap = {}
    for n in names:
        if n.endswith('.L'):
            swap[BONE[n]] = BONE[n[:-2] + '.R']
    m.influences = [[(swap.get(b, b), w) for b, w in infl] for infl in mesh.influences]
    return m


def visor():
    """Open spherical patch in front of the helmet shell."""
    lon = np.radians(np.linspace(-62, 62, 17))
    lat = np.radians(np.linspace(-38, 34, 11))
    L, B = np.meshgrid(lon, lat)
    r = 17.7
    c = np.array([0, 58, 1.2])
    pts = np.stack([r * np.cos(B) * np.sin(L), r * np.sin(B), r * np.cos(B) * np.cos(L)], -1) + c
    return rigid(finish_smooth(grid_surface(pts, VISOR)), 'Head')


def left_side():
    m = Mesh()
    m.append(limb(ARM_PATH, ARM_RADII, ARM, [1, 2, 3],
                  [('Clavicle.L', 'UpperArm.L'), ('UpperArm.L', 'Forearm.L'), ('Forearm.L', 'Hand.L')], [3, 5, 2]))
    shoulder = superellipsoid((21, 38, 0), (10.5, 10.5, 10.5), 1.0, 16, 10, SHOULDER)
    shoulder.influences = [[(BONE['UpperArm.L'], 0.6), (BONE['Clavicle.L'], 0.4)] for _ in shoulder.positions]
    m.append(shoulder)
    cuff, arc = tube([(51.3, 58.5, 7.3), (52.4, 63.5, 8.1)], [7.0, 7.0], 14, RING)
    cuff.influences = blended(arc, [(0.0, 'Forearm.L'), (5.0, 'Hand.L')])
    m.append(cuff)
    glove = superellipsoid((53.0, 69.5, 8.6), (5.6, 7.6, 4.6), 0.85, 14, 10, GLOVE)
    m.append(rigid(glove, 'Hand.L'))
    m.append(limb(LEG_PATH, LEG_RADII, LEG, [1, 2, 3],
                  [('Hips', 'Thigh.L'), ('Thigh.L', 'Shin.L'), ('Shin.L', 'Foot.L')], [5, 5, 3]))
    boot = superellipsoid((21.5, -63.5, -35.0), (8.0, 7.5, 11.5), 0.7, 16, 10, GLOVE)
    m.append(rigid(boot, 'Foot.L'))
    return m


def build_mesh():
    m = Mesh()
    m.influences = []
    torso = superellipsoid((0, 15, 0), (20, 27, 13), 0.55, 28, 16, TORSO)
    torso.influences = blended(torso.positions[:, 1], [(-8, 'Hips'), (4, 'Spine'), (16, 'Spine'), (30, 'Chest')])
    m.append(torso)
    pelvis = superellipsoid((0, -14, 0), (18, 11, 12), 0.7, 24, 12, PELVIS)
    pelvis.influences = blended(pelvis.positions[:, 1], [(-10, 'Hips'), (0, 'Spine')])
    m.append(pelvis)
    collar, arc = tube([(0, 39, 0), (0, 45, 0)], [12.5, 12.0], 20, RING)
    collar.influences = blended(arc, [(0, 'Chest'), (6, 'Neck')])
    m.append(collar)
    helmet = superellipsoid((0, 58, 0), (17, 17, 17), 1.0, 28, 16, HELMET)
    m.append(rigid(helmet, 'Head'))
    m.append(visor())
    pack = superellipsoid((0, 20, -21), (18, 23, 8), 0.3, 24, 14, PACK)
    m.append(rigid(pack, 'Chest'))
    chestbox = box((0, 20, 13.8), (9, 6, 3), CHESTBOX)
    m.append(rigid(chestbox, 'Chest'))
    left = left_side()
    m.append(left)
    m.append(mirror(left))
    m.positions = m.positions * SCALE + (0, LIFT, 0)
    return m


def rotation(rx=0.0, ry=0.0, rz=0.0):
    """4x4 rotation from angles in degrees, applied z, then x, then y."""
    a, b, c = np.radians([rx, ry, rz])
    X = np.array([[1, 0, 0], [0, np.cos(a), -np.sin(a)], [0, np.sin(a), np.cos(a)]])
    Y = np.array([[np.cos(b), 0, np.sin(b)], [0, 1, 0], [-np.sin(b), 0, np.cos(b)]])
    Z = np.array([[np.cos(c), -np.sin(c), 0], [np.sin(c), np.cos(c), 0], [0, 0, 1]])
    m = np.eye(4)
    m[:3, :3] = Y @ X @ Z
    return m


def rest_local(name):
    parent = dict((n, p) for n, p, _ in JOINTS)[name]
    m = np.eye(4)
    m[:3, 3] = POSITION[name] - (POSITION[parent] if parent else 0)
    return m


def pose(name, phase):
    """Local rotation of a joint at animation phase 0..2pi (degrees).

    Arms flap and bend out of step with each other, legs kick alternately,
    the head looks around and the body rolls a little: a diver working to
    stay stable."""
    s = np.sin
    side = 1.0 if name.endswith('.L') else -1.0
    off = 0.0 if side > 0 else np.pi
    base = name[:-2] if name.endswith(('.L', '.R')) else name
    if base == 'Hips':
        return rotation(rx=3 * s(2 * phase), rz=4 * s(phase))
    if base == 'Spine':
        return rotation(rx=5 * s(phase + 1.0))
    if base == 'Head':
        return rotation(rx=6 * s(2 * phase + 0.5), ry=14 * s(phase))
    if base == 'UpperArm':
        return rotation(rx=12 * s(phase + off + 0.8), rz=side * 22 * s(phase + off))
    if base == 'Forearm':
        return rotation(rz=side * 26 * s(phase + off + 1.3))
    if base == 'Hand':
        return rotation(rx=18 * s(2 * phase + off))
    if base == 'Thigh':
        return rotation(rx=18 * s(phase + off + np.pi / 2), rz=side * 7 * s(phase + off))
    if base == 'Shin':
        return rotation(rx=-26 * s(phase + off + np.pi / 2 + 0.7))
    if base == 'Foot':
        return rotation(rx=14 * s(phase + off + 1.0))
    return None


def animation():
    ticks = np.linspace(0.0, DURATION_TICKS, KEY_COUNT)
    tracks = {}
    for name, _, _ in JOINTS:
        keys = []
        for t in ticks:
            r = pose(name, 2 * np.pi * t / DURATION_TICKS)
            if r is None:
                break
            keys.append(rest_local(name) @ r)
        if keys:
            tracks[name] = keys
    return ticks / IMPORTER_TICKS_PER_SECOND, tracks


def inverse_binds():
    out = []
    for name, _, _ in JOINTS:
        m = np.eye(4)
        m[:3, 3] = -POSITION[name]
        out.append(m)
    return out
