#!/usr/bin/python3
"""Generates every model, image and sound quorvel loads.

    /usr/bin/python3 tools/generate_assets.py [--only STEP]... [repository root]

Writes Models/*.dae and images, Models/Lens Flare/*.bmp, Sound/* and the
desktop icon packaging/quorvel.png below the repository root (by default the
checkout this script lives in). --only runs just the named steps (for
example --only icon), reading what the other steps wrote before. All
content is synthesised from fixed seeds; two runs write identical bytes.
Needs python3-numpy, python3-pil, fonts-dejavu, espeak-ng, sox and lame.
"""
import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image  # noqa: E402

from assetgen import hud, icon, planets, skins, sky, sounds, write_models  # noqa: E402


def save_jpeg(image, path, crisp=False):
    if not isinstance(image, Image.Image):
        image = Image.fromarray(image)
    # 4:4:4 chroma keeps coloured lettering sharp
    image.save(path, 'JPEG', quality=92 if crisp else 90, subsampling=0 if crisp else 2)


def save_screen(image_and_shadow, path):
    """A screen image as NAME.jpg and its shadow as NAMEShadow.png."""
    image, dark = image_and_shadow
    save_jpeg(image, path + '.jpg', True)
    dark.save(path + 'Shadow.png', optimize=True)


def main():
    parser = argparse.ArgumentParser(description='Generates every model, image and sound quorvel loads.')
    parser.add_argument('root', nargs='?', default=os.path.join(os.path.dirname(__file__), '..'))
    parser.add_argument('--only', action='append', metavar='STEP', help='run only this step (repeatable)')
    args = parser.parse_args()
    root = os.path.abspath(args.root)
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
        ('screens', lambda: [save_screen(f(), m(name)) for name, f in (
            ('Home', hud.home), ('Win', hud.win), ('Landing', hud.landing),
            ('Gameover', hud.game_over), ('Flatspin', hud.flat_spin))]),
        ('particle', lambda: save_jpeg(hud.particle(), m('Particle.jpg'))),
        ('lens flare', lambda: [f().save(os.path.join(flare, name), 'BMP') for name, f in (
            ('BigGlow.bmp', hud.big_glow), ('Halo.bmp', hud.halo), ('HardGlow.bmp', hud.hard_glow),
            ('Streaks.bmp', hud.streaks))]),
        ('sounds', lambda: sounds.write_all(sound)),
        ('icon', lambda: icon.write(root)),  # drawn from the files above
    ]
    unknown = set(args.only or []) - {name for name, _ in steps}
    if unknown:
        parser.error('unknown step %s; the steps are: %s' % (', '.join(sorted(unknown)), ', '.join(n for n, _ in steps)))
    for name, step in steps:
        if args.only and name not in args.only:
            continue
        start = time.time()
        step()
        print('%-15s %5.1f s' % (name, time.time() - start))


if __name__ == '__main__':
    main()
