"""Builds one data file: generates every object the manifest lists for it, checks its size,
and packs the objects in manifest order with Allegro's dat tool (-n0 keeps that order).

usage: build_datafile.py --manifest M --file d_player --work DIR --out FILE.dat
                         --password PW [--dat PATH]
"""

import argparse
import importlib
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import lwaudio  # noqa: E402
import lwfont  # noqa: E402
import lwgfx  # noqa: E402
import manifest  # noqa: E402


def write_object(e, obj, path):
    if e.type == 'BMP':
        if not isinstance(obj, lwgfx.Image):
            raise TypeError('%s: generator did not return a picture' % e.name)
        if (obj.w, obj.h) != (e.width, e.height):
            raise ValueError('%s %d (%s) is %dx%d, the manifest says %dx%d'
                             % (e.file, e.index, e.name, obj.w, obj.h, e.width, e.height))
        lwgfx.save_bmp24(obj, path)
    elif e.type == 'FONT':
        if obj.height != e.height:
            raise ValueError('%s %d: font height %d, manifest %d' % (e.file, e.index, obj.height, e.height))
        lwfont.write_font_grid(obj, path)
    elif e.type == 'SAMP':
        with open(path, 'wb') as f:
            f.write(lwaudio.wav_bytes(obj))
    elif e.type == 'MIDI':
        with open(path, 'wb') as f:
            f.write(obj)


def pack(dat, password, out, work, entries):
    if os.path.exists(out):
        os.remove(out)
    runs = []
    for e in entries:
        if runs and runs[-1][0] == e.type:
            runs[-1][1].append(e)
        else:
            runs.append((e.type, [e]))
    # -c1 compresses each object on its own. Measured at start-up (seven files,
    # checksum check included): 130 ms to load, against 156 ms for the whole
    # file compressed as one (-c2, 1 % smaller) and 173 ms stored plain (-c0,
    # 5.5 times the size, whose checksum alone takes 45 ms).
    for typ, group in runs:
        cmd = [dat, '-007', password, '-c1', '-n0', out, '-t', typ, '-a']
        cmd += [os.path.join(work, manifest.object_file_name(e)) for e in group]
        res = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if res.returncode != 0 or 'Error' in res.stdout:
            sys.stderr.write(res.stdout.replace(password, '****'))
            raise SystemExit('dat failed for %s' % out)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--manifest', required=True)
    ap.add_argument('--file', required=True)
    ap.add_argument('--work', required=True)
    ap.add_argument('--out', required=True)
    ap.add_argument('--password', required=True)
    ap.add_argument('--dat', default='dat')
    a = ap.parse_args()
    entries = manifest.of_file(manifest.read(a.manifest), a.file)
    if not entries:
        raise SystemExit('no objects for %s in the manifest' % a.file)
    gen = importlib.import_module('gen_' + a.file[2:])
    os.makedirs(a.work, exist_ok=True)
    for e in entries:
        obj = gen.make(e)
        write_object(e, obj, os.path.join(a.work, manifest.object_file_name(e)))
    tmp = a.out[:-4] + '.partial.dat'
    pack(a.dat, a.password, tmp, a.work, entries)
    os.replace(tmp, a.out)


if __name__ == '__main__':
    main()
