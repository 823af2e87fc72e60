#!/usr/bin/env python3
"""Turns the level sources (small text files with the level drawn in characters)
into the .map files the game and the editor read.

usage: make_levels.py SOURCE.txt... [--out DIR]     (default DIR: the source's own directory)
       make_levels.py SOURCE.txt... --check DIR      (exit 1 when a map in DIR differs from its source)
       make_levels.py SOURCE.txt... --ideas          (prints each level's file and idea)
       make_levels.py SOURCE.txt... --needs          (prints "FOLDER/FILE: MECHANICS" per level, for lunewick-check --needs)
       --require-idea                                (with any of these: refuse a source without an idea or needs)

A source file:

    idea: Walking and falling    what the level is about, in one line (required for the shipped sets)
    needs: up crumbling          the mechanics the idea needs, which no solution may avoid
                                 (tunnel teleport up standing down crumbling break; "needs:"
                                 alone for none; required for the shipped sets)
    name: First Steps            display name (at most 31 characters)
    file: level1.map             this map's file name
    next: level2.map             the next map's file name, or "end"
    background: 3                0 the star backdrop, n picture n of d_backgrounds
    scroll: 1 0                  x and y velocity of the background
    theme: garden crystal        wall themes of '#' and '&' (cloud, crystal, garden)
    teleport: 3 4 10 5           one per teleport: entrance x y, exit x y (tiles)
    front:                       15 rows of 20 characters, the block layer
    ....................
    back:                        15 rows of 20 characters, the back layer (optional)
    ....................

Front layer characters:
    .  empty                 #  wall, first theme     &  wall, second theme
    @  start (empty)         E  exit (empty)
    U  Up Block              S  Standing Block        D  Down Block
    a  All Restriction       n  Standing Restriction  v  Down Restriction
    ^  Up Restriction        %  Crumbling Block
    =  Horizontal Tunnel     |  Vertical Tunnel
Walls are given the piece of their theme that fits their neighbours (single
block, ledge, column or the edges and fill of a larger mass); the grid's edge
counts as wall, so floors and sides run on off the screen.

Back layer characters (pictures of d_tiles):
    .  nothing      *  hanging star   L  lantern     V  vine top    v  vine
    O  round window C  moon           f  flowers     m  mushrooms   P  pillar top
    p  pillar       b  pillar base    (  cloud left  )  cloud right c  crystals
    !  chain        w  dim back wall
A cloud is two pictures side by side: every '(' needs a ')' right after it,
and every ')' a '(' right before it.
"""

import os
import sys

COLUMNS, ROWS = 20, 15
THEMES = {'cloud': 0, 'crystal': 16, 'garden': 32}
SPECIAL = {'.': -1, '@': -1, 'E': -1, 'U': -2, 'S': -3, 'D': -4, 'a': -5, 'n': -6,
           'v': -7, '^': -8, '%': -9, '=': -10, '|': -11}
BACK = {'.': -1, '*': 48, 'L': 49, 'V': 50, 'v': 51, 'O': 52, 'C': 53, 'f': 54, 'm': 55,
        'P': 56, 'p': 57, 'b': 58, '(': 59, ')': 60, 'c': 61, '!': 62, 'w': 63}
WALLS = '#&'
MECHANICS = ('tunnel', 'teleport', 'up', 'standing', 'down', 'crumbling', 'break')


class SourceError(Exception):
    pass


def parse(path, require_idea=False):
    lv = {'teleports': [], 'theme': ['cloud', 'crystal'], 'scroll': [0, 0], 'back': None}
    with open(path, encoding='ascii') as f:
        lines = f.read().split('\n')
    i = 0
    while i < len(lines):
        line = lines[i]
        i += 1
        if not line.strip() or line.startswith(';'):
            continue
        key, _, value = line.partition(':')
        value = value.strip()
        if key in ('front', 'back'):
            grid = lines[i:i + ROWS]
            i += ROWS
            if len(grid) != ROWS or any(len(r) != COLUMNS for r in grid):
                raise SourceError('%s: the %s layer needs %d rows of %d characters' % (path, key, ROWS, COLUMNS))
            lv[key] = grid
        elif key in ('name', 'file', 'next', 'idea', 'needs'):
            lv[key] = value
        elif key == 'background':
            lv[key] = int(value)
        elif key == 'scroll':
            lv[key] = [int(v) for v in value.split()]
        elif key == 'theme':
            lv[key] = value.split()
        elif key == 'teleport':
            lv['teleports'].append([int(v) for v in value.split()])
        else:
            raise SourceError('%s: unknown line %r' % (path, line))
    for word in lv.get('needs', '').split():
        if word not in MECHANICS:
            raise SourceError('%s: %r is no mechanic (%s)' % (path, word, ' '.join(MECHANICS)))
    for key in ('idea', 'needs') * require_idea + ('name', 'file', 'next', 'background', 'front'):
        if key not in lv:
            raise SourceError('%s: no %s' % (path, key))
    if len(lv['name']) > 31:
        raise SourceError('%s: the name is longer than 31 characters' % path)
    if lv['back'] is not None:
        check_clouds(lv['back'], path)
    return lv


def check_clouds(grid, path):
    """A cloud's two halves stand side by side, left half first."""
    for y, row in enumerate(grid):
        for x, ch in enumerate(row):
            if ch == '(' and (x + 1 >= COLUMNS or row[x + 1] != ')'):
                raise SourceError('%s: the cloud half at %d,%d has no right half beside it' % (path, x, y))
            if ch == ')' and (x == 0 or row[x - 1] != '('):
                raise SourceError('%s: the cloud half at %d,%d has no left half beside it' % (path, x, y))


def find(grid, ch, path):
    cells = [(x, y) for y in range(ROWS) for x in range(COLUMNS) if grid[y][x] == ch]
    if len(cells) != 1:
        raise SourceError('%s: needs exactly one %r, found %d' % (path, ch, len(cells)))
    return cells[0]


def wall_piece(grid, x, y):
    """Index of the piece, within its theme, that fits the wall at (x, y)."""
    me = grid[y][x]

    def same(cx, cy):
        if cx < 0 or cx >= COLUMNS or cy < 0 or cy >= ROWS:
            return True
        return grid[cy][cx] == me

    left, right, up, down = same(x - 1, y), same(x + 1, y), same(x, y - 1), same(x, y + 1)
    if not (left or right or up or down):
        return 0
    if not up and not down:
        return 2 if left and right else (1 if right else 3)
    if not left and not right:
        return 5 if up and down else (4 if down else 6)
    row = 7 if not up else (13 if not down else 10)
    return row + (0 if not left else (2 if not right else 1))


def block_code(lv, x, y, path):
    ch = lv['front'][y][x]
    if ch in WALLS:
        theme = lv['theme'][WALLS.index(ch)]
        return THEMES[theme] + wall_piece(lv['front'], x, y)
    if ch not in SPECIAL:
        raise SourceError('%s: unknown front character %r at %d,%d' % (path, ch, x, y))
    return SPECIAL[ch]


def back_code(lv, x, y, path):
    if lv['back'] is None:
        return -1
    ch = lv['back'][y][x]
    if ch not in BACK:
        raise SourceError('%s: unknown back character %r at %d,%d' % (path, ch, x, y))
    return BACK[ch]


def map_text(lv, path):
    start = find(lv['front'], '@', path)
    exit_cell = find(lv['front'], 'E', path)
    out = [lv['name'], lv['file'], lv['next'], start[0], start[1], exit_cell[0], exit_cell[1],
           lv['background'], lv['scroll'][0], lv['scroll'][1]]
    for x in range(COLUMNS):
        for y in range(ROWS):
            out.append(block_code(lv, x, y, path))
            out.append(back_code(lv, x, y, path))
    out.append(len(lv['teleports']))
    for t in lv['teleports']:
        if len(t) != 4:
            raise SourceError('%s: a teleport needs four numbers' % path)
        out.extend(t)
    return ''.join('%s\n' % v for v in out)


def take_option(argv, name):
    if name not in argv:
        return None
    k = argv.index(name)
    if k + 1 >= len(argv):
        raise SourceError('%s needs a directory' % name)
    value = argv[k + 1]
    del argv[k:k + 2]
    return value


def main(argv):
    out_dir = take_option(argv, '--out')
    check_dir = take_option(argv, '--check')
    ideas = '--ideas' in argv
    if ideas:
        argv.remove('--ideas')
    needs = '--needs' in argv
    if needs:
        argv.remove('--needs')
    require_idea = '--require-idea' in argv
    if require_idea:
        argv.remove('--require-idea')
    if not argv or argv[0].startswith('-'):
        print(__doc__)
        return 2
    stale = 0
    for path in argv:
        lv = parse(path, require_idea)
        text = map_text(lv, path)
        if ideas:
            print('%s\t%s' % (lv['file'], lv.get('idea', '')))
            continue
        if needs:
            folder = os.path.basename(os.path.dirname(os.path.abspath(path)))
            print('%s/%s: %s' % (folder, lv['file'], lv.get('needs', '')))
            continue
        if check_dir is not None:
            target = os.path.join(check_dir, lv['file'])
            try:
                with open(target, encoding='ascii', newline='') as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                print('%s does not match its source %s' % (target, path), file=sys.stderr)
                stale += 1
            continue
        target = os.path.join(out_dir or os.path.dirname(path), lv['file'])
        with open(target, 'w', encoding='ascii', newline='\n') as f:
            f.write(text)
    return 1 if stale else 0


if __name__ == '__main__':
    try:
        sys.exit(main(sys.argv[1:]))
    except SourceError as e:
        print(e, file=sys.stderr)
        sys.exit(1)
