// fit_text.h -- text laid out to fit a width in pixels. Notices and banners
// that name a file keep their reason whole and give up the start of the path
// instead, so that nothing runs past the window or the screen's edges.
#pragma once

#include <allegro.h>

#include <string>
#include <vector>

// The end of `text` that fits `width` pixels in font `f`, "..." standing for
// the start it drops (whole characters only); `text` itself when it fits.
std::string keep_end(FONT* f, const std::string& text, int width);

// `text` in lines no wider than `width`: each of its lines ('\n' between
// them) wrapped at spaces, a word wider than the whole width kept by its end.
// A single line too wide that reads "PATH: REASON" puts the path on a line of
// its own, shortened from the left when it must be, and the reason, wrapped,
// on the lines after it. Lines past `max_lines` are dropped.
std::vector<std::string> fit_lines(FONT* f, const std::string& text, int width, int max_lines);
