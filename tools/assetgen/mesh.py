"""Triangle meshes and the primitives the models are built from.

A Mesh keeps one index per corner for position, normal and texture
coordinate alike (the COLLADA writer shares a single index stream), so a
vertex that needs two normals or two UVs is simply two vertices. Every
primitive winds its triangles counter-clockwise seen from outside, which is
what the game's back-face culling keeps. Skinned meshes also carry up to
four (bone, weight) pairs per vertex.
"""
import numpy as np


class Mesh:
    def __init__(self, positions=None, normals=None, uvs=None, triangles=None, influences=None):
        self.positions = np.zeros((0, 3)) if positions is None else np.asarray(positions, float)
        self.normals = np.zeros((0, 3)) if normals is None else np.asarray(normals, float)
        self.uvs = np.zeros((0, 2)) if uvs is None else np.asarray(uvs, float)
        self.triangles = np.zeros((0, 3), int) if triangles is None else np.asarray(triangles, int)
        # per vertex: list of (bone index, weight)
        self.influences = influences

    def append(self, other):
        base = len(self.positions)
        self.positions = np.vstack([self.positions, other.positions])
        self.normals = np.vstack([self.normals, other.normals])
        self.uvs = np.vstack([self.uvs, other.uvs])
        self.triangles = np.vstack([self.triangles, other.triangles + base])
        if other.influences is not None or self.influences is not None:
            mine = self.influences if self.influences is not None else [[] for _ in range(base)]
            theirs = other.influences if other.influences is not None else [[] for _ in range(len(other.positions))]
            self.influences = mine + theirs
        return self

    def transformed(self, matrix):
        """Copy with a 4x4 affine transform applied (normals by the inverse transpose)."""
        m = np.asarray(matrix, float)
        p = self.positions @ m[:3, :3].T + m[:3, 3]
        n = self.normals @ np.linalg.inv(m[:3, :3])
        n /= np.linalg.norm(n, axis=1, keepdims=True)
        return Mesh(p, n, self.uvs.copy(), self.triangles.copy(), self.influences)

    def bounds(self):
        return self.positions.min(axis=0), self.positions.max(axis=0)


def smooth_normals(positions, triangles, weld=1e-6):
    """Area-weighted vertex normals, shared between vertices at the same spot
    (UV seams and pole fans) so seams do not show as lighting creases."""
    p = positions
    a, b, c = p[triangles[:, 0]], p[triangles[:, 1]], p[triangles[:, 2]]
    fn = np.cross(b - a, c - a)
    keys = np.round(p / weld).astype(np.int64) if weld else np.arange(len(p))[:, None]
    _, group = np.unique(keys, axis=0, return_inverse=True)
    group = group.reshape(-1)
    acc = np.zeros((group.max() + 1, 3))
    for k in range(3):
        np.add.at(acc, group[triangles[:, k]], fn)
    n = acc[group]
    length = np.linalg.norm(n, axis=1, keepdims=True)
    length[length == 0] = 1
    return n / length


def grid_surface(points, uv_rect, u_range=(0.0, 1.0), v_range=(0.0, 1.0)):
    """Mesh from a (rows, cols, 3) grid of points.

    Row index runs along v (bottom to top), column index along u. Triangles are
    wound so that the surface faces along (d/du x d/dv)."""
    rows, cols, _ = points.shape
    u0, v0, u1, v1 = uv_rect
    uu = np.linspace(u_range[0], u_range[1], cols)
    vv = np.linspace(v_range[0], v_range[1], rows)
    U, Vv = np.meshgrid(uu, vv)
    uvs = np.stack([u0 + (u1 - u0) * U, v0 + (v1 - v0) * Vv], axis=-1).reshape(-1, 2)
    idx = np.arange(rows * cols).reshape(rows, cols)
    a = idx[:-1, :-1].ravel()
    b = idx[:-1, 1:].ravel()
    c = idx[1:, :-1].ravel()
    d = idx[1:, 1:].ravel()
    tris = np.concatenate([np.stack([a, b, d], 1), np.stack([a, d, c], 1)])
    pos = points.reshape(-1, 3)
    mesh = Mesh(pos, np.zeros_like(pos), uvs, tris)
    return drop_degenerate(mesh)


def drop_degenerate(mesh, eps=1e-9):
    p, t = mesh.positions, mesh.triangles
    area = np.linalg.norm(np.cross(p[t[:, 1]] - p[t[:, 0]], p[t[:, 2]] - p[t[:, 0]]), axis=1)
    mesh.triangles = t[area > eps]
    return mesh


def finish_smooth(mesh):
    mesh.normals = smooth_normals(mesh.positions, mesh.triangles)
    return mesh


def sphere_grid(segments, rings):
    """Unit directions of a UV sphere: rows from the south pole (v=0) to the
    north pole (v=1), columns eastward with a duplicated seam column.
    Longitude 0.5 (the middle of the image) faces +z, and east runs towards +x
    there, so a texture reads unmirrored from the front."""
    u = np.linspace(0.0, 1.0, segments + 1)
    v = np.linspace(0.0, 1.0, rings + 1)
    U, V = np.meshgrid(u, v)
    lon = 2 * np.pi * (U - 0.5)
    lat = np.pi * (V - 0.5)
    d = np.stack([np.cos(lat) * np.sin(lon), np.sin(lat), np.cos(lat) * np.cos(lon)], axis=-1)
    # exact poles, so pole triangles are recognisably degenerate and dropped
    d[0] = (0.0, -1.0, 0.0)
    d[-1] = (0.0, 1.0, 0.0)
    return d


def uv_sphere(segments, rings, radius=1.0, uv_rect=(0, 0, 1, 1), radial=None):
    """UV sphere with equirectangular texture coordinates.

    `radial`, if given, maps unit directions (n,3) to radii (n,) for
    irregular bodies. The pole rows keep one vertex per column (each with its
    own u) so no triangle there has zero area and the pole texture is not
    smeared by a single shared coordinate."""
    d = sphere_grid(segments, rings)
    r = radius if radial is None else radial(d.reshape(-1, 3)).reshape(d.shape[:2])[..., None]
    pts = d * r
    mesh = Mesh(pts.reshape(-1, 3), np.zeros((pts.shape[0] * pts.shape[1], 3)), None, None)
    rows, cols = rings + 1, segments + 1
    u0, v0, u1, v1 = uv_rect
    uu = np.linspace(0, 1, cols)
    vv = np.linspace(0, 1, rows)
    U, Vv = np.meshgrid(uu, vv)
    # pole vertices sit in the middle of their column's span
    U = U.copy()
    U[0, :-1] += 0.5 / segments
    U[-1, :-1] += 0.5 / segments
    mesh.uvs = np.stack([u0 + (u1 - u0) * U, v0 + (v1 - v0) * Vv], -1).reshape(-1, 2)
    idx = np.arange(rows * cols).reshape(rows, cols)
    tris = []
    for j in range(rings):
        for i in range(segments):
            a, b = idx[j, i], idx[j, i + 1]          # lower row (south)
            c, dd = idx[j + 1, i], idx[j + 1, i + 1]  # upper row (north)
            if j == 0:
                tris.append((a, dd, c))               # south pole fan
            elif j == rings - 1:
                tris.append((a, b, c))                # north pole fan
            else:
                tris.append((a, b, dd))
                tris.append((a, dd, c))
    mesh.triangles = np.array(tris, int)
    if radial is None:
        mesh.normals = d.reshape(-1, 3).copy()
    else:
        finish_smooth(mesh)
    return mesh


def superellipsoid(center, radii, exponent, segments=24, rings=14, uv_rect=(0, 0, 1, 1), rotation=None):
    """Rounded box (exponent < 1) or ellipsoid (exponent 1), sphere-mapped."""
    d = sphere_grid(segments, rings)
    e = exponent
    p = np.sign(d) * np.abs(d) ** e * np.asarray(radii, float)
    if rotation is not None:
        p = p @ np.asarray(rotation, float).T
    p = p + np.asarray(center, float)
    # rows run south to north and columns eastward, which faces outward
    mesh = grid_surface(p, uv_rect)
    return finish_smooth(mesh)


def box(center, half, uv_rects, rotation=None):
    """Hard-edged box; uv_rects maps the face names +x,-x,+y,-y,+z,-z to
    (u0, v0, u1, v1). Each face is mapped so its image reads upright when the
    face is seen from outside with +y (or -z for the top and bottom) up."""
    c = np.asarray(center, float)
    h = np.asarray(half, float)
    faces = {
        # normal, right axis, up axis
        '+x': ((1, 0, 0), (0, 0, -1), (0, 1, 0)),
        '-x': ((-1, 0, 0), (0, 0, 1), (0, 1, 0)),
        '+y': ((0, 1, 0), (1, 0, 0), (0, 0, -1)),
        '-y': ((0, -1, 0), (1, 0, 0), (0, 0, 1)),
        '+z': ((0, 0, 1), (1, 0, 0), (0, 1, 0)),
        '-z': ((0, 0, -1), (-1, 0, 0), (0, 1, 0)),
    }
    mesh = Mesh()
    for name in ('+x', '-x', '+y', '-y', '+z', '-z'):
        n, r, u = (np.array(v, float) for v in faces[name])
        corners = []
        for sr, su in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            corners.append(n * h + sr * r * h + su * u * h)
        corners = np.array(corners)
        u0, v0, u1, v1 = uv_rects[name] if isinstance(uv_rects, dict) else uv_rects
        uvs = np.array([(u0, v0), (u1, v0), (u1, v1), (u0, v1)])
        normals = np.tile(n, (4, 1))
        tris = np.array([(0, 1, 2), (0, 2, 3)])
        mesh.append(Mesh(corners, normals, uvs, tris))
    if rotation is not None:
        m = np.eye(4)
        m[:3, :3] = rotation
        mesh = mesh.transformed(m)
    mesh.positions = mesh.positions + c
    return mesh


def frames_along(path):
    """Parallel-transport frames (tangent, normal, binormal) along a polyline."""
    path = np.asarray(path, float)
    t = np.gradient(path, axis=0)
    t /= np.linalg.norm(t, axis=1, keepdims=True)
    ref = np.array([0.0, 0.0, 1.0]) if abs(t[0][2]) < 0.9 else np.array([1.0, 0.0, 0.0])
    n = np.cross(ref, t[0])
    n /= np.linalg.norm(n)
    normals = [n]
    for k in range(1, len(t)):
        n = normals[-1] - t[k] * np.dot(normals[-1], t[k])
        n /= np.linalg.norm(n)
        normals.append(n)
    normals = np.array(normals)
    binormals = np.cross(t, normals)
    return t, normals, binormals


def tube(path, radii, segments=14, uv_rect=(0, 0, 1, 1), cap_start=True, cap_end=True, cap_rings=4):
    """Closed tube along a polyline with rounded caps. Returns the mesh and,
    per vertex, the arc-length parameter along the path (for skin weights)."""
    path = np.asarray(path, float)
    radii = np.asarray(radii, float)
    t, n, b = frames_along(path)
    seg_len = np.linalg.norm(np.diff(path, axis=0), axis=1)
    s = np.concatenate([[0], np.cumsum(seg_len)])
    centers, rads, params, tangents, ns, bs = [], [], [], [], [], []
    if cap_start:
        for k in range(cap_rings, 0, -1):
            ang = (np.pi / 2) * k / cap_rings
            centers.append(path[0] - t[0] * radii[0] * np.sin(ang))
            rads.append(radii[0] * np.cos(ang) + 1e-3 * (k == cap_rings))
            params.append(-radii[0] * np.sin(ang))
            tangents.append(t[0]); ns.append(n[0]); bs.append(b[0])
    for k in range(len(path)):
        centers.append(path[k]); rads.append(radii[k]); params.append(s[k])
        tangents.append(t[k]); ns.append(n[k]); bs.append(b[k])
    if cap_end:
        for k in range(1, cap_rings + 1):
            ang = (np.pi / 2) * k / cap_rings
            centers.append(path[-1] + t[-1] * radii[-1] * np.sin(ang))
            rads.append(radii[-1] * np.cos(ang) + 1e-3 * (k == cap_rings))
            params.append(s[-1] + radii[-1] * np.sin(ang))
            tangents.append(t[-1]); ns.append(n[-1]); bs.append(b[-1])
    centers, rads, params = np.array(centers), np.array(rads), np.array(params)
    ns, bs = np.array(ns), np.array(bs)
    ang = np.linspace(0, 2 * np.pi, segments + 1)
    # ring point = c + r (cos a * n + sin a * b); rows follow the path, columns go around
    pts = centers[:, None, :] + rads[:, None, None] * (np.cos(ang)[None, :, None] * ns[:, None, :]
                                                         + np.sin(ang)[None, :, None] * bs[:, None, :])
    # d/d(angle) x d/d(path) points outward for (n, b, t) right-handed frames:
    # (-sin n + cos b) x t = outward, so rows=path, cols=angle gives outward.
    v_param = (params - params.min()) / (params.max() - params.min())
    mesh = Mesh()
    rows, cols = pts.shape[:2]
    u0, v0, u1, v1 = uv_rect
    U, Vv = np.meshgrid(np.linspace(0, 1, cols), v_param)
    uvs = np.stack([u0 + (u1 - u0) * U, v0 + (v1 - v0) * Vv], -1).reshape(-1, 2)
    idx = np.arange(rows * cols).reshape(rows, cols)
    a, bb, c, d = idx[:-1, :-1].ravel(), idx[:-1, 1:].ravel(), idx[1:, :-1].ravel(), idx[1:, 1:].ravel()
    # columns = angle (u), rows = path (v): face normal along du x dv which is
    # tangent-of-ring x path-direction = outward
    tris = np.concatenate([np.stack([a, bb, d], 1), np.stack([a, d, c], 1)])
    mesh = Mesh(pts.reshape(-1, 3), np.zeros((rows * cols, 3)), uvs, tris)
    arc = np.repeat(params, cols)
    keep = drop_degenerate(mesh)
    finish_smooth(keep)
    return keep, arc


def signed_volume(mesh):
    p, t = mesh.positions, mesh.triangles
    return np.einsum('ij,ij->i', p[t[:, 0]], np.cross(p[t[:, 1]], p[t[:, 2]])).sum() / 6.0
