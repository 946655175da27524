"""Writes every COLLADA model the game loads."""
import os

from . import astronaut, models
from .collada import Joint, Material, write_skinned, write_static

# Material colours. The diffuse slot carries the texture (white diffuse).
# The screen quad has no specular so black image areas stay black under
# additive blending, and full ambient so images show at their own
# brightness whatever the light direction.
QUAD = Material('Quad', 'SkyBoxPartUV_work.png', (1, 1, 1, 1), (0, 0, 0, 1), 8)
EARTH = Material('Earth', 'EarthUV_work_LOW.jpg', (0.35, 0.35, 0.35, 1), (0.25, 0.25, 0.25, 1), 20)
ASTEROID = Material('Asteroid', 'AsteroidUV_work.jpg', (0.3, 0.3, 0.3, 1), (0.05, 0.05, 0.05, 1), 6)
SATELLITE = Material('Satellit', 'SatellitUV_work.jpg', (0.35, 0.35, 0.35, 1), (0.6, 0.6, 0.6, 1), 40)
ASTRONAUT = Material('Astronaut', 'AstronautUV_work.jpg', (0.4, 0.4, 0.4, 1), (0.35, 0.35, 0.35, 1), 24)


def write_all(models_dir):
    os.makedirs(models_dir, exist_ok=True)
    p = lambda name: os.path.join(models_dir, name)
    write_static(p('SkyBoxPart.dae'), 'SkyBoxPart', models.quad(), QUAD)
    write_static(p('Earth.dae'), 'Earth', models.earth('low'), EARTH)
    write_static(p('Earth_medium.dae'), 'Earth', models.earth('medium'), EARTH)
    write_static(p('Earth_high.dae'), 'Earth', models.earth('high'), EARTH)
    write_static(p('Asteroid.dae'), 'Asteroid', models.asteroid(), ASTEROID)
    write_static(p('Satellit.dae'), 'Satellit', models.satellite(), SATELLITE)
    mesh = astronaut.build_mesh()
    joints = [Joint(n, parent, astronaut.rest_local(n)) for n, parent, _ in astronaut.JOINTS]
    times, tracks = astronaut.animation()
    write_skinned(p('AstronautTextureBones.dae'), 'Astronaut', mesh, ASTRONAUT, joints,
                  astronaut.inverse_binds(), tracks, times)
