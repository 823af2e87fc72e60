#!/usr/bin/env python3
"""The level converter refuses sources that would draw or play wrong: a cloud
half without its partner beside it, a level without its one-line idea.
usage: make_levels_test.py PATH/TO/make_levels.py"""

import os
import subprocess
import sys
import tempfile

EMPTY = '.' * 20
FRONT = [EMPTY] * 9 + ['.@..............E...'] + ['#' * 20] * 5


def source(back_rows=None, idea='A test level.'):
    lines = []
    if idea is not None:
        lines.append('idea: ' + idea)
    lines += ['name: Test', 'file: test.map', 'next: end', 'background: 1', 'front:'] + FRONT
    if back_rows is not None:
        lines += ['back:'] + back_rows + [EMPTY] * (15 - len(back_rows))
    return '\n'.join(lines) + '\n'


CASES = [
    # (what, source text, accepted, words the refusal must hold)
    ('a whole cloud', source(['..().......()'.ljust(20, '.')]), True, None),
    ('a cloud at the right edge', source(['.' * 18 + '()']), True, None),
    ('halves two columns apart', source(['..(.)'.ljust(20, '.')]), False, 'cloud half at 2,0'),
    ('a left half alone', source(['.....('.ljust(20, '.')]), False, 'no right half'),
    ('a left half at the right edge', source(['.' * 19 + '(']), False, 'no right half'),
    ('a right half alone', source([')'.ljust(20, '.')]), False, 'no left half'),
    ('halves the wrong way round', source(['.)('.ljust(20, '.')]), False, 'cloud half'),
    ('no idea line where one is required', source(None, idea=None), False, 'no idea'),
    ('no idea line in a lesson', source(None, idea=None), True, None),
]

# Cases whose sources must state their idea (the shipped sets' check asks for it).
REQUIRE_IDEA = {'no idea line where one is required'}


def main(converter):
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        for what, text, accepted, words in CASES:
            path = os.path.join(tmp, 'test.txt')
            with open(path, 'w', encoding='ascii') as f:
                f.write(text)
            out_map = os.path.join(tmp, 'test.map')
            if os.path.exists(out_map):
                os.remove(out_map)
            extra = ['--require-idea'] if what in REQUIRE_IDEA else []
            r = subprocess.run([sys.executable, '-B', converter, path, '--out', tmp] + extra,
                               capture_output=True, text=True)
            ok = (r.returncode == 0) == accepted
            if ok and not accepted:
                ok = words in r.stderr and not os.path.exists(out_map)
            if ok and accepted:
                ok = os.path.exists(out_map)
            if not ok:
                failures += 1
                print('FAIL %s: exit %d, %s' % (what, r.returncode, r.stderr.strip()))
    print('%d of %d cases failed' % (failures, len(CASES)))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
