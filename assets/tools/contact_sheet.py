"""Contact sheet of one data file: every object with its index, as a PNG.

usage: contact_sheet.py --manifest M --file d_player --work DIR --out sheet.png
(DIR holds the objects written by build_datafile.py.)
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import lwaudio  # noqa: E402
import lwfont  # noqa: E402
import lwmidi  # noqa: E402
import lwgfx  # noqa: E402
import manifest  # noqa: E402
from lwgfx import Image, MASK  # noqa: E402

BG = 0x202038
LABEL = 0xe0e0ff


def shrink(img, k):
    out = Image(img.w // k, img.h // k)
    for y in range(out.h):
        for x in range(out.w):
            out.px[y * out.w + x] = img.get(x * k, y * k)
    return out


def with_checker(img):
    out = Image(img.w, img.h)
    for y in range(img.h):
        for x in range(img.w):
            c = img.px[y * img.w + x]
            out.px[y * img.w + x] = lwgfx.checker(x, y) if c == MASK else c
    return out


def waveform(path):
    sig, rate = lwaudio.read_wav(path)
    img = Image(240, 64, 0x101028)
    n = len(sig)
    for x in range(240):
        seg = sig[x * n // 240:(x + 1) * n // 240] or [0.0]
        lo, hi = min(seg), max(seg)
        img.vline(x, int(32 - hi * 30), int(32 - lo * 30), 0x7ee0f0)
    img.hline(0, 239, 32, 0x404070)
    lwfont.Font(1).draw(img, 2, 2, '%.2f s' % (n / rate), LABEL)
    return img


def piano_roll(path):
    with open(path, 'rb') as f:
        notes = lwmidi.read_midi(f.read())['notes']
    img = Image(320, 96, 0x101028)
    if not notes:
        return img
    end = max(n[0] for n in notes) + 1
    cols = [0xffc65c, 0x7ee0f0, 0x8a6ccc, 0x6fdcaa, 0xe8789c, 0xf4f0ff, 0x62a4f4, 0, 0, 0x808080]
    for t, ch, p in notes:
        x = t * 319 // end
        y = 95 - max(0, min(95, p - 24))
        img.put(x, y, cols[ch % 10] or 0xffffff)
        img.put(x + 1, y, cols[ch % 10] or 0xffffff)
    return img


def tile_for(e, path):
    if e.type == 'BMP':
        img = with_checker(lwgfx.load_bmp(path))
        if img.w <= 64 and img.h <= 64:
            img = img.scaled(2)
        elif img.w > 330:
            img = shrink(img, 2 if img.w <= 660 else 3)
        return img
    if e.type == 'FONT':
        grid = lwgfx.load_bmp(path)
        out = Image(grid.w, grid.h)
        for i, c in enumerate(grid.px):
            out.px[i] = 0xffffff if c == 0xffffff else 0x303060 if c == 0xffff00 else 0x101028
        if out.w > 660:
            out = shrink(out, 2)
        return out
    if e.type == 'SAMP':
        return waveform(path)
    return piano_roll(path)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--manifest', required=True)
    ap.add_argument('--file', required=True)
    ap.add_argument('--work', required=True)
    ap.add_argument('--out', required=True)
    ap.add_argument('--width', type=int, default=1000)
    a = ap.parse_args()
    entries = manifest.of_file(manifest.read(a.manifest), a.file)
    font = lwfont.Font(1)
    tiles = []
    for e in entries:
        t = tile_for(e, os.path.join(a.work, manifest.object_file_name(e)))
        label = '%d %s' % (e.index, e.name)
        w = max(t.w, min(font.text_width(label), 200)) + 8
        tiles.append((t, label, w, t.h + font.height + 10))
    # simple shelf packing
    x = y = 6
    shelf = 0
    places = []
    for t, label, w, h in tiles:
        if x + w > a.width and x > 6:
            x = 6
            y += shelf + 6
            shelf = 0
        places.append((x, y))
        x += w + 6
        shelf = max(shelf, h)
    sheet = Image(a.width, y + shelf + 6, BG)
    title = '%s: %d objects' % (a.file, len(entries))
    sheet2 = Image(a.width, sheet.h + 16, BG)
    font.draw(sheet2, 6, 4, title, 0xffc65c)
    for (t, label, w, h), (px, py) in zip(tiles, places):
        font.draw(sheet, px, py, label, LABEL)
        sheet.blit(t, px, py + font.height + 2, masked=False)
    sheet2.blit(sheet, 0, 16, masked=False)
    lwgfx.save_png(sheet2, a.out)


if __name__ == '__main__':
    main()
