"""Seeded 3D value noise and fractal sums, vectorised with numpy.

Textures that wrap around a sphere (Earth, Moon, asteroid) sample the noise
at points on the unit sphere, so they have no seam at u = 0/1 and no
stretching artefacts at the poles beyond those of the mapping itself.
"""
import numpy as np


class ValueNoise3:
    def __init__(self, seed, size=256):
        rng = np.random.RandomState(seed)
        self.perm = rng.permutation(size).astype(np.int64)
        self.perm = np.concatenate([self.perm, self.perm])
        self.values = rng.uniform(-1.0, 1.0, size).astype(np.float32)
        self.mask = size - 1

    def _hash(self, x, y, z):
        p = self.perm
        m = self.mask
        return self.values[p[(p[(p[x & m] + y) & m] + z) & m]]

    def __call__(self, pts):
        """pts: (..., 3) float array; returns values in about [-1, 1]."""
        pts = np.asarray(pts, np.float32)
        f = np.floor(pts)
        i = f.astype(np.int64)
        t = pts - f
        s = t * t * t * (t * (t * 6 - 15) + 10)
        x, y, z = i[..., 0], i[..., 1], i[..., 2]
        sx, sy, sz = s[..., 0], s[..., 1], s[..., 2]
        h = self._hash
        c000, c100 = h(x, y, z), h(x + 1, y, z)
        c010, c110 = h(x, y + 1, z), h(x + 1, y + 1, z)
        c001, c101 = h(x, y, z + 1), h(x + 1, y, z + 1)
        c011, c111 = h(x, y + 1, z + 1), h(x + 1, y + 1, z + 1)
        x00 = c000 + sx * (c100 - c000)
        x10 = c010 + sx * (c110 - c010)
        x01 = c001 + sx * (c101 - c001)
        x11 = c011 + sx * (c111 - c011)
        y0 = x00 + sy * (x10 - x00)
        y1 = x01 + sy * (x11 - x01)
        return y0 + sz * (y1 - y0)


def fbm(noise, pts, octaves, frequency=1.0, lacunarity=2.0, gain=0.5, ridged=False):
    pts = np.asarray(pts, np.float32)
    total = np.zeros(pts.shape[:-1], np.float32)
    amp = 1.0
    norm = 0.0
    freq = frequency
    for o in range(octaves):
        # offset each octave so lattice points do not line up
        n = noise(pts * freq + np.float32(17.13 * o))
        if ridged:
            n = 1.0 - np.abs(n)
        total += amp * n
        norm += amp
        amp *= gain
        freq *= lacunarity
    return total / norm


def sphere_points(width, height):
    """Unit-sphere points for every pixel of an equirectangular image, with
    row 0 at the top (north) as images are stored, and the same longitude
    convention as the sphere meshes (image centre faces +z)."""
    u = (np.arange(width) + 0.5) / width
    v = 1.0 - (np.arange(height) + 0.5) / height
    U, V = np.meshgrid(u, v)
    lon = 2 * np.pi * (U - 0.5)
    lat = np.pi * (V - 0.5)
    return np.stack([np.cos(lat) * np.sin(lon), np.sin(lat), np.cos(lat) * np.cos(lon)], -1).astype(np.float32)


def chunked(fn, pts, rows=256):
    """Apply fn to an (H, W, 3) array a band of rows at a time (memory)."""
    out = [fn(pts[r:r + rows]) for r in range(0, pts.shape[0], rows)]
    return np.concatenate(out, axis=0)
