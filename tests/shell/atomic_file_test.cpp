// The atomic writer: a new file appears whole or not at all, and the old one
// survives every failure.
#include "game/shell/atomic_file.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <string>
#include <vector>

#include "tests/support/base.h"

namespace {

using atomic_file::fail_step;

// Names come back in the order readdir gives them, which is unspecified, so comparing the result
// with a list is dependable only for one name at most. Hidden files are listed too, so a leftover
// temporary shows whatever its name. A directory that can't be opened gives an empty list, just as
// an empty one does.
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

bool file_exists(const std::string& path) {
  struct stat st {};
  // lstat looks at the link itself, so a symbolic link whose target is gone still counts as
  // existing.
  return lstat(path.c_str(), &st) == 0;
}

// What a write killed a minute ago left.
void make_old(const std::string& path) {
  write_text_file(path, "half");
  // Access and modification time both go back 60 seconds, past the half minute in which a file may
  // still be in use. This has to follow the write, which would set the modification time to now.
  timespec times[2] = {{std::time(nullptr) - 60, 0}, {std::time(nullptr) - 60, 0}};
  utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// The path is built from dir, so dir must stay declared first. The step chosen to fail is set
// through a free function and not held in the fixture, so TearDown resets it to keep it from
// reaching a later test.
struct AtomicFile : testing::Test {
  std::string dir = make_temp_dir("atomic");
  std::string path = dir + "/settings.txt";
  void TearDown() override { atomic_file::fail_next_writes_at(fail_step::none); }
};

TEST_F(AtomicFile, WritesANewFileAndReplacesAnOldOne) {
  std::string error;
  ASSERT_TRUE(atomic_file::write_file(path, "255\n255\n1", error)) << error;
  EXPECT_EQ(read_text_file(path), "255\n255\n1");
  // The second contents are shorter on purpose: writing "0" over the old bytes without cutting the
  // file would leave "055\n255\n1".
  ASSERT_TRUE(atomic_file::write_file(path, "0", error)) << error;
  EXPECT_EQ(read_text_file(path), "0");
  EXPECT_EQ(entries(dir), std::vector<std::string>{"settings.txt"});
}

TEST_F(AtomicFile, AnEmptyContentsIsAnEmptyFile) {
  std::string error;
  ASSERT_TRUE(atomic_file::write_file(path, "", error)) << error;
  EXPECT_EQ(read_text_file(path), "");
}

// Every step of a write can fail, the flush to the disk (fsync) too: a file
// whose data never reached the disk must not replace the old one.
const fail_step every_step[] = {fail_step::open, fail_step::write, fail_step::sync, fail_step::close, fail_step::rename};

TEST_F(AtomicFile, AFailureAtAnyStepKeepsTheOldFileAndLeavesNoTemporary) {
  for (fail_step step : every_step) {
    SCOPED_TRACE(static_cast<int>(step));
    // The old file is put back before each failure is set, so every round starts from the same
    // state and a step that lets the new contents through shows in its own round.
    write_text_file(path, "old");
    atomic_file::fail_next_writes_at(step);
    std::string error;
    EXPECT_FALSE(atomic_file::write_file(path, "new contents", error));
    // The message must name the target the caller asked for.
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(read_text_file(path), "old");
    EXPECT_EQ(entries(dir), std::vector<std::string>{"settings.txt"});
  }
}

// The maker does its own writing and reports success, yet each of the five steps, open and write
// included, must still make the whole call fail.
TEST_F(AtomicFile, AMakersFileFailingAtAnyLaterStepKeepsTheOldFile) {
  auto make = [](const std::string& temp) {
    write_text_file(temp, "picture");
    return true;
  };
  for (fail_step step : every_step) {
    SCOPED_TRACE(static_cast<int>(step));
    write_text_file(path, "old");
    atomic_file::fail_next_writes_at(step);
    std::string error;
    EXPECT_FALSE(atomic_file::write_file_with(path, make, error));
    EXPECT_EQ(read_text_file(path), "old");
    EXPECT_EQ(entries(dir), std::vector<std::string>{"settings.txt"});
  }
}

// The refused names each break one part of the form: no target name before the dot, no suffix at
// all, five characters, seven, a hyphen among the six, and an underscore where the hyphen belongs.
TEST(AtomicFileNames, TheTemporaryFormIsTheTargetThenTmpAndSixLettersOrDigits) {
  struct name_case {
    const char* name;
    bool temporary;
  } cases[] = {
      {"Save_001.lws.tmp-a8Xk2Q", true}, {"settings.txt.tmp-000000", true}, {"my level.map.tmp-ZZzz99", true},
      {".tmp-a8Xk2Q", false},           {"Save_001.lws", false},           {"Save_001.lws.tmp-a8Xk2", false},
      {"Save_001.lws.tmp-a8Xk2Q7", false}, {"notes.tmp-a8X-2Q", false},     {"notes.tmp_a8Xk2Q", false},
  };
  for (const name_case& c : cases) EXPECT_EQ(atomic_file::is_temporary_name(c.name), c.temporary) << c.name;
}

// What a write killed before its rename leaves is removed at start-up, at any
// depth; every other file stays, a link to a directory is followed once, and
// a file the link names is never removed through it; one written in the last
// half minute may be another program's write in progress and stays.
TEST_F(AtomicFile, StrayTemporariesAreRemovedAndNothingElse) {
  std::string root = dir + "/tree";
  ASSERT_EQ(mkdir(root.c_str(), 0755), 0);
  ASSERT_EQ(mkdir((root + "/data").c_str(), 0755), 0);
  ASSERT_EQ(mkdir((root + "/data/saves").c_str(), 0755), 0);
  // A directory whose name has the temporary form. It must stay, and the file x inside it, listed
  // in kept, proves that it did.
  ASSERT_EQ(mkdir((root + "/data/saves/Save_001.lws.tmp-dir001").c_str(), 0755), 0);
  const char* kept[] = {"data/settings.txt", "data/saves/Save_001.lws", "data/saves/Save_001.lws.tmp-12345",
                        "data/saves/notes.tmp", "data/saves/Save_001.lws.tmp-dir001/x"};
  const char* strays[] = {"data/settings.txt.tmp-Ab12Cd", "data/saves/Save_001.lws.tmp-a8Xk2Q"};
  for (const char* f : kept) write_text_file(root + "/" + f, "keep");
  for (const char* f : strays) make_old(root + "/" + f);
  write_text_file(root + "/data/key_bindings.txt.tmp-Fresh1", "being written");  // a write in progress
  std::string outside = dir + "/outside";
  ASSERT_EQ(mkdir(outside.c_str(), 0755), 0);
  make_old(outside + "/level.map.tmp-Qq11Ww");
  ASSERT_EQ(symlink(outside.c_str(), (root + "/data/linked").c_str()), 0);
  ASSERT_EQ(symlink((outside + "/level.map.tmp-Qq11Ww").c_str(), (root + "/data/link.tmp-Zz99Yy").c_str()), 0);
  // This link leads back to the root, so a walk that didn't remember where it had been would go
  // round and round.
  ASSERT_EQ(symlink(root.c_str(), (root + "/data/loop").c_str()), 0);

  ::testing::internal::CaptureStderr();
  // Three are the two strays in the tree plus the old file in outside, reached through
  // data/linked. The fresh file, the directory with a temporary's name and the link with one don't
  // count.
  EXPECT_EQ(atomic_file::remove_stray_temporaries(root), 3);
  std::string said = ::testing::internal::GetCapturedStderr();
  for (const char* f : strays) {
    EXPECT_FALSE(file_exists(root + "/" + f)) << f;
    // Each removal has to be reported on standard error with the file's path.
    EXPECT_NE(said.find(f), std::string::npos) << said;
  }
  for (const char* f : kept) EXPECT_EQ(read_text_file(root + "/" + f), "keep") << f;
  EXPECT_TRUE(file_exists(root + "/data/key_bindings.txt.tmp-Fresh1")) << "another program's write in progress stays";
  EXPECT_FALSE(file_exists(outside + "/level.map.tmp-Qq11Ww")) << "removed once, through the linked directory";
  struct stat st {};
  // The link's target has been removed by now, so only lstat, which doesn't follow it, can show
  // that the link itself is still there.
  EXPECT_EQ(lstat((root + "/data/link.tmp-Zz99Yy").c_str(), &st), 0) << "a link is no file of the writer";
}

TEST_F(AtomicFile, AMissingDirectoryIsReportedNotCreated) {
  std::string error;
  EXPECT_FALSE(atomic_file::write_file(dir + "/no such dir/save.lws", "x", error));
  EXPECT_NE(error.find("no such dir/save.lws"), std::string::npos) << error;
  // Nothing may appear in the parent either, neither the absent directory nor a temporary.
  EXPECT_TRUE(entries(dir).empty());
}

// A maker's true is not enough, as there must also be a file to put in place. The last maker
// returns true only when it really removed something, and either answer must leave the old file
// alone.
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
  // rfind with position 0 tests for a prefix. Being in the target's directory keeps both names on
  // one file system, which rename needs to replace the target in a single step.
  EXPECT_EQ(seen.rfind(dir + "/", 0), 0u) << "the temporary file lies beside the target";
  EXPECT_EQ(read_text_file(path), "picture");
  EXPECT_EQ(entries(dir), std::vector<std::string>{"settings.txt"});
}

}  // namespace
