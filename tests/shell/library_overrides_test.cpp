// library_overrides_test.cpp -- the library's background sleep stretched and
// nothing else, and the window's 15- and 16-bit to 32-bit conversion: the
// library's own layout, even levels, and only the pixels of the rectangle.
#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/shell/library_overrides.h"
#include "tests/support/headless.h"

namespace {

struct sleep_case {
  int descriptors;
  long timeout_us, becomes_us;
};

TEST(LibrarySleep, OnlyTheLibrarysOneMillisecondPauseIsStretched) {
  const sleep_case cases[] = {
      {0, 1000, library_poll_sleep_us},  // the background thread's pause between passes
      {0, 999, 999},    {0, 1001, 1001},  // the timer thread's waits, whatever they come to
      {0, 16000, 16000}, {0, 0, 0},
      {3, 1000, 1000},  // a wait on descriptors is someone else's
  };
  for (const sleep_case& c : cases)
    EXPECT_EQ(stretched_library_sleep_us(c.descriptors, c.timeout_us), c.becomes_us)
        << c.descriptors << " descriptors, " << c.timeout_us << " us";
}

class WindowConversion : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { headless_allegro(); }
};

// Every pixel value converted by ours and by the library's converter.
struct converted_values {
  std::vector<std::uint32_t> ours, library;
};

converted_values convert_every_value(int depth) {
  std::vector<std::uint16_t> src(65536);
  for (int v = 0; v < 65536; v++) src[static_cast<std::size_t>(v)] = static_cast<std::uint16_t>(v);
  converted_values out{std::vector<std::uint32_t>(65536), std::vector<std::uint32_t>(65536)};
  GRAPHICS_RECT from = {256, 256, 512, src.data()};
  GRAPHICS_RECT to = {256, 256, 1024, out.ours.data()};
  _get_colorconv_blitter(depth, 32)(&from, &to);
  to.data = out.library.data();
  library_colour_converter(depth, 32)(&from, &to);
  return out;
}

int channel(std::uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 255); }

// A channel of the frame's pixel, where it lies and how many levels it has.
struct channel_field {
  int shift, levels, shift_out;
};

TEST_P(WindowConversion, KeepsTheLibrarysLayoutWithEvenLevels) {
  int depth = GetParam();
  converted_values v = convert_every_value(depth);
  int values = depth == 15 ? 0x8000 : 0x10000;  // a 15-bit pixel's top bit is never set
  int worst = 0;
  for (int p = 0; p < values; p++) {
    EXPECT_EQ(v.ours[p] >> 24, 0u);
    for (int shift : {0, 8, 16}) worst = std::max(worst, std::abs(channel(v.ours[p], shift) - channel(v.library[p], shift)));
  }
  EXPECT_LE(worst, 8) << "a channel landed elsewhere than the library puts it";
  // Each level of each channel alone: within rounding of its even share of
  // 255 and never below the level under it (the library's tables are off by
  // a step here and there).
  const channel_field fields15[] = {{10, 32, 16}, {5, 32, 8}, {0, 32, 0}};
  const channel_field fields16[] = {{11, 32, 16}, {5, 64, 8}, {0, 32, 0}};
  for (const channel_field& f : depth == 15 ? fields15 : fields16) {
    int last = -1;
    for (int level = 0; level < f.levels; level++) {
      int got = channel(v.ours[level << f.shift], f.shift_out);
      double even = level * 255.0 / (f.levels - 1);
      EXPECT_LE(std::abs(got - even), 1.0) << "level " << level << " of the channel at bit " << f.shift;
      EXPECT_GT(got, last);
      last = got;
    }
  }
}

// A rectangle inside larger rows: each row converted to its width, nothing past it.
TEST_P(WindowConversion, TouchesOnlyTheRectangle) {
  int depth = GetParam();
  std::vector<std::uint16_t> src(20 * 3, 0x7fff);
  std::vector<std::uint32_t> dest(30 * 3, 0x12345678u);
  GRAPHICS_RECT from = {7, 3, 20 * 2, src.data()};
  GRAPHICS_RECT to = {7, 3, 30 * 4, dest.data()};
  _get_colorconv_blitter(depth, 32)(&from, &to);
  for (int y = 0; y < 3; y++)
    for (int x = 0; x < 30; x++) {
      std::uint32_t got = dest[static_cast<std::size_t>(y * 30 + x)];
      if (x < 7)
        EXPECT_NE(got, 0x12345678u) << x << ", " << y;
      else
        EXPECT_EQ(got, 0x12345678u) << x << ", " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, WindowConversion, ::testing::Values(15, 16),
                         [](const ::testing::TestParamInfo<int>& p) { return "from_" + std::to_string(p.param); });

// Other pairs of depths are the library's own converters.
TEST(WindowConversionOthers, AreTheLibrarys) {
  headless_allegro();
  EXPECT_EQ(_get_colorconv_blitter(15, 16), library_colour_converter(15, 16));
  EXPECT_EQ(_get_colorconv_blitter(16, 24), library_colour_converter(16, 24));
}

}  // namespace
