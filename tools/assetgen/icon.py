"""The desktop icon: the game's own astronaut in free fall above the game's
own Earth, against the sky box's stars, on a round badge.

It is drawn from the files the other steps wrote (the models, the Earth,
sky and astronaut images), with the preview tool's software rasteriser, so
the icon always shows the art the game ships. Rendered at twice the size
and scaled down for smooth edges; outside the badge the icon is transparent.

    /usr/bin/python3 tools/generate_assets.py --only icon
"""
import os

import numpy as np
from PIL import Image, ImageDraw

import preview_assets as P

SIZE = 256           # pixels, the hicolor 256x256 icon
SUPERSAMPLE = 2
RIM = (200, 214, 235)


def _scene(assets, size):
    eye = np.array([0.0, 30.0, 150.0])
    canvas = P.Canvas(size, size, P.look_at(eye, (0.0, 0.0, 0.0), (0, 1, 0)), P.perspective(40, 1.0, 1.0, 5000))
    # the stars: the middle of the sky box image fills the badge
    sky = assets.img['SkyBoxPartUV_work.png']
    h = sky.shape[0]
    crop = sky[h // 4:h * 3 // 4, h // 4:h * 3 // 4]
    rows = (np.arange(size) * crop.shape[0] // size)
    canvas.colour[:] = crop[rows][:, rows] * 1.6
    # the Earth: a sphere of radius 15 scaled up, its limb curving across the lower part
    earth = assets.earth['MEDIUM']
    planet = P.trans((0.0, -340.0, -180.0)) @ P.scale((20.0,) * 3) @ P.rot(200, (0, 1, 0)) @ P.rot(20, (1, 0, 0))
    assets.draw(canvas, earth, 'EarthUV_work_MEDIUM.jpg', planet, ambient=0.25, diffuse=0.95)
    # the astronaut in its free-fall pose, belly down, arms and legs spread
    pos, nrm = P.pose_astronaut(assets.astronaut, 1.25)
    body = P.trans((0.0, 12.0, 0.0)) @ P.scale((0.8,) * 3) @ P.rot(-60, (1, 0, 0)) @ P.rot(25, (0, 0, 1)) @ P.trans((0.0, -32.0, 0.0))
    canvas.draw(pos, nrm, assets.astronaut['uvs'], assets.astronaut['triangles'],
                assets.img['AstronautUV_work.jpg'], body, ambient=0.4, diffuse=0.75)
    return canvas.colour


def _badge(colour, size):
    """The round badge: the scene inside a circle with a light rim."""
    rgb = Image.fromarray((np.clip(colour, 0, 1) * 255).astype(np.uint8))
    mask = Image.new('L', (size, size), 0)
    inset = size // 32
    ImageDraw.Draw(mask).ellipse((inset, inset, size - inset, size - inset), fill=255)
    out = Image.new('RGBA', (size, size), (0, 0, 0, 0))
    out.paste(rgb, (0, 0), mask)
    ImageDraw.Draw(out).ellipse((inset, inset, size - inset, size - inset), outline=RIM + (255,),
                                width=max(2, size // 64))
    return out


def icon(root):
    big = SIZE * SUPERSAMPLE
    assets = P.Assets(root)
    return _badge(_scene(assets, big), big).resize((SIZE, SIZE), Image.LANCZOS)


def write(root):
    out = os.path.join(root, 'packaging')
    os.makedirs(out, exist_ok=True)
    icon(root).save(os.path.join(out, 'quorvel.png'), optimize=True)
