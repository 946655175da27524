"""The sky box face: a starfield that tiles on all six faces of the cube.

Adjacent faces meet along edges in every combination of orientations, so the
image cannot rely on wrapping: instead nothing crosses the border. Stars keep
a margin from the edges and the faint nebula glow fades to the plain
background colour before it reaches them, so any two edges match.
"""
import numpy as np

from .noise import ValueNoise3, fbm


def starfield(size, seed=5001):
    rng = np.random.RandomState(seed)
    img = np.zeros((size, size, 3), np.float32)
    img[:] = (2.0, 3.0, 7.0)
    # faint nebula, windowed away from the edges
    y, x = np.mgrid[0:size, 0:size].astype(np.float32) / size
    pts = np.stack([x * 3.0, y * 3.0, np.full_like(x, 0.37)], -1)
    n = ValueNoise3(seed + 1)
    neb = np.concatenate([fbm(n, pts[r:r + 256], 6, gain=0.55) for r in range(0, size, 256)])
    neb = np.clip((neb + 0.05) / 0.5, 0, 1) ** 2
    hue = np.concatenate([fbm(n, pts[r:r + 256] * 0.7 + 9.1, 3) for r in range(0, size, 256)])
    edge = np.minimum(np.minimum(x, 1 - x), np.minimum(y, 1 - y))
    window = np.clip(edge / 0.18, 0, 1)
    window = window * window * (3 - 2 * window)
    tint = np.stack([18 + 14 * hue, 10 + 4 * hue, 30 - 8 * hue], -1)
    img += tint * (neb * window)[..., None]
    # stars: many faint, few bright; colours from red dwarfs to blue giants
    count = int(size * size / 380)
    margin = 6
    sx = rng.uniform(margin, size - margin, count)
    sy = rng.uniform(margin, size - margin, count)
    mag = rng.pareto(2.2, count)
    bright = np.clip(60 + 90 * mag, 0, 255)
    temp = rng.uniform(0, 1, count)
    colours = np.array([[255, 196, 160], [255, 240, 220], [255, 255, 255], [200, 220, 255]], np.float32)
    pick = np.clip((temp * 4).astype(int), 0, 3)
    for k in range(count):
        cx, cy, b = sx[k], sy[k], bright[k]
        radius = 0.55 + 0.5 * min(mag[k], 4.0)
        r = int(np.ceil(radius * 2.5))
        x0, x1 = int(cx) - r, int(cx) + r + 1
        y0, y1 = int(cy) - r, int(cy) + r + 1
        gy, gx = np.mgrid[y0:y1, x0:x1]
        d2 = (gx + 0.5 - cx) ** 2 + (gy + 0.5 - cy) ** 2
        spot = np.exp(-d2 / (2 * (radius * 0.55) ** 2))
        img[y0:y1, x0:x1] += spot[..., None] * colours[pick[k]] * (b / 255.0)
    return np.clip(img, 0, 255).astype(np.uint8)
