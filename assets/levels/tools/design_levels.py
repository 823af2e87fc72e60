#!/usr/bin/env python3
"""Proposes hard levels: hill-climbs a hand-made skeleton, scored by the
checker's difficulty profile, and writes the best layout found as a level
source for a person to name, judge and tidy.

usage: design_levels.py SKELETON.txt --checker PATH [--out SOURCE.txt]
                        [--rounds N] [--batch N] [--seed N] [--max-states N]
                        [--min-decisions N]

A skeleton is a level source (see make_levels.py) whose front layer marks
the cells the tool may change with '?', and which says what may go there:

    palette: .#an^v%         characters a '?' cell may take ('.' empty)
    mutations: 3             at most this many cells changed per candidate

Every '?' starts empty. Each round makes --batch candidates (a few '?'
cells changed each), writes them as maps into a scratch folder, and has
`lunewick-check --profile` explore them all in one run; the best candidate
whose whole state graph fits in --max-states, with at least --min-decisions
builds or breaks, replaces the current layout when it scores at least as
much. The checker must run from the staged tree (it finds its data files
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
        text = f.read()
    palette, mutations, kept = '.#', 3, []
    for line in text.split('\n'):
        key, _, value = line.partition(':')
        if key == 'palette':
            palette = value.strip()
        elif key == 'mutations':
            mutations = int(value)
        else:
            kept.append(line)
    return '\n'.join(kept), palette, mutations


def front_rows(source):
    lines = source.split('\n')
    k = lines.index('front:')
    return lines, k + 1


def cells_to_change(source):
    lines, top = front_rows(source)
    return [(x, y) for y in range(make_levels.ROWS) for x in range(make_levels.COLUMNS)
            if lines[top + y][x] == '?']


def with_cells(source, cells, layout):
    """The source with each '?' cell given its character of `layout`."""
    lines, top = front_rows(source)
    rows = [list(lines[top + y]) for y in range(make_levels.ROWS)]
    for (x, y), ch in zip(cells, layout):
        rows[y][x] = ch
    for y in range(make_levels.ROWS):
        lines[top + y] = ''.join(rows[y])
    return '\n'.join(lines)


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


def worth(row, min_decisions):
    if row is None or row['complete'] != '1':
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
    if len(argv) != 1 or checker is None:
        print(__doc__)
        return 2
    source, palette, mutations = read_skeleton(argv[0])
    cells = cells_to_change(source)
    rng = random.Random(seed)
    best = ['.'] * len(cells)
    best_worth = None
    with tempfile.TemporaryDirectory(prefix='design-') as scratch:
        for r in range(rounds):
            layouts = [best] if best_worth is None else []
            while len(layouts) < batch:
                layout = list(best)
                for _ in range(rng.randint(1, mutations)):
                    layout[rng.randrange(len(cells))] = rng.choice(palette)
                layouts.append(layout)
            names = ['c%d' % i for i in range(len(layouts))]
            for n, layout in zip(names, layouts):
                map_of(with_cells(source, cells, layout), n, scratch)
            for layout, row in zip(layouts, profiles(checker, scratch, names, max_states)):
                w = worth(row, min_decisions)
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
