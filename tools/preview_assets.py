#!/usr/bin/python3
"""Renders previews of the generated models and images into a directory.

A small software rasteriser (numpy, no GPU) reads the COLLADA files and
images exactly as written, poses the astronaut from its skin and animation,
and draws the scenes the game shows with the game's own matrices: the view
at the start of the jump, the view near the ground, obstacles flying past,
and the screen images through the fixed overlay camera. It is a tool for
looking at the assets, not a copy of the renderer.

    /usr/bin/python3 tools/preview_assets.py [output directory]
"""
import os
import sys
import xml.etree.ElementTree as ET

import numpy as np
from PIL import Image

NS = {'c': 'http://www.collada.org/2005/11/COLLADASchema'}
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


# --- matrices with the game's conventions ---------------------------------

def rot(angle, axis):
    a = np.radians(angle)
    x, y, z = np.asarray(axis, float) / np.linalg.norm(axis)
    c, s, t = np.cos(a), np.sin(a), 1 - np.cos(a)
    m = np.eye(4)
    m[:3, :3] = [[t * x * x + c, t * x * y - s * z, t * x * z + s * y],
                 [t * x * y + s * z, t * y * y + c, t * y * z - s * x],
                 [t * x * z - s * y, t * y * z + s * x, t * z * z + c]]
    return m


def scale(v):
    return np.diag([v[0], v[1], v[2], 1.0])


def trans(v):
    m = np.eye(4)
    m[:3, 3] = v
    return m


def look_at(eye, centre, up):
    eye = np.asarray(eye, float)
    f = np.asarray(centre, float) - eye
    f /= np.linalg.norm(f)
    s = np.cross(f, up)
    s /= np.linalg.norm(s)
    u = np.cross(s, f)
    m = np.eye(4)
    m[0, :3], m[1, :3], m[2, :3] = s, u, -f
    m[:3, 3] = (-s @ eye, -u @ eye, f @ eye)
    return m


def perspective(fov, aspect, near, far):
    r = np.tan(np.radians(fov) / 2) * near
    m = np.zeros((4, 4))
    m[0, 0] = near / (r * aspect)
    m[1, 1] = near / r
    m[2, 2] = -(far + near) / (far - near)
    m[2, 3] = -2 * far * near / (far - near)
    m[3, 2] = -1
    return m


# --- reading the files ----------------------------------------------------

def floats(node):
    return np.array(node.text.split(), float)


def load_dae(path):
    tree = ET.parse(path)
    r = tree.getroot()
    mesh = r.find('.//c:geometry/c:mesh', NS)
    src = {s.get('id'): floats(s.find('c:float_array', NS)) for s in mesh.findall('c:source', NS)}
    tri = mesh.find('c:triangles', NS)
    inputs = {i.get('semantic'): i.get('source')[1:] for i in tri.findall('c:input', NS)}
    vsrc = mesh.find('c:vertices/c:input', NS).get('source')[1:]
    out = {
        'positions': src[vsrc].reshape(-1, 3),
        'normals': src[inputs['NORMAL']].reshape(-1, 3),
        'uvs': src[inputs['TEXCOORD']].reshape(-1, 2),
        'triangles': np.array(tri.find('c:p', NS).text.split(), int).reshape(-1, 3),
    }
    skin = r.find('.//c:controller/c:skin', NS)
    if skin is not None:
        names = skin.find('.//c:Name_array', NS).text.split()
        ibm = floats(skin.findall('c:source', NS)[1].find('c:float_array', NS)).reshape(-1, 4, 4)
        wts = floats(skin.findall('c:source', NS)[2].find('c:float_array', NS))
        vw = skin.find('c:vertex_weights', NS)
        vcount = np.array(vw.find('c:vcount', NS).text.split(), int)
        v = np.array(vw.find('c:v', NS).text.split(), int).reshape(-1, 2)
        infl, k = [], 0
        for n in vcount:
            infl.append([(v[k + j, 0], wts[v[k + j, 1]]) for j in range(n)])
            k += n
        joints = {}

        def walk(node, parent):
            if node.get('type') == 'JOINT':
                joints[node.get('id')] = (parent, floats(node.find('c:matrix', NS)).reshape(4, 4))
                parent = node.get('id')
            for ch in node.findall('c:node', NS):
                walk(ch, parent)
        for n in r.find('.//c:visual_scene', NS).findall('c:node', NS):
            walk(n, None)
        tracks = {}
        for ch in r.findall('.//c:animation/c:channel', NS):
            jn = ch.get('target').split('/')[0]
            times = floats(r.find(".//c:source[@id='%s-time']/c:float_array" % jn, NS))
            poses = floats(r.find(".//c:source[@id='%s-pose']/c:float_array" % jn, NS)).reshape(-1, 4, 4)
            tracks[jn] = (times, poses)
        out['skin'] = (names, ibm, infl, joints, tracks)
    return out


def pose_astronaut(model, seconds):
    """Skinned positions at a game time: half a tick per second, ticks are
    the importer's milliseconds of file time."""
    names, ibm, infl, joints, tracks = model['skin']
    duration = max(t[0][-1] for t in tracks.values()) * 1000.0
    tick = np.fmod(0.5 * seconds, duration) / 1000.0
    local = {}
    for j, (parent, rest) in joints.items():
        if j in tracks:
            times, poses = tracks[j]
            k = min(np.searchsorted(times, tick, side='right') - 1, len(times) - 2)
            f = (tick - times[k]) / (times[k + 1] - times[k])
            local[j] = poses[k] * (1 - f) + poses[k + 1] * f  # fine for small steps
        else:
            local[j] = rest
    glob = {}

    def g(j):
        if j not in glob:
            parent = joints[j][0]
            glob[j] = (g(parent) if parent else np.eye(4)) @ local[j]
        return glob[j]
    mats = np.array([g(n) @ ibm[i] for i, n in enumerate(names)])
    p = np.c_[model['positions'], np.ones(len(model['positions']))]
    out = np.zeros((len(p), 3))
    nrm = np.zeros((len(p), 3))
    for vi, lst in enumerate(infl):
        for b, w in lst:
            out[vi] += w * (mats[b] @ p[vi])[:3]
            nrm[vi] += w * (mats[b][:3, :3] @ model['normals'][vi])
    return out, nrm


def load_image(path):
    return np.asarray(Image.open(path).convert('RGB'), np.float32) / 255.0


# --- rasteriser -------------------------------------------------------------

class Canvas:
    def __init__(self, w, h, view, proj):
        self.w, self.h = w, h
        self.view, self.proj = view, proj
        self.colour = np.zeros((h, w, 3), np.float32)
        self.depth = np.full((h, w), np.inf, np.float32)

    def draw(self, positions, normals, uvs, tris, texture, model=np.eye(4), ambient=0.35, diffuse=0.8,
             additive=False, depth_test=True, cull=True):
        p = np.c_[positions, np.ones(len(positions))] @ (self.proj @ self.view @ model).T
        nm = np.linalg.inv(model[:3, :3]).T
        n = normals @ nm.T
        n /= np.maximum(np.linalg.norm(n, axis=1, keepdims=True), 1e-9)
        light = np.array([1.0, 1.0, 1.0]) / np.sqrt(3)
        shade = np.clip(ambient + diffuse * np.clip(n @ light, 0, None), 0, 1.5)
        th, tw = texture.shape[:2]
        for tri in tris:
            poly = [(p[i], uvs[i], shade[i]) for i in tri]
            poly = self._clip(poly)
            for k in range(1, len(poly) - 1):
                self._raster(poly[0], poly[k], poly[k + 1], texture, tw, th, additive, depth_test, cull)

    @staticmethod
    def _clip(poly):
        out = []
        for k in range(len(poly)):
            a, b = poly[k], poly[(k + 1) % len(poly)]
            da, db = a[0][2] + a[0][3], b[0][2] + b[0][3]
            if da >= 0:
                out.append(a)
            if (da >= 0) != (db >= 0):
                t = da / (da - db)
                out.append(tuple(x + (y - x) * t for x, y in zip(a, b)))
        return out

    def _raster(self, A, B, C, tex, tw, th, additive, depth_test, cull):
        pts = []
        for clip, uv, s in (A, B, C):
            w = clip[3]
            pts.append(((clip[0] / w + 1) * 0.5 * self.w, (1 - (clip[1] / w + 1) * 0.5) * self.h, clip[2] / w, 1 / w, uv / w, s / w))
        (x0, y0, z0, q0, u0, s0), (x1, y1, z1, q1, u1, s1), (x2, y2, z2, q2, u2, s2) = pts
        area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0)
        # screen y points down here, so counter-clockwise triangles have negative area
        if area == 0 or (cull and area > 0):
            return
        xmin, xmax = int(max(min(x0, x1, x2), 0)), int(min(max(x0, x1, x2) + 1, self.w))
        ymin, ymax = int(max(min(y0, y1, y2), 0)), int(min(max(y0, y1, y2) + 1, self.h))
        if xmin >= xmax or ymin >= ymax:
            return
        ys, xs = np.mgrid[ymin:ymax, xmin:xmax] + 0.5
        w0 = ((x1 - xs) * (y2 - ys) - (x2 - xs) * (y1 - ys)) / area
        w1 = ((x2 - xs) * (y0 - ys) - (x0 - xs) * (y2 - ys)) / area
        w2 = 1 - w0 - w1
        inside = (w0 >= 0) & (w1 >= 0) & (w2 >= 0)
        if not inside.any():
            return
        z = w0 * z0 + w1 * z1 + w2 * z2
        region = self.depth[ymin:ymax, xmin:xmax]
        if depth_test:
            inside &= z < region
        q = w0 * q0 + w1 * q1 + w2 * q2
        u = (w0 * u0[0] + w1 * u1[0] + w2 * u2[0]) / q
        v = (w0 * u0[1] + w1 * u1[1] + w2 * u2[1]) / q
        s = (w0 * s0 + w1 * s1 + w2 * s2) / q
        tx = np.clip((np.mod(u, 1.0) * tw).astype(int), 0, tw - 1)
        ty = np.clip(((1 - np.mod(v, 1.0)) * th).astype(int), 0, th - 1)
        col = tex[ty, tx] * s[..., None]
        target = self.colour[ymin:ymax, xmin:xmax]
        if additive:
            target[inside] = target[inside] + col[inside]
        else:
            target[inside] = col[inside]
            if depth_test:
                region[inside] = z[inside]

    def save(self, path):
        Image.fromarray((np.clip(self.colour, 0, 1) * 255).astype(np.uint8)).save(path)


# --- scenes -----------------------------------------------------------------

W, H = 960, 540
EYE = np.array([0.0, 0.2, 1.2])


def game_canvas(fov=25.0):
    return Canvas(W, H, look_at(EYE, EYE + (0, 0, -1), (0, 1, 0)), perspective(fov, W / H, 0.1, 2e8))


def overlay_canvas_matrices():
    return look_at(EYE, (0, 0, -1), (0, 1, 0)), perspective(25, W / H, 0.1, 2e8)


SKY_FACES = [((0, 10, 0), (180, (0, 0, 1))), ((0, -10, 0), None), ((10, 0, 0), (90, (0, 0, 1))),
             ((-10, 0, 0), (270, (0, 0, 1))), ((0, 0, 10), (270, (1, 0, 0))), ((0, 0, -10), (90, (1, 0, 0)))]
SCREENS = {'Gameover': ((0.02, 0.002, 0.0001), (0, 20, 0)), 'Win': ((0.02, 0.001, 0.0001), (0, 20, 0)),
           'Landing': ((0.02, 0.001, 0.0001), (7, 330, 0)), 'Flatspin': ((0.02, 0.002, 0.0001), (0, 20, 0)),
           'Home': ((0.02, 0.001, 0.0001), (0, 20, 0))}
FLARES = [('BigGlow', 1, (-10, -50, -10)), ('Streaks', 1, (-10, -50, -10)), ('Halo', 0.005, (-40, -50, -70)),
          ('Halo', 0.003, (-30, -50, -70)), ('Halo', 0.002, (-30, -50, -90)), ('HardGlow', 0.003, (-40, -50, -85)),
          ('HardGlow', 0.001, (-40, -50, -160))]


class Assets:
    def __init__(self, root):
        m = lambda n: os.path.join(root, 'Models', n)
        self.quad = load_dae(m('SkyBoxPart.dae'))
        self.earth = {k: load_dae(m(f)) for k, f in (('LOW', 'Earth.dae'), ('MEDIUM', 'Earth_medium.dae'), ('HIGH', 'Earth_high.dae'))}
        self.asteroid = load_dae(m('Asteroid.dae'))
        self.satellite = load_dae(m('Satellit.dae'))
        self.astronaut = load_dae(m('AstronautTextureBones.dae'))
        self.img = {}
        for f in os.listdir(os.path.join(root, 'Models')):
            if f.lower().endswith(('.jpg', '.png')):
                self.img[f] = load_image(m(f))
        for f in os.listdir(os.path.join(root, 'Models', 'Lens Flare')):
            self.img[f] = load_image(os.path.join(root, 'Models', 'Lens Flare', f))

    def draw(self, canvas, model, image, matrix, **kw):
        canvas.draw(model['positions'], model['normals'], model['uvs'], model['triangles'], self.img[image], matrix, **kw)


def scene(a, progress, level, turn, seconds, flare=True, screens=(), gauge='green', obstacles=()):
    c = game_canvas()
    for t, r in SKY_FACES:
        m = scale((10000,) * 3) @ trans(t)
        if r:
            m = m @ rot(*r)
        a.draw(c, a.quad, 'SkyBoxPartUV_work.png', m, ambient=1.0, diffuse=0.0, depth_test=False)
    a.draw(c, a.earth['LOW'], 'MoonUV_work.jpg', trans((120, 180, -1000)))
    a.draw(c, a.earth[level], 'EarthUV_work_%s.jpg' % level, trans((0, 0, -300 + progress)))
    for kind, pos in obstacles:
        if kind == 'asteroid':
            a.draw(c, a.asteroid, 'AsteroidUV_work.jpg', scale((0.0008,) * 3) @ trans(pos) @ rot(20, (0, 0, 1)))
        else:
            a.draw(c, a.satellite, 'SatellitUV_work.jpg', scale((0.08,) * 3) @ trans(pos) @ rot(90, (0, 1, 0)) @ rot(45, (-1, 0, 0)))
    if seconds is not None:
        pos, nrm = pose_astronaut(a.astronaut, seconds)
        m = scale((0.002,) * 3) @ rot(65, (-1, 0, 0)) @ rot(turn, (0, 1, 0))
        c.draw(pos, nrm, a.astronaut['uvs'], a.astronaut['triangles'], a.img['AstronautUV_work.jpg'], m)
    if flare:
        for name, s, t in FLARES:
            a.draw(c, a.quad, name + '.bmp', rot(90, (1, 0, 0)) @ scale((s,) * 3) @ trans(t), ambient=1.0, diffuse=0.0,
                   additive=True, depth_test=False)
    c.view, c.proj = overlay_canvas_matrices()
    a.draw(c, a.quad, 'hoehenmesser_%s.jpg' % gauge, scale((0.005,) * 3) @ trans((85, -25, 0)) @ rot(90, (1, 0, 0)),
           ambient=1.0, diffuse=0.0, depth_test=False)
    for name in screens:
        s, t = SCREENS[name]
        a.draw(c, a.quad, name + '.jpg', scale(s) @ trans(t) @ rot(90, (1, 0, 0)), ambient=1.0, diffuse=0.0,
               additive=True, depth_test=False)
    return c


def turntable(a, model, image, distance, angles, pose_seconds=None, size=(320, 320)):
    tiles = []
    for yaw, pitch in angles:
        eye = distance * np.array([np.sin(np.radians(yaw)) * np.cos(np.radians(pitch)), np.sin(np.radians(pitch)),
                                   np.cos(np.radians(yaw)) * np.cos(np.radians(pitch))])
        c = Canvas(size[0], size[1], look_at(eye, (0, 0, 0), (0, 1, 0)), perspective(35, size[0] / size[1], 0.1, 1e6))
        c.colour[:] = (0.12, 0.13, 0.16)
        if pose_seconds is None:
            c.draw(model['positions'], model['normals'], model['uvs'], model['triangles'], a.img[image])
        else:
            pos, nrm = pose_astronaut(model, pose_seconds)
            c.draw(pos, nrm, model['uvs'], model['triangles'], a.img[image])
        tiles.append(c.colour)
    return np.concatenate(tiles, axis=1)


def save(array, path):
    Image.fromarray((np.clip(array, 0, 1) * 255).astype(np.uint8)).save(path)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else '/tmp/quorvel-preview'
    os.makedirs(out, exist_ok=True)
    a = Assets(ROOT)
    views = [(0, 10), (90, 10), (180, 10), (300, 35)]
    save(np.concatenate([turntable(a, a.astronaut, 'AstronautUV_work.jpg', 330, views, s) for s in (0.0, 1.25, 2.5, 3.75)]),
         os.path.join(out, 'astronaut.png'))
    save(turntable(a, a.satellite, 'SatellitUV_work.jpg', 17, views), os.path.join(out, 'satellite.png'))
    save(turntable(a, a.asteroid, 'AsteroidUV_work.jpg', 480, views), os.path.join(out, 'asteroid.png'))
    save(np.concatenate([turntable(a, a.earth[k], 'EarthUV_work_%s.jpg' % k, 60, views[:2] + [(0, 60), (180, -60)])
                         for k in ('LOW', 'MEDIUM', 'HIGH')]), os.path.join(out, 'earth.png'))
    save(turntable(a, a.earth['LOW'], 'MoonUV_work.jpg', 60, views), os.path.join(out, 'moon.png'))
    scene(a, 0, 'LOW', 0, None, screens=['Home']).save(os.path.join(out, 'game_home.png'))
    scene(a, 0, 'LOW', 30, 1.0).save(os.path.join(out, 'game_start.png'))
    scene(a, 150, 'MEDIUM', 200, 2.0, obstacles=[('asteroid', (0, 0, -1200)), ('satellite', (3, 5, -250))],
          screens=['Flatspin']).save(os.path.join(out, 'game_obstacles.png'))
    scene(a, 262, 'HIGH', 100, 3.0, flare=False, gauge='red', screens=['Landing']).save(os.path.join(out, 'game_landing.png'))
    scene(a, 266, 'HIGH', 140, 4.0, flare=False, gauge='red', screens=['Win']).save(os.path.join(out, 'game_win.png'))
    scene(a, 120, 'MEDIUM', 0, 0.5, screens=['Gameover']).save(os.path.join(out, 'game_over.png'))
    print('previews written to', out)


if __name__ == '__main__':
    main()
