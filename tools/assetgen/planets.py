"""Equirectangular skins for the spheres: the Earth at three levels of
detail, the Moon and the asteroid.

All three Earth images come from one height field, so the level switch
changes only the sharpness, never the geography; each level adds octaves
of noise and doubles the resolution. The point facing the viewer (image
centre) is an island coast, which is where the player lands.
"""
import numpy as np

from .models import asteroid_craters
from .noise import ValueNoise3, chunked, fbm, sphere_points

LANDING_SITE = np.array([0.12, 0.06, 0.99]) / np.linalg.norm([0.12, 0.06, 0.99])


def _lerp(a, b, t):
    t = np.clip(t, 0, 1)[..., None]
    return a + (b - a) * t


def earth(width, height, octaves):
    pts = sphere_points(width, height)
    land_noise = ValueNoise3(1001)
    detail_noise = ValueNoise3(1002)
    cloud_noise = ValueNoise3(1003)
    warp_noise = ValueNoise3(1004)

    def field(p):
        warp = np.stack([fbm(warp_noise, p * 1.5 + k, 3) for k in (0.0, 5.2, 9.7)], -1)
        q = p + 0.35 * warp
        h = fbm(land_noise, q * 1.7, octaves, gain=0.52)
        d = np.sum((p - LANDING_SITE) ** 2, -1)
        h = h + 0.7 * np.exp(-d / 0.03) - 0.05
        return h

    h = chunked(field, pts)
    lat = np.abs(pts[..., 1])
    lat_deg = np.degrees(np.arcsin(np.clip(lat, 0, 1)))
    sea = 0.03
    land = h > sea
    # ocean: deep to shallow near the coast
    depth = np.clip((sea - h) / 0.35, 0, 1)
    ocean = _lerp(np.array([28, 92, 150.0]), np.array([8, 28, 78.0]), depth ** 0.6)
    # land: green lowlands, dry belts near the tropics, brown highlands, snow peaks
    elev = np.clip((h - sea) / 0.45, 0, 1)
    moist = chunked(lambda p: fbm(detail_noise, p * 3.0, max(octaves - 2, 2)), pts)
    green = _lerp(np.array([52, 104, 44.0]), np.array([34, 78, 36.0]), moist * 2 + 0.5)
    desert = np.array([196, 170, 118.0])
    dry = np.clip(1 - np.abs(lat - 0.38) / 0.16 + moist * 1.5, 0, 1) * (lat < 0.6)
    low = _lerp(green, desert, dry)
    high = _lerp(np.array([120, 104, 80.0]), np.array([235, 235, 238.0]), (elev - 0.55) / 0.3)
    ground = _lerp(low, high, (elev - 0.25) / 0.35)
    tundra = _lerp(ground, np.array([150, 150, 130.0]), (lat_deg - 60) / 10)
    img = np.where(land[..., None], tundra, ocean)
    # polar ice caps with ragged edges
    ice_edge = 71 + 6 * chunked(lambda p: fbm(detail_noise, p * 6.0 + 3.3, max(octaves - 1, 2)), pts)
    ice = np.clip((lat_deg - ice_edge) / 1.5, 0, 1)
    img = _lerp(img, np.array([240, 246, 252.0]), ice)
    # clouds: banded, swirled, thinner over the landing site so it stays visible
    def clouds(p):
        warp = np.stack([fbm(warp_noise, p * 3.0 + k, 3) for k in (2.1, 7.3, 11.9)], -1)
        c = fbm(cloud_noise, (p + 0.25 * warp) * np.array([2.5, 5.0, 2.5], np.float32), octaves + 1, gain=0.55)
        return c
    c = chunked(clouds, pts)
    band = 0.15 * np.cos(pts[..., 1] * np.pi * 3)
    cover = np.clip((c + band - 0.12) / 0.3, 0, 1) ** 1.5
    near_site = np.exp(-np.sum((pts - LANDING_SITE) ** 2, -1) / 0.01)
    cover *= 1 - 0.85 * near_site
    img = _lerp(img, np.array([250, 250, 252.0]), cover * 0.85)
    return np.clip(img, 0, 255).astype(np.uint8)


def moon(width, height):
    pts = sphere_points(width, height)
    n1, n2 = ValueNoise3(2001), ValueNoise3(2002)
    base = chunked(lambda p: fbm(n1, p * 2.0, 7, gain=0.55), pts)
    maria = chunked(lambda p: fbm(n2, p * 1.3, 4), pts)
    shade = 168 + 40 * base
    dark = np.clip((maria - 0.05) / 0.25, 0, 1)
    shade = shade * (1 - 0.32 * dark * dark * (3 - 2 * dark))
    rng = np.random.RandomState(2003)
    flat = pts.reshape(-1, 3)
    s = shade.reshape(-1).astype(np.float32)
    for k in range(160):
        c = rng.normal(size=3)
        c /= np.linalg.norm(c)
        size = 0.02 + 0.12 * rng.power(0.25) * 0.5
        ang = np.arccos(np.clip(flat @ c, -1, 1)) / size
        near = ang < 3.0
        a = ang[near]
        profile = np.where(a < 1, -16 * (1 - a ** 2), 12 * np.exp(-((a - 1) / 0.3) ** 2))
        s[near] += profile
        if k < 6:  # bright ray craters
            rays = np.exp(-a / 1.6) * (0.5 + 0.5 * np.cos(np.arctan2(flat[near] @ np.cross(c, [0, 1, 0.1]), flat[near] @ [0.3, 1, 0]) * 9))
            s[near] += 40 * rays * (a > 1)
    shade = s.reshape(shade.shape)
    img = np.stack([shade, shade * 0.985, shade * 0.96], -1)
    return np.clip(img, 0, 255).astype(np.uint8)


def asteroid(width, height):
    pts = sphere_points(width, height)
    n1, n2 = ValueNoise3(3001), ValueNoise3(3002)
    base = chunked(lambda p: fbm(n1, p * 3.0, 7, gain=0.55), pts)
    grain = chunked(lambda p: fbm(n2, p * 40.0, 2), pts)
    tone = 110 + 45 * base + 14 * grain
    flat = pts.reshape(-1, 3)
    t = tone.reshape(-1)
    for c, size, depth in asteroid_craters():
        ang = np.arccos(np.clip(flat @ c, -1, 1)) / size
        t += np.where(ang < 1, -22 * np.clip(1 - ang ** 2, 0, None) ** 0.7, 12 * np.exp(-((ang - 1.05) / 0.2) ** 2))
    tone = t.reshape(tone.shape)
    warm = chunked(lambda p: fbm(n2, p * 2.0 + 4.0, 3), pts)
    img = np.stack([tone * (1.0 + 0.08 * warm), tone * 0.93, tone * (0.84 - 0.06 * warm)], -1)
    return np.clip(img, 0, 255).astype(np.uint8)
