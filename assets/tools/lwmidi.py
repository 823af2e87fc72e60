"""Lunewick's songs: a small text song format, an arranger and a Standard MIDI File writer.

Song file (assets/music/*.song), one statement a line; a '#' at the start of a line or after
a blank starts a comment (so G#5 is a note):

    title Moonlit Steps
    tempo 76                      quarter notes a minute
    meter 4                       beats (quarter notes) a bar
    part melody 73 vel 92 pan 64  a part: role, General MIDI program (0-127), velocity, pan
    part bass 32 vel 80           roles: melody, counter (hand-written lines);
    part pad 89 vel 56            pad, bass, arp, pluck, bell (played from the chords);
    part drums - vel 50           drums: a soft brush pattern on channel 10
    section A                     starts a section
    chords Am F | C G             one chord a bar ('|' only for reading); 'Am:2 F:2' splits a bar
    melody E5/4 A5/4 G5/4. E5/8   notes: pitch/length (1 whole, 2 half, 4 quarter, 8, 16;
                                  '.' dotted), 'r' a rest, '~' ties into the next note
    counter ...                   a second hand-written line (optional)
    form intro A A B A outro      the order of the sections
    end_rest 2                    beats of silence at the very end
"""

import re
import struct

PPQ = 480
NOTE_BASE = {'C': 0, 'D': 2, 'E': 4, 'F': 5, 'G': 7, 'A': 9, 'B': 11}
QUALITIES = {
    '': (0, 4, 7), 'm': (0, 3, 7), '7': (0, 4, 7, 10), 'maj7': (0, 4, 7, 11),
    'm7': (0, 3, 7, 10), 'sus2': (0, 2, 7), 'sus4': (0, 5, 7), 'add9': (0, 4, 7, 14),
    'madd9': (0, 3, 7, 14), '6': (0, 4, 7, 9), 'm6': (0, 3, 7, 9), 'dim': (0, 3, 6),
}
ROLE_CHANNEL = {'melody': 0, 'counter': 1, 'pad': 2, 'bass': 3, 'arp': 4, 'pluck': 5, 'bell': 6,
                'drums': 9}


class SongError(Exception):
    pass


def pitch(name):
    m = re.fullmatch(r'([A-G])([#b]?)(-?\d)', name)
    if not m:
        raise SongError('bad pitch %r' % name)
    n = NOTE_BASE[m.group(1)] + (1 if m.group(2) == '#' else -1 if m.group(2) == 'b' else 0)
    return 12 * (int(m.group(3)) + 1) + n


def length(tok):
    m = re.fullmatch(r'(\d+)(\.?)', tok)
    if not m or int(m.group(1)) not in (1, 2, 4, 8, 16, 32):
        raise SongError('bad length %r' % tok)
    ticks = PPQ * 4 // int(m.group(1))
    return ticks * 3 // 2 if m.group(2) else ticks


def parse_line(text):
    """Notes of a hand-written line: list of (start, duration, [pitches]) plus total length."""
    notes = []
    t = 0
    tie = None
    for tok in text.replace('|', ' ').split():
        tied = tok.endswith('~')
        tok = tok.rstrip('~')
        if '/' not in tok:
            raise SongError('note without length %r' % tok)
        p, d = tok.split('/')
        dur = length(d)
        if p == 'r':
            tie = None
        else:
            ps = [pitch(x) for x in p.split('+')]
            if tie is not None and notes and notes[tie][2] == ps:
                s, old, _ = notes[tie]
                notes[tie] = (s, old + dur, ps)
            else:
                notes.append((t, dur, ps))
            tie = len(notes) - 1 if tied else None
        t += dur
    return notes, t


def chord_notes(sym):
    m = re.fullmatch(r'([A-G][#b]?)(m7|maj7|madd9|m6|m|7|sus2|sus4|add9|6|dim)?(?:/([A-G][#b]?))?', sym)
    if not m:
        raise SongError('bad chord %r' % sym)
    root = pitch(m.group(1) + '3') % 12
    q = QUALITIES[m.group(2) or '']
    bass = pitch(m.group(3) + '3') % 12 if m.group(3) else root
    return root, q, bass


def parse_song(text):
    song = {'title': '', 'tempo': 80, 'meter': 4, 'parts': [], 'sections': {}, 'form': [],
            'end_rest': 2}
    cur = None
    for n, raw in enumerate(text.splitlines(), 1):
        line = re.split(r'(?:^|\s)#', raw, maxsplit=1)[0].strip()
        if not line:
            continue
        key, _, rest = line.partition(' ')
        rest = rest.strip()
        try:
            if key == 'title':
                song['title'] = rest
            elif key in ('tempo', 'meter', 'end_rest'):
                song[key] = int(rest)
            elif key == 'part':
                f = rest.split()
                part = {'role': f[0], 'program': None if f[1] == '-' else int(f[1]), 'vel': 80,
                        'pan': 64, 'octave': 0}
                for i in range(2, len(f) - 1, 2):
                    part[f[i]] = int(f[i + 1])
                if part['role'] not in ROLE_CHANNEL:
                    raise SongError('unknown role %r' % part['role'])
                song['parts'].append(part)
            elif key == 'section':
                cur = {'chords': [], 'lines': {}}
                song['sections'][rest] = cur
            elif key == 'chords':
                for tok in rest.replace('|', ' ').split():
                    sym, _, beats = tok.partition(':')
                    cur['chords'].append((sym, int(beats) if beats else song['meter']))
            elif key in ('melody', 'counter'):
                cur['lines'][key] = cur['lines'].get(key, '') + ' ' + rest
            elif key == 'form':
                song['form'] = rest.split()
            else:
                raise SongError('unknown statement %r' % key)
        except (SongError, ValueError, IndexError, KeyError, TypeError) as e:
            raise SongError('line %d: %s' % (n, e))
    for name in song['form']:
        if name not in song['sections']:
            raise SongError('form names unknown section %r' % name)
    return song


def arrange(song):
    """Events per channel: list of (tick, duration, pitch, velocity)."""
    beat = PPQ
    events = {p['role']: [] for p in song['parts']}
    t0 = 0
    for sname in song['form']:
        sec = song['sections'][sname]
        sec_len = sum(b for _, b in sec['chords']) * beat
        for role in ('melody', 'counter'):
            if role in events and role in sec['lines']:
                notes, total = parse_line(sec['lines'][role])
                if total != sec_len:
                    raise SongError('section %s: %s lasts %d beats, chords %d' %
                                    (sname, role, total // beat, sec_len // beat))
                for s, d, ps in notes:
                    for p in ps:
                        events[role].append((t0 + s, d, p, 0))
        t = t0
        for i, (sym, beats) in enumerate(sec['chords']):
            if sym in ('-', 'N'):
                t += beats * beat
                continue
            root, q, bass = chord_notes(sym)
            dur = beats * beat
            if 'pad' in events:
                base = 60 + root if root < 7 else 48 + root
                for iv in q[:4]:
                    events['pad'].append((t, dur, base + iv, 0))
            if 'bass' in events:
                b = 36 + bass
                events['bass'].append((t, dur // 2 if beats >= 4 else dur, b, 0))
                if beats >= 4:
                    fifth = b + 7 if b + 7 < 48 else b - 5
                    events['bass'].append((t + dur // 2, dur // 4, fifth, -12))
                    events['bass'].append((t + dur * 3 // 4, dur // 4, b + 12 if b < 43 else b, -18))
            if 'arp' in events:
                tones = [60 + root + iv for iv in q[:3]] + [72 + root]
                order = [0, 1, 2, 3, 2, 1, 0, 1] if song['meter'] == 4 else [0, 1, 2, 3, 2, 1]
                step = beat // 2
                for k in range(beats * 2):
                    p = tones[order[k % len(order)]]
                    events['arp'].append((t + k * step, step, p, -10 if k % 2 else 0))
            if 'pluck' in events:
                for k in range(beats):
                    if k % 2 == 1:
                        for iv in q[1:3]:
                            events['pluck'].append((t + k * beat, beat // 2, 60 + root + iv, -15))
            if 'bell' in events and i % 2 == 0:
                events['bell'].append((t, beat * 2, 72 + root + q[-1 if len(q) == 3 else 2], 0))
            if 'drums' in events:
                for k in range(beats):
                    if k == 0:
                        events['drums'].append((t, beat // 2, 36, 0))          # soft kick
                    if k == 2:
                        events['drums'].append((t + k * beat, beat // 2, 37, -10))  # side stick
                    events['drums'].append((t + k * beat + beat // 2, beat // 4, 42, -25))  # hat
            t += dur
        t0 += sec_len
    return events, t0 + song['end_rest'] * beat


def _varlen(v):
    out = [v & 0x7f]
    v >>= 7
    while v:
        out.insert(0, 0x80 | (v & 0x7f))
        v >>= 7
    return bytes(out)


def _track(evts):
    evts.sort(key=lambda e: (e[0], e[1]))
    data = bytearray()
    last = 0
    for t, _, msg in evts:
        data += _varlen(t - last) + msg
        last = t
    data += b'\x00\xff\x2f\x00'
    return b'MTrk' + struct.pack('>I', len(data)) + bytes(data)


def song_to_midi(song):
    events, end = arrange(song)
    tracks = []
    tempo = 60000000 // song['tempo']
    meta = [(0, 0, b'\xff\x51\x03' + struct.pack('>I', tempo)[1:]),
            (0, 0, b'\xff\x58\x04' + bytes((song['meter'], 2, 24, 8))),
            (0, 0, b'\xff\x03' + _varlen(len(song['title'])) + song['title'].encode('ascii')),
            (end, 2, b'\xff\x01\x00')]
    tracks.append(_track(meta))
    for part in song['parts']:
        ch = ROLE_CHANNEL[part['role']]
        ev = []
        if part['program'] is not None:
            ev.append((0, 0, bytes((0xC0 | ch, part['program']))))
        ev.append((0, 0, bytes((0xB0 | ch, 7, 100))))
        ev.append((0, 0, bytes((0xB0 | ch, 10, part['pan']))))
        ev.append((0, 0, bytes((0xB0 | ch, 91, part.get('reverb', 40)))))
        for s, d, p, dv in events[part['role']]:
            p += 12 * part['octave'] if part['role'] != 'drums' else 0
            v = max(1, min(127, part['vel'] + dv))
            ev.append((s, 1, bytes((0x90 | ch, p, v))))
            ev.append((s + max(1, d - 10), 0, bytes((0x80 | ch, p, 0))))
        tracks.append(_track(ev))
    header = b'MThd' + struct.pack('>IHHH', 6, 1, len(tracks), PPQ)
    return header + b''.join(tracks), end


def read_midi(data):
    """Reads a Standard MIDI File: note-ons (tick, channel, pitch), programs per channel,
    the last event's tick and the length in seconds (first tempo)."""
    if data[:4] != b'MThd' or len(data) < 14:
        raise SongError('not a MIDI file')
    ntracks, div = struct.unpack('>xxHH', data[8:14])
    pos = 14
    notes, programs = [], {}
    tempo = 500000
    last = 0

    def varlen(p):
        v = 0
        while True:
            b = data[p]
            p += 1
            v = (v << 7) | (b & 0x7f)
            if not b & 0x80:
                return v, p
    for _ in range(ntracks):
        if data[pos:pos + 4] != b'MTrk':
            raise SongError('bad track header')
        ln = struct.unpack('>I', data[pos + 4:pos + 8])[0]
        p, end, t, status = pos + 8, pos + 8 + ln, 0, 0
        while p < end:
            dt, p = varlen(p)
            t += dt
            if data[p] & 0x80:
                status = data[p]
                p += 1
            if status == 0xff:
                kind = data[p]
                n, p = varlen(p + 1)
                if kind == 0x51 and n == 3:
                    tempo = int.from_bytes(data[p:p + 3], 'big')
                p += n
            elif status in (0xf0, 0xf7):
                n, p = varlen(p)
                p += n
            else:
                kind = status & 0xf0
                nargs = 1 if kind in (0xc0, 0xd0) else 2
                args = data[p:p + nargs]
                p += nargs
                if kind == 0x90 and args[1] > 0:
                    notes.append((t, status & 15, args[0]))
                elif kind == 0xc0:
                    programs[status & 15] = args[0]
            last = max(last, t)
        pos = end
    return {'notes': notes, 'programs': programs, 'division': div, 'end_tick': last,
            'seconds': last / div * tempo / 1e6}
