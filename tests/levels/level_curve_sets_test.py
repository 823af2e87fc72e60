#!/usr/bin/env python3
"""The curve check run as CI runs it, on small real sets made to keep or break it.

usage: level_curve_sets_test.py MAKE_LEVELS.py LEVEL_CURVE.py STAGED_CHECKER

Each set is a chain of stairs in a closed room, drawn here as level sources,
turned into maps by the level converter and profiled by the real checker:
a stair of k one-high steps takes k Up Blocks, so its score grows with k.
"""

import os
import subprocess
import sys
import tempfile
import unittest

MAKE_LEVELS, LEVEL_CURVE, CHECKER = sys.argv[1:4]
del sys.argv[1:4]


def stair(k):
    """The front layer of a room with a stair of k steps to the exit."""
    rows = [['#'] * 20 for _ in range(15)]
    for y in range(11 - k, 13):
        for x in range(1, 19):
            rows[y][x] = '.'
    rows[12][2] = '@'
    for i in range(k):
        for x in range(6 + 2 * i, 19):
            rows[12 - i][x] = '#'
    rows[12 - k][17] = 'E'
    return '\n'.join(''.join(r) for r in rows)


def write_set(root, name, steps, needs=None):
    """A folder of maps, one stair a level, played in the order of `steps`."""
    folder = os.path.join(root, name)
    drawn = os.path.join(root, 'sources', name)
    os.makedirs(drawn)
    os.makedirs(folder)
    sources = []
    for i, k in enumerate(steps):
        nxt = 'level%d.map' % (i + 2) if i + 1 < len(steps) else 'end'
        path = os.path.join(drawn, 'level%d.txt' % (i + 1))
        with open(path, 'w', encoding='ascii') as f:
            f.write('idea: A stair of %d steps.\nneeds: %s\nname: Stair %d\nfile: level%d.map\nnext: %s\n'
                    'background: 0\nscroll: 0 0\ntheme: garden crystal\nfront:\n%s\n' % (
                        k, needs or ('up' if k else ''), k, i + 1, nxt, stair(k)))
        sources.append(path)
    subprocess.run([sys.executable, '-B', MAKE_LEVELS] + sources + ['--out', folder], check=True,
                   stdout=subprocess.DEVNULL)
    return folder


class CurveOnRealSets(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory(prefix='curve-sets-')
        root = cls.scratch.name
        cls.rising = write_set(root, 'rising', [0, 1, 2, 3, 4, 5])
        cls.falling = write_set(root, 'falling', [5, 4, 3, 2, 1, 0])
        cls.shortcut = write_set(root, 'shortcut', [1, 2], needs='down')
        cls.needs = os.path.join(root, 'needs.txt')
        drawn = os.path.join(root, 'sources')
        sources = [os.path.join(drawn, s, n) for s in sorted(os.listdir(drawn)) for n in os.listdir(os.path.join(drawn, s))]
        with open(cls.needs, 'w', encoding='ascii') as f:
            subprocess.run([sys.executable, '-B', MAKE_LEVELS] + sources + ['--needs'], check=True, stdout=f)

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def curve(self, *args):
        run = subprocess.run([sys.executable, '-B', LEVEL_CURVE, '--checker', CHECKER] + list(args),
                             capture_output=True, text=True)
        return run.returncode, run.stdout + run.stderr

    def test_a_rising_set_passes(self):
        status, out = self.curve('--needs', self.needs, self.rising)
        self.assertEqual(status, 0, out)
        self.assertIn('rising: means of the blocks of five:', out)

    def test_a_falling_set_fails_on_its_blocks_and_its_last_level(self):
        status, out = self.curve(self.falling)
        self.assertEqual(status, 1, out)
        self.assertIn('falling: levels 6-6 score', out)
        self.assertIn('falling: the last level', out)

    def test_a_second_set_no_harder_than_the_first_fails(self):
        status, out = self.curve(self.rising, self.falling)
        self.assertEqual(status, 1, out)
        self.assertIn('is not above the hardest third of rising', out)

    def test_a_set_whose_levels_are_solved_past_their_idea_fails(self):
        status, out = self.curve('--needs', self.needs, self.shortcut)
        self.assertNotEqual(status, 0, out)
        self.assertIn('SHORTCUT', out)


if __name__ == '__main__':
    unittest.main()
