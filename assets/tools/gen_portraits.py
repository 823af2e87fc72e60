"""d_portraits: 96x96 speakers of the message box, in a round-cornered frame."""

import math

import gen_build_tiles as BT
import gen_player
import palette as P
from lwgfx import mix, rounded_panel, rounded_rim

SIZE = 96


def frame(inner_fn, top=P.NIGHT_2, bottom=P.VIOLET_1):
    """Portrait card: gradient ground, content, violet rim with gold corners."""
    img = rounded_panel(SIZE, SIZE, 14, 0, fill_fn=lambda x, y: mix(top, bottom, y / (SIZE - 1.0)))
    inner_fn(img)
    rounded_rim(img, 14, ((1, P.INK), (3, P.VIOLET_3), (4, P.VIOLET_0)))
    return img


def centred(src, k):
    big = src.scaled(k)
    def draw(img):
        img.blit(big, (SIZE - big.w) // 2, (SIZE - big.h) // 2)
    return draw


def keycap(img, x, y, w, h, direction=None, lit=True):
    top = P.MOON if lit else P.LAVENDER
    img.fill_rect(x, y + 3, w, h - 3, P.STONE_1)
    img.fill_rect(x + 1, y, w - 2, h - 4, top)
    img.fill_rect(x + 3, y + 2, w - 6, h - 9, mix(top, P.LILAC, 0.5))
    img.rect(x, y, w, h, P.INK)
    if direction:
        cx, cy = x + w / 2.0, y + (h - 4) / 2.0
        s = min(w, h) * 0.28
        pts = {'up': [(cx, cy - s), (cx + s, cy + s * 0.6), (cx - s, cy + s * 0.6)],
               'down': [(cx, cy + s), (cx + s, cy - s * 0.6), (cx - s, cy - s * 0.6)],
               'left': [(cx - s, cy), (cx + s * 0.6, cy - s), (cx + s * 0.6, cy + s)],
               'right': [(cx + s, cy), (cx - s * 0.6, cy - s), (cx - s * 0.6, cy + s)]}[direction]
        img.fill_poly(pts, P.VIOLET_1)


def arrow_keys(img):
    keycap(img, 35, 18, 26, 26, 'up')
    keycap(img, 7, 48, 26, 26, 'left')
    keycap(img, 35, 48, 26, 26, 'down')
    keycap(img, 63, 48, 26, 26, 'right')


def one_key(direction):
    def draw(img):
        keycap(img, 22, 20, 52, 52, direction)
    return draw


def nollo_face(pose='stand', eyes='open', glad=False, mouth=None):
    spr = gen_player.nollo(pose, eyes, mouth=mouth)
    big = spr.crop(0, 2, 32, 30).scaled(3)
    def draw(img):
        if glad:
            for k in range(8):
                ang = k * math.pi / 4
                for rr in range(34, 44):
                    img.put(int(48 + math.cos(ang) * rr), int(50 + math.sin(ang) * rr), P.AMBER)
        img.blit(big, (SIZE - big.w) // 2, SIZE - big.h - 2)
    return draw


def waking_voice(img):
    for rr in range(40, 0, -1):
        img.fill_ellipse(48, 48, rr, rr, mix(P.CREAM, P.AMBER, rr / 40.0))
    for k in range(12):
        ang = k * math.pi / 6
        img.line(int(48 + math.cos(ang) * 24), int(48 + math.sin(ang) * 24),
                 int(48 + math.cos(ang) * 44), int(48 + math.sin(ang) * 44), P.MOON)
    # sound rings
    for r in (14, 20):
        for a in range(-40, 41, 4):
            t = math.radians(a)
            img.put(int(48 + math.cos(t) * r), int(48 + math.sin(t) * r), P.ORANGE)


def dreamer_awake(img):
    for y in range(5, 92):
        img.hline(4, SIZE - 5, y, mix(P.AMBER, P.ROSE, y / 95.0))
    spr = gen_player.nollo('look_up').crop(0, 2, 32, 30).scaled(3)
    img.blit(spr, (SIZE - spr.w) // 2, SIZE - spr.h - 2)
    img.fill_rect(6, 80, 84, 12, P.VIOLET_2)


def teleport(img):
    big = BT.teleport_frame(2).scaled(3)
    img.fill_ellipse(48, 84, 34, 7, P.DOWN_1)
    img.fill_ellipse(48, 84, 26, 4, P.CYAN)
    img.blit(big, 0, 0)


def make(e):
    n = e.name
    makers = {
        'arrow_keys': arrow_keys,
        'down_block': centred(BT.block('down'), 2),
        'standing_block': centred(BT.block('standing'), 2),
        'up_block': centred(BT.block('up'), 2),
        'crumbling_block': centred(BT.crumbling(), 2),
        'dreamer_awake': dreamer_awake,
        'key_down': one_key('down'), 'key_left': one_key('left'),
        'key_right': one_key('right'), 'key_up': one_key('up'),
        'waking_voice': waking_voice,
        'restrict_all': centred(BT.restriction('all'), 2),
        'restrict_down': centred(BT.restriction('down'), 2),
        'restrict_standing': centred(BT.restriction('standing'), 2),
        'restrict_up': centred(BT.restriction('up'), 2),
        'teleport': teleport,
        'tunnel_horizontal': centred(BT.tunnel(False), 2),
        'tunnel_vertical': centred(BT.tunnel(True), 2),
        'exit_door': centred(BT.exit_door(1.0), 2),
        'nollo_speaking': nollo_face('stand', mouth='open'),
        'nollo_glad': nollo_face('rise', eyes='happy', glad=True, mouth='smile'),
    }
    return frame(makers[n])
