#!/usr/bin/python3
"""Generates every model, image and sound quorvel loads.

    /usr/bin/python3 tools/generate_assets.py [repository root]

Writes Models/*.dae and images, Models/Lens Flare/*.bmp and Sound/* below
the repository root (by default the checkout this script lives in). All
content is synthesised from fixed seeds; two runs write identical bytes.
Needs python3-numpy, python3-pil, fonts-dejavu, espeak-ng, sox and lame.
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image  # noqa: E402

from assetgen import hud, planets, skins, sky, sounds, write_models  # noqa: E402


def save_jpeg(image, path, crisp=False):
    if not isinstance(image, Image.Image):
        image = Image.fromarray(image)
    # 4:4:4 chroma keeps coloured lettering sharp
    image.save(path, 'JPEG', quality=92 if crisp else 90, subsampling=0 if crisp else 2)


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..'))
    models = os.path.join(root, 'Models')
    flare = os.path.join(models, 'Lens Flare')
    sound = os.path.join(root, 'Sound')
    for d in (models, flare, sound):
        os.makedirs(d, exist_ok=True)
    m = lambda name: os.path.join(models, name)
    steps = [
        ('models', lambda: write_models.write_all(models)),
        ('sky', lambda: Image.fromarray(sky.starfield(2048)).save(m('SkyBoxPartUV_work.png'), optimize=True)),
        ('earth low', lambda: save_jpeg(planets.earth(1024, 512, 6), m('EarthUV_work_LOW.jpg'))),
        ('earth medium', lambda: save_jpeg(planets.earth(2048, 1024, 8), m('EarthUV_work_MEDIUM.jpg'))),
        ('earth high', lambda: save_jpeg(planets.earth(4096, 2048, 10), m('EarthUV_work_HIGH.jpg'))),
        ('moon', lambda: save_jpeg(planets.moon(1024, 512), m('MoonUV_work.jpg'))),
        ('asteroid', lambda: save_jpeg(planets.asteroid(1024, 512), m('AsteroidUV_work.jpg'))),
        ('astronaut skin', lambda: save_jpeg(skins.astronaut_skin(), m('AstronautUV_work.jpg'))),
        ('satellite skin', lambda: save_jpeg(skins.satellite_skin(), m('SatellitUV_work.jpg'))),
        ('altimeter', lambda: (save_jpeg(hud.altimeter('green'), m('hoehenmesser_green.jpg'), True),
                               save_jpeg(hud.altimeter('red'), m('hoehenmesser_red.jpg'), True),
                               save_jpeg(hud.needle(), m('AltimeterNeedle.jpg'), True))),
        ('screens', lambda: [save_jpeg(f(), m(name), True) for name, f in (
            ('Home.jpg', hud.home), ('Win.jpg', hud.win), ('Landing.jpg', hud.landing),
            ('Gameover.jpg', hud.game_over), ('Flatspin.jpg', hud.flat_spin))]),
        ('particle', lambda: save_jpeg(hud.particle(), m('Particle.jpg'))),
        ('lens flare', lambda: [f().save(os.path.join(flare, name), 'BMP') for name, f in (
            ('BigGlow.bmp', hud.big_glow), ('Halo.bmp', hud.halo), ('HardGlow.bmp', hud.hard_glow),
            ('Streaks.bmp', hud.streaks))]),
        ('sounds', lambda: sounds.write_all(sound)),
    ]
    for name, step in steps:
        start = time.time()
        step()
        print('%-15s %5.1f s' % (name, time.time() - start))


if __name__ == '__main__':
    main()
