#!/usr/bin/env python3
"""Proposes hard levels: hill-climbs a hand-made skeleton, scored by the
checker's difficulty profile, and writes the best layout found as a level
source for a person to name, judge and tidy.

usage: design_levels.py SKELETON.txt --checker PATH [--out SOURCE.txt]
                        [--rounds N] [--batch N] [--seed N] [--max-states N]
                        [--min-decisions N] [--max-score X] [--needs NAMES]

A skeleton is a level source (see make_levels.py), solvable as it is, with
a layer more that marks the cells the tool may change with '?' (any other
character leaves the cell alone), and which says what may go there:

    palette: .#an^v%         characters a '?' cell may take ('.' empty)
    mutations: 3             at most this many cells changed per candidate
    cells:                   15 rows of 20 characters

Every '?' cell starts as the front layer has it. Each round makes --batch candidates (a few '?'
cells changed each), writes them as maps into a scratch folder, and has
`lunewick-check --profile` explore them all in one run; the best candidate
(its graph explored up to --max-states states), with at least --min-decisions
builds or breaks, replaces the current layout when it scores at least as
much. --max-score passes over candidates that score more (a level meant for
a given place in its set's curve); --needs "tunnel crumbling" over those
whose shortest solution leaves out one of these mechanics or that some
solution can do without (the checker's `shortest_uses` and `avoidable`), so
that the search keeps the skeleton's idea. The checker must run from the staged tree (it finds its data files
beside itself).
"""

import csv
import io
import os
import random
import subprocess
import sys
import tempfile

import make_levels

MIN_DECISIONS = 8


def read_skeleton(path):
    with open(path, encoding='ascii') as f:
        lines = f.read().split('\n')
    palette, mutations, kept, cells = '.#', 3, [], []
    i = 0
    while i < len(lines):
        key, _, value = lines[i].partition(':')
        if key == 'palette':
            palette = value.strip()
        elif key == 'mutations':
            mutations = int(value)
        elif key == 'cells':
            rows = lines[i + 1:i + 1 + make_levels.ROWS]
            cells = [(x, y) for y, row in enumerate(rows) for x, ch in enumerate(row) if ch == '?']
            i += make_levels.ROWS
        else:
            kept.append(lines[i])
        i += 1
    return '\n'.join(kept), palette, mutations, cells


def front_rows(source):
    lines = source.split('\n')
    k = lines.index('front:')
    return lines, k + 1


def layout_of(source, cells):
    lines, top = front_rows(source)
    return [lines[top + y][x] for x, y in cells]


def with_cells(source, cells, layout):
    """The source with each '?' cell given its character of `layout`."""
    lines, top = front_rows(source)
    rows = [list(lines[top + y]) for y in range(make_levels.ROWS)]
    for (x, y), ch in zip(cells, layout):
        rows[y][x] = ch
    for y in range(make_levels.ROWS):
        lines[top + y] = ''.join(rows[y])
    return '\n'.join(lines)


def solid(ch):
    return ch not in '.@E=|'


def tidy(source, cells, layout):
    """A layout that looks built, not scattered: every block the tool placed
    stands on something, but a Crumbling Block, which may span a gap from a
    neighbour beside it."""
    lines, top = front_rows(with_cells(source, cells, layout))
    grid = lines[top:top + make_levels.ROWS]
    def at(x, y):
        if not (0 <= x < make_levels.COLUMNS and 0 <= y < make_levels.ROWS):
            return '#'
        return grid[y][x]
    for (x, y), ch in zip(cells, layout):
        if not solid(ch):
            continue
        if ch == '%':
            if not (solid(at(x - 1, y)) or solid(at(x + 1, y)) or solid(at(x, y + 1))):
                return False
        elif not solid(at(x, y + 1)):
            return False
    return True


def map_of(source, name, scratch):
    path = os.path.join(scratch, name + '.txt')
    text = source.replace('\nfile:', '\nfile: %s.map\n;' % name, 1).replace('\nnext:', '\nnext: end\n;', 1)
    with open(path, 'w', encoding='ascii') as f:
        f.write(text)
    lv = make_levels.parse(path)
    with open(os.path.join(scratch, name + '.map'), 'w', encoding='ascii', newline='\n') as f:
        f.write(make_levels.map_text(lv, path))


def profiles(checker, scratch, names, max_states):
    """The profile row of each candidate map, by name (None when unproven)."""
    paths = [os.path.join(scratch, n + '.map') for n in names]
    run = subprocess.run([os.path.abspath(checker), '--profile', '--max-states', str(max_states)] + paths,
                         cwd=os.path.dirname(os.path.abspath(checker)), capture_output=True, text=True)
    rows = {}
    lines = [l[len('profile,'):] for l in run.stdout.split('\n') if l.startswith('profile,')]
    for row in csv.DictReader(io.StringIO('\n'.join(lines))):
        rows[os.path.splitext(os.path.basename(row['map']))[0]] = row
    return [rows.get(n) for n in names]


def worth(row, min_decisions, max_score=None, needs=()):
    # A layout of more states than the limit is judged by those explored:
    # its dead ends and tempting moves are then at least as many as said.
    if row is None:
        return None
    if max_score is not None and float(row['score']) > max_score:
        return None
    uses, avoidable = row['shortest_uses'].split(), row['avoidable'].split()
    if any(n not in uses or n in avoidable for n in needs):
        return None
    if int(row['decisions']) < min_decisions:
        return float(row['score']) - 100
    return float(row['score'])


def take(argv, name, default):
    if name in argv:
        k = argv.index(name)
        value = argv[k + 1]
        del argv[k:k + 2]
        return value
    return default


def main(argv):
    checker = take(argv, '--checker', None)
    out = take(argv, '--out', None)
    rounds = int(take(argv, '--rounds', '30'))
    batch = int(take(argv, '--batch', '16'))
    seed = int(take(argv, '--seed', '1'))
    max_states = int(take(argv, '--max-states', '150000'))
    min_decisions = int(take(argv, '--min-decisions', str(MIN_DECISIONS)))
    max_score = take(argv, '--max-score', None)
    max_score = None if max_score is None else float(max_score)
    needs = take(argv, '--needs', '').split()
    if len(argv) != 1 or checker is None:
        print(__doc__)
        return 2
    source, palette, mutations, cells = read_skeleton(argv[0])
    rng = random.Random(seed)
    best = layout_of(source, cells)
    best_worth = None
    with tempfile.TemporaryDirectory(prefix='design-') as scratch:
        for r in range(rounds):
            layouts = [best] if best_worth is None else []
            tries = 0
            while len(layouts) < batch and tries < batch * 200:
                tries += 1
                layout = list(best)
                for _ in range(rng.randint(1, mutations)):
                    layout[rng.randrange(len(cells))] = rng.choice(palette)
                if tidy(source, cells, layout):
                    layouts.append(layout)
            names = ['c%d' % i for i in range(len(layouts))]
            for n, layout in zip(names, layouts):
                map_of(with_cells(source, cells, layout), n, scratch)
            for layout, row in zip(layouts, profiles(checker, scratch, names, max_states)):
                w = worth(row, min_decisions, max_score, needs)
                if w is not None and (best_worth is None or w >= best_worth):
                    best, best_worth, best_row = layout, w, row
            if best_worth is not None:
                print('round %d: score %s, %s decisions, %s tempting, %s/%s dead, %s moves' % (
                    r + 1, best_row['score'], best_row['decisions'], best_row['tempting'],
                    best_row['dead_ends'], best_row['states'], best_row['moves']), flush=True)
    result = with_cells(source, cells, best)
    if out:
        with open(out, 'w', encoding='ascii') as f:
            f.write(result)
    else:
        print(result)
    return 0 if best_worth is not None else 1


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
