"""Compiles a song file (assets/music/*.song) into a Standard MIDI File.

usage: make_song.py SONG.song OUT.mid
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import lwmidi  # noqa: E402


def main():
    src, out = sys.argv[1], sys.argv[2]
    with open(src) as f:
        song = lwmidi.parse_song(f.read())
    data, _ = lwmidi.song_to_midi(song)
    with open(out, 'wb') as f:
        f.write(data)


if __name__ == '__main__':
    main()
