"""d_player: Nollo, a small round dreamer in a long nightcap, 32x32, facing right."""

import math

import palette as P
from lwgfx import Image, MASK, mix

BODY_SHADE = 0x9c8fd6
BODY_MID = 0xcfc6f4
BODY_LIGHT = 0xf1ecff
CAP_DARK = 0x283c9c
CAP = 0x3d5cd0
CAP_LIGHT = 0x6a8cf0
FOOT = 0x7e6cc4
FOOT_DARK = 0x5a4aa0
EYE = 0x1c1440

# Bayer 4x4 order for the teleport dissolve
BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def bezier(p0, p1, p2, t):
    u = 1 - t
    return (u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0],
            u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1])


def nollo(pose='stand', eyes='open', walk=None, mouth=None):
    """Draw Nollo.  pose: stand, duck, look_up, rise, fall, walk; walk: frame 0-6."""
    img = Image(32, 32)
    cx = 16.0                   # body centre x
    rx, ry = 10.0, 8.8          # body radii
    foot_y = 30.0               # centre row of the feet
    body_bottom = 28.5
    lift = [0.0, 0.0]           # back foot, front foot
    step = [-4.0, 4.0]          # x offsets of the feet
    tip = (-13.0, 7.0)          # cap tip relative to the top of the head
    look = (1, 0)
    arms = 'down'
    if pose == 'duck':
        rx, ry = 11.5, 6.6
        step = [-5.0, 5.0]
        tip = (-14.0, 6.0)
    elif pose == 'look_up':
        look = (1, -2)
        tip = (-13.0, 9.0)
    elif pose == 'rise':
        arms = 'up'
        look = (1, -1)
        tip = (-12.0, 11.0)
        body_bottom = 28.0
    elif pose == 'fall':
        arms = 'out'
        look = (1, -1)
        tip = (-9.0, -8.0)
        lift = [1.0, 2.0]
        step = [-5.0, 4.0]
    elif pose == 'walk':
        ph = 2 * math.pi * walk / 7.0
        swing = 5.5 * math.sin(ph)
        step = [-swing, swing]
        lift = [max(0.0, 3.0 * math.cos(ph)), max(0.0, -3.0 * math.cos(ph))]
        body_bottom -= 1.0 if abs(math.cos(ph)) > 0.5 else 0.0
        tip = (-13.0 + 1.5 * math.sin(ph), 7.0 + abs(math.cos(ph)))
    cy = body_bottom - ry
    top = cy - ry
    # legs and feet: the back foot darker, behind the body
    for i, col, dark in ((0, FOOT_DARK, 0x3f3180), (1, FOOT, FOOT_DARK)):
        fx = cx + step[i]
        fy = foot_y - lift[i]
        img.fill_rect(int(round(fx)) - 1, int(cy + ry * 0.5), 3, max(1, int(fy - cy - ry * 0.5)), dark)
        img.fill_ellipse(fx + 0.8, fy, 3.6, 1.9, col)
    # body with soft shading, light from the upper left
    img.fill_ellipse(cx, cy, rx, ry, BODY_SHADE)
    img.fill_ellipse(cx - 0.8, cy - 0.8, rx - 1.2, ry - 1.3, BODY_MID)
    img.fill_ellipse(cx - 3.0, cy - 3.0, rx * 0.5, ry * 0.45, BODY_LIGHT)
    # arms
    if arms == 'up':
        for sx in (-1, 1):
            img.fill_ellipse(cx + sx * (rx - 1.0), cy - ry + 2.0, 1.8, 3.4, BODY_MID)
    elif arms == 'out':
        img.fill_ellipse(cx - rx - 0.5, cy - 2.0, 2.6, 1.6, BODY_MID)
        img.fill_ellipse(cx + rx + 0.5, cy - 2.0, 2.6, 1.6, BODY_MID)
    else:
        img.fill_ellipse(cx + rx - 1.5, cy + 2.5, 2.2, 1.7, BODY_SHADE)
    # nightcap: a striped cone bending back from the crown, its tip hanging behind; over
    # the body it covers only the crown
    p0 = (cx - 0.5, top + 1.5)
    p2 = (cx + tip[0], top + tip[1])
    p1 = (cx - 3.0, top - 8.0) if tip[1] > 0 else (cx - 1.0, top - 6.0)
    cap = Image(32, 32)
    n = 40
    for k in range(n + 1):
        t = k / float(n)
        x, y = bezier(p0, p1, p2, t)
        r = 6.2 * (1 - t) + 1.2
        band = int(t * 5) % 2
        cap.fill_ellipse(x, y, r, r * 0.85, CAP if band == 0 else CAP_DARK)
        if r > 2.5:
            cap.fill_ellipse(x - r * 0.35, y - r * 0.35, r * 0.35, r * 0.3, CAP_LIGHT)
    brim_y = top + 3.2
    for y in range(32):
        for x in range(32):
            c = cap.get(x, y)
            if c != MASK and (img.get(x, y) == MASK or y < brim_y):
                img.put(x, y, c)
    # a soft fluffy brim over the forehead
    img.fill_ellipse(cx - 0.5, brim_y, rx - 1.2, 1.8, P.LILAC)
    img.fill_ellipse(cx - 2.5, brim_y - 0.6, rx * 0.45, 0.9, P.MOON)
    star(img, int(round(p2[0])), int(round(p2[1])))
    # face: eyes on the right half, facing right
    ex = int(cx + 3)
    ey = int(cy) if pose != 'duck' else int(cy) + 1
    for dx in (0, 5):
        x = ex + dx
        if eyes == 'open':
            img.fill_rect(x - 1, ey - 2, 3, 5, P.MOON)
            px = x - 1 + (1 if look[0] > 0 else 0)
            py = ey - 1 + (look[1] // 2 if look[1] < 0 else 0)
            img.fill_rect(px, py, 2, 3, EYE)
            img.put(px, py, P.MOON)
        elif eyes == 'happy':
            img.put(x - 1, ey + 1, EYE)
            img.put(x, ey, EYE)
            img.put(x + 1, ey + 1, EYE)
        else:
            img.hline(x - 1, x + 1, ey + 1, EYE)
            img.put(x - 2, ey, EYE)
    # cheek blush and a small mouth
    img.put(ex + 8, ey + 3, P.BLUSH)
    img.put(ex - 3, ey + 3, P.BLUSH)
    img.put(ex - 2, ey + 3, P.BLUSH)
    if mouth == 'smile':
        img.hline(ex + 1, ex + 4, ey + 4, EYE)
        img.put(ex + 2, ey + 5, P.ROSE)
        img.put(ex + 3, ey + 5, P.ROSE)
        img.put(ex, ey + 3, EYE)
    elif mouth == 'open' or pose in ('fall', 'rise'):
        img.fill_rect(ex + 2, ey + 4, 2, 2, EYE)
    else:
        img.put(ex + 2, ey + 4, EYE)
        img.put(ex + 3, ey + 4, EYE)
    img.fill_pinholes()
    img.outline(P.INK)
    img.fill_pinholes()
    return img


def star(img, x, y):
    for dx, dy in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1), (2, 0), (-2, 0), (0, 2), (0, -2)):
        img.put(x + dx, y + dy, P.AMBER if abs(dx) + abs(dy) < 2 else P.GOLD)
    img.put(x, y, P.CREAM)


def dissolve(src, k):
    """Teleport frame k (0 whole .. 6 nearly gone): the picture thins out in a dither
    and turns to blue light, with sparkles rising."""
    out = Image(32, 32)
    thresh = k * 16 / 7.0
    for y in range(32):
        for x in range(32):
            c = src.get(x, y)
            if c == MASK:
                continue
            if BAYER[y % 4][x % 4] >= thresh:
                out.put(x, y - k, mix(c, P.CYAN, min(1.0, k / 5.0)))
    # sparkles
    for i in range(3 + 2 * k):
        sx = (7 + i * 11 + k * 5) % 26 + 3
        sy = 30 - ((i * 9 + k * 7) % 28)
        col = P.MOON if i % 3 == 0 else P.CYAN
        out.put(sx, sy, col)
        if i % 2 == 0:
            out.put(sx + 1, sy, P.SKY)
            out.put(sx - 1, sy, P.SKY)
            out.put(sx, sy + 1, P.SKY)
            out.put(sx, sy - 1, P.SKY)
    return out


def make(e):
    n = e.name
    if n == 'stand':
        return nollo('stand')
    if n == 'stand_blink':
        return nollo('stand', eyes='shut')
    if n == 'duck':
        return nollo('duck')
    if n == 'duck_blink':
        return nollo('duck', eyes='shut')
    if n == 'look_up':
        return nollo('look_up')
    if n == 'look_up_blink':
        return nollo('look_up', eyes='shut')
    if n == 'rise':
        return nollo('rise')
    if n == 'fall':
        return nollo('fall')
    if n.startswith('walk_'):
        return nollo('walk', walk=int(n[5:]))
    if n.startswith('teleport_'):
        return dissolve(nollo('stand'), int(n[9:]))
    raise KeyError(n)
