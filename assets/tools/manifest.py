"""Reader of assets/manifest.txt (the list of every data-file object)."""

import collections

Entry = collections.namedtuple('Entry', 'file index type width height name description')
TYPES = ('BMP', 'FONT', 'SAMP', 'MIDI')
EXTENSIONS = {'BMP': 'bmp', 'FONT': 'bmp', 'SAMP': 'wav', 'MIDI': 'mid'}


def read(path):
    entries = []
    with open(path, encoding='ascii') as f:
        for n, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith('#'):
                continue
            parts = line.split(None, 5)
            if len(parts) < 5:
                raise ValueError('%s:%d: too few fields' % (path, n))
            file, index, typ, size, name = parts[:5]
            desc = parts[5] if len(parts) > 5 else ''
            if typ not in TYPES:
                raise ValueError('%s:%d: unknown type %s' % (path, n, typ))
            w = h = None
            if typ == 'BMP':
                w, h = (int(v) for v in size.split('x'))
            elif typ == 'FONT':
                h = int(size)
            entries.append(Entry(file, int(index), typ, w, h, name, desc))
    for file in files(entries):
        idx = [e.index for e in entries if e.file == file]
        if idx != list(range(len(idx))):
            raise ValueError('%s: indices of %s are not 0, 1, 2, ... in order' % (path, file))
    return entries


def files(entries):
    out = []
    for e in entries:
        if e.file not in out:
            out.append(e.file)
    return out


def of_file(entries, file):
    return [e for e in entries if e.file == file]


def object_file_name(e):
    return '%02d_%s.%s' % (e.index, e.name, EXTENSIONS[e.type])
