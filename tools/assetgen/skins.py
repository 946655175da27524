"""Texture atlases for the astronaut and the satellite.

Each model maps its parts onto rectangles of one image (the regions are
defined next to the geometry in astronaut.py and models.py); this module
paints those rectangles. Region v runs bottom-up like texture coordinates,
image rows top-down, so `box` converts.
"""
import numpy as np
from PIL import Image, ImageDraw, ImageFilter

from . import astronaut as A
from . import models as M
from .noise import ValueNoise3, fbm


def box(region, size):
    u0, v0, u1, v1 = region
    return (int(round(u0 * size)), int(round((1 - v1) * size)), int(round(u1 * size)), int(round((1 - v0) * size)))


def noise_tile(w, h, scale, seed, octaves=4):
    y, x = np.mgrid[0:h, 0:w].astype(np.float32)
    pts = np.stack([x / scale, y / scale, np.full_like(x, 0.5)], -1)
    return fbm(ValueNoise3(seed), pts, octaves)


def fill(img, region, colour, grain=0.0, seed=0, scale=6.0):
    x0, y0, x1, y1 = box(region, img.shape[0])
    w, h = x1 - x0, y1 - y0
    c = np.array(colour, np.float32)
    patch = np.broadcast_to(c, (h, w, 3)).copy()
    if grain:
        patch *= (1 + grain * noise_tile(w, h, scale, seed))[..., None]
    img[y0:y1, x0:x1] = patch


def bands(img, region, v_centres, width, colour, alpha=1.0):
    """Horizontal bands across a region at the given region-relative v."""
    x0, y0, x1, y1 = box(region, img.shape[0])
    h = y1 - y0
    for vc in v_centres:
        yc = y0 + (1 - vc) * h
        a, b = int(yc - width * h / 2), int(yc + width * h / 2)
        img[a:b, x0:x1] = img[a:b, x0:x1] * (1 - alpha) + np.array(colour, np.float32) * alpha


def astronaut_skin(size=1024):
    img = np.zeros((size, size, 3), np.float32)
    fabric = (232, 230, 224)
    for r, seed in ((A.ARM, 1), (A.LEG, 2), (A.TORSO, 3), (A.PELVIS, 4), (A.SHOULDER, 5)):
        fill(img, r, fabric, 0.05, seed, 3.0)
    # arms: shoulder bearing, mission stripe, elbow bellows, wrist
    bands(img, A.ARM, [0.16], 0.03, (70, 90, 150))
    bands(img, A.ARM, [0.33], 0.035, (200, 40, 40))
    bands(img, A.ARM, [0.37], 0.015, (40, 70, 170))
    bands(img, A.ARM, np.linspace(0.52, 0.62, 6), 0.008, (170, 168, 160))
    # legs: knee bellows and a thigh pocket line
    bands(img, A.LEG, np.linspace(0.50, 0.61, 6), 0.008, (170, 168, 160))
    bands(img, A.LEG, [0.30], 0.01, (180, 178, 170))
    bands(img, A.LEG, [0.86], 0.03, (120, 124, 132))
    # torso: waist ring, seams, patches
    bands(img, A.TORSO, [0.1], 0.04, (90, 110, 160))
    bands(img, A.TORSO, [0.5], 0.006, (200, 198, 190))
    fill(img, A.HELMET, (244, 244, 246), 0.02, 6, 8.0)
    fill(img, A.PACK, (214, 216, 218), 0.03, 7, 4.0)
    fill(img, A.GLOVE, (150, 152, 158), 0.06, 8, 2.0)
    bands(img, A.GLOVE, [0.25], 0.08, (90, 92, 98))
    fill(img, A.RING, (70, 96, 150), 0.05, 9, 2.0)
    bands(img, A.RING, [0.3, 0.7], 0.06, (180, 186, 196))
    fill(img, A.CHESTBOX, (88, 92, 100), 0.05, 10, 2.0)
    # visor: gold, a reflected blue Earth at the bottom, a highlight streak
    x0, y0, x1, y1 = box(A.VISOR, size)
    h = y1 - y0
    t = np.linspace(0, 1, h)[:, None]
    gold = np.array([150, 105, 30.0]) * (1 - t) + np.array([235, 190, 80.0]) * t
    blue = np.array([40, 90, 150.0])
    visor = gold * (1 - np.clip((t - 0.7) / 0.3, 0, 1)) + blue * np.clip((t - 0.7) / 0.3, 0, 1)
    img[y0:y1, x0:x1] = np.broadcast_to(visor[:, None, :], (h, x1 - x0, 3))
    pil = Image.fromarray(np.clip(img, 0, 255).astype(np.uint8))
    d = ImageDraw.Draw(pil)
    w = x1 - x0
    d.polygon([(x0 + 0.25 * w, y0 + 0.15 * h), (x0 + 0.35 * w, y0 + 0.15 * h),
               (x0 + 0.22 * w, y0 + 0.6 * h), (x0 + 0.15 * w, y0 + 0.6 * h)], fill=(255, 240, 200))
    # torso front (u around 0.5): zip, chest patch on the left (+x, u > 0.5)
    tx0, ty0, tx1, ty1 = box(A.TORSO, size)
    tw, th = tx1 - tx0, ty1 - ty0
    d.line([(tx0 + 0.5 * tw, ty0 + 0.15 * th), (tx0 + 0.5 * tw, ty0 + 0.85 * th)], fill=(160, 160, 160), width=3)
    cx, cy = tx0 + 0.6 * tw, ty0 + 0.3 * th
    d.ellipse([cx - 26, cy - 26, cx + 26, cy + 26], fill=(30, 50, 120), outline=(230, 200, 80), width=4)
    d.ellipse([cx - 10, cy - 10, cx + 10, cy + 10], outline=(240, 240, 240), width=4)
    d.line([(cx + 4, cy + 4), (cx + 14, cy + 14)], fill=(240, 240, 240), width=4)
    # flag on the right chest
    fx, fy = tx0 + 0.38 * tw, ty0 + 0.3 * th
    d.rectangle([fx - 30, fy - 18, fx + 30, fy + 18], fill=(200, 40, 40))
    d.rectangle([fx - 30, fy - 6, fx + 30, fy + 6], fill=(240, 240, 240))
    d.rectangle([fx - 30, fy - 18, fx - 6, fy + 18], fill=(30, 50, 120))
    # backpack: panel seams and vents on the outside (u near 0 and 1)
    px0, py0, px1, py1 = box(A.PACK, size)
    pw, ph = px1 - px0, py1 - py0
    for u in (0.1, 0.9):
        d.rectangle([px0 + (u - 0.07) * pw, py0 + 0.25 * ph, px0 + (u + 0.07) * pw, py0 + 0.75 * ph], outline=(150, 152, 156), width=3)
    for k in range(5):
        yy = py0 + (0.35 + 0.07 * k) * ph
        d.line([(px0 + 0.04 * pw, yy), (px0 + 0.16 * pw, yy)], fill=(120, 122, 128), width=3)
        d.line([(px0 + 0.84 * pw, yy), (px0 + 0.96 * pw, yy)], fill=(120, 122, 128), width=3)
    # chest control box: buttons and a small display
    cx0, cy0, cx1, cy1 = box(A.CHESTBOX, size)
    cw, ch = cx1 - cx0, cy1 - cy0
    d.rectangle([cx0 + 0.15 * cw, cy0 + 0.15 * ch, cx0 + 0.55 * cw, cy0 + 0.45 * ch], fill=(30, 60, 40))
    for k, col in enumerate([(220, 60, 50), (240, 200, 60), (60, 170, 80), (70, 120, 220)]):
        bx = cx0 + (0.2 + 0.18 * k) * cw
        d.ellipse([bx - 10, cy0 + 0.65 * ch - 10, bx + 10, cy0 + 0.65 * ch + 10], fill=col)
    # helmet: red stripe over the crown (front meridian u=0.5)
    hx0, hy0, hx1, hy1 = box(A.HELMET, size)
    hw = hx1 - hx0
    d.rectangle([hx0 + 0.485 * hw, hy0, hx0 + 0.515 * hw, hy0 + 0.45 * (hy1 - hy0)], fill=(200, 40, 40))
    d.rectangle([hx0, hy0 + 0.62 * (hy1 - hy0), hx1, hy0 + 0.66 * (hy1 - hy0)], fill=(200, 200, 205))
    return pil


def satellite_skin(size=1024):
    img = np.zeros((size, size, 3), np.float32)
    # gold multi-layer insulation with crinkles
    x0, y0, x1, y1 = box(M.SAT_FOIL, size)
    w, h = x1 - x0, y1 - y0
    crinkle = noise_tile(w, h, 10.0, 21, 5)
    ridges = np.abs(noise_tile(w, h, 22.0, 22, 3))
    shade = 0.75 + 0.45 * crinkle + 0.35 * (1 - np.clip(ridges * 6, 0, 1))
    img[y0:y1, x0:x1] = np.array([212, 165, 60.0]) * shade[..., None]
    # solar cells: dark blue grid inside a silver frame
    x0, y0, x1, y1 = box(M.SAT_CELLS, size)
    w, h = x1 - x0, y1 - y0
    yy, xx = np.mgrid[0:h, 0:w]
    cell = np.array([22, 34, 96.0]) + 18 * (yy / h)[..., None]
    gap = ((xx % 32) < 2) | ((yy % 16) < 2)
    frame = (xx < 10) | (xx >= w - 10) | (yy < 10) | (yy >= h - 10)
    patch = np.where(gap[..., None], np.array([150, 156, 170.0]), cell)
    patch = np.where(frame[..., None], np.array([190, 192, 198.0]), patch)
    img[y0:y1, x0:x1] = patch
    fill(img, M.SAT_METAL, (176, 178, 184), 0.06, 23, 3.0)
    fill(img, M.SAT_DARK, (58, 60, 66), 0.05, 24, 3.0)
    # dish: white with concentric panels, grey rim
    x0, y0, x1, y1 = box(M.SAT_DISH, size)
    w, h = x1 - x0, y1 - y0
    v = 1 - (np.arange(h) + 0.5) / h
    shade = 236 - 20 * v - 18 * ((np.floor(v * 8) % 2) == 1)
    shade = np.where(v > 0.93, 150, shade)
    img[y0:y1, x0:x1] = np.broadcast_to(shade[:, None, None], (h, w, 3)) * np.array([1, 1, 1.02])
    # body ends: foil with an instrument lens and a white radiator
    x0, y0, x1, y1 = box(M.SAT_PANEL_END, size)
    img[y0:y1, x0:x1] = np.array([205, 160, 62.0]) * (0.85 + 0.25 * noise_tile(x1 - x0, y1 - y0, 8.0, 25))[..., None]
    pil = Image.fromarray(np.clip(img, 0, 255).astype(np.uint8))
    d = ImageDraw.Draw(pil)
    w, h = x1 - x0, y1 - y0
    d.rectangle([x0 + 0.1 * w, y0 + 0.15 * h, x0 + 0.45 * w, y0 + 0.85 * h], fill=(235, 236, 238))
    for k in range(6):
        yy = y0 + (0.2 + 0.12 * k) * h
        d.line([(x0 + 0.12 * w, yy), (x0 + 0.43 * w, yy)], fill=(190, 192, 196), width=3)
    d.ellipse([x0 + 0.6 * w, y0 + 0.2 * h, x0 + 0.6 * w + 0.6 * h, y0 + 0.8 * h], fill=(20, 20, 24), outline=(150, 150, 155), width=6)
    return pil
