// The atomic writer: a new file appears whole or not at all, and the old one
// survives every failure.
#include "game/shell/atomic_file.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/base.h"

namespace {

using atomic_file::fail_step;

std::vector<std::string> entries(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string n = e->d_name;
      if (n != "." && n != "..") names.push_back(n);
    }
    closedir(d);
  }
  return names;
}

struct AtomicFile : testing::Test {
  std::string dir = make_temp_dir("atomic");
  std::string path = dir + "/settings.txt";
  void TearDown() override { atomic_file::fail_next_writes_at(fail_step::none); }
};

TEST_F(AtomicFile, WritesANewFileAndReplacesAnOldOne) {
  std::string error;
  ASSERT_TRUE(atomic_file::write_file(path, "255\n255\n1", error)) << error;
  EXPECT_EQ(read_text_file(path), "255\n255\n1");
  ASSERT_TRUE(atomic_file::write_file(path, "0", error)) << error;
  EXPECT_EQ(read_text_file(path), "0");
  EXPECT_EQ(entries(dir), std::vector<std::string>{"settings.txt"});
}

TEST_F(AtomicFile, AnEmptyContentsIsAnEmptyFile) {
  std::string error;
  ASSERT_TRUE(atomic_file::write_file(path, "", error)) << error;
  EXPECT_EQ(read_text_file(path), "");
}

TEST_F(AtomicFile, AFailureAtAnyStepKeepsTheOldFileAndLeavesNoTemporary) {
  for (fail_step step : {fail_step::open, fail_step::write, fail_step::close, fail_step::rename}) {
    write_text_file(path, "old");
    atomic_file::fail_next_writes_at(step);
    std::string error;
    EXPECT_FALSE(atomic_file::write_file(path, "new contents", error)) << static_cast<int>(step);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(read_text_file(path), "old");
    EXPECT_EQ(entries(dir), std::vector<std::string>{"settings.txt"});
  }
}

TEST_F(AtomicFile, AMissingDirectoryIsReportedNotCreated) {
  std::string error;
  EXPECT_FALSE(atomic_file::write_file(dir + "/no such dir/save.lws", "x", error));
  EXPECT_NE(error.find("no such dir/save.lws"), std::string::npos) << error;
  EXPECT_TRUE(entries(dir).empty());
}

TEST_F(AtomicFile, AMakerThatFailsOrWritesNothingKeepsTheOldFile) {
  struct maker_case {
    const char* what;
    std::function<bool(const std::string&)> make;
  } cases[] = {
      {"reports failure", [](const std::string&) { return false; }},
      {"writes nothing", [](const std::string&) { return true; }},
      {"writes and removes", [](const std::string& t) { return std::remove(t.c_str()) == 0; }},
  };
  for (const maker_case& c : cases) {
    write_text_file(path, "old");
    std::string error;
    EXPECT_FALSE(atomic_file::write_file_with(path, c.make, error)) << c.what;
    EXPECT_EQ(read_text_file(path), "old") << c.what;
    EXPECT_EQ(entries(dir), std::vector<std::string>{"settings.txt"}) << c.what;
  }
}

TEST_F(AtomicFile, AMakerWritesTheTemporaryPathWhichBecomesTheFile) {
  std::string error;
  std::string seen;
  ASSERT_TRUE(atomic_file::write_file_with(
      path,
      [&](const std::string& temp) {
        seen = temp;
        write_text_file(temp, "picture");
        return true;
      },
      error))
      << error;
  EXPECT_EQ(seen.rfind(dir + "/", 0), 0u) << "the temporary file lies beside the target";
  EXPECT_EQ(read_text_file(path), "picture");
  EXPECT_EQ(entries(dir), std::vector<std::string>{"settings.txt"});
}

}  // namespace
