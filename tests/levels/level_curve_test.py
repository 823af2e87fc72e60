#!/usr/bin/env python3
"""The rules of level_curve.py on score tables made to keep or break each one.

usage: level_curve_test.py PATH/TO/level_curve.py
"""

import importlib.util
import sys
import unittest

spec = importlib.util.spec_from_file_location('level_curve', sys.argv.pop(1))
curve = importlib.util.module_from_spec(spec)
spec.loader.exec_module(curve)

RISING = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12]


class Curve(unittest.TestCase):
    def test_a_rising_set_with_its_hardest_last_passes(self):
        self.assertEqual(curve.curve_faults('s', RISING), [])

    def test_a_block_no_harder_than_the_one_before_fails(self):
        flat = [5, 5, 5, 5, 5, 1, 2, 3, 4, 15, 20]
        faults = curve.curve_faults('s', flat)
        self.assertEqual(len(faults), 1)
        self.assertIn('levels 6-10 score 5.0 on average, not above the 5.0 of the five before', faults[0])

    def test_a_short_last_block_counts_as_it_is(self):
        self.assertEqual(curve.block_means([1, 1, 1, 1, 1, 4, 2]), [1, 3])
        self.assertEqual(len(curve.curve_faults('s', [3, 3, 3, 3, 3, 1, 2])), 2)

    def test_the_last_level_must_be_among_the_hardest_three(self):
        scores = RISING[:-1] + [8.5]
        self.assertIn('the last level (8.5) is not among the hardest three', curve.curve_faults('s', scores)[0])
        self.assertEqual(curve.curve_faults('s', RISING[:-1] + [10]), [])


class Order(unittest.TestCase):
    def test_sets_in_order_pass(self):
        self.assertEqual(curve.all_faults([('a', RISING), ('b', [13, 14, 30]), ('c', [15, 16, 17])]), [])

    def test_a_second_set_level_within_the_first_sets_hardest_third_fails(self):
        faults = curve.order_faults([('a', RISING), ('b', [12, 14])])
        self.assertEqual(faults, ['b: level 1 (12.0) is not above the hardest third of a (up to 12.0)'])

    def test_a_later_set_level_below_the_set_before_but_its_last_fails(self):
        faults = curve.order_faults([('a', RISING), ('b', [13, 20, 40]), ('c', [21, 20])])
        self.assertEqual(faults, ['c: level 2 (20.0) is not above every level of b but its last (up to 20.0)'])

    def test_a_run_from_the_second_set_checks_the_third_against_it_only(self):
        sets = [('b', [13, 20, 40]), ('c', [21, 20])]
        self.assertEqual(curve.order_faults(sets, 2),
                         ['c: level 2 (20.0) is not above every level of b but its last (up to 20.0)'])
        self.assertEqual(curve.order_faults([('b', [13, 20, 40]), ('c', [21, 22])], 2), [])


if __name__ == '__main__':
    unittest.main()
