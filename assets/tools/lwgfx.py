"""Small raster library for Lunewick's picture generators (standard library only).

Pixels are ints 0xRRGGBB.  MASK (255, 0, 255) is Allegro's mask colour: it means
"transparent" and is never used as a visible colour.  Writers: 24-bit BMP,
8-bit BMP (font grids) and PNG (contact sheets).
"""

import math
import struct
import zlib

MASK = 0xFF00FF


def rgb(r, g, b):
    return (clamp8(r) << 16) | (clamp8(g) << 8) | clamp8(b)


def clamp8(v):
    v = int(round(v))
    return 0 if v < 0 else 255 if v > 255 else v


def split(c):
    return (c >> 16) & 255, (c >> 8) & 255, c & 255


def mix(a, b, t):
    """Colour between a (t = 0) and b (t = 1)."""
    ar, ag, ab = split(a)
    br, bg, bb = split(b)
    return rgb(ar + (br - ar) * t, ag + (bg - ag) * t, ab + (bb - ab) * t)


def ramp(stops, t):
    """Colour at t (0..1) along a list of colours spaced evenly."""
    if t <= 0:
        return stops[0]
    if t >= 1:
        return stops[-1]
    pos = t * (len(stops) - 1)
    i = int(pos)
    return mix(stops[i], stops[i + 1], pos - i)


def hexcol(s):
    s = s.lstrip('#')
    return int(s, 16)


def safe(c):
    """A visible colour that can never turn into the mask colour at 15 or 16 bits."""
    if c == MASK:
        return c
    r, g, b = split(c)
    if r >= 248 and b >= 248 and g < 8:
        g = 8
    return (r << 16) | (g << 8) | b


class Image:
    def __init__(self, w, h, fill=MASK):
        self.w = w
        self.h = h
        self.px = [fill] * (w * h)

    # --- pixel access -------------------------------------------------
    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[y * self.w + x]
        return MASK

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = c

    def copy(self):
        out = Image(self.w, self.h)
        out.px = list(self.px)
        return out

    # --- shapes --------------------------------------------------------
    def fill(self, c):
        self.px = [c] * (self.w * self.h)

    def fill_rect(self, x, y, w, h, c):
        for yy in range(max(0, y), min(self.h, y + h)):
            row = yy * self.w
            for xx in range(max(0, x), min(self.w, x + w)):
                self.px[row + xx] = c

    def rect(self, x, y, w, h, c):
        self.hline(x, x + w - 1, y, c)
        self.hline(x, x + w - 1, y + h - 1, c)
        self.vline(x, y, y + h - 1, c)
        self.vline(x + w - 1, y, y + h - 1, c)

    def hline(self, x0, x1, y, c):
        for x in range(min(x0, x1), max(x0, x1) + 1):
            self.put(x, y, c)

    def vline(self, x, y0, y1, c):
        for y in range(min(y0, y1), max(y0, y1) + 1):
            self.put(x, y, c)

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx = 1 if x0 < x1 else -1
        sy = 1 if y0 < y1 else -1
        err = dx + dy
        while True:
            self.put(x0, y0, c)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def fill_ellipse(self, cx, cy, rx, ry, c):
        """Ellipse centred on (cx, cy) (floats allowed; pixel centres at +0.5)."""
        for y in range(int(math.floor(cy - ry)), int(math.ceil(cy + ry)) + 1):
            for x in range(int(math.floor(cx - rx)), int(math.ceil(cx + rx)) + 1):
                dx = (x + 0.5 - cx) / rx
                dy = (y + 0.5 - cy) / ry
                if dx * dx + dy * dy <= 1.0:
                    self.put(x, y, c)

    def fill_poly(self, pts, c):
        ys = [p[1] for p in pts]
        for y in range(int(math.floor(min(ys))), int(math.ceil(max(ys))) + 1):
            yc = y + 0.5
            xs = []
            n = len(pts)
            for i in range(n):
                x0, y0 = pts[i]
                x1, y1 = pts[(i + 1) % n]
                if (y0 <= yc < y1) or (y1 <= yc < y0):
                    xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                for x in range(int(math.ceil(xs[i] - 0.5)), int(math.floor(xs[i + 1] - 0.5)) + 1):
                    self.put(x, y, c)

    # --- composition ---------------------------------------------------
    def blit(self, src, dx, dy, masked=True):
        for y in range(src.h):
            ty = y + dy
            if ty < 0 or ty >= self.h:
                continue
            for x in range(src.w):
                c = src.px[y * src.w + x]
                if masked and c == MASK:
                    continue
                self.put(x + dx, ty, c)

    def crop(self, x, y, w, h):
        out = Image(w, h)
        for yy in range(h):
            for xx in range(w):
                out.px[yy * w + xx] = self.get(x + xx, y + yy)
        return out

    def rot90(self):
        """Quarter turn clockwise."""
        out = Image(self.h, self.w)
        for y in range(self.h):
            for x in range(self.w):
                out.px[x * out.w + (self.h - 1 - y)] = self.px[y * self.w + x]
        return out

    def scaled(self, k):
        out = Image(self.w * k, self.h * k)
        for y in range(out.h):
            for x in range(out.w):
                out.px[y * out.w + x] = self.px[(y // k) * self.w + x // k]
        return out

    def outline(self, c, diagonal=False):
        """Put colour c on every mask pixel that touches an opaque pixel."""
        src = list(self.px)
        w, h = self.w, self.h
        nb = [(-1, 0), (1, 0), (0, -1), (0, 1)]
        if diagonal:
            nb += [(-1, -1), (1, -1), (-1, 1), (1, 1)]
        for y in range(h):
            for x in range(w):
                if src[y * w + x] != MASK:
                    continue
                for ox, oy in nb:
                    xx, yy = x + ox, y + oy
                    if 0 <= xx < w and 0 <= yy < h and src[yy * w + xx] != MASK:
                        self.px[y * w + x] = c
                        break

    def fill_pinholes(self):
        """Close single transparent pixels enclosed on four sides (they read as holes)."""
        w, h = self.w, self.h
        for y in range(1, h - 1):
            for x in range(1, w - 1):
                if self.px[y * w + x] != MASK:
                    continue
                nb = [self.px[y * w + x - 1], self.px[y * w + x + 1],
                      self.px[(y - 1) * w + x], self.px[(y + 1) * w + x]]
                if MASK not in nb:
                    self.px[y * w + x] = nb[0]

    def recolor(self, fn):
        self.px = [c if c == MASK else fn(c) for c in self.px]


# --- files -------------------------------------------------------------

def save_bmp24(img, path):
    row_bytes = (img.w * 3 + 3) & ~3
    pad = row_bytes - img.w * 3
    data = bytearray()
    for y in range(img.h - 1, -1, -1):
        for x in range(img.w):
            c = safe(img.px[y * img.w + x])
            data += bytes((c & 255, (c >> 8) & 255, (c >> 16) & 255))
        data += b'\0' * pad
    header = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, img.w, img.h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(header + info + data)


def save_bmp8(w, h, indices, palette, path):
    """8-bit BMP; palette is a list of 256 colours."""
    row_bytes = (w + 3) & ~3
    data = bytearray()
    for y in range(h - 1, -1, -1):
        data += bytes(indices[y * w:(y + 1) * w])
        data += b'\0' * (row_bytes - w)
    pal = bytearray()
    for c in palette:
        r, g, b = split(c)
        pal += bytes((b, g, r, 0))
    off = 54 + len(pal)
    header = struct.pack('<2sIHHI', b'BM', off + len(data), 0, 0, off)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 8, 0, len(data), 2835, 2835, 256, 256)
    with open(path, 'wb') as f:
        f.write(header + info + pal + data)


def load_bmp(path):
    """Reads the 24-bit and 8-bit BMPs written above (for contact sheets and checks)."""
    with open(path, 'rb') as f:
        d = f.read()
    off = struct.unpack_from('<I', d, 10)[0]
    hsize, w, h, _, bpp = struct.unpack_from('<IiiHH', d, 14)
    img = Image(w, abs(h))
    pal = []
    if bpp == 8:
        for i in range(256):
            b, g, r, _ = d[14 + hsize + 4 * i:14 + hsize + 4 * i + 4]
            pal.append((r << 16) | (g << 8) | b)
    row_bytes = ((w * bpp // 8) + 3) & ~3
    for y in range(abs(h)):
        src = off + (abs(h) - 1 - y) * row_bytes if h > 0 else off + y * row_bytes
        for x in range(w):
            if bpp == 24:
                b, g, r = d[src + 3 * x:src + 3 * x + 3]
                img.px[y * w + x] = (r << 16) | (g << 8) | b
            else:
                img.px[y * w + x] = pal[d[src + x]]
    return img


def save_png(img, path, background=None):
    raw = bytearray()
    for y in range(img.h):
        raw.append(0)
        for x in range(img.w):
            c = img.px[y * img.w + x]
            if c == MASK and background is not None:
                c = background(x, y)
            raw += bytes(split(c))

    def chunk(tag, body):
        out = struct.pack('>I', len(body)) + tag + body
        return out + struct.pack('>I', zlib.crc32(tag + body) & 0xffffffff)

    png = b'\x89PNG\r\n\x1a\n'
    png += chunk(b'IHDR', struct.pack('>IIBBBBB', img.w, img.h, 8, 2, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(bytes(raw), 9))
    png += chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(png)


def checker(x, y):
    """Background that shows the mask colour as a grey checker board."""
    return 0x505050 if ((x // 4) + (y // 4)) % 2 else 0x686868


# --- deterministic noise -------------------------------------------------

def hash2(x, y, seed=0):
    n = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xffffffff
    n = ((n ^ (n >> 13)) * 1274126177) & 0xffffffff
    return ((n ^ (n >> 16)) & 0xffffff) / float(0x1000000)


def value_noise(x, y, period_x, period_y, seed=0):
    """Smooth noise on a lattice that wraps every period_x by period_y cells."""
    x0 = int(math.floor(x))
    y0 = int(math.floor(y))
    fx = x - x0
    fy = y - y0
    sx = fx * fx * (3 - 2 * fx)
    sy = fy * fy * (3 - 2 * fy)

    def h(ix, iy):
        return hash2(ix % period_x, iy % period_y, seed)
    a = h(x0, y0) + (h(x0 + 1, y0) - h(x0, y0)) * sx
    b = h(x0, y0 + 1) + (h(x0 + 1, y0 + 1) - h(x0, y0 + 1)) * sx
    return a + (b - a) * sy


def fbm(x, y, period_x, period_y, octaves=4, seed=0):
    """Fractal noise that wraps: x, y in lattice units of the first octave."""
    total = 0.0
    amp = 0.5
    norm = 0.0
    for o in range(octaves):
        k = 1 << o
        total += amp * value_noise(x * k, y * k, period_x * k, period_y * k, seed + o * 17)
        norm += amp
        amp *= 0.5
    return total / norm


def rounded_panel(w, h, r, fill, border=None, border_w=0, fill_fn=None):
    """A w x h picture with corners rounded to radius r: fill (or fill_fn(x, y)) inside,
    an optional border of border_w pixels; mask outside the corners."""
    img = Image(w, h)
    for y in range(h):
        for x in range(w):
            edge = rounded_edge(w, h, r, x, y)
            if edge < 0:
                continue
            c = fill_fn(x, y) if fill_fn else fill
            if border is not None and edge < border_w:
                c = border
            img.put(x, y, c)
    return img


def rounded_edge(w, h, r, x, y):
    """Distance of (x, y) inside the outline of a w x h rectangle with corners of radius r;
    negative outside the rounded corners."""
    cx = min(x, w - 1 - x)
    cy = min(y, h - 1 - y)
    if cx < r and cy < r:
        return r - math.hypot(r - cx - 0.5, r - cy - 0.5)
    return min(cx, cy)


def rounded_rim(img, r, bands, shape=None):
    """Paints a rim along the rounded outline of img: bands are (width, colour) pairs from
    the outside in, laid on the pixels that are not mask in shape (img itself by default)."""
    shape = shape or img
    for y in range(img.h):
        for x in range(img.w):
            if shape.get(x, y) == MASK:
                continue
            edge = rounded_edge(img.w, img.h, r, x, y)
            for limit, colour in bands:
                if edge < limit:
                    img.put(x, y, colour)
                    break


def star_shape(img, cx, cy, r, col, inner=0.45):
    """A filled five-pointed star of outer radius r, point up."""
    pts = []
    for k in range(10):
        ang = -math.pi / 2 + k * math.pi / 5
        rr = r if k % 2 == 0 else r * inner
        pts.append((cx + math.cos(ang) * rr, cy + math.sin(ang) * rr))
    img.fill_poly(pts, col)
