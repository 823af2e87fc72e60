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

// Checks the editor's data files at three points: the staged files as built, made-up files in
// memory that lack something, and damaged copies on disk. The first two hand a loaded DATAFILE to
// check_datafile, which returns an empty string for a good file and otherwise the message to show.
// The last runs load_datafiles in a child process, because a damaged file ends the program. The
// DF_ ids tie each file to its rules and its message.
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
  // Allegro keeps the password as global state and applies it when a packed file is opened, so it
  // is set before the first load and cleared after the last, lest it apply to files opened later.
  packfile_password(LUNEWICK_DATA_PASSWORD);
  for (const staged_file& f : files) {
    SCOPED_TRACE(f.path);
    std::string path = std::string(LUNEWICK_STAGE_DIR) + "/data/" + f.path + ".dat";
    DATAFILE* d = load_datafile(path.c_str());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(check_datafile(f.id, d), "");
    // d_data gets a closer look because its objects differ in size: the backdrop fills the 800 x
    // 600 window, while the markers have to be as wide as a 32-pixel field cell.
    if (f.id == DF_DATA) {
      EXPECT_EQ(datafile_bitmap(d, DD_BACKDROP)->w, 800);
      EXPECT_EQ(datafile_bitmap(d, DD_BACKDROP)->h, 600);
      for (int i = DD_START_MARKER; i <= DD_EXIT_MARKER; i++) EXPECT_EQ(datafile_bitmap(d, i)->w, 32);
    }
    unload_datafile(d);
  }
  packfile_password(nullptr);
}

// A made-up file of `count` bitmaps of the size the editor takes from file
// `id` (an 800 x 600 backdrop first in d_data), one of them replaced by
// nothing, another (`wrong_size`) 8 x 8.
DATAFILE* file_of(int id, int count, int missing, int wrong_size = -1) {
  // One entry more than count is allocated for the DAT_END mark, where unload_datafile stops. The
  // caller owns the result and frees it, bitmaps included, with unload_datafile.
  auto* d = static_cast<DATAFILE*>(std::calloc(static_cast<std::size_t>(count) + 1, sizeof(DATAFILE)));
  for (int i = 0; i < count; i++) {
    int w = id == DF_BACKGROUNDS ? 640 : id == DF_DATA && i == DD_BACKDROP ? 800 : 32;
    int h = id == DF_BACKGROUNDS ? 480 : id == DF_DATA && i == DD_BACKDROP ? 600 : 32;
    if (i == wrong_size) w = h = 8;
    // The replaced object keeps its place, so those after it keep their numbers. It is therefore
    // reported as "not a bitmap", whereas a file that ends too early gives "is missing".
    d[i].type = i == missing ? DAT_ID('D', 'A', 'T', 'A') : DAT_BITMAP;
    d[i].dat = i == missing ? nullptr : create_bitmap(w, h);
  }
  d[count].type = DAT_END;
  return d;
}

// An index of -1 in missing or wrong_size matches no object, so nothing is replaced or resized.
struct refused_case {
  const char* name;
  int id, count, missing, wrong_size;
  const char* message;
};

// The message names the object at fault. Counting starts at 0, so a build tile file of 18 objects
// ends at 17 and object 18 is the one reported. The system file holds 26 objects, all bitmaps, and
// fails for its kind of object, not for its length.
TEST(EditorDatafiles, FilesLackingAnObjectAreRefusedWithTheirMessage) {
  headless_editor();
  const refused_case cases[] = {
      {"tiles: none", DF_TILES, 0, -1, -1, "Failed to load tile data.\ndata/d_tiles.dat: object 0 is missing."},
      {"tiles: a tile that is no picture", DF_TILES, 5, 2, -1, "Failed to load tile data.\ndata/d_tiles.dat: object 2 is not a bitmap."},
      {"tiles: a tile of another size", DF_TILES, 5, -1, 3, "Failed to load tile data.\ndata/d_tiles.dat: object 3 is 8 x 8, not 32 x 32."},
      {"build tiles: one short", DF_BUILD_TILES, 18, -1, -1, "Failed to load build tile data.\ndata/d_build_tiles.dat: object 18 is missing."},
      {"build tiles: the tunnel missing", DF_BUILD_TILES, 19, 17, -1, "Failed to load build tile data.\ndata/d_build_tiles.dat: object 17 is not a bitmap."},
      {"data: the exit marker missing", DF_DATA, 27, -1, -1, "Failed to load data data.\ndata/d_data.dat: object 27 is missing."},
      {"data: a button missing", DF_DATA, 36, 14, -1, "Failed to load data data.\ndata/d_data.dat: object 14 is not a bitmap."},
      {"data: no Play, Check, Watch or New Set", DF_DATA, 28, -1, -1, "Failed to load data data.\ndata/d_data.dat: object 28 is missing."},
      {"data: a small backdrop", DF_DATA, 36, -1, 0, "Failed to load data data.\ndata/d_data.dat: object 0 is 8 x 8, not 800 x 600."},
      {"backgrounds: one object", DF_BACKGROUNDS, 1, -1, -1, "Failed to load background data.\ndata/d_backgrounds.dat: object 1 is missing."},
      {"backgrounds: a small one", DF_BACKGROUNDS, 4, -1, 2, "Failed to load background data.\ndata/d_backgrounds.dat: object 2 is 8 x 8, not 640 x 480."},
      {"system: no font", DF_SYSTEM, 26, -1, -1, "Failed to load system data.\ndata/d_system.dat: object 8 is not a font."},
  };
  for (const refused_case& c : cases) {
    SCOPED_TRACE(c.name);
    DATAFILE* d = file_of(c.id, c.count, c.missing, c.wrong_size);
    std::string message = check_datafile(c.id, d);
    EXPECT_EQ(message.empty() ? "(accepted)" : message, c.message);
    unload_datafile(d);
  }
  EXPECT_EQ(check_datafile(DF_DATA, nullptr), "Failed to load data data.\ndata/d_data.dat: nothing was loaded.");
  // The counterpart to the refusals: 36 objects of the right kind and size pass, so the d_data
  // cases above fail for the one thing each of them changes.
  DATAFILE* fine = file_of(DF_DATA, 36, -1);
  EXPECT_EQ(check_datafile(DF_DATA, fine), "");
  unload_datafile(fine);
}

// A data file cut short or changed ends the editor with its message and the
// reason before the library's loader (which crashes on such files) sees it.
TEST(EditorDatafiles, ADamagedFileEndsTheEditorBeforeTheLoaderSeesIt) {
  // In this style GoogleTest starts the test program again for the child and runs this test up to
  // the exit check, so the copying and cutting below happen there as well.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  headless_editor();
  const staged_file files[] = {{DF_TILES, "d_tiles"}, {DF_DATA, "d_data"}, {DF_SYSTEM, "d_system"}};
  // Indexed by f.id, not by position in files, so the order has to follow the DF_ ids; entries for
  // ids that files leaves out are not read.
  const char* messages[] = {"Failed to load tile data.", "", "Failed to load data data.", "", "Failed to load system data."};
  for (const staged_file& f : files) {
    SCOPED_TRACE(f.path);
    // Each round gets a tree of its own, so the file cut in this round is the only damaged one and
    // the message must name it.
    std::string tree = make_temp_dir("editor-data");
    std::string copy = "mkdir -p '" + tree + "/data' && cp " LUNEWICK_STAGE_DIR "/data/d_*.dat " LUNEWICK_STAGE_DIR
                       "/data/checksums.txt '" + tree + "/data/'";
    ASSERT_EQ(std::system(copy.c_str()), 0);
    std::string path = tree + "/data/" + f.path + ".dat";
    std::string bytes = read_text_file(path);
    // Keeps the first half of the bytes, while the copied checksums.txt still describes the whole
    // file.
    write_text_file(path, bytes.substr(0, bytes.size() / 2));
    // The editor finds its files as data/... under the working directory, so the process has to
    // move into the damaged tree before it loads.
    ASSERT_EQ(chdir(tree.c_str()), 0);
    // GoogleTest matches the text against the child's stderr alone, so the child first sends its
    // stdout there too. The child must also exit with code 1; a crash in the loader would end it
    // by a signal and fail the check.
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
