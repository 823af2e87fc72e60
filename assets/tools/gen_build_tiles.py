"""d_build_tiles: the special blocks and their animation strips (8 frames of 32x32 each)."""

import math

import palette as P
from lwgfx import Image, MASK, hash2, mix

FRAMES = 8

BLOCK_COLOURS = {
    'up': (P.UP_0, P.UP_1, P.UP_2, P.UP_3),
    'standing': (P.STAND_0, P.STAND_1, P.STAND_2, P.STAND_3),
    'down': (P.DOWN_0, P.DOWN_1, P.DOWN_2, P.DOWN_3),
    'restrict': (P.RED_0, P.RED_1, P.RED_2, P.RED_3),
}


def bevel_block(cols, inset=0):
    """A rounded, bevelled block: dark rim, light upper-left, shaded lower-right."""
    d, m, l, h = cols
    img = Image(32, 32)
    r = 5
    for y in range(inset, 32 - inset):
        for x in range(inset, 32 - inset):
            cx = min(x - inset, 31 - inset - x)
            cy = min(y - inset, 31 - inset - y)
            if cx < r and cy < r and (r - cx - 0.5) ** 2 + (r - cy - 0.5) ** 2 > r * r:
                continue
            img.put(x, y, m)
    # bevel
    for y in range(32):
        for x in range(32):
            if img.get(x, y) == MASK:
                continue
            edge = min(x, y, 31 - x, 31 - y)
            if edge < 3:
                if x + y < 31:
                    img.put(x, y, l if edge >= 1 else h)
                else:
                    img.put(x, y, d)
    # soft sheen
    for i in range(6, 16):
        img.put(i, 5, mix(m, h, 0.5))
    img.outline(P.INK)
    return img


def arrow(img, up, col, shadow):
    """A fat arrow in the middle of a block."""
    def pts(ox, oy):
        if up:
            return [(16 + ox, 7 + oy), (25 + ox, 16 + oy), (20 + ox, 16 + oy), (20 + ox, 25 + oy),
                    (12 + ox, 25 + oy), (12 + ox, 16 + oy), (7 + ox, 16 + oy)]
        return [(16 + ox, 25 + oy), (25 + ox, 16 + oy), (20 + ox, 16 + oy), (20 + ox, 7 + oy),
                (12 + ox, 7 + oy), (12 + ox, 16 + oy), (7 + ox, 16 + oy)]
    img.fill_poly(pts(1, 1), shadow)
    img.fill_poly(pts(0, 0), col)


def bar(img, col, shadow):
    """The Standing Block's sign: a double arrow along the floor (built ahead of the hero)."""
    def pts(ox, oy):
        return [(5 + ox, 16 + oy), (12 + ox, 9 + oy), (12 + ox, 13 + oy), (20 + ox, 13 + oy),
                (20 + ox, 9 + oy), (27 + ox, 16 + oy), (20 + ox, 23 + oy), (20 + ox, 19 + oy),
                (12 + ox, 19 + oy), (12 + ox, 23 + oy)]
    img.fill_poly(pts(1, 1), shadow)
    img.fill_poly(pts(0, 0), col)


def block(kind):
    img = bevel_block(BLOCK_COLOURS[kind])
    d, m, l, h = BLOCK_COLOURS[kind]
    if kind == 'up':
        arrow(img, True, h, d)
    elif kind == 'down':
        arrow(img, False, h, d)
    else:
        bar(img, h, d)
    return img


def restriction(what):
    img = bevel_block(BLOCK_COLOURS['restrict'])
    d, m, l, h = BLOCK_COLOURS['restrict']
    sym = P.MOON
    if what == 'all':
        for t in range(-2, 3):
            img.line(8 + t, 8, 23 + t, 23, sym)
            img.line(23 + t, 8, 8 + t, 23, sym)
        return img
    if what == 'up':
        arrow(img, True, sym, d)
    elif what == 'down':
        arrow(img, False, sym, d)
    else:
        bar(img, sym, d)
    # a slash through the symbol: this kind is forbidden here
    for t in range(-1, 2):
        img.line(6, 25 + t, 25, 6 + t, P.INK)
    for t in range(0, 1):
        img.line(7, 25 + t, 25, 7 + t, h)
    return img


def crumbling(cracks=0.0):
    img = Image(32, 32)
    for y in range(32):
        for x in range(32):
            n = hash2(x // 3, y // 3, 31)
            c = mix(P.SOIL_2, P.LAVENDER, 0.35 + 0.3 * n)
            img.put(x, y, c)
    # loose stones drawn as light/dark bevels
    for bx in range(0, 32, 11):
        for by in range(0, 32, 8):
            img.hline(bx, bx + 9, by, mix(P.LAVENDER, P.MOON, 0.4))
            img.vline(bx, by, by + 6, mix(P.LAVENDER, P.MOON, 0.3))
            img.hline(bx, bx + 10, by + 7, P.SOIL_0)
            img.vline(bx + 10, by, by + 7, P.SOIL_0)
    # cracks
    crack = [(16, 0), (14, 6), (18, 11), (13, 17), (17, 23), (15, 31)]
    for (x0, y0), (x1, y1) in zip(crack, crack[1:]):
        img.line(x0, y0, x1, y1, P.INK)
    img.line(14, 6, 6, 10, P.INK)
    img.line(18, 11, 26, 14, P.INK)
    img.line(13, 17, 5, 24, P.INK)
    img.line(17, 23, 27, 27, P.INK)
    if cracks > 0:
        img.line(6, 10, 0, 13, P.INK)
        img.line(26, 14, 31, 19, P.INK)
    img.rect(0, 0, 32, 32, P.SOIL_0)
    return img


def tunnel(vertical):
    img = Image(32, 32)
    for y in range(32):
        for x in range(32):
            img.put(x, y, mix(P.NIGHT_1, P.VIOLET_0, 0.5 + 0.5 * math.sin(y / 32.0 * math.pi)))
    # walls top and bottom, open to the left and right
    for y in range(0, 6):
        img.hline(0, 31, y, [P.STONE_0, P.STONE_3, P.STONE_2, P.STONE_2, P.STONE_1, P.INK][y])
    for y in range(26, 32):
        img.hline(0, 31, y, [P.INK, P.STONE_3, P.STONE_2, P.STONE_2, P.STONE_1, P.STONE_0][y - 26])
    for x in range(2, 32, 8):
        img.fill_rect(x, 2, 3, 2, P.CYAN)
        img.fill_rect(x, 28, 3, 2, P.CYAN)
    # guiding chevrons pointing both ways
    for x0 in (6, 22):
        for k in range(3):
            img.put(x0 - k, 15 - k, P.LAVENDER)
            img.put(x0 - k, 16 + k, P.LAVENDER)
            img.put(x0 + 4 + k, 15 - k, P.LAVENDER)
            img.put(x0 + 4 + k, 16 + k, P.LAVENDER)
    if vertical:
        img = img.rot90()
    return img


def scaled_block(src, s):
    """src shrunk about its centre to size factor s (0..1)."""
    out = Image(32, 32)
    if s <= 0:
        return out
    for y in range(32):
        for x in range(32):
            sx = int((x + 0.5 - 16) / s + 16)
            sy = int((y + 0.5 - 16) / s + 16)
            if 0 <= sx < 32 and 0 <= sy < 32:
                c = src.get(sx, sy)
                if c != MASK:
                    out.put(x, y, c)
    return out


def sparkle(img, x, y, col, big=False):
    img.put(x, y, P.MOON)
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        img.put(x + dx, y + dy, col)
    if big:
        for dx, dy in ((2, 0), (-2, 0), (0, 2), (0, -2)):
            img.put(x + dx, y + dy, col)


def strip(frames):
    out = Image(32 * len(frames), 32)
    for i, f in enumerate(frames):
        out.blit(f, 32 * i, 0)
    return out


def create_strip(src, glow):
    frames = []
    for k in range(FRAMES):
        t = (k + 1) / FRAMES
        s = 1 - (1 - t) ** 2
        f = scaled_block(src, s)
        if k < FRAMES - 1:
            f.recolor(lambda c, a=(1 - t) * 0.7: mix(c, P.MOON, a))
            for i in range(4):
                ang = i * math.pi / 2 + k * 0.5
                r = 15 - k * 1.5
                sparkle(f, int(16 + math.cos(ang) * r), int(16 + math.sin(ang) * r), glow, k < 3)
        frames.append(f)
    return strip(frames)


def destroy_strip(src, glow, seed):
    """The block breaks into pieces that drop and fade."""
    frames = []
    for k in range(FRAMES):
        f = Image(32, 32)
        t = k / (FRAMES - 1)
        for y in range(32):
            for x in range(32):
                c = src.get(x, y)
                if c == MASK:
                    continue
                px, py = x // 8, y // 8
                h = hash2(px, py, seed)
                if h < t * 1.1 - 0.1:
                    continue
                dx = int((px - 1.5) * 3 * t * (0.5 + h))
                dy = int((t * t) * 14 * (0.5 + h))
                fade = min(1.0, t * 0.9)
                f.put(x + dx, y + dy, mix(c, P.NIGHT_2, fade * 0.5))
        if k < FRAMES - 1:
            sparkle(f, 8 + k * 2, 10 - k, glow)
            sparkle(f, 24 - k * 2, 12 - k, glow)
        frames.append(f)
    return strip(frames)


def exit_door(glow):
    """The level exit: a red teleport door; glow 0..1."""
    img = Image(32, 32)
    img.fill_ellipse(16, 12, 12, 11, P.RED_0)
    img.fill_rect(4, 12, 24, 20, P.RED_0)
    img.fill_ellipse(16, 12, 10, 9, P.RED_1)
    img.fill_rect(6, 12, 20, 20, P.RED_1)
    inner = mix(P.RED_2, P.AMBER, glow * 0.6)
    img.fill_ellipse(16, 13, 7, 7, inner)
    img.fill_rect(9, 13, 14, 19, inner)
    core = mix(P.RED_3, P.CREAM, glow)
    img.fill_ellipse(16, 16, 4 + glow * 1.5, 5 + glow * 2, core)
    img.fill_rect(13, 18, 7, 14, mix(inner, core, 0.5))
    # door studs
    for y in (10, 18, 26):
        img.put(5, y, P.AMBER)
        img.put(26, y, P.AMBER)
    img.outline(P.INK)
    return img


def teleport_frame(k):
    """Blue sparkles rising through a faint column of light; 8 frames loop."""
    img = Image(32, 32)
    for y in range(2, 32):
        for x in range(8, 24):
            d = abs(x - 15.5) / 8.0
            wave = 0.5 + 0.5 * math.sin((y + k * 4) / 32.0 * 2 * math.pi * 2)
            if (x + y + k) % 2 == 0 and d < 0.9 and hash2(x, y + k * 4, 5) < (1 - d) * 0.35 * wave:
                img.put(x, y, P.DOWN_2 if d > 0.5 else P.SKY)
    for x in range(6, 26):
        img.put(x, 30, mix(P.SKY, P.CYAN, abs(x - 16) / 10.0))
    img.hline(9, 22, 31, P.DOWN_1)
    for i in range(8):
        base = (i * 37) % 32
        y = 29 - ((base + k * 4) % 30)
        x = 6 + (i * 13) % 20 + int(2 * math.sin((y + i) / 5.0))
        col = P.CYAN if i % 2 else P.MOON
        sparkle(img, x, y, col, big=(i % 3 == 0 and y < 20))
    return img


def make(e):
    n = e.name
    if n == 'up_block':
        return block('up')
    if n == 'standing_block':
        return block('standing')
    if n == 'down_block':
        return block('down')
    if n.startswith('restrict_'):
        return restriction(n[9:])
    if n == 'crumbling_block':
        return crumbling()
    if n == 'tunnel_horizontal':
        return tunnel(False)
    if n == 'tunnel_vertical':
        return tunnel(True)
    kinds = {'up': ('up', P.UP_2), 'standing': ('standing', P.STAND_2), 'down': ('down', P.DOWN_2)}
    kind, _, action = n.partition('_')
    if kind in kinds and action == 'create':
        return create_strip(block(kind), kinds[kind][1])
    if kind in kinds and action == 'destroy':
        return destroy_strip(block(kind), kinds[kind][1], 40 + len(kind))
    if n == 'crumble_strip':
        return destroy_strip(crumbling(1.0), P.LAVENDER, 77)
    if n == 'exit_strip':
        return strip([exit_door(0.5 + 0.5 * math.sin(k / FRAMES * 2 * math.pi)) for k in range(FRAMES)])
    if n == 'teleport_strip':
        return strip([teleport_frame(k) for k in range(FRAMES)])
    raise KeyError(n)
