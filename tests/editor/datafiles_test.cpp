// datafiles_test.cpp -- the editor's data files: the staged ones hold what the
// editor uses, and files that lack an object are refused with their message.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "build_settings.h"
#include "editor/datafiles.h"
#include "tests/editor/editor_test_support.h"

namespace {

struct staged_file {
  int id;
  const char* path;
};

TEST(EditorDatafiles, TheStagedFilesHoldEveryObjectTheEditorUses) {
  headless_editor();
  const staged_file files[] = {{DF_TILES, "d_tiles"},
                               {DF_BUILD_TILES, "d_build_tiles"},
                               {DF_DATA, "d_data"},
                               {DF_BACKGROUNDS, "d_backgrounds"},
                               {DF_SYSTEM, "d_system"}};
  packfile_password(LUNEWICK_DATA_PASSWORD);
  for (const staged_file& f : files) {
    SCOPED_TRACE(f.path);
    std::string path = std::string(LUNEWICK_STAGE_DIR) + "/data/" + f.path + ".dat";
    DATAFILE* d = load_datafile(path.c_str());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(check_datafile(f.id, d), nullptr);
    if (f.id == DF_DATA) {
      EXPECT_EQ(datafile_bitmap(d, DD_BACKDROP)->w, 800);
      EXPECT_EQ(datafile_bitmap(d, DD_BACKDROP)->h, 600);
      for (int i = DD_START_MARKER; i <= DD_EXIT_MARKER; i++) EXPECT_EQ(datafile_bitmap(d, i)->w, 32);
    }
    unload_datafile(d);
  }
  packfile_password(nullptr);
}

// A made-up file of `count` 8 x 8 bitmaps, one of them replaced by nothing.
DATAFILE* file_of(int count, int missing) {
  auto* d = static_cast<DATAFILE*>(std::calloc(static_cast<std::size_t>(count) + 1, sizeof(DATAFILE)));
  for (int i = 0; i < count; i++) {
    d[i].type = i == missing ? DAT_ID('D', 'A', 'T', 'A') : DAT_BITMAP;
    d[i].dat = i == missing ? nullptr : create_bitmap(8, 8);
  }
  d[count].type = DAT_END;
  return d;
}

struct refused_case {
  const char* name;
  int id, count, missing;
  const char* message;
};

TEST(EditorDatafiles, FilesLackingAnObjectAreRefusedWithTheirMessage) {
  headless_editor();
  const refused_case cases[] = {
      {"tiles: only the hidden object", DF_TILES, 1, -1, "Failed to load tile data."},
      {"tiles: a tile that is no picture", DF_TILES, 5, 2, "Failed to load tile data."},
      {"build tiles: one short", DF_BUILD_TILES, 18, -1, "Failed to load build tile data."},
      {"build tiles: the tunnel missing", DF_BUILD_TILES, 19, 17, "Failed to load build tile data."},
      {"data: the exit marker missing", DF_DATA, 27, -1, "Failed to load data data."},
      {"data: a button missing", DF_DATA, 36, 14, "Failed to load data data."},
      {"data: no Play, Check, Watch or New Set", DF_DATA, 28, -1, "Failed to load data data."},
      {"backgrounds: one object", DF_BACKGROUNDS, 1, -1, "Failed to load background data."},
      {"system: no font", DF_SYSTEM, 26, -1, "Failed to load system data."},
  };
  for (const refused_case& c : cases) {
    SCOPED_TRACE(c.name);
    DATAFILE* d = file_of(c.count, c.missing);
    const char* message = check_datafile(c.id, d);
    EXPECT_STREQ(message ? message : "(accepted)", c.message);
    unload_datafile(d);
  }
  EXPECT_STREQ(check_datafile(DF_DATA, nullptr), "Failed to load data data.");
  DATAFILE* fine = file_of(36, -1);
  EXPECT_EQ(check_datafile(DF_DATA, fine), nullptr);
  unload_datafile(fine);
}

// A data file cut short or changed ends the editor with its message and the
// reason before the library's loader (which crashes on such files) sees it.
TEST(EditorDatafiles, ADamagedFileEndsTheEditorBeforeTheLoaderSeesIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  headless_editor();
  const staged_file files[] = {{DF_TILES, "d_tiles"}, {DF_DATA, "d_data"}, {DF_SYSTEM, "d_system"}};
  const char* messages[] = {"Failed to load tile data.", "", "Failed to load data data.", "", "Failed to load system data."};
  for (const staged_file& f : files) {
    SCOPED_TRACE(f.path);
    std::string tree = make_temp_dir("editor-data");
    std::string copy = "mkdir -p '" + tree + "/data' && cp " LUNEWICK_STAGE_DIR "/data/d_*.dat " LUNEWICK_STAGE_DIR
                       "/data/checksums.txt '" + tree + "/data/'";
    ASSERT_EQ(std::system(copy.c_str()), 0);
    std::string path = tree + "/data/" + f.path + ".dat";
    std::string bytes = read_text_file(path);
    write_text_file(path, bytes.substr(0, bytes.size() / 2));
    ASSERT_EQ(chdir(tree.c_str()), 0);
    EXPECT_EXIT(
        {
          dup2(2, 1);
          load_datafiles();
        },
        ::testing::ExitedWithCode(1),
        std::string(messages[f.id]) + "\ndata/" + f.path + ".dat is damaged or from another build");
  }
}

}  // namespace
