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


def nollo(pose='stand', eyes='open', walk=None):
    """Draw Nollo.  pose: stand, duck, look_up, rise, fall, walk; walk: frame 0-6."""
    img = Image(32, 32)
    cx, bottom = 15.5, 29.0     # body centre x, body bottom
    rx, ry = 10.0, 9.5          # body radii
    bob = 0
    foot_l, foot_r = (-4.5, 0), (4.5, 0)   # x offset, lift
    cap_angle = 0.0             # 0: cap hangs back; positive: flies up
    arm_up = False
    look = (2, 0)               # pupils offset
    if pose == 'duck':
        rx, ry = 11.5, 7.0
        look = (2, 1)
    elif pose == 'look_up':
        look = (1, -2)
        cap_angle = -0.25
    elif pose == 'rise':
        arm_up = True
        look = (1, -1)
        cap_angle = -0.5
    elif pose == 'fall':
        cap_angle = 1.0
        foot_l, foot_r = (-5.5, 2), (5.0, 1)
        look = (1, -1)
        bob = -1
    elif pose == 'walk':
        ph = 2 * math.pi * walk / 7.0
        s = math.sin(ph)
        foot_l = (-1.0 + 5.0 * s, max(0.0, 2.2 * math.cos(ph)))
        foot_r = (1.0 - 5.0 * s, max(0.0, -2.2 * math.cos(ph)))
        bob = -1 if abs(math.cos(ph)) > 0.6 else 0
        cap_angle = 0.15 * math.sin(ph * 2)
    cy = bottom - ry + bob
    # feet (behind the body)
    for (fx, lift), col in ((foot_l, FOOT_DARK), (foot_r, FOOT)):
        img.fill_ellipse(cx + fx, 29.5 - lift + (0 if pose != 'duck' else 0.5), 3.2, 2.0, col)
    # nightcap: a curved cone from the top of the head, bending backwards (left)
    base_y = cy - ry + 2.5
    tip_len = 13.0
    pts_l, pts_r = [], []
    for i in range(0, 11):
        t = i / 10.0
        ang = -math.pi / 2 - (0.9 + 0.5 * t) * t - cap_angle * t * 1.4
        px = cx - 1.0 + math.cos(ang) * tip_len * t - 3.0 * t
        py = base_y + math.sin(ang) * tip_len * t * 0.75 + (t * t * 7.0) * (1.0 - cap_angle)
        wdt = 6.5 * (1.0 - t) + 0.6
        nx, ny = math.sin(ang), -math.cos(ang)
        pts_l.append((px + nx * wdt, py + ny * wdt))
        pts_r.append((px - nx * wdt, py - ny * wdt))
    img.fill_poly(pts_l + pts_r[::-1], CAP)
    tipx, tipy = (pts_l[-1][0] + pts_r[-1][0]) / 2, (pts_l[-1][1] + pts_r[-1][1]) / 2
    # body with soft shading, light from the upper left
    img.fill_ellipse(cx, cy, rx, ry, BODY_SHADE)
    img.fill_ellipse(cx - 1.0, cy - 1.0, rx - 1.2, ry - 1.4, BODY_MID)
    img.fill_ellipse(cx - 3.0, cy - 3.0, rx * 0.5, ry * 0.45, BODY_LIGHT)
    # cap brim over the head
    img.fill_ellipse(cx - 0.5, cy - ry + 2.8, rx - 1.5, 2.6, CAP)
    img.fill_ellipse(cx - 2.5, cy - ry + 2.0, rx * 0.45, 1.1, CAP_LIGHT)
    # star pompom at the tip
    star(img, int(round(tipx)), int(round(tipy)))
    # arms
    if arm_up:
        img.fill_ellipse(cx - rx + 0.5, cy - ry + 4, 1.8, 3.2, BODY_MID)
        img.fill_ellipse(cx + rx - 0.5, cy - ry + 4, 1.8, 3.2, BODY_MID)
    else:
        img.fill_ellipse(cx + rx - 1.0, cy + 2.5, 2.0, 1.6, BODY_SHADE)
    # face: eyes on the right half, facing right
    ex = int(cx + 3)
    ey = int(cy - (1 if pose != 'duck' else 0))
    for dx in (0, 5):
        x = ex + dx
        if eyes == 'open':
            img.fill_rect(x - 1, ey - 2, 3, 5, P.MOON)
            img.fill_rect(x - 1 + (1 if look[0] > 0 else 0), ey - 1 + look[1] // 2, 2, 3, EYE)
            img.put(x - 1 + (1 if look[0] > 0 else 0), ey - 1 + look[1] // 2, P.MOON)
        else:
            img.hline(x - 1, x + 1, ey + 1, EYE)
            img.put(x - 2, ey, EYE)
    # cheek blush and a small mouth
    img.put(ex + 8, ey + 3, P.BLUSH)
    img.put(ex - 3, ey + 3, P.BLUSH)
    img.put(ex - 2, ey + 3, P.BLUSH)
    if pose in ('fall', 'rise'):
        img.fill_rect(ex + 2, ey + 4, 2, 2, EYE)
    else:
        img.put(ex + 2, ey + 4, EYE)
        img.put(ex + 3, ey + 4, EYE)
    img.fill_pinholes()
    img.outline(P.INK)
    img.fill_pinholes()
    return img


def star(img, x, y):
    for dx, dy in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)):
        img.put(x + dx, y + dy, P.AMBER)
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
