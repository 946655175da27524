"""The 2D images: altimeter dials, the five screen images, the lens-flare
sprites and the particle sprite.

The screen images are drawn on the shared quad by the overlay's fixed
camera, scaled very flat, so each image is designed at the aspect its quad
has on screen and then squeezed into a power-of-two texture that the quad
stretches back:
  Home, Win and Landing quads (scale 0.02 x 0.001) show 20:1 strips,
  Gameover and Flatspin quads (0.02 x 0.002) show 10:1 strips,
  the altimeter quad (uniform 0.005) is square.
The overlay adds the screen images to the scene (source alpha, one), so
everything that should not show is pure black. Adding can only brighten, so
over the bright Earth the letters would wash out: each screen image has a
shadow beside it (RGBA, black, its alpha a soft dark cloud around the
letters, nothing at the strip's edges) that the overlay blends over the
scene first, the letters then added over the dark.

The altimeter dial carries no needles: the game draws two needle quads over
it from the altitude, both with the needle image below.
"""
import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

FONT_DIR = '/usr/share/fonts/truetype/dejavu/'
BOLD = FONT_DIR + 'DejaVuSans-Bold.ttf'
REGULAR = FONT_DIR + 'DejaVuSans.ttf'
CONDENSED_BOLD = FONT_DIR + 'DejaVuSansCondensed-Bold.ttf'

STRIP_20 = 20.2   # on-screen width / height of the Home, Win and Landing quads
STRIP_10 = 10.1   # the Gameover and Flatspin quads


def font(path, px):
    return ImageFont.truetype(path, int(px))


def text_width(draw, text, f):
    box = draw.textbbox((0, 0), text, font=f)
    return box[2] - box[0]


def letters(size, items):
    """items: (text, font path, pixel size, (x, y) centre, colour). The
    letters alone in their colours on black (RGB)."""
    layer = Image.new('RGB', size, (0, 0, 0))
    d = ImageDraw.Draw(layer)
    for text, path, px, (cx, cy), colour in items:
        f = font(path, px)
        d.text((cx, cy), text, font=f, fill=colour, anchor='mm')
    return layer


def glow_text(layer, glow=0.7, blur=6):
    """The letters with a soft glow of the same colour behind them (RGB)."""
    halo = layer.filter(ImageFilter.GaussianBlur(blur))
    out = np.asarray(layer, np.float32) + glow * np.asarray(halo, np.float32)
    return Image.fromarray(np.clip(out, 0, 255).astype(np.uint8))


SHADOW_DARKNESS = 0.85  # the share of the scene the shadow takes away under the letters


def shadow(layer, spread, blur):
    """The letters' shadow (RGBA, black): their shape grown by `spread`
    pixels and softened by a blur of `blur`, as dark as SHADOW_DARKNESS under
    the letters and their near surroundings."""
    ink = layer.convert('L').point(lambda v: 255 if v > 24 else 0)
    grown = ink.filter(ImageFilter.MaxFilter(2 * int(spread) + 1))
    soft = np.asarray(grown.filter(ImageFilter.GaussianBlur(blur)), np.float32) / 255
    alpha = SHADOW_DARKNESS * np.clip(soft * 1.6, 0, 1)
    rgba = np.zeros(alpha.shape + (4,), np.uint8)
    rgba[..., 3] = np.round(alpha * 255).astype(np.uint8)
    return Image.fromarray(rgba, 'RGBA')


def fade_edges(image, edge_x, edge_y):
    """The alpha faded to nothing over the last edge_x and edge_y pixels of
    the sides, 0 on the outermost ones, so the quad's edge never shows."""
    rgba = np.asarray(image).copy()
    h, w = rgba.shape[:2]
    ramp = lambda n, edge: np.clip(np.minimum(np.arange(n), n - 1 - np.arange(n)) / edge, 0, 1)
    window = np.outer(ramp(h, edge_y), ramp(w, edge_x))
    rgba[..., 3] = np.round(rgba[..., 3] * window).astype(np.uint8)
    return Image.fromarray(rgba, 'RGBA')


def strip(aspect, out_size, items_fn, design_height=256):
    """The screen image and its shadow, both squeezed to out_size."""
    w = int(round(aspect * design_height))
    layer = letters((w, design_height), items_fn(w, design_height))
    img = glow_text(layer, blur=design_height / 28)
    dark = shadow(layer, spread=design_height * 0.045, blur=design_height * 0.04).resize(out_size, Image.LANCZOS)
    edge = design_height * 0.06  # design pixels
    dark = fade_edges(dark, edge * out_size[0] / w, edge * out_size[1] / design_height)
    return img.resize(out_size, Image.LANCZOS), dark


def home():
    def items(w, h):
        return [('quorvel', BOLD, h * 0.78, (w * 0.27, h * 0.47), (120, 210, 255)),
                ('Press Enter to jump', REGULAR, h * 0.46, (w * 0.68, h * 0.52), (235, 235, 235))]
    return strip(STRIP_20, (1024, 64), items)


def win():
    def items(w, h):
        return [('Touchdown!', BOLD, h * 0.72, (w * 0.25, h * 0.5), (255, 210, 80)),
                ('Press Enter to play again', REGULAR, h * 0.46, (w * 0.66, h * 0.52), (140, 240, 150))]
    return strip(STRIP_20, (1024, 64), items)


def landing():
    def items(w, h):
        return [('Press Enter to land', BOLD, h * 0.66, (w * 0.5, h * 0.5), (255, 190, 70))]
    return strip(STRIP_20, (1024, 64), items)


def game_over():
    def items(w, h):
        return [('GAME OVER', BOLD, h * 0.56, (w * 0.5, h * 0.34), (255, 60, 50)),
                ('Press Enter to play again', REGULAR, h * 0.26, (w * 0.5, h * 0.8), (240, 240, 240))]
    return strip(STRIP_10, (1024, 128), items)


def flat_spin():
    def items(w, h):
        return [('FLAT SPIN!', BOLD, h * 0.5, (w * 0.5, h * 0.3), (255, 120, 40)),
                ('Tap Space to recover', REGULAR, h * 0.3, (w * 0.5, h * 0.76), (240, 240, 240))]
    return strip(STRIP_10, (1024, 128), items)


def altimeter(theme, size=512):
    """A round altimeter in a square instrument bezel. The gauge is drawn
    opaque, so the bezel fills the square; the dial lettering glows green
    above the landing band and red inside it."""
    s = size * 2
    accent = {'green': (90, 255, 120), 'red': (255, 70, 60)}[theme]
    img = Image.new('RGB', (s, s), (0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([4, 4, s - 4, s - 4], radius=s * 0.08, fill=(38, 40, 44), outline=(90, 92, 98), width=8)
    for cx, cy in ((0.1, 0.1), (0.9, 0.1), (0.1, 0.9), (0.9, 0.9)):
        r = s * 0.03
        d.ellipse([cx * s - r, cy * s - r, cx * s + r, cy * s + r], fill=(110, 112, 118), outline=(20, 20, 22), width=3)
        d.line([cx * s - r * 0.7, cy * s, cx * s + r * 0.7, cy * s], fill=(20, 20, 22), width=4)
    c = s / 2
    R = s * 0.42
    d.ellipse([c - R - 14, c - R - 14, c + R + 14, c + R + 14], fill=(70, 72, 78))
    d.ellipse([c - R, c - R, c + R, c + R], fill=(8, 10, 12))
    for k in range(50):
        a = np.radians(k * 7.2 - 90)
        inner = R * (0.82 if k % 5 == 0 else 0.9)
        d.line([c + inner * np.cos(a), c + inner * np.sin(a), c + R * 0.97 * np.cos(a), c + R * 0.97 * np.sin(a)],
               fill=accent if k % 5 == 0 else (200, 200, 200), width=10 if k % 5 == 0 else 4)
    f = font(BOLD, s * 0.085)
    for k in range(10):
        a = np.radians(k * 36 - 90)
        d.text((c + R * 0.66 * np.cos(a), c + R * 0.66 * np.sin(a)), str(k), font=f, fill=(235, 235, 235), anchor='mm')
    d.text((c, c - R * 0.32), 'ALT', font=font(BOLD, s * 0.06), fill=accent, anchor='mm')
    d.text((c, c + R * 0.3), 'FEET x1000', font=font(REGULAR, s * 0.04), fill=(200, 200, 200), anchor='mm')
    if theme == 'red':
        d.text((c, c + R * 0.48), 'LAND', font=font(BOLD, s * 0.055), fill=accent, anchor='mm')
    d.ellipse([c - 22, c - 22, c + 22, c + 22], fill=(60, 60, 64), outline=(200, 200, 200), width=4)
    return img.resize((size, size), Image.LANCZOS)


def needle(width=32, height=256):
    """One altimeter needle, tip at the top, hub at the bottom. The game
    stretches it over a thin quad from the dial's centre outwards and draws
    it opaque, so the background is the dial's near-black face."""
    s = 4
    w, h = width * s, height * s
    img = Image.new('RGB', (w, h), (8, 10, 12))
    d = ImageDraw.Draw(img)
    d.polygon([(w * 0.5, 0), (w * 0.92, h * 0.12), (w * 0.8, h), (w * 0.2, h), (w * 0.08, h * 0.12)],
              fill=(245, 245, 240), outline=(120, 120, 120))
    d.line([(w * 0.5, h * 0.06), (w * 0.5, h * 0.9)], fill=(200, 200, 196), width=s)
    return img.resize((width, height), Image.LANCZOS)


# --- lens flare and particle sprites ------------------------------------------

def _radius(size):
    y, x = (np.mgrid[0:size, 0:size] + 0.5) / size * 2 - 1
    return x, y, np.sqrt(x * x + y * y)


def _edge_fade(r):
    """1 in the middle, exactly 0 from the inscribed circle outwards."""
    return np.clip(1 - r, 0, 1) ** 1.5


def _to_image(rgb):
    return Image.fromarray(np.clip(rgb * 255, 0, 255).astype(np.uint8), 'RGB')


def big_glow(size=256):
    x, y, r = _radius(size)
    core = np.exp(-(r / 0.12) ** 2)
    wide = np.exp(-(r / 0.5) ** 2) * 0.75
    v = (core + wide) * _edge_fade(r)
    return _to_image(v[..., None] * np.array([1.0, 0.93, 0.8]))


def halo(size=256):
    x, y, r = _radius(size)
    rgb = np.zeros((size, size, 3))
    for k, (col, centre) in enumerate(((0.9, 0.74), (0.8, 0.7), (1.0, 0.66))):
        rgb[..., k] = col * np.exp(-((r - centre) / 0.05) ** 2)
    rgb += 0.06 * np.exp(-(r / 0.5) ** 2)[..., None]
    return _to_image(rgb * _edge_fade(r)[..., None] * 1.4)


def hard_glow(size=256):
    x, y, r = _radius(size)
    disc = np.clip((0.3 - r) / 0.04, 0, 1)
    v = 0.85 * disc + 0.4 * np.exp(-(r / 0.4) ** 2)
    return _to_image((v * _edge_fade(r))[..., None] * np.array([0.85, 0.95, 1.0]))


def streaks(size=256):
    x, y, r = _radius(size)
    rng = np.random.RandomState(6001)
    v = np.zeros_like(r)
    angles = [0, 90, 45, 135] + list(rng.uniform(0, 180, 8))
    widths = [0.012, 0.012, 0.008, 0.008] + list(rng.uniform(0.003, 0.006, 8))
    gains = [1.0, 1.0, 0.6, 0.6] + list(rng.uniform(0.25, 0.5, 8))
    for a, w, g in zip(angles, widths, gains):
        t = np.radians(a)
        perp = np.abs(-np.sin(t) * x + np.cos(t) * y)
        v += g * np.exp(-(perp / w) ** 2)
    v = v * (1 - r) ** 2 * (r < 1) + 0.9 * np.exp(-(r / 0.06) ** 2)
    return _to_image(np.clip(v, 0, 1)[..., None] * np.array([1.0, 0.95, 0.85]))


def particle(size=64):
    """A sparkle of ice. The game colours its particle sprites with the
    image's corner (texture coordinate 0, 0), which is therefore a pale ice
    blue rather than black; the centre glows white."""
    x, y, r = _radius(size)
    glow = np.exp(-(r / 0.35) ** 2)
    rgb = np.array([0.62, 0.78, 0.95]) * (1 - glow[..., None]) + glow[..., None] * np.array([1.0, 1.0, 1.0])
    return _to_image(rgb)
