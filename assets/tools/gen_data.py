"""d_data: the editor's backdrop (800x600), its buttons and the start, teleport and exit markers.

Screen layout the pictures follow: the palette at (0, 0) 128x480, the field at (160, 0)
640x480, the control row at y 485-517, the tool row at y 520, the file buttons at y 568."""

import math

import gen_build_tiles as BT
import palette as P
from lwfont import Font
from lwgfx import Image, mix
from lwrand import Rng


def backdrop():
    img = Image(800, 600)
    for y in range(600):
        img.hline(0, 799, y, mix(P.NIGHT_1, P.VIOLET_0, y / 599.0))
    rng = Rng(3)
    for _ in range(260):
        x, y = rng.randint(0, 799), rng.randint(0, 599)
        img.put(x, y, mix(img.get(x, y), P.LAVENDER, 0.3 + 0.5 * rng.random()))
    # palette well and the band between it and the field
    img.fill_rect(0, 0, 128, 480, P.NIGHT_0)
    img.vline(128, 0, 480, P.VIOLET_2)
    for y in range(0, 480):
        img.hline(129, 158, y, mix(P.NIGHT_1, P.VIOLET_1, 0.5 + 0.5 * math.sin(y / 480.0 * 6.283 * 3)))
    for y in range(24, 480, 48):
        star(img, 143, y)
    img.vline(159, 0, 480, P.VIOLET_3)
    img.hline(0, 799, 480, P.VIOLET_3)
    # tool row shelf and file row shelf
    img.fill_rect(0, 518, 700, 36, mix(P.LILAC, P.LAVENDER, 0.5))
    img.hline(0, 699, 518, P.MOON)
    img.hline(0, 699, 553, P.VIOLET_2)
    img.fill_rect(0, 566, 800, 34, P.NIGHT_0)
    img.hline(0, 799, 566, P.VIOLET_2)
    f = Font(1)
    f.draw(img, 704, 524, 'Tools', P.LAVENDER)
    f.draw(img, 704, 538, 'L: layer', P.LAVENDER)
    # the control row's right end holds the Play, Check and Watch buttons
    return img


def star(img, x, y):
    for dx, dy in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)):
        img.put(x + dx, y + dy, P.AMBER)
    img.put(x, y, P.CREAM)


def text_button(text, lit):
    img = Image(64, 32)
    top, bottom = (P.CREAM, P.AMBER) if lit else (P.VIOLET_3, P.VIOLET_1)
    for y in range(1, 31):
        for x in range(1, 63):
            img.put(x, y, mix(top, bottom, y / 31.0))
    img.rect(0, 0, 64, 32, P.INK)
    img.hline(2, 61, 1, P.MOON if lit else P.LAVENDER)
    f = Font(1, bold=True)
    col = P.INK if lit else P.MOON
    f.draw_centered(img, 32, 11, text, col)
    return img


def button_ground(w, h, lit):
    """A plain button: the gradient face inside a dark rim."""
    img = Image(w, h)
    top, bottom = (P.CREAM, P.AMBER) if lit else (P.VIOLET_3, P.VIOLET_1)
    for y in range(1, h - 1):
        for x in range(1, w - 1):
            img.put(x, y, mix(top, bottom, y / float(h)))
    img.rect(0, 0, w, h, P.INK)
    return img


def arrow_button(direction, w, h, lit):
    img = button_ground(w, h, lit)
    cy = h / 2.0
    s = h * 0.3
    if direction == 'left':
        pts = [(w / 2.0 - s, cy), (w / 2.0 + s * 0.7, cy - s), (w / 2.0 + s * 0.7, cy + s)]
    else:
        pts = [(w / 2.0 + s, cy), (w / 2.0 - s * 0.7, cy - s), (w / 2.0 - s * 0.7, cy + s)]
    img.fill_poly(pts, P.INK if lit else P.MOON)
    return img


def erase_button(lit):
    img = button_ground(32, 32, lit)
    # an eraser
    img.fill_poly([(8, 20), (18, 9), (25, 16), (15, 27)], P.ROSE)
    img.fill_poly([(8, 20), (12, 16), (19, 23), (15, 27)], P.MOON)
    img.line(8, 20, 15, 27, P.INK)
    img.line(18, 9, 25, 16, P.INK)
    return img


def start_marker():
    img = Image(32, 32)
    for y in range(32):
        for x in range(32):
            img.put(x, y, mix(P.UP_1, P.UP_0, y / 31.0))
    img.rect(0, 0, 32, 32, P.UP_3)
    f = Font(1, bold=True)
    f.draw_centered(img, 16, 12, 'S', P.MOON)
    img.fill_poly([(6, 6), (12, 6), (6, 12)], P.UP_3)
    return img


def exit_marker():
    img = BT.exit_door(1.0)
    out = Image(32, 32, P.NIGHT_1)
    out.blit(img, 0, 0)
    out.rect(0, 0, 32, 32, P.RED_3)
    return out


def teleport_marker():
    img = BT.teleport_frame(3)
    img.fill_ellipse(16, 26, 11, 4, P.DOWN_1)
    img.fill_ellipse(16, 26, 7, 2, P.CYAN)
    for y in range(6, 22):
        img.put(16, y, P.SKY)
    img.fill_poly([(16, 3), (22, 10), (10, 10)], P.CYAN)
    img.outline(P.INK)
    return img


def make(e):
    n = e.name
    if n == 'backdrop':
        return backdrop()
    base, _, state = n.rpartition('_')
    lit = state == 'lit'
    texts = {'last_level': 'Last', 'layer': 'Layer', 'level_set': 'Set', 'load': 'Load',
             'name': 'Name', 'next': 'Next', 'save': 'Save', 'play': 'Play', 'check': 'Check',
             'watch': 'Watch', 'new_set': 'New Set'}
    if base in texts:
        return text_button(texts[base], lit)
    if base == 'small_left':
        return arrow_button('left', 32, 16, lit)
    if base == 'small_right':
        return arrow_button('right', 32, 16, lit)
    if base == 'left':
        return arrow_button('left', 32, 32, lit)
    if base == 'right':
        return arrow_button('right', 32, 32, lit)
    if base == 'erase':
        return erase_button(lit)
    return {'start_marker': start_marker, 'exit_marker': exit_marker,
            'teleport_marker': teleport_marker}[n]()
