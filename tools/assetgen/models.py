"""The static models: the shared quad, the Earth levels, the asteroid and
the satellite.

How big things are, worked out from the game's own numbers
-----------------------------------------------------------
The camera sits at (0, 0.2, 1.2) and looks along -z with a 25 degree
vertical field of view, so at the astronaut's distance (about 1.2) the view
is 2 * 1.2 * tan(12.5 deg) = 0.53 world units tall and 0.95 wide at 16:9.

Astronaut (drawn at 0.002 x model units, at the physics origin, which the
camera sees 0.2 below its eye line, 9.5 degrees below the view centre and
only 3 degrees above the bottom edge): the model matrix turns it 65 degrees
about -x so the head points away from the camera and the boots come towards
it and down. About 65 units wide with arms out and 81 tall it is drawn
0.13 x 0.16 world units, some 13 % of the view's width. The body is lifted
30 units along its spin axis (astronaut.py) so its trailing legs stay above
the bottom edge while it spins; any larger and they leave the screen. Its body box is (0.5 w, 0.5 w, 0.5 h) = (33, 33,
41) physics units, tilted 65 degrees: about +-33 across x, +-51 across y and
+-47 along z.

Asteroid (drawn at 0.0008 x model units and 0.0008 x its physics position):
an irregular rock about 218 x 168 x 183 units reads as a boulder 0.17 world
units across when it passes the astronaut, a little larger than the
astronaut. Its body box is 0.2 x extent per half axis = (44, 34, 37), so
together with the astronaut's box a hit needs |dx| < 77 and |dy| < about
85. The rocks move 4000 units/s, 67 units per 1/60 s physics step; the two
boxes overlap over 2 * (37 + 47) = 168 units of z, so no step can jump
over a hit.
Asteroid 1 starts in the astronaut's lane (0, 0) at z = -3000 and arrives
after 0.75 s: an astronaut who does not steer is hit at once. Steering moves
100 units/s within x +-166 and y -126..186, so under a second of A or D clears a
lane; the lanes at x = +-250 are only reached by hugging the edge.

Satellite (drawn at 0.08 x model units and position): the body box is only
0.00008 x extent, a point for any sensible model, so the model size is free
for the looks. Solar panels spanning 10 units make it 0.8 world units wide:
a speck at its start (world z -160) that grows over the last seconds and
sweeps past the camera. Most satellite lanes lie within 30 units of (0, 0),
inside the astronaut's box: sitting still collects hits every few seconds
(satellite 38 at (3, 5) arrives after 4 s), moving 40 to 70 units sideways
dodges them.

Earth (drawn unscaled at (0, 0, -300 + progress)): radius 15. At progress 0
it is 301 units away and covers 2.9 degrees of radius, a small disc a
quarter of the view high; at progress 248 (landing band) 16 degrees, more
than the view's half-height; at 262 (near ground) 22.5 degrees, filling the
view except the far corners of a wide screen; the game ends by 267, well
before the camera (radius + 1.2 away) could enter the sphere at 285.
The Moon is the low Earth model at (120, 180, -1000): a 1.7 degree disc up
and to the right of the view centre.

The shared quad is the 20 x 20 square the sky box, the lens-flare sprites,
the altimeter and the screen images are scaled from.
"""
import numpy as np

from .mesh import Mesh, box, finish_smooth, grid_surface, tube, uv_sphere, drop_degenerate
from .noise import ValueNoise3, fbm

EARTH_RADIUS = 15.0
EARTH_SEGMENTS = {'low': (24, 12), 'medium': (64, 32), 'high': (160, 80)}


def quad():
    """Square of side 20 in the x-z plane facing +y.

    Texture coordinates put the image's top edge at -z and its right edge at
    +x. The screen quads are turned 90 degrees about x, which sends -z to
    screen-up and keeps +x to the right, so text reads upright and unmirrored;
    the sky box faces then show their images from the inside of the cube."""
    p = np.array([(-10, 0, 10), (10, 0, 10), (10, 0, -10), (-10, 0, -10)], float)
    uv = np.array([(0, 0), (1, 0), (1, 1), (0, 1)], float)
    n = np.tile((0.0, 1.0, 0.0), (4, 1))
    # counter-clockwise seen from +y: (-10,10) -> (10,10) -> (10,-10)
    tris = np.array([(0, 1, 2), (0, 2, 3)])
    return Mesh(p, n, uv, tris)


def earth(level):
    seg, rings = EARTH_SEGMENTS[level]
    return uv_sphere(seg, rings, EARTH_RADIUS)


# --- asteroid -----------------------------------------------------------

ASTEROID_RADII = np.array([100.0, 78.0, 90.0])


def asteroid_craters():
    rng = np.random.RandomState(4021)
    craters = []
    for _ in range(14):
        d = rng.normal(size=3)
        d /= np.linalg.norm(d)
        craters.append((d, rng.uniform(0.12, 0.38), rng.uniform(0.06, 0.14)))
    return craters


def asteroid_radius(dirs):
    """Radius of the rock in each unit direction: a lumpy ellipsoid with
    bowl-shaped craters and raised rims."""
    dirs = np.asarray(dirs, float)
    base = 1.0 / np.sqrt(((dirs / ASTEROID_RADII) ** 2).sum(-1))
    noise = ValueNoise3(77)
    lumps = fbm(noise, dirs * 1.4, 5, gain=0.5)
    r = base * (1.0 + 0.22 * lumps)
    for c, size, depth in asteroid_craters():
        ang = np.arccos(np.clip(dirs @ c, -1, 1)) / size
        bowl = np.where(ang < 1, -(1 - ang ** 2), 0.0)
        rim = 0.35 * np.exp(-((ang - 1.05) / 0.18) ** 2)
        r *= 1.0 + depth * (bowl + rim)
    return r


def asteroid():
    return uv_sphere(48, 24, radial=asteroid_radius)


# --- satellite ----------------------------------------------------------

# texture atlas regions (u0, v0, u1, v1) shared with the satellite skin
SAT_FOIL = (0.0, 0.5, 0.5, 1.0)
SAT_CELLS = (0.5, 0.5, 1.0, 1.0)
SAT_METAL = (0.5, 0.25, 0.75, 0.5)
SAT_DARK = (0.75, 0.25, 1.0, 0.5)
SAT_DISH = (0.0, 0.0, 0.5, 0.5)
SAT_PANEL_END = (0.5, 0.0, 1.0, 0.25)


def revolve(radii, heights, segments, uv_rect, outward=True):
    """Surface of revolution about +y from a profile (r, y) listed bottom to top."""
    ang = np.linspace(0, 2 * np.pi, segments + 1)
    r = np.asarray(radii, float)[:, None]
    y = np.asarray(heights, float)[:, None]
    pts = np.stack([r * np.cos(ang), np.broadcast_to(y, (len(r), len(ang))), r * np.sin(ang)], -1)
    if outward:
        pts = pts[:, ::-1]  # reversing the angle direction turns the surface outward
    mesh = grid_surface(pts, uv_rect)
    return finish_smooth(mesh)


def satellite():
    """Box body wrapped in gold foil, two solar panel wings on booms along z,
    a dish on top (+y) and a whip antenna below.

    The game draws it turned 90 degrees about y after 45 about -x, which
    swings model z into the screen plane: the wings stretch diagonally across
    the view with their cell faces (normals along x) towards the camera."""
    m = Mesh()
    foil = {k: SAT_FOIL for k in ('+y', '-y', '+z', '-z')}
    foil['+x'] = SAT_PANEL_END
    foil['-x'] = SAT_PANEL_END
    m.append(box((0, 0, 0), (1.3, 1.0, 1.0), foil))
    for side in (1, -1):
        # boom and yoke
        m.append(box((0, 0, side * 1.45), (0.08, 0.08, 0.45), SAT_METAL))
        m.append(box((0, 0, side * 1.92), (0.1, 0.5, 0.04), SAT_METAL))
        # wing: cell faces on +x and -x
        faces = {k: SAT_METAL for k in ('+y', '-y', '+z', '-z')}
        faces['+x'] = SAT_CELLS
        faces['-x'] = SAT_CELLS
        m.append(box((0, 0, side * 3.55), (0.04, 0.95, 1.6), faces))
    # dish mast and dish opening upwards
    m.append(box((0, 1.2, 0), (0.07, 0.22, 0.07), SAT_METAL))
    r = np.linspace(0.0, 1.1, 9)
    k = 0.3
    inner = revolve(r, 1.45 + k * r ** 2, 24, SAT_DISH, outward=False)
    outer = revolve(r, 1.40 + k * r ** 2, 24, SAT_DISH, outward=True)
    m.append(inner)
    m.append(outer)
    # rim band closing the gap between the shells
    rim = revolve([1.1, 1.1], [1.40 + k * 1.21, 1.45 + k * 1.21], 24, SAT_METAL, outward=True)
    m.append(rim)
    feed, _ = tube([(0, 1.45, 0), (0, 1.95, 0)], [0.05, 0.05], 8, SAT_DARK)
    m.append(feed)
    ant, _ = tube([(0, -1.0, 0), (0, -2.6, 0)], [0.045, 0.03], 8, SAT_DARK)
    m.append(ant)
    tip = uv_sphere(10, 6, 0.09, uv_rect=SAT_DARK)
    tip.positions += (0, -2.65, 0)
    m.append(tip)
    return m
