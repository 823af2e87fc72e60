// story_texts_test.cpp -- every text of the story fits the message box: at
// most four lines of at most 39 printed characters, each narrower than the panel.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shell/datafiles.h"
#include "game/story/ending_screen.h"
#include "game/story/introduction_screen.h"
#include "tests/story/story_support.h"

namespace {

// The printed lines of a text: '|' breaks a line, '^' prints nothing.
std::vector<std::string> printed_lines(const char* text) {
  std::vector<std::string> lines(1);
  for (const char* p = text; *p; p++) {
    if (*p == '|')
      lines.emplace_back();
    else if (*p != '^')
      lines.back() += *p;
  }
  return lines;
}

TEST(StoryTexts, EveryTextFitsTheMessageBox) {
  story_headless();
  FONT* f = datafile_font(d_system, 30);
  ASSERT_TRUE(f);
  constexpr int room = 530 - 2 * 5;  // the panel less the margin on each side
  std::vector<const char*> texts(introduction_texts, introduction_texts + introduction_text_count);
  texts.insert(texts.end(), ending_texts, ending_texts + ending_text_count);
  for (const char* t : texts) {
    SCOPED_TRACE(t);
    std::vector<std::string> lines = printed_lines(t);
    EXPECT_LE(lines.size(), 4u);
    for (const std::string& l : lines) {
      EXPECT_LE(l.size(), 39u) << l;
      EXPECT_LE(text_length(f, l.c_str()), room) << l;
      for (char c : l) EXPECT_TRUE(c >= 32 && c <= 126) << "unprintable byte in " << l;
    }
  }
}

}  // namespace
