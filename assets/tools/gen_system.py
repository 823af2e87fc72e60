"""d_system: fonts, menu pictures, window frame, message panel, story pictures, logo, story song."""

import math
import os

import gen_backgrounds as BG
import gen_player
import lwmidi
import palette as P
from lwfont import Font, fancy_text
from lwgfx import Image, MASK, mix, ramp, rounded_panel, rounded_rim, star_shape
from lwrand import Rng

HERE = os.path.dirname(os.path.abspath(__file__))
MUSIC = os.path.join(HERE, '..', 'music')

LABEL_TOP = P.MOON
LABEL_BOTTOM = P.LAVENDER
LABEL_OUTLINE = P.INK
LABEL_SHADOW = P.NIGHT_0

TITLE_ROWS_6 = ['New Game', 'Continue', 'Load Game', 'Tutorial', 'Options', 'Quit']
TITLE_ROWS_5 = ['New Game', 'Load Game', 'Tutorial', 'Options', 'Quit']
OPTION_ROWS = ['Sound Volume', 'Music Volume', 'Screen Mode', 'Configure Keys', 'Level Sets',
               'Erase Saves', 'Back']
KEY_ROWS = ['Up', 'Down', 'Left', 'Right', 'Build', 'Restart', 'Music', 'Save', 'Back']
# The key configuration: the names of the keys go at x 200 of the screen, 100
# into key_rows (drawn at x 100), on a light plate beside each action's label
# that holds the longest name, "KEY PAD ENTER".
KEY_ROWS_W = 280
KEY_PLATE_X, KEY_PLATE_W = 96, 182
KEY_NAME_TOP = 6
TUTORIAL_ROWS = ['Lesson 1: Walking', 'Lesson 2: Building', 'Lesson 3: Restrictions',
                 'Lesson 4: Tunnels', 'Back']

FONTS = {
    'credits_font': lambda: Font(2),
    'menu_font': lambda: Font(2),
    # Drawn at the top of a key configuration row: the blank rows above the
    # glyphs set the names on the plates of key_rows, level with the labels.
    'key_font': lambda: Font(2, bold=True, top=KEY_NAME_TOP),
    'title_font': lambda: Font(3, bold=True),
    'message_font': lambda: Font(2),
}


def label(text, font):
    return fancy_text(font, text, LABEL_TOP, LABEL_BOTTOM, LABEL_OUTLINE, shadow=LABEL_SHADOW, pad=1)


def rows_picture(w, labels, font=None, row_h=32, last_at_top=False):
    """The labels one a row, each centred in its row; with last_at_top the last
    label sits at the top of its row instead, clear of what lies below it."""
    font = font or Font(3)
    img = Image(w, row_h * len(labels))
    for i, t in enumerate(labels):
        lab = label(t, font)
        if lab.w > w:
            raise ValueError('label %r is %d px wide, the picture %d' % (t, lab.w, w))
        at_top = last_at_top and i == len(labels) - 1
        img.blit(lab, 0, i * row_h + (0 if at_top else (row_h - lab.h) // 2 + 1))
    return img


def key_rows():
    """The key configuration's labels, each action with a plate for its key's name."""
    # Back, the last row, ends at y 468 of the screen, where the version line
    # (at y 460) would run into a centred label: it sits at its row's top.
    img = rows_picture(KEY_ROWS_W, KEY_ROWS, Font(2, bold=True), last_at_top=True)
    name_w = Font(2, bold=True).text_width('KEY PAD ENTER')
    if 100 + name_w + 4 > KEY_PLATE_X + KEY_PLATE_W:
        raise ValueError('the plates are too narrow for KEY PAD ENTER (%d px)' % name_w)
    plate = rounded_panel(KEY_PLATE_W, 26, 6, 0, P.VIOLET_2, 1,
                          fill_fn=lambda x, y: mix(P.MOON, P.LILAC, y / 25.0))
    plate.outline(P.INK)
    for row in range(len(KEY_ROWS) - 1):  # Back has no key
        img.blit(plate, KEY_PLATE_X, 32 * row + 3)
    return img


def heading(text):
    img = Image(400, 64)
    # a ribbon fading to the right
    for y in range(10, 54):
        for x in range(0, 400):
            t = x / 400.0
            if t > 0.85 and (x * 7 + y * 3) % 5 < (t - 0.85) * 30:
                continue
            img.put(x, y, mix(P.VIOLET_1, P.NIGHT_1, t))
    img.hline(0, 340, 10, P.LAVENDER)
    img.hline(0, 340, 53, P.VIOLET_3)
    lab = fancy_text(Font(3, bold=True), text, P.CREAM, P.AMBER, P.INK, shadow=P.NIGHT_0)
    img.blit(lab, 24, 32 - lab.h // 2)
    return img


def cursor():
    img = Image(32, 32)
    star_shape(img, 15.5, 16.5, 12, P.GOLD)
    star_shape(img, 15.5, 16.5, 9, P.AMBER)
    star_shape(img, 14.5, 15.5, 4, P.CREAM)
    img.outline(P.INK)
    return img


def volume_box():
    img = Image(32, 32)
    panel = rounded_panel(26, 26, 5, P.AMBER, P.GOLD, 2,
                          fill_fn=lambda x, y: mix(P.CREAM, P.AMBER, y / 25.0))
    panel.outline(P.INK)
    img.blit(panel, 2, 2)
    return img


def button(lit):
    # white labels go on both, so the highlighted one is a deep warm gold, not a pale one
    fill = (lambda x, y: mix(P.GOLD, P.ORANGE, y / 47.0)) if lit else \
           (lambda x, y: mix(P.VIOLET_2, P.VIOLET_0, y / 47.0))
    img = rounded_panel(110, 46, 12, 0, P.CREAM if lit else P.LAVENDER, 2, fill_fn=fill)
    out = Image(112, 48)
    out.blit(img, 1, 1)
    out.outline(P.INK)
    return out


def frame_piece(name):
    """Window frame: 8 px of violet with a light inner line; corners carry a gold stud."""
    def band(i):   # i: 0 outermost .. 7 innermost
        return [P.INK, P.VIOLET_1, P.VIOLET_2, P.VIOLET_3, P.VIOLET_2, P.VIOLET_1, P.LAVENDER, P.INK][i]
    if name in ('frame_left', 'frame_right'):
        img = Image(8, 32)
        for x in range(8):
            i = x if name == 'frame_left' else 7 - x
            img.vline(x, 0, 31, band(i))
        return img
    if name in ('frame_top', 'frame_bottom'):
        img = Image(32, 8)
        for y in range(8):
            i = y if name == 'frame_top' else 7 - y
            img.hline(0, 31, y, band(i))
        return img
    img = Image(8, 8)
    flip_x = name.endswith('right')
    flip_y = 'bottom' in name
    for y in range(8):
        for x in range(8):
            ux = 7 - x if flip_x else x
            uy = 7 - y if flip_y else y
            i = min(ux, uy)
            d = math.hypot(7.5 - ux, 7.5 - uy)
            if d > 8.2:
                continue
            img.put(x, y, band(min(7, max(0, int(8 - d)))) if min(ux, uy) < 7 else band(i))
    img.fill_rect(3, 3, 2, 2, P.AMBER)
    return img


def arrow_down():
    img = Image(24, 16)
    img.fill_poly([(2, 2), (22, 2), (12, 14)], P.GOLD)
    img.fill_poly([(5, 3), (19, 3), (12, 11)], P.AMBER)
    img.fill_poly([(7, 3), (12, 3), (11, 7)], P.CREAM)
    img.outline(P.INK)
    return img


def message_panel():
    def fill(x, y):
        return mix(P.MOON, P.LILAC, y / 145.0)
    return rounded_panel(530, 146, 14, 0, None, 0, fill_fn=fill)


def message_frame():
    img = Image(530, 146)
    shape = rounded_panel(530, 146, 14, 0)  # any colour but the mask: the outline to follow
    rounded_rim(img, 14, ((1, P.INK), (3, P.VIOLET_2), (4, P.LAVENDER), (5, P.VIOLET_1)), shape)
    for x, y in ((8, 8), (521, 8), (8, 137), (521, 137)):
        star_shape(img, x + 0.5, y + 0.5, 5, P.AMBER)
    return img


def mode_mark(full):
    img = Image(160, 32)
    icon = Image(30, 24)
    icon.fill_rect(0, 0, 30, 22, P.LAVENDER)
    icon.fill_rect(2, 2, 26, 18, P.NIGHT_2)
    if not full:
        icon.fill_rect(2, 2, 26, 4, P.VIOLET_2)
        icon.fill_rect(6, 9, 16, 8, P.SKY)
    else:
        icon.fill_rect(4, 4, 22, 14, P.SKY)
    icon.fill_rect(11, 22, 8, 2, P.LAVENDER)
    icon.outline(P.INK)
    img.blit(icon, 1, 4)
    lab = label('Full Screen' if full else 'Window', Font(2, bold=True))
    img.blit(lab, 36, 16 - lab.h // 2)
    return img


def slot(lit):
    if lit:
        fill = lambda x, y: mix(P.VIOLET_2, P.VIOLET_1, y / 75.0)   # noqa: E731
        img = rounded_panel(440, 76, 12, 0, P.AMBER, 3, fill_fn=fill)
    else:
        fill = lambda x, y: mix(P.NIGHT_2, P.NIGHT_1, y / 75.0)     # noqa: E731
        img = rounded_panel(440, 76, 12, 0, P.VIOLET_2, 2, fill_fn=fill)
    return img


def overlay_band(height, title_band=True):
    """Masked overlay: a dark band for the title at the top, the rest shows the backdrop."""
    img = Image(640, 480)
    for y in range(height):
        a = 1.0 if y < height - 12 else (height - y) / 12.0
        for x in range(640):
            if a < 1.0 and ((x + y) % 2 == 0 or a < 0.5):
                continue
            img.put(x, y, mix(P.NIGHT_0, P.VIOLET_0, y / float(height)))
    img.hline(0, 639, height - 13, P.VIOLET_3)
    img.hline(0, 639, height - 14, P.VIOLET_1)
    rng = Rng(height)
    for _ in range(90):
        x, y = rng.randint(0, 639), rng.randint(2, height - 18)
        img.put(x, y, mix(img.get(x, y), P.LAVENDER, 0.3 + 0.5 * rng.random()))
    for x, y, r in ((24, 20, 5), (612, 30, 6), (70, 50, 3), (570, 12, 3)):
        star_shape(img, x, y, r, P.AMBER)
    return img


def intermission_overlay():
    img = overlay_band(80)
    panel = rounded_panel(400, 290, 18, 0, P.VIOLET_2, 3,
                          fill_fn=lambda x, y: mix(P.NIGHT_1, P.VIOLET_0, y / 289.0))
    img.blit(panel, 120, 178)
    for x in (140, 500):
        star_shape(img, x, 198, 7, P.AMBER)
    return img


def menu_bar():
    img = Image(640, 10)
    for y in range(10):
        img.hline(0, 639, y, mix(P.VIOLET_1, P.NIGHT_1, y / 9.0))
    img.hline(0, 639, 0, P.LAVENDER)
    return img


def menu_corner():
    img = Image(200, 160)
    img.fill_ellipse(120, 70, 46, 46, P.CREAM)
    img.fill_ellipse(142, 56, 42, 42, MASK)
    for y in range(160):
        for x in range(200):
            if img.get(x, y) != MASK:
                img.put(x, y, mix(P.CREAM, P.AMBER, max(0.0, (x - 75) / 90.0) * 0.5))
    img.outline(P.GOLD)
    for cx, cy, r in ((60, 120, 14), (84, 112, 18), (110, 122, 14), (132, 126, 10)):
        img.fill_ellipse(cx, cy, r, r * 0.75, P.CLOUD_SHADE)
        img.fill_ellipse(cx - 2, cy - 2, r - 2, r * 0.6, P.CLOUD)
    for sx, sy, r in ((30, 40, 5), (176, 130, 4), (184, 26, 6)):
        star_shape(img, sx, sy, r, P.AMBER)
    return img


def game_title():
    img = Image(360, 90)
    lab = fancy_text(Font(5, bold=True), 'Lunewick', P.CREAM, P.LAVENDER, P.INK, shadow=P.VIOLET_0)
    img.blit(lab, 4, 90 - lab.h - 2)
    star_shape(img, 338, 18, 13, P.GOLD)
    star_shape(img, 338, 18, 9, P.AMBER)
    star_shape(img, 337, 17, 4, P.CREAM)
    for x, y in ((312, 8), (352, 44), (300, 30)):
        img.put(x, y, P.MOON)
        img.put(x + 1, y, P.LAVENDER)
    return img


def crescent(img, cx, cy, r, dx, dy, col):
    """A crescent moon: the disc (cx, cy, r) less a disc moved by (dx, dy); the sky shows
    through the cut-out part."""
    for y in range(cy - r, cy + r + 1):
        for x in range(cx - r, cx + r + 1):
            inside = (x - cx) ** 2 + (y - cy) ** 2 <= r * r
            cut = (x - cx - dx) ** 2 + (y - cy - dy) ** 2 <= (r - 4) ** 2
            if inside and not cut:
                edge = (x - cx) ** 2 + (y - cy) ** 2 > (r - 2) ** 2
                img.put(x, y, mix(col, P.AMBER, 0.35) if edge else col)


def big_nollo(k, pose='stand', eyes='open'):
    spr = gen_player.nollo(pose, eyes)
    return spr.scaled(k)


def story_picture(n):
    if n == 1:
        img = BG.twilight_clouds()
        rng = Rng(9)
        # floating islands of the dream world
        for cx, cy, w in ((140, 300, 120), (420, 200, 160), (560, 380, 80)):
            for y in range(0, 50):
                half = int(w / 2 * (1 - y / 50.0) ** 0.7)
                for x in range(-half, half + 1):
                    img.put(cx + x, cy + y, mix(P.SOIL_1, P.SOIL_0, y / 50.0))
            img.fill_ellipse(cx, cy, w / 2, 7, P.LEAF_2)
            img.fill_ellipse(cx - w * 0.1, cy - 2, w * 0.35, 3, P.LEAF_3)
            for _ in range(3):
                x = cx + rng.randint(-w // 3, w // 3)
                img.fill_rect(x, cy - 14, 2, 12, P.LEAF_1)
                img.fill_ellipse(x + 1, cy - 16, 4, 4, P.LILAC)
        crescent(img, 540, 80, 36, 14, -9, P.CREAM)
        for x, y in ((250, 120), (90, 180), (330, 330), (600, 250)):
            for yy in range(-30, 31):
                for xx in range(-30, 31):
                    d = math.hypot(xx, yy) / 30.0
                    if d < 1:
                        img.put(x + xx, y + yy, mix(img.get(x + xx, y + yy), P.GOLD, 0.35 * (1 - d) ** 2))
            img.fill_ellipse(x, y, 5, 7, P.AMBER)
            img.fill_ellipse(x - 1, y - 2, 2, 3, P.CREAM)
        return img
    if n == 2:
        return dreamer_asleep()
    return nollos_world()


def nollos_world():
    """Nollo on a ledge of his own world: cloud stone, crystals, a garden, the moon."""
    import gen_build_tiles as BT
    import gen_tiles as T
    img = BG.aurora()
    crescent(img, 520, 100, 52, 22, -12, P.CREAM)
    def tile(name):
        theme, _, piece = name.partition('_')
        return T.wall_tile(T.THEMES[theme], T.PIECES[piece], theme).scaled(2)
    # a cloud-stone ledge on the left with Nollo, a crystal column in the middle,
    # a garden island on the right, built blocks floating between them
    for i, piece in enumerate(('cloud_top_l', 'cloud_top_m', 'cloud_top_m', 'cloud_top_r')):
        img.blit(tile(piece), 32 + 64 * i, 320)
    for i, piece in enumerate(('cloud_bottom_l', 'cloud_bottom_m', 'cloud_bottom_m', 'cloud_bottom_r')):
        img.blit(tile(piece), 32 + 64 * i, 384)
    for j, piece in enumerate(('crystal_column_t', 'crystal_column_m', 'crystal_column_b')):
        img.blit(tile(piece), 352, 256 + 64 * j)
    for i, piece in enumerate(('garden_ledge_l', 'garden_ledge_m', 'garden_ledge_r')):
        img.blit(tile(piece), 448 + 64 * i, 352)
    img.blit(BT.block('up').scaled(2), 288, 256)
    img.blit(BT.block('standing').scaled(2), 416, 192)
    img.blit(BT.exit_door(1.0).scaled(2), 576, 288)
    img.blit(T.deco('flowers').scaled(2), 448, 288)
    img.blit(T.deco('lantern').scaled(2), 224, 120)
    img.blit(big_nollo(4), 96, 192)
    return img


def dreamer_asleep():
    """A little creature asleep under a starry blanket, dreaming of a world of its own."""
    import gen_tiles as T
    img = BG.starfield()
    crescent(img, 90, 80, 40, 16, -10, P.CREAM)
    # bed: pillow, sleeper, blanket
    img.fill_ellipse(250, 322, 78, 28, P.LILAC)
    img.fill_ellipse(244, 316, 66, 20, P.MOON)
    sleeper = gen_player.nollo('stand', 'shut').crop(0, 0, 32, 26).scaled(5)
    img.blit(sleeper, 170, 222)
    blanket = rounded_panel(380, 120, 30, 0, None, 0,
                            fill_fn=lambda x, y: mix(P.VIOLET_2, P.VIOLET_0, y / 119.0))
    for k in range(14):
        star_shape(blanket, 30 + (k * 53) % 330, 20 + (k * 37) % 80, 6, P.AMBER)
    blanket.outline(P.INK)
    img.blit(blanket, 180, 340)
    for i, (x, y) in enumerate(((330, 250), (362, 214), (400, 172))):
        Font(2 + (i > 0), bold=True).draw(img, x, y, 'z' if i == 0 else 'Z', P.LAVENDER)
    # the dream: a world of its own in a bubble
    for x, y, r in ((430, 150, 7), (452, 122, 11)):
        img.fill_ellipse(x, y, r, r, P.LILAC)
    bubble = Image(240, 150)
    bubble.fill_ellipse(120, 75, 118, 73, P.LILAC)
    sky = BG.twilight_clouds().crop(100, 100, 240, 150)
    for y in range(150):
        for x in range(240):
            if ((x - 119.5) / 110.0) ** 2 + ((y - 74.5) / 66.0) ** 2 <= 1:
                bubble.put(x, y, sky.get(x, y))
    for i, piece in enumerate(('garden_ledge_l', 'garden_ledge_m', 'garden_ledge_m', 'garden_ledge_r')):
        theme, _, rest = piece.partition('_')
        bubble.blit(T.wall_tile(T.THEMES[theme], T.PIECES[rest], theme), 56 + 32 * i, 94)
    bubble.blit(gen_player.nollo('stand'), 104, 62)
    bubble.blit(T.deco('star'), 160, 20)
    img.blit(bubble, 400, 10)
    return img


def ending_picture():
    """Dawn: the sun rises over soft hills and the dreamer, awake, looks up at it."""
    img = Image(640, 480)
    for y in range(480):
        c = ramp([P.NIGHT_1, P.VIOLET_1, P.ROSE, P.AMBER, P.CREAM], min(1.0, y / 400.0))
        img.hline(0, 639, y, c)
    rng = Rng(12)
    for _ in range(60):
        x, y = rng.randint(0, 639), rng.randint(0, 150)
        img.put(x, y, mix(P.MOON, img.get(x, y), y / 150.0))
    for y in range(250, 480):
        for x in range(300, 540):
            d = math.hypot(x - 420, y - 360)
            if 58 < d < 130:
                img.put(x, y, mix(img.get(x, y), P.CREAM, 0.6 * (1 - (d - 58) / 72.0) ** 2))
    img.fill_ellipse(420, 360, 58, 58, P.CREAM)
    img.fill_ellipse(410, 350, 40, 40, 0xfffbe8)
    for layer, (base, amp, col) in enumerate(((372, 22, P.VIOLET_2), (402, 30, P.VIOLET_1),
                                             (430, 26, P.VIOLET_0))):
        for x in range(640):
            h = base + amp * math.sin(x / 640.0 * 2 * math.pi * (1 + layer) + layer * 1.7)
            img.vline(x, int(h), 479, col)
    awake = big_nollo(5, 'look_up')
    img.blit(awake, 130, 430 - 160 - 4)
    return img


def logo():
    """The maker's mark: a nightjar's crescent with a lantern hanging from it, on black."""
    img = Image(640, 480, P.BLACK)
    rng = Rng(17)
    for _ in range(120):
        x, y = rng.randint(0, 639), rng.randint(0, 479)
        img.put(x, y, mix(P.BLACK, P.LAVENDER, rng.random() * 0.8))
    for y in range(80, 300):
        for x in range(200, 440):
            d = math.hypot(x - 320, y - 190)
            if d < 110:
                img.put(x, y, mix(img.get(x, y), P.VIOLET_0, 0.8 * (1 - d / 110.0)))
    crescent(img, 320, 190, 72, 26, -18, P.CREAM)
    img.vline(296, 150, 178, P.GOLD)
    img.fill_ellipse(296, 196, 12, 17, P.ORANGE)
    img.fill_ellipse(294, 193, 8, 12, P.AMBER)
    img.fill_ellipse(292, 189, 3, 5, P.CREAM)
    img.fill_rect(289, 178, 15, 3, P.GOLD)
    img.fill_rect(289, 212, 15, 3, P.GOLD)
    lab = fancy_text(Font(4, bold=True), 'Nightjar Works', P.MOON, P.LAVENDER, P.VIOLET_0)
    img.blit(lab, 320 - lab.w // 2, 300)
    sub = fancy_text(Font(2), 'presents', P.LAVENDER, P.VIOLET_3, P.NIGHT_0)
    img.blit(sub, 320 - sub.w // 2, 370)
    return img


def story_song():
    with open(os.path.join(MUSIC, 'story.song')) as f:
        data, _ = lwmidi.song_to_midi(lwmidi.parse_song(f.read()))
    return data


def make(e):
    n = e.name
    if n in FONTS:
        return FONTS[n]()
    simple = {
        'menu_bar': menu_bar, 'button': lambda: button(False), 'button_lit': lambda: button(True),
        'cursor': cursor, 'ending_picture': ending_picture, 'volume_box': volume_box,
        'intermission_overlay': intermission_overlay,
        'story_1': lambda: story_picture(1), 'story_2': lambda: story_picture(2),
        'story_3': lambda: story_picture(3),
        'key_rows': key_rows,
        'key_heading': lambda: heading('Configure Keys'),
        'slot_overlay': lambda: overlay_band(100), 'logo': logo,
        'story_song': story_song, 'arrow_down': arrow_down,
        'message_panel': message_panel, 'message_frame': message_frame,
        'mode_fullscreen': lambda: mode_mark(True), 'mode_window': lambda: mode_mark(False),
        'options_rows': lambda: rows_picture(256, OPTION_ROWS),
        'options_heading': lambda: heading('Options'),
        'slot': lambda: slot(False), 'slot_lit': lambda: slot(True),
        'title_rows_5': lambda: rows_picture(320, TITLE_ROWS_5),
        'title_rows_6': lambda: rows_picture(320, TITLE_ROWS_6),
        'menu_corner': menu_corner, 'game_title': game_title,
        'tutorial_rows': lambda: rows_picture(448, TUTORIAL_ROWS),
        'tutorial_heading': lambda: heading('Tutorial'),
    }
    if n in simple:
        return simple[n]()
    if n.startswith('frame_'):
        return frame_piece(n)
    raise KeyError(n)
