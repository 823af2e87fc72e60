// The solution files' format: what is read, and the lines that are refused.
#include <gtest/gtest.h>

#include <string>

#include "tests/levels/solution.h"

namespace {

TEST(SolutionFormat, ReadsWaitsHeldKeysAndPressesWithComments) {
  solution s;
  std::string error;
  ASSERT_TRUE(parse_solution("# a level\nwait 42\n\nhold right 16   # walk\nhold up+space 1\npress build\n", s, error))
      << error;
  ASSERT_EQ(s.steps.size(), 4u);
  EXPECT_TRUE(s.steps[0].keys.empty());
  EXPECT_EQ(s.steps[0].ticks, 42);
  EXPECT_EQ(s.steps[0].line, 2);
  EXPECT_EQ(s.steps[1].keys, std::vector<std::string>{"right"});
  EXPECT_EQ(s.steps[1].ticks, 16);
  EXPECT_EQ(s.steps[2].keys, (std::vector<std::string>{"up", "space"}));
  EXPECT_EQ(s.steps[2].ticks, 1);
  EXPECT_EQ(s.steps[3].keys, std::vector<std::string>{"build"});
  EXPECT_EQ(s.steps[3].ticks, 1);
  EXPECT_EQ(s.steps[3].line, 6);
}

class RefusedLine : public ::testing::TestWithParam<const char*> {};

TEST_P(RefusedLine, IsReportedWithItsLineNumber) {
  solution s;
  std::string error;
  // The good first line makes the expected 2 prove that the counter moved on.
  EXPECT_FALSE(parse_solution(std::string("wait 1\n") + GetParam() + "\n", s, error));
  EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
}

// "wait 9999999" has seven digits where six are allowed; "+right" yields an empty first key name,
// while "right+" needs its own check, as getline gives no empty last part.
INSTANTIATE_TEST_SUITE_P(Lines, RefusedLine,
                         ::testing::Values("wait", "wait 0", "wait -3", "wait 12x", "wait 9999999", "hold right",
                                           "hold jump 3", "hold right+ 3", "hold +right 3", "press", "press left 2",
                                           "walk right 3", "hold right 3 4"));

}  // namespace
