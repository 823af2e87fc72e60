"""Lunewick's pixel font: glyph source, scaled variants, text drawing and Allegro font grids."""

import os

from lwgfx import Image, MASK, mix, save_bmp8

HERE = os.path.dirname(os.path.abspath(__file__))
GLYPH_FILE = os.path.join(HERE, '..', 'fonts', 'lunewick_glyphs.txt')
BASE_ROWS = 10
FIRST_CHAR = 32
LAST_CHAR = 126

_glyphs = None


def load_glyphs(path=GLYPH_FILE):
    """Character -> list of BASE_ROWS strings of equal width; the bold forms drawn in the
    file are under the key ('bold', character)."""
    global _glyphs
    if _glyphs is not None and path == GLYPH_FILE:
        return _glyphs
    glyphs = {}
    with open(path, encoding='ascii') as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if not line or line.startswith('::'):
                continue
            if len(line) < 3 or line[1] != '|':
                raise ValueError('%s:%d: expected "C| row rows..."' % (path, n))
            ch = line[0]
            parts = line[2:].split()
            if parts and parts[0] == 'bold':
                ch = ('bold', ch)
                parts = parts[1:]
            start = int(parts[0])
            rows = parts[1:]
            width = len(rows[0])
            if any(len(r) != width for r in rows):
                raise ValueError('%s:%d: rows of %r differ in width' % (path, n, ch))
            if start + len(rows) > BASE_ROWS:
                raise ValueError('%s:%d: %r is taller than the grid' % (path, n, ch))
            grid = ['.' * width] * BASE_ROWS
            for i, r in enumerate(rows):
                grid[start + i] = r
            if ch in glyphs:
                raise ValueError('%s:%d: %r defined twice' % (path, n, ch))
            glyphs[ch] = grid
    missing = [chr(c) for c in range(FIRST_CHAR, LAST_CHAR + 1) if chr(c) not in glyphs]
    if missing:
        raise ValueError('glyphs missing: %r' % ''.join(missing))
    if path == GLYPH_FILE:
        _glyphs = glyphs
    return glyphs


def _matrix(rows):
    return [[1 if ch == '#' else 0 for ch in r] for r in rows]


def _scale2x(m):
    h, w = len(m), len(m[0])
    out = [[0] * (2 * w) for _ in range(2 * h)]
    for y in range(h):
        for x in range(w):
            p = m[y][x]
            a = m[y - 1][x] if y > 0 else 0
            b = m[y][x + 1] if x + 1 < w else 0
            c = m[y][x - 1] if x > 0 else 0
            d = m[y + 1][x] if y + 1 < h else 0
            e0 = e1 = e2 = e3 = p
            if c == a and c != d and a != b:
                e0 = a
            if a == b and a != c and b != d:
                e1 = b
            if d == c and d != b and c != a:
                e2 = c
            if b == d and b != a and d != c:
                e3 = d
            out[2 * y][2 * x] = e0
            out[2 * y][2 * x + 1] = e1
            out[2 * y + 1][2 * x] = e2
            out[2 * y + 1][2 * x + 1] = e3
    return out


def _embolden(row):
    """One row of a bold glyph, a column wider: every run of ink grows by a pixel to its
    right, or to its left where growing right would close the gap to the next run; where
    both would close a gap it stays as it is, so that every gap of the letter stays open
    (the strokes of W, M, N, the arms of K and X)."""
    w = len(row)
    out = row + [0]
    runs = []
    x = 0
    while x < w:
        if row[x]:
            start = x
            while x < w and row[x]:
                x += 1
            runs.append((start, x - 1))
        else:
            x += 1
    for i, (a, b) in enumerate(runs):
        next_start = runs[i + 1][0] if i + 1 < len(runs) else None
        prev_end = runs[i - 1][1] if i > 0 else None
        if next_start is None or b + 2 < next_start:
            out[b + 1] = 1
        elif a > 0 and (prev_end is None or prev_end < a - 2):
            out[a - 1] = 1
    return out


def _nearest(m, k):
    return [[m[y // k][x // k] for x in range(len(m[0]) * k)] for y in range(len(m) * k)]


class Font:
    """A variant of the pixel font.  scale: 1, 2, 3 or 4; smooth rounds diagonals (scale2x);
    top: blank rows above every glyph, so that text drawn at a row's top sits lower in it."""

    def __init__(self, scale=2, bold=False, smooth=True, spacing=1, top=0):
        self.scale = scale
        self.bold = bold
        self.smooth = smooth
        self.spacing = spacing
        self.top = top
        self.glyphs = load_glyphs()
        self.height = BASE_ROWS * scale + top
        self._cache = {}

    def glyph(self, ch):
        """Matrix of 0/1, spacing included, height self.height."""
        if ch not in self.glyphs:
            ch = '?'
        if ch in self._cache:
            return self._cache[ch]
        if self.bold and ('bold', ch) in self.glyphs:
            m = _matrix(self.glyphs[('bold', ch)])
        else:
            m = _matrix(self.glyphs[ch])
            if self.bold:
                m = [_embolden(r) for r in m]
        m = [r + [0] * self.spacing for r in m]
        if self.scale == 1:
            out = m
        elif self.smooth and self.scale in (2, 4):
            out = _scale2x(m)
            if self.scale == 4:
                out = _scale2x(out)
        elif self.smooth and self.scale == 3:
            out = _downsample_3_from_2x(m)
        else:
            out = _nearest(m, self.scale)
        out = [[0] * len(out[0]) for _ in range(self.top)] + out
        self._cache[ch] = out
        return out

    def char_width(self, ch):
        return len(self.glyph(ch)[0])

    def text_width(self, s):
        return sum(self.char_width(c) for c in s)

    def draw(self, img, x, y, s, colour):
        """Draw s with its top-left at (x, y).  colour: a colour or fn(px, py) -> colour
        taking coordinates relative to the text's top-left corner."""
        cx = x
        for ch in s:
            m = self.glyph(ch)
            for gy, row in enumerate(m):
                for gx, v in enumerate(row):
                    if v:
                        px, py = cx + gx, y + gy
                        c = colour(px - x, py - y) if callable(colour) else colour
                        img.put(px, py, c)
            cx += len(m[0])
        return cx

    def draw_centered(self, img, cx, y, s, colour):
        return self.draw(img, cx - self.text_width(s) // 2, y, s, colour)


def _downsample_3_from_2x(m):
    """A smooth 3x: scale2x, then nearest 3/2 (keeps rounded diagonals)."""
    s2 = _scale2x(m)
    h, w = len(m) * 3, len(m[0]) * 3
    return [[s2[(y * 2) // 3][(x * 2) // 3] for x in range(w)] for y in range(h)]


def write_font_grid(font, path):
    """An 8-bit grid image that Allegro's dat tool turns into a monochrome font:
    95 cells (characters 32-126), 16 to a row, each enclosed by 1 px of index 255."""
    chars = [chr(c) for c in range(FIRST_CHAR, LAST_CHAR + 1)]
    rows = [chars[i:i + 16] for i in range(0, len(chars), 16)]
    h = font.height
    width = max(1 + sum(font.char_width(c) + 1 for c in r) for r in rows)
    height = 1 + len(rows) * (h + 1)
    idx = [255] * (width * height)
    y = 1
    for r in rows:
        x = 1
        for ch in r:
            m = font.glyph(ch)
            for gy in range(h):
                for gx in range(len(m[0])):
                    idx[(y + gy) * width + x + gx] = 1 if m[gy][gx] else 0
            x += len(m[0]) + 1
        y += h + 1
    palette = [0x000000, 0xFFFFFF] + [0x000000] * 253 + [0xFFFF00]
    save_bmp8(width, height, idx, palette, path)


def fancy_text(font, s, top, bottom, outline, shadow=None, pad=2):
    """Text picture: vertical gradient fill, 1 px outline, optional drop shadow; mask elsewhere."""
    w = font.text_width(s) + 2 * pad + 2
    h = font.height + 2 * pad + 2
    img = Image(w, h)
    if shadow is not None:
        font.draw(img, pad + 2, pad + 2, s, shadow)
        img.outline(shadow)
    def grad(px, py):
        t = py / max(1, font.height - 1)
        return mix(top, bottom, t)
    layer = Image(w, h)
    font.draw(layer, pad, pad, s, grad)
    layer.outline(outline, diagonal=True)
    img.blit(layer, 0, 0)
    return img


__all__ = ['Font', 'write_font_grid', 'fancy_text', 'font_preview', 'load_glyphs', 'MASK']
