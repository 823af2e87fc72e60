"""d_tiles: three wall themes (cloud stone, crystal, night garden) whose pieces join without
seams, and decoration for the back layer.

Every theme is a material that repeats every 32 pixels (so fills join), plus edge work on the
sides a piece leaves open: the top gets a cap (cloud fringe, bright rim, grass), the other
open sides a rim, and two open sides meeting round the corner off."""

import math

import palette as P
from lwgfx import Image, MASK, hash2, mix, star_shape

PIECES = {
    'single': 'TBLR', 'ledge_l': 'TBL', 'ledge_m': 'TB', 'ledge_r': 'TBR',
    'column_t': 'TLR', 'column_m': 'LR', 'column_b': 'BLR',
    'top_l': 'TL', 'top_m': 'T', 'top_r': 'TR',
    'mid_l': 'L', 'fill': '', 'mid_r': 'R',
    'bottom_l': 'BL', 'bottom_m': 'B', 'bottom_r': 'BR',
}


# --- materials: colour at (x, y) of an endless wall -----------------------------------------

def cloud_stone(x, y):
    row = (y // 8) % 4
    off = (row % 2) * 8
    bx = (x + off) % 16
    by = y % 8
    brick = (((x + off) // 16) % 2) * 7 + row * 3     # repeats every 32 pixels
    if by == 7 or bx == 15:
        return P.STONE_0
    base = [P.STONE_1, P.STONE_2, P.STONE_1, mix(P.STONE_1, P.STONE_2, 0.5)][brick % 4]
    if by == 0 or bx == 0:
        return mix(base, P.STONE_3, 0.55)
    if by == 6 or bx == 14:
        return mix(base, P.STONE_0, 0.45)
    n = hash2(x % 32, y % 32, 3)
    if n > 0.93:
        return mix(base, P.STONE_3, 0.3)
    if n < 0.05:
        return mix(base, P.STONE_0, 0.3)
    return base


def crystal(x, y):
    u = x % 32
    v = y % 32
    # diamond facets on a 16 px lattice
    a = (u + v) % 16
    b = (u - v) % 16
    # facet shade: which diamond of the lattice this is (repeats every 32 pixels)
    cell = ((u + v) // 16 + (u - v) // 16) % 2
    row = ((u + v) // 16) % 2
    base = [[P.CRYS_1, P.CRYS_2], [mix(P.CRYS_1, P.CRYS_2, 0.55), mix(P.CRYS_1, P.CRYS_2, 0.3)]][row][cell]
    if a == 0 or b == 0:
        return P.CRYS_0
    if a == 1:
        return mix(base, P.CRYS_3, 0.6)
    if b == 15:
        return mix(base, P.CRYS_0, 0.4)
    if hash2(u, v, 7) > 0.97:
        return P.CRYS_4
    return base


def garden_soil(x, y):
    """Dark violet earth in soft layers, with pebbles and the odd root."""
    u, v = x % 32, y % 32
    n = hash2(u // 2, v // 2, 11)
    layer = 0.5 + 0.5 * math.sin(2 * math.pi * (v + 3 * math.sin(2 * math.pi * u / 32)) / 16)
    base = mix(P.SOIL_0, P.SOIL_1, 0.35 + 0.45 * layer + (0.2 if n > 0.7 else 0.0))
    for px, py, r in ((6, 8, 2.6), (22, 20, 3.2), (13, 27, 2.1), (27, 4, 2.1), (3, 19, 1.6),
                      (17, 12, 1.5)):
        dx, dy = u + 0.5 - px, v + 0.5 - py
        d = dx * dx + dy * dy
        if d < r * r:
            if dx + dy < -r * 0.6:
                return mix(P.SOIL_2, P.LAVENDER, 0.35)
            return P.SOIL_2 if dy < 0.5 else mix(P.SOIL_2, P.SOIL_0, 0.45)
    # roots
    if (v in (14, 15) and 8 <= u <= 14) or (u == 8 and 15 <= v <= 18) or (v == 30 and 24 <= u <= 29):
        return P.LEAF_0
    return base


# --- edges -----------------------------------------------------------------------------------

def rounded_cut(open_sides, x, y, r=4):
    """True for pixels cut off at a corner where two open sides meet."""
    for sx, sy, hside, vside in ((0, 0, 'L', 'T'), (31, 0, 'R', 'T'), (0, 31, 'L', 'B'), (31, 31, 'R', 'B')):
        if hside in open_sides and vside in open_sides:
            dx = abs(x - sx)
            dy = abs(y - sy)
            if dx < r and dy < r and (r - dx - 0.5) ** 2 + (r - dy - 0.5) ** 2 > r * r:
                return True
    return False


def wall_tile(material, open_sides, theme):
    img = Image(32, 32)
    for y in range(32):
        for x in range(32):
            if rounded_cut(open_sides, x, y):
                continue
            c = material(x, y)
            # rims of open sides: a light edge on top/left, dark on bottom/right
            if 'L' in open_sides and x < 2:
                c = mix(c, P.INK, 0.75) if x == 0 else mix(c, P.MOON, 0.25)
            if 'R' in open_sides and x > 29:
                c = mix(c, P.INK, 0.8) if x == 31 else mix(c, P.INK, 0.35)
            if 'B' in open_sides and y > 29:
                c = mix(c, P.INK, 0.8) if y == 31 else mix(c, P.INK, 0.4)
            if 'T' in open_sides and y < 2:
                c = mix(c, P.INK, 0.7) if y == 0 else mix(c, P.MOON, 0.3)
            img.put(x, y, c)
    if 'T' in open_sides:
        cap(img, theme, open_sides)
    return img


def cap(img, theme, open_sides):
    left = 'L' in open_sides
    right = 'R' in open_sides
    if theme == 'cloud':
        # a fringe of cloud puffs along the top; puffs repeat every 32 px so tops join
        for x in range(32):
            h = 5 + 2 * math.sin((x / 32.0) * 2 * math.pi * 3)
            if left and x < 4:
                h -= (4 - x) * 0.8
            if right and x > 27:
                h -= (x - 27) * 0.8
            for y in range(0, int(h) + 1):
                t = y / max(1.0, h)
                img.put(x, y, mix(P.CLOUD, P.CLOUD_SHADE, t * 0.9))
            img.put(x, int(h) + 1, P.CLOUD_SHADE)
            img.put(x, int(h) + 2, mix(P.CLOUD_SHADE, P.STONE_0, 0.5))
        for x in range(32):
            if img.get(x, 0) != MASK:
                img.put(x, 0, P.MOON)
    elif theme == 'crystal':
        # small crystal points along the top (every 8 px, so tops join), a bright rim below
        for x in range(32):
            u = x % 8
            h = 5 - abs(u - 3.5) * 1.3          # point height at this column
            for y in range(0, 5):
                if y < 5 - h:
                    img.put(x, y, MASK)
                else:
                    img.put(x, y, P.CRYS_4 if u < 4 else P.CRYS_3)
            img.put(x, 5, P.CRYS_4)
            img.put(x, 6, P.CRYS_3)
        if left:
            for y in range(7):
                img.put(0, y, MASK)
        if right:
            for y in range(7):
                img.put(31, y, MASK)
    else:
        # grass with blades and the odd moon flower
        for x in range(32):
            blade = 4 + int(3 * hash2(x, 1, 21)) + (1 if x % 5 == 2 else 0)
            if left and x < 3:
                blade = max(2, blade - 3 + x)
            if right and x > 28:
                blade = max(2, blade - (x - 28))
            for y in range(0, blade + 2):
                c = P.LEAF_3 if y < 2 else P.LEAF_2 if y < blade else P.LEAF_1
                img.put(x, y, c)
            img.put(x, blade + 2, P.LEAF_0)
        for x in range(0, 32, 4):
            if hash2(x, 5, 23) > 0.6:
                img.put(x, 0, P.LEAF_3)
        for fx in (7, 23):
            img.put(fx, 0, P.MOON)
            img.put(fx - 1, 1, P.LILAC)
            img.put(fx + 1, 1, P.LILAC)
            img.put(fx, 1, P.AMBER)


THEMES = {'cloud': cloud_stone, 'crystal': crystal, 'garden': garden_soil}


# --- decorations ---------------------------------------------------------------------------

def deco(name):
    img = Image(32, 32)
    if name == 'star':
        img.vline(16, 0, 10, P.LAVENDER)
        for r in range(6, 0, -1):
            star_shape(img, 16, 18, r * 1.3, mix(P.AMBER, P.CREAM, 1 - r / 6.0))
        img.outline(P.GOLD)
    elif name == 'lantern':
        img.vline(16, 0, 6, P.STONE_3)
        img.fill_ellipse(16, 17, 8, 10, P.ORANGE)
        img.fill_ellipse(15, 16, 6, 8, P.AMBER)
        img.fill_ellipse(14, 14, 3, 4, P.CREAM)
        for y in (11, 17, 23):
            img.hline(9, 23, y, P.GOLD)
        img.fill_rect(12, 6, 9, 2, P.VIOLET_1)
        img.fill_rect(12, 27, 9, 2, P.VIOLET_1)
        for y in range(29, 32):
            img.put(16, y, P.ROSE)
    elif name in ('vine', 'vine_top'):
        for y in range(32):
            x = 16 + int(3 * math.sin(y / 32.0 * 2 * math.pi))
            img.put(x, y, P.LEAF_2)
            img.put(x + 1, y, P.LEAF_1)
            if y % 8 == 3:
                img.fill_ellipse(x - 3, y, 3, 1.6, P.LEAF_3)
            if y % 8 == 7:
                img.fill_ellipse(x + 5, y, 3, 1.6, P.LEAF_2)
        if name == 'vine_top':
            img.fill_rect(6, 0, 20, 3, P.LEAF_1)
            img.hline(6, 25, 0, P.LEAF_3)
    elif name == 'window':
        img.fill_ellipse(16, 16, 13, 13, P.STONE_1)
        img.fill_ellipse(16, 16, 10, 10, P.NIGHT_1)
        img.fill_ellipse(19, 13, 4, 4, P.CREAM)
        img.fill_ellipse(21, 12, 3.5, 3.5, P.NIGHT_1)
        img.vline(16, 6, 26, P.STONE_2)
        img.hline(6, 26, 16, P.STONE_2)
        img.put(10, 20, P.MOON)
        img.put(22, 22, P.LILAC)
    elif name == 'moon':
        img.fill_ellipse(16, 16, 11, 11, P.CREAM)
        img.fill_ellipse(21, 12, 10, 10, MASK)
        img.outline(mix(P.AMBER, P.CREAM, 0.5))
    elif name == 'flowers':
        for fx, h, col in ((6, 12, P.LILAC), (14, 18, P.MOON), (22, 10, P.BLUSH), (27, 15, P.LAVENDER)):
            img.vline(fx, 31 - h, 31, P.LEAF_2)
            img.put(fx + 1, 31 - h // 2, P.LEAF_3)
            img.fill_ellipse(fx + 0.5, 31 - h - 1, 2.6, 2.6, col)
            img.put(fx, 31 - h - 1, P.AMBER)
    elif name == 'mushrooms':
        for mx, r, h in ((9, 6, 10), (22, 4, 7), (28, 3, 5)):
            img.fill_rect(mx - 1, 31 - h, 3, h + 1, P.LILAC)
            img.fill_ellipse(mx + 0.5, 31 - h, r, r * 0.7, P.CYAN)
            img.fill_ellipse(mx - 1, 31 - h - 1, r * 0.5, r * 0.3, P.MOON)
        img.outline(P.TEAL)
    elif name.startswith('pillar'):
        img.fill_rect(9, 0, 14, 32, P.STONE_2)
        img.fill_rect(11, 0, 3, 32, P.STONE_3)
        img.fill_rect(20, 0, 3, 32, P.STONE_1)
        if name == 'pillar_top':
            img.fill_rect(5, 0, 22, 6, P.STONE_3)
            img.fill_rect(5, 5, 22, 2, P.STONE_1)
        if name == 'pillar_base':
            img.fill_rect(5, 26, 22, 6, P.STONE_2)
            img.fill_rect(5, 26, 22, 1, P.STONE_3)
    elif name in ('cloud_l', 'cloud_r'):
        full = Image(64, 32)
        for cx, cy, r in ((14, 20, 9), (28, 15, 11), (42, 17, 10), (54, 21, 8)):
            full.fill_ellipse(cx, cy, r, r * 0.8, P.CLOUD_SHADE)
        for cx, cy, r in ((14, 19, 8), (28, 13, 10), (42, 15, 9), (54, 20, 7)):
            full.fill_ellipse(cx - 1, cy - 1, r - 1, r * 0.7, P.CLOUD)
        full.fill_rect(6, 24, 52, 4, P.CLOUD_SHADE)
        img = full.crop(0 if name == 'cloud_l' else 32, 0, 32, 32)
    elif name == 'crystal':
        for cx, h, w, col in ((10, 18, 4, P.CRYS_2), (17, 26, 5, P.CRYS_3), (24, 14, 4, P.CRYS_2)):
            img.fill_poly([(cx - w, 31.5), (cx - w, 31.5 - h + w), (cx, 31.5 - h), (cx + w, 31.5 - h + w), (cx + w, 31.5)], col)
            img.vline(cx, 32 - h + 1, 31, P.CRYS_4)
        img.outline(P.CRYS_0)
    elif name == 'chain':
        for y in range(0, 32, 6):
            if (y // 6) % 2 == 0:
                img.rect(14, y, 5, 7, P.STONE_3)
            else:
                img.rect(15, y, 3, 7, P.STONE_2)
    elif name == 'backwall':
        for y in range(32):
            for x in range(32):
                c = cloud_stone(x, y)
                img.put(x, y, mix(c, P.NIGHT_1, 0.55))
    else:
        raise KeyError(name)
    img.fill_pinholes()
    return img


def check_repeats(material, name):
    """Pieces join only if the material repeats every 32 pixels both ways."""
    for y in range(64):
        for x in range(64):
            if material(x, y) != material(x % 32, y % 32):
                raise ValueError('%s does not repeat every 32 pixels at %d,%d' % (name, x, y))


def make(e):
    theme, _, piece = e.name.partition('_')
    if theme in THEMES:
        if piece == 'single':
            check_repeats(THEMES[theme], theme)
        return wall_tile(THEMES[theme], PIECES[piece], theme)
    if theme == 'deco':
        return deco(piece)
    raise KeyError(e.name)


