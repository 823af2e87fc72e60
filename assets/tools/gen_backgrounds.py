"""d_backgrounds: 640x480 dream skies that wrap seamlessly both ways (levels scroll them).

Everything is made from functions that repeat every 640 pixels across and 480 down: noise
on a wrapping lattice, sines with whole periods, and shapes drawn with wrap-around."""

import math

import palette as P
from lwgfx import Image, fbm, mix, ramp
from lwrand import Rng

W, H = 640, 480


def noise_field(cell, octaves, seed, step=4):
    """fbm sampled every `step` pixels and interpolated; wraps at W x H.
    cell: lattice cell size in pixels of the first octave (must divide W and H)."""
    gw, gh = W // step, H // step
    px, py = W // cell, H // cell
    grid = [[fbm(x * step / cell, y * step / cell, px, py, octaves, seed) for x in range(gw)]
            for y in range(gh)]
    out = [0.0] * (W * H)
    for y in range(H):
        gy = y / step
        y0 = int(gy) % gh
        y1 = (y0 + 1) % gh
        fy = gy - int(gy)
        r0, r1 = grid[y0], grid[y1]
        for x in range(W):
            gx = x / step
            x0 = int(gx) % gw
            x1 = (x0 + 1) % gw
            fx = gx - int(gx)
            a = r0[x0] + (r0[x1] - r0[x0]) * fx
            b = r1[x0] + (r1[x1] - r1[x0]) * fx
            out[y * W + x] = a + (b - a) * fy
    return out


def putw(img, x, y, c):
    img.px[(y % H) * W + (x % W)] = c


def blendw(img, x, y, c, a):
    i = (y % H) * W + (x % W)
    img.px[i] = mix(img.px[i], c, a)


def glow(img, cx, cy, r, c, strength):
    """A soft round light, wrapping."""
    ri = int(r)
    for dy in range(-ri, ri + 1):
        for dx in range(-ri, ri + 1):
            d = math.sqrt(dx * dx + dy * dy) / r
            if d < 1:
                blendw(img, int(cx) + dx, int(cy) + dy, c, strength * (1 - d) ** 2)


def stars(img, rng, count, bright=1.0):
    for _ in range(count):
        x, y = rng.randint(0, W - 1), rng.randint(0, H - 1)
        t = rng.random()
        c = mix(P.LAVENDER, P.MOON, t)
        blendw(img, x, y, c, bright * (0.4 + 0.6 * t))
        if t > 0.92:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                blendw(img, x + dx, y + dy, c, bright * 0.45)


def vertical_wave(y):
    """0..1..0 over the picture height, continuous across the wrap."""
    return 0.5 - 0.5 * math.cos(2 * math.pi * y / H)


def starfield():
    img = Image(W, H)
    for y in range(H):
        c = mix(P.NIGHT_0, P.NIGHT_1, vertical_wave(y) * 0.7)
        for x in range(W):
            img.px[y * W + x] = c
    stars(img, Rng(101), 900)
    return img


def twilight_clouds():
    img = Image(W, H)
    n = noise_field(160, 5, 7)
    n2 = noise_field(80, 3, 9)
    stops = [P.NIGHT_1, P.VIOLET_0, P.VIOLET_1, P.VIOLET_2, P.VIOLET_3, P.LAVENDER]
    for i in range(W * H):
        v = n[i] * 0.75 + n2[i] * 0.25
        t = max(0.0, min(1.0, (v - 0.3) * 1.9))
        img.px[i] = ramp(stops, t ** 1.3)
    rng = Rng(5)
    for _ in range(700):
        x, y = rng.randint(0, W - 1), rng.randint(0, H - 1)
        if n[y * W + x] < 0.45:
            blendw(img, x, y, P.MOON, 0.3 + 0.6 * rng.random())
    return img


def crystal_cavern():
    img = Image(W, H)
    n = noise_field(160, 4, 21)
    for i in range(W * H):
        y = i // W
        t = n[i] * 0.8 + 0.2 * vertical_wave(y)
        img.px[i] = ramp([P.NIGHT_0, P.NIGHT_1, P.NIGHT_2, P.VIOLET_1], t)
    rng = Rng(33)
    for _ in range(26):
        cx, cy = rng.randint(0, W - 1), rng.randint(0, H - 1)
        h = rng.randint(20, 60)
        w = h // 3
        glow(img, cx, cy - h // 2, h * 0.9, P.CRYS_2, 0.35)
        for yy in range(-h, 1):
            half = int(w * (1 - abs(yy + h * 0.5) / (h * 0.5 + 1)) + 1)
            for xx in range(-half, half + 1):
                c = P.CRYS_3 if xx < 0 else P.CRYS_1
                if xx == 0:
                    c = P.CRYS_4
                putw(img, cx + xx, cy + yy, c)
    stars(img, Rng(34), 250, 0.6)
    return img


def moon_garden():
    img = Image(W, H)
    n = noise_field(160, 4, 41)
    for i in range(W * H):
        t = n[i]
        img.px[i] = ramp([P.NIGHT_0, P.LEAF_0, P.LEAF_1, P.TEAL], max(0.0, min(1.0, (t - 0.25) * 1.6)))
    rng = Rng(77)
    # drifting petals of moon flowers, soft orbs and fireflies
    for _ in range(22):
        glow(img, rng.randint(0, W - 1), rng.randint(0, H - 1), rng.randint(24, 48), P.MINT, 0.10)
    for _ in range(70):
        cx, cy = rng.randint(0, W - 1), rng.randint(0, H - 1)
        kind = rng.randint(0, 2)
        col = [P.LILAC, P.BLUSH, P.MOON][kind]
        dx = [1, 1, 0][kind]
        dy = [0, 1, 1][kind]
        for k in range(-3, 4):
            for t in (-1, 0, 1):
                if abs(k) == 3 and t != 0:
                    continue
                x = cx + k * (1 if dx else 0) + t * (1 if not dx else 0)
                y = cy + k * dy + (t if dx and not dy else 0)
                putw(img, x, y, col if t <= 0 else mix(col, P.LEAF_1, 0.5))
    for _ in range(140):
        glow(img, rng.randint(0, W - 1), rng.randint(0, H - 1), 4, P.AMBER, 0.8)
    return img


def aurora():
    img = Image(W, H)
    for y in range(H):
        for x in range(W):
            img.px[y * W + x] = mix(P.NIGHT_0, P.NIGHT_2, 0.4 * vertical_wave(y))
    stars(img, Rng(55), 700)
    for band, (col, ph, amp, yc) in enumerate(((P.MINT, 0.0, 40, 150), (P.VIOLET_3, 1.7, 55, 330),
                                              (P.CYAN, 3.1, 30, 240))):
        for x in range(W):
            ang = 2 * math.pi * x / W
            centre = yc + amp * math.sin(ang * 2 + ph) + 18 * math.sin(ang * 5 + ph * 2)
            strength = 0.55 + 0.45 * math.sin(ang * 3 + ph)
            for dy in range(-70, 40):
                fall = math.exp(-((dy + 10) / 28.0) ** 2) if dy < 0 else math.exp(-(dy / 10.0) ** 2)
                blendw(img, x, int(centre + dy), col, 0.55 * strength * fall)
    return img


def dream_waves():
    img = Image(W, H)
    for y in range(H):
        for x in range(W):
            ax = 2 * math.pi * x / W
            ay = 2 * math.pi * y / H
            v = (math.sin(ay * 3 + 1.2 * math.sin(ax * 2)) + math.sin(ay * 5 - ax + 0.6 * math.sin(ax * 3)) * 0.5)
            t = 0.5 + 0.33 * v
            img.px[y * W + x] = ramp([P.NIGHT_0, P.NIGHT_2, P.VIOLET_1, P.TEAL, P.CYAN], max(0.0, min(1.0, t)) ** 1.6)
    stars(img, Rng(66), 300, 0.7)
    return img


def lantern_night():
    img = Image(W, H)
    n = noise_field(160, 3, 61)
    for i in range(W * H):
        img.px[i] = ramp([P.NIGHT_0, P.VIOLET_0, P.NIGHT_2], n[i])
    stars(img, Rng(62), 400, 0.7)
    rng = Rng(63)
    for _ in range(34):
        cx, cy = rng.randint(0, W - 1), rng.randint(0, H - 1)
        r = rng.randint(4, 9)
        glow(img, cx, cy, r * 4, P.GOLD, 0.25)
        for dy in range(-r, r + 1):
            for dx in range(-r + 1, r):
                if (dx / (r * 0.8)) ** 2 + (dy / r) ** 2 <= 1:
                    c = P.AMBER if dx < 0 else P.ORANGE
                    if dx == -1 and dy < 0:
                        c = P.CREAM
                    putw(img, cx + dx, cy + dy, c)
        putw(img, cx, cy - r - 1, P.RED_1)
        putw(img, cx, cy + r + 1, P.RED_1)
    return img


def make(e):
    return {'starfield': starfield, 'twilight_clouds': twilight_clouds,
            'crystal_cavern': crystal_cavern, 'moon_garden': moon_garden, 'aurora': aurora,
            'dream_waves': dream_waves, 'lantern_night': lantern_night}[e.name]()


