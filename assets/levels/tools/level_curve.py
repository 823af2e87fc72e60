#!/usr/bin/env python3
"""Checks that the shipped sets grow harder, by the checker's difficulty score.

usage: level_curve.py --checker PATH [--from N] [--needs FILE] SET_DIR...   (the sets in order: easiest first)

--from N: the first set given is the Nth of the order (1 the first), so
that a run can leave out the sets before it. --needs FILE: passed on to
the checker, which then also fails a level solvable without a mechanic its
idea needs (one exploration of each level serves both).

Runs `lunewick-check --profile` over each set's folder (its chain from its
.lwl, or from its first map) and checks:
  - in every set, the mean score of each block of five levels (in play
    order; a last block of fewer counts as it is) is above the block
    before it, and the last level is among the hardest three of its set;
  - the second set's every level scores above every level of the hardest
    third of the first set;
  - each later set's every level scores above every level of the set
    before it but that set's last.
Prints each set's scores and every rule broken; exit status 1 when one is.
"""

import csv
import io
import os
import subprocess
import sys

BLOCK = 5


def block_means(scores):
    blocks = [scores[i:i + BLOCK] for i in range(0, len(scores), BLOCK)]
    return [sum(b) / len(b) for b in blocks]


def curve_faults(name, scores):
    """What is wrong with one set's curve, as sentences."""
    faults = []
    means = block_means(scores)
    for i in range(1, len(means)):
        if means[i] <= means[i - 1]:
            faults.append('%s: levels %d-%d score %.1f on average, not above the %.1f of the five before' % (
                name, i * BLOCK + 1, min(len(scores), i * BLOCK + BLOCK), means[i], means[i - 1]))
    if scores and scores[-1] < sorted(scores, reverse=True)[min(2, len(scores) - 1)]:
        faults.append('%s: the last level (%.1f) is not among the hardest three' % (name, scores[-1]))
    return faults


def order_faults(sets, first=1):
    """`sets`: (name, scores) in order, the first of them the `first`th of all.
    What breaks the order between them."""
    faults = []
    if first == 1 and len(sets) >= 2:
        (easiest, a), (second, b) = sets[0], sets[1]
        top = sorted(a)[len(a) - max(1, len(a) // 3):]
        for i, s in enumerate(b):
            if s <= max(top):
                faults.append('%s: level %d (%.1f) is not above the hardest third of %s (up to %.1f)' % (
                    second, i + 1, s, easiest, max(top)))
    for k in range(max(1, 3 - first), len(sets)):
        (before, a), (name, b) = sets[k - 1], sets[k]
        bar = max(a[:-1]) if len(a) > 1 else float('-inf')
        for i, s in enumerate(b):
            if s <= bar:
                faults.append('%s: level %d (%.1f) is not above every level of %s but its last (up to %.1f)' % (
                    name, i + 1, s, before, bar))
    return faults


def all_faults(sets, first=1):
    faults = []
    for name, scores in sets:
        faults += curve_faults(name, scores)
    return faults + order_faults(sets, first)


def profile_scores(checker, folder, needs=None):
    """The scores of a set's levels in play order."""
    extra = ['--needs', os.path.abspath(needs)] if needs else []
    run = subprocess.run([os.path.abspath(checker), '--profile'] + extra + [os.path.abspath(folder)],
                         cwd=os.path.dirname(os.path.abspath(checker)), capture_output=True, text=True)
    lines = [l[len('profile,'):] for l in run.stdout.split('\n') if l.startswith('profile,')]
    rows = list(csv.DictReader(io.StringIO('\n'.join(lines))))
    if run.returncode != 0:
        sys.exit('%s: lunewick-check --profile failed:\n%s%s' % (folder, run.stdout, run.stderr))
    return [float(r['score']) for r in rows]


def main(argv):
    if '--checker' not in argv:
        print(__doc__)
        return 2
    k = argv.index('--checker')
    checker = argv[k + 1]
    del argv[k:k + 2]
    first = 1
    if '--from' in argv:
        k = argv.index('--from')
        first = int(argv[k + 1])
        del argv[k:k + 2]
    needs = None
    if '--needs' in argv:
        k = argv.index('--needs')
        needs = argv[k + 1]
        del argv[k:k + 2]
    folders = argv
    sets = []
    for folder in folders:
        name = os.path.basename(os.path.normpath(folder))
        scores = profile_scores(checker, folder, needs)
        print('%s: %s' % (name, ' '.join('%.1f' % s for s in scores)))
        print('%s: means of the blocks of five: %s' % (name, ' '.join('%.1f' % m for m in block_means(scores))))
        sets.append((name, scores))
    faults = all_faults(sets, first)
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
