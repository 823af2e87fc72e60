"""Desktop icons of both programs, drawn from the game's own art: Nollo standing on a cloud-stone
ledge under a crescent moon (the game), and the same ledge on the editor's grid with a star
pencil (the editor). Drawn at 64x64 with the hero at his own size; written as RGBA PNG files at the usual hicolor
sizes (whole multiples of the drawing, and a 2x2 average for 32).

    gen_icons.py OUT_DIR      writes OUT_DIR/<size>/lunewick.png and lunewick-editor.png
"""

import os
import struct
import sys
import zlib

import palette as P
from gen_player import nollo
from gen_tiles import PIECES, cloud_stone, wall_tile
from lwgfx import Image, MASK, mix, rounded_panel, split, star_shape

SIZES = (32, 64, 128, 256)
BASE = 64      # the icons are drawn at 64x64, the hero at his own size, and scaled whole


def sky(x, y):
    return mix(P.NIGHT_0, P.VIOLET_1, y / (BASE - 1))


def backdrop():
    img = rounded_panel(BASE, BASE, 12, None, fill_fn=sky)
    for sx, sy in ((8, 10), (26, 6), (40, 30), (14, 26), (56, 38), (33, 17)):
        img.put(sx, sy, P.LILAC)
    star_shape(img, 10, 40, 3, P.LILAC)
    moon = Image(BASE, BASE)
    moon.fill_ellipse(47, 15, 8, 8, P.CREAM)
    moon.fill_ellipse(51, 12, 8, 8, MASK)
    img.blit(moon, 0, 0)
    return img


def put_inside(img, x, y, c):
    """Paints a pixel that is not mask, inside the icon's rounded outline."""
    if c != MASK and 0 <= x < img.w and 0 <= y < img.h and img.get(x, y) != MASK:
        img.put(x, y, c)


def ledge(img, y):
    """A cloud-stone ledge of two pieces across the bottom of the icon."""
    for i, piece in enumerate(('ledge_l', 'ledge_r')):
        tile = wall_tile(cloud_stone, PIECES[piece], 'cloud')
        for py in range(BASE - y):
            for px in range(32):
                put_inside(img, i * 32 + px, y + py, tile.get(px, py))


def game_icon():
    img = backdrop()
    ledge(img, 48)
    hero = nollo('stand')
    for y in range(32):
        for x in range(32):
            put_inside(img, 18 + x, 16 + y, hero.get(x, y))
    return img


def editor_icon():
    img = backdrop()
    for k in range(0, BASE, 16):
        for t in range(BASE):
            for x, y in ((k, t), (t, k)):
                if img.get(x, y) != MASK:
                    img.put(x, y, mix(img.get(x, y), P.LAVENDER, 0.35))
    ledge(img, 48)
    for t in range(30):      # the pencil: a golden shaft ending in a star
        for w in (-2, -1, 0, 1, 2):
            put_inside(img, 18 + t + w, 44 - t, P.AMBER if abs(w) < 2 else P.GOLD)
    star_shape(img, 16, 45, 8, P.MOON)
    return img


def rgba_at(img, size, x, y):
    """The icon's pixel (x, y) at `size`: a whole multiple of the drawing, or an average of
    the pixels it covers when smaller."""
    if size >= BASE:
        k = size // BASE
        c = img.get(x // k, y // k)
        return (0, 0, 0, 0) if c == MASK else split(c) + (255,)
    k = BASE // size
    cells = [img.get(x * k + i, y * k + j) for j in range(k) for i in range(k)]
    seen = [split(c) for c in cells if c != MASK]
    if not seen:
        return (0, 0, 0, 0)
    return tuple(sum(ch) // len(seen) for ch in zip(*seen)) + (255 * len(seen) // len(cells),)


def save_rgba_png(img, size, path):
    """img at size x size, MASK written as transparent."""
    w = h = size
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        for x in range(w):
            raw += bytes(rgba_at(img, size, x, y))

    def chunk(tag, body):
        return struct.pack('>I', len(body)) + tag + body + struct.pack('>I', zlib.crc32(tag + body) & 0xffffffff)

    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0))
                + chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


def main(out_dir):
    icons = {'lunewick': game_icon(), 'lunewick-editor': editor_icon()}
    for size in SIZES:
        folder = os.path.join(out_dir, str(size))
        os.makedirs(folder, exist_ok=True)
        for name, img in icons.items():
            save_rgba_png(img, size, os.path.join(folder, name + '.png'))


if __name__ == '__main__':
    main(sys.argv[1])
