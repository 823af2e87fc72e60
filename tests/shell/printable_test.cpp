// Bytes read from files made safe to print: control bytes, backslashes and
// bytes outside well-formed UTF-8 escaped, every UTF-8 character kept.
#include "game/shell/printable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs a table of byte strings through printable and is_utf8 and compares both answers with the
// row. The two answers are independent: an escape sequence is well-formed UTF-8 and still gets
// escaped, while in ill-formed text each bad byte turns into a backslash, an x and two hex digits,
// so a lone 80 before an x gives \x80x.
TEST(Printable, EscapesWhatATerminalWouldActOnAndKeepsUtf8) {
  struct printable_case {
    const char* what;
    std::string text, shown;
    bool utf8;
  } cases[] = {
      {"plain", "data/levels/my set/", "data/levels/my set/", true},
      {"accents and a moon", "Caf\xc3\xa9 \xf0\x9f\x8c\x99", "Caf\xc3\xa9 \xf0\x9f\x8c\x99", true},
      {"an escape sequence", "\x1b[2J", "\\x1b[2J", true},
      {"line ends, tab and delete", "a\r\nb\tc\x7f", "a\\x0d\\x0ab\\x09c\\x7f", true},
      {"a backslash", "a\\b", "a\\x5cb", true},
      {"Latin-1", "caf\xe9", "caf\\xe9", false},
      {"a lone continuation byte", "\x80x", "\\x80x", false},
      {"cut short", "\xe2\x82", "\\xe2\\x82", false},
      {"overlong", "\xc0\x80", "\\xc0\\x80", false},
      {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80", false},
      {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80", false},
      {"empty", "", "", true},
  };
  for (const printable_case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(printable(c.text), c.shown);
    EXPECT_EQ(is_utf8(c.text), c.utf8);
  }
}

}  // namespace
