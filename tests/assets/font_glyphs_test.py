#!/usr/bin/env python3
"""The pixel font reads clearly in every size and weight the generators draw it in: no two
characters are nearly the same picture, and the bold weight keeps every gap of a letter open
(thickening the strokes of W once closed its middle gaps, and it read as U).

usage: font_glyphs_test.py ASSETS_TOOLS_DIR
"""
import sys
import unittest

sys.path.insert(0, sys.argv.pop(1) if len(sys.argv) > 1 else '.')
import lwfont  # noqa: E402

# The sizes and weights the fonts and the text pictures (title, logo, key names) are made in.
VARIANTS = [(scale, bold) for scale in (1, 2, 3) for bold in (False, True)] + [(4, True), (5, True)]
CHARS = [chr(c) for c in range(33, 127)]
# Pictures that differ in fewer than this share of their ink read as the same character
# (D and O once differed in their corners only: 5%).
MIN_DIFFERENCE = 0.08


def difference(a, b):
    """Pixels that differ, the narrower glyph padded on the right, over the larger ink."""
    w = max(len(a[0]), len(b[0]))
    pad = lambda m: [r + [0] * (w - len(r)) for r in m]
    pa, pb = pad(a), pad(b)
    differing = sum(pa[y][x] != pb[y][x] for y in range(len(pa)) for x in range(w))
    return differing / max(sum(map(sum, a)), sum(map(sum, b)))


def ink_runs(row):
    return sum(1 for x, v in enumerate(row) if v and (x == 0 or not row[x - 1]))


class FontReadsClearly(unittest.TestCase):
    def test_no_two_characters_look_nearly_the_same(self):
        for scale, bold in VARIANTS:
            font = lwfont.Font(scale, bold=bold)
            glyphs = {c: font.glyph(c) for c in CHARS}
            for i, a in enumerate(CHARS):
                for b in CHARS[i + 1:]:
                    with self.subTest(scale=scale, bold=bold, pair=a + b):
                        self.assertGreaterEqual(difference(glyphs[a], glyphs[b]), MIN_DIFFERENCE)

    def test_bold_keeps_every_gap_of_a_character(self):
        regular, bold = lwfont.Font(1), lwfont.Font(1, bold=True)
        for c in CHARS:
            with self.subTest(char=c):
                self.assertEqual([ink_runs(r) for r in bold.glyph(c)], [ink_runs(r) for r in regular.glyph(c)])
                self.assertGreater(len(bold.glyph(c)[0]), len(regular.glyph(c)[0]))

    def test_a_bold_form_drawn_in_the_glyph_file_replaces_the_thickened_one(self):
        bold = lwfont.Font(1, bold=True)
        drawn = lwfont.load_glyphs()[('bold', 'W')]
        self.assertEqual(bold.glyph('W'), [[1 if ch == '#' else 0 for ch in r] + [0] for r in drawn])


if __name__ == '__main__':
    unittest.main()
