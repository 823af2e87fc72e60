"""Builds patches.dat for Allegro's software MIDI player from Debian's freepats, keeping only
the instruments the given songs use.

usage: make_patches.py --freepats-cfg /etc/timidity/freepats.cfg --work DIR --out patches.dat
                       [--pat2dat PATH] SONG.mid ...

pat2dat reads Allegro's own patch index, not timidity's: it ignores timidity's "dir" line and
numbers instruments from 1 (program p is patch p + 1).  So the index is rewritten with full
paths and that numbering.  Percussion follows in the block pat2dat knows from Gravis indexes,
"129-256 begin_multipatch default blank", one "key path" line per drum.
"""

import argparse
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import lwmidi  # noqa: E402


def convert(cfg_path):
    base = '/usr/share/midi/freepats'
    section = None
    lines = []
    programs = set()
    drums = []
    keys = set()
    with open(cfg_path) as f:
        for raw in f:
            s = raw.split('#', 1)[0].strip()
            if not s:
                continue
            if s.startswith('dir '):
                base = s[4:].strip()
            elif s.startswith('bank'):
                section = 'bank'
            elif s.startswith('drumset'):
                section = 'drums'
            else:
                m = re.match(r'(\d+)\s+(\S+)', s)
                if m and section == 'bank':
                    p = int(m.group(1))
                    programs.add(p)
                    lines.append('%d %s' % (p + 1, os.path.join(base, m.group(2))))
                elif m and section == 'drums':
                    k = int(m.group(1))
                    keys.add(k)
                    drums.append('%d %s' % (k, os.path.join(base, m.group(2))))
    if drums:
        lines += ['129-256 begin_multipatch default blank'] + drums
    return lines, programs, keys


def sounds_in(path):
    """The melodic programs and the drum keys (channel 10) a song plays."""
    with open(path, 'rb') as f:
        song = lwmidi.read_midi(f.read())
    programs = {p for ch, p in song['programs'].items() if ch != 9}
    keys = {key for _, ch, key in song['notes'] if ch == 9}
    return programs, keys


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--freepats-cfg', required=True)
    ap.add_argument('--work', required=True)
    ap.add_argument('--out', required=True)
    ap.add_argument('--pat2dat', default='pat2dat')
    ap.add_argument('songs', nargs='+')
    a = ap.parse_args()
    lines, programs, keys = convert(a.freepats_cfg)
    missing, missing_drums = set(), set()
    for s in a.songs:
        used_programs, used_keys = sounds_in(s)
        missing |= used_programs - programs
        missing_drums |= used_keys - keys
    if missing:
        raise SystemExit('songs use instruments that freepats lacks: %s' % sorted(missing))
    if missing_drums:
        raise SystemExit('songs use drums that freepats lacks: %s' % sorted(missing_drums))
    os.makedirs(a.work, exist_ok=True)
    cfg = os.path.join(a.work, 'freepats_allegro.cfg')
    with open(cfg, 'w') as f:
        f.write('\n'.join(lines) + '\n')
    tmp = os.path.join(a.work, 'patches.dat')
    # pat2dat puts the index file's own directory before every path in it, so it runs in
    # the work directory and gets the index by its bare name
    songs = [os.path.abspath(s) for s in a.songs]
    res = subprocess.run([a.pat2dat, '-o', '-c', '-8', os.path.abspath(tmp), os.path.basename(cfg)]
                         + songs, cwd=a.work, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                         text=True)
    if (res.returncode != 0 or not os.path.exists(tmp) or 'Error' in res.stdout
            or "can't find" in res.stdout):
        sys.stderr.write(res.stdout)
        raise SystemExit('pat2dat failed')
    os.replace(tmp, a.out)


if __name__ == '__main__':
    main()
