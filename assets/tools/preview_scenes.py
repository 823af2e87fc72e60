"""Mock-ups of screens composed from the built objects, to judge how the pieces look together:
a level with the message box and a portrait, the options menu, a slot list with the
"Are You Sure?" window, and the editor.  Not part of the build; run after building:

    python3 assets/tools/preview_scenes.py BUILD_DIR/assets/work OUT.png
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import lwfont  # noqa: E402
import lwgfx  # noqa: E402
from lwgfx import Image, MASK, mix  # noqa: E402

WORK = sys.argv[1]
_cache = {}


def obj(file, index):
    key = (file, index)
    if key not in _cache:
        names = sorted(f for f in os.listdir(os.path.join(WORK, file)) if f.startswith('%02d_' % index))
        _cache[key] = lwgfx.load_bmp(os.path.join(WORK, file, names[0]))
    return _cache[key]


def translucent(dst, src, x, y, alpha):
    for yy in range(src.h):
        for xx in range(src.w):
            c = src.get(xx, yy)
            if c != MASK:
                d = dst.get(x + xx, y + yy)
                dst.put(x + xx, y + yy, mix(d, c, alpha / 255.0))


def stretch(src, w, h):
    out = Image(w, h)
    for y in range(h):
        for x in range(w):
            out.put(x, y, src.get(x * src.w // w, y * src.h // h))
    return out


def frame(dst, x, y, w, h):
    s = lambda i: obj('d_system', i)  # noqa: E731
    dst.blit(stretch(s(21), s(21).w, h), x - s(21).w, y)
    dst.blit(stretch(s(22), s(22).w, h), x + w, y)
    dst.blit(stretch(s(23), w, s(23).h), x, y - s(23).h)
    dst.blit(stretch(s(19), w, s(19).h), x, y + h)
    dst.blit(s(24), x - s(24).w, y - s(24).h)
    dst.blit(s(18), x - s(18).w, y + h)
    dst.blit(s(25), x + w, y - s(25).h)
    dst.blit(s(20), x + w, y + h)


LEVEL = [
    '....................', '....................', '....................',
    '....................', '.....@..............', '...AAAAA............',
    '...........BBBBB....', '...........BCCCB....', '.E..........BBB.....',
    'DDDD....x..........', '....................', 'GGGGGGGGGGGGGGGGGGGG',
    'HHHHHHHHHHHHHHHHHHHH', 'HHHHHHHHHHHHHHHHHHHH', 'HHHHHHHHHHHHHHHHHHHH']


def level_scene(font):
    img = obj('d_backgrounds', 3).copy()
    pieces = {'A': None}
    for r, row in enumerate(LEVEL):
        for c, ch in enumerate(row.ljust(20, '.')):
            t = {'G': 40, 'H': 43, 'D': 2}.get(ch)
            if ch == 'A':
                t = 17 if c == 3 else 19 if c == 7 else 18
            if ch == 'B':
                t = None
            if t is not None:
                img.blit(obj('d_tiles', t), c * 32, r * 32)
    for c, r, i in ((11, 6, 7), (12, 6, 8), (13, 6, 8), (14, 6, 8), (15, 6, 9), (11, 7, 10),
                    (12, 7, 11), (13, 7, 11), (14, 7, 11), (15, 7, 12), (12, 8, 13), (13, 8, 14),
                    (14, 8, 15)):
        img.blit(obj('d_tiles', i + 16), c * 32, r * 32)
    for c, r, i in ((8, 9, 9), (9, 9, 6), (10, 9, 2), (6, 10, 0), (16, 10, 5), (17, 9, 17),
                    (18, 9, 18)):
        img.blit(obj('d_build_tiles', i), c * 32, r * 32)
    img.blit(obj('d_build_tiles', 12).crop(96, 0, 32, 32), 32, 256)
    img.blit(obj('d_build_tiles', 16).crop(64, 0, 32, 32), 160, 288)
    img.blit(obj('d_tiles', 49), 224, 64)
    img.blit(obj('d_player', 5), 160, 128)
    panel = obj('d_system', 28)
    translucent(img, panel, 53, 317, 225)
    img.blit(obj('d_system', 29), 53, 317)
    lines = ['All Restriction Blocks are colored red.', 'You can not build any blocks on',
             'top of them. Try it!']
    for i, t in enumerate(lines):
        font.draw(img, 53 + 5, 317 + 5 + i * font.height, t, 0x000000)
    portrait = obj('d_portraits', 19)
    img.blit(portrait, 53, 316 - portrait.h)
    img.blit(obj('d_system', 27), 546, 452)
    return img


def options_scene(font):
    img = obj('d_backgrounds', 1).copy()
    img.blit(obj('d_system', 39), 640 - obj('d_system', 39).w, 0)
    img.blit(obj('d_system', 40), 10, 10)
    img.blit(obj('d_system', 34), 0, 120)
    translucent(img, obj('d_system', 0), 0, 470, 75)
    rows = obj('d_system', 32)
    img.blit(rows, 100, 200)
    img.blit(obj('d_system', 4), 68, 200 + 32)
    for k in range(1, 5):
        img.blit(obj('d_system', 6), 100 + rows.w + 32 * k, 200)
    for k in range(1, 4):
        img.blit(obj('d_system', 6), 100 + rows.w + 32 * k, 232)
    img.blit(obj('d_system', 33), 100 + rows.w + 32, 264)
    lwfont.Font(1).draw(img, 0, 461, 'Version 1.02 Windows Patch A', 0x000000)
    lwfont.Font(1).draw(img, 40, 471, 'Thank you for playing Lunewick', 0xffffff)
    return img


def slots_scene(menu, title):
    img = obj('d_backgrounds', 1).copy()
    img.blit(obj('d_system', 16), 0, 0)
    title.draw_centered(img, 320, 0, 'Load Game', 0xffffff)
    menu.draw_centered(img, 320, 50, 'Which game do you want to load?', 0xffffff)
    slot = obj('d_system', 35)
    sx = 320 - slot.w // 2
    for r in range(4):
        y = 130 + 80 * r
        img.blit(obj('d_system', 36 if r == 1 else 35), sx, y)
        ty = y + slot.h // 2 - menu.height // 2
        menu.draw(img, sx + 10, ty, '%d: Sleepy Hollow' % (r + 1), 0xffffff)
        lwfont.Font(1).draw(img, sx + 30, ty + 38, 'Level Set: Original Levels', 0xffffff)
    arrow = obj('d_system', 27)
    img.blit(arrow, 320 - arrow.w // 2, 455)
    box = Image(300, 100, 0x8d93c5)
    menu.draw_centered(box, 150, 5, 'Are You Sure?', 0xffffff)
    x, y = 170, 190
    frame(img, x, y, 300, 100)
    img.blit(box, x, y)
    b = obj('d_system', 2)
    for i, (label, lit) in enumerate((('Yes', False), ('No', True))):
        bx = 320 + (-75 if i == 0 else 75) - b.w // 2
        img.blit(obj('d_system', 2 if lit else 1), bx, 240)
        menu.draw_centered(img, bx + b.w // 2, 240 + b.h // 2 - menu.height // 2, label, 0xffffff)
    return img


def editor_scene():
    img = obj('d_data', 0).copy()
    field = obj('d_backgrounds', 2).copy()
    for c in range(20):
        field.blit(obj('d_tiles', 24 if c not in (0, 19) else (23 if c == 0 else 25)), c * 32, 13 * 32)
        field.blit(obj('d_tiles', 27), c * 32, 14 * 32)
    field.blit(obj('d_data', 25), 64, 12 * 32)
    field.blit(obj('d_data', 27), 576, 12 * 32)
    img.blit(field, 160, 0, masked=False)
    for n in range(60):
        img.blit(obj('d_tiles', n), (n % 4) * 32, (n // 4) * 32, masked=False)
    for i, (x, y) in ((23, (0, 568)), (13, (64, 568)), (15, (128, 568)), (17, (192, 568)),
                      (11, (256, 568)), (7, (735, 568)), (9, (160, 485)), (5, (285, 485)),
                      (21, (317, 485)), (3, (435, 485)), (19, (467, 485)), (3, (435, 501)),
                      (19, (467, 501))):
        img.blit(obj('d_data', i), x, y)
    img.blit(obj('d_data', 5), 0, 480)
    img.blit(obj('d_data', 21), 64, 480)
    tools = [('d_build_tiles', 5), ('d_build_tiles', 14), ('d_build_tiles', 13), ('d_build_tiles', 15),
             ('d_data', 27), ('d_data', 25), ('d_data', 1), ('d_data', 26), ('d_build_tiles', 9),
             ('d_build_tiles', 6), ('d_build_tiles', 2), ('d_build_tiles', 0), ('d_build_tiles', 17),
             ('d_build_tiles', 18)]
    f = lwfont.Font(1)
    for k, (file, i) in enumerate(tools):
        img.blit(obj(file, i), 50 * k, 520)
        f.draw(img, 50 * k + 32, 520, '--', 0x000000)
    f.draw(img, 225, 485, 'Norm', 0xffffff)
    f.draw(img, 349, 485, 'BG:2/6', 0xffffff)
    f.draw(img, 499, 487, 'X-Velocity:0', 0xffffff)
    f.draw(img, 499, 504, 'Y-Velocity:0', 0xffffff)
    f.draw(img, 0, 558, 'Map Name: Crystal Steps', 0xffffff)
    return img


def main():
    msg = lwfont.Font(2)
    title = lwfont.Font(3, bold=True)
    scenes = [level_scene(msg), options_scene(msg), slots_scene(msg, title)]
    ed = editor_scene()
    sheet = Image(1280 + 20, 960 + 30 + 600 + 10, 0x202038)
    for i, sc in enumerate(scenes):
        sheet.blit(sc, 5 + (i % 2) * 650, 5 + (i // 2) * 490, masked=False)
    sheet.blit(ed, 5, 990, masked=False)
    lwgfx.save_png(sheet, sys.argv[2])


if __name__ == '__main__':
    main()
