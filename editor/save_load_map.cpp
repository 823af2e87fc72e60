// save_load_map.cpp -- the editor's level and level-set files.
#include "editor/save_load_map.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>
#include <set>

#include "editor/datafiles.h"
#include "editor/do_drawing.h"
#include "editor/input_dialog.h"
#include "editor/map.h"
#include "editor/tile_picker.h"
#include "game/world/level_file.h"

char filename_buffer[256] = "";
char last_filename[256] = "";
char level_set_name[256] = "Level Set Name";

namespace {

const int path_size = 256;

void screen_text(const char* text, int y) { white_text(screen, text, 0, y); }

void title_screen_line(const char* title) {
  clear_bitmap(screen);
  screen_text(title, 0);
}

void read_key() { readkey(); }

int escape_released() {
  if (!key[KEY_ESC]) return 0;
  while (key[KEY_ESC]) rest(1);
  return -1;
}

// The picture counts of the loaded data files: what a map may refer to.
level_file::picture_counts loaded_picture_counts() {
  level_file::picture_counts counts;
  counts.tiles = last_tile_position;
  counts.backgrounds = bg_dat_end + 1;
  return counts;
}

// The two failure lines, with the reason between them when there is one.
void chain_failed(const chain_walk_io& io, const char* reason = nullptr) {
  io.show("Level Set Did Not Compile! Aborting!", 20);
  if (reason) io.show(reason, 30);
  io.show("Press Any Key", reason ? 40 : 30);
  io.wait_for_key();
}

// The next map's file name from the map at path; empty when the file cannot
// be opened or ends before its third line.
std::string chain_link(const char* path) {
  level_file::level lv;
  lv.next_map.clear();
  return level_file::read_file(path, lv) ? lv.next_map : "";
}

}  // namespace

const chain_walk_io screen_chain_io = {screen_text, read_key, escape_released};

char* truncate_level_set_directory(char* path) {
  char* slash = std::strrchr(path, '/');
  if (slash)
    slash[1] = '\0';
  else
    path[0] = '\0';
  return path;
}

int write_map_file(const char* path) {
  copy_text(the_map.file_name, sizeof the_map.file_name, get_filename(path));
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return 0;
  level_file::write(f, the_map.to_level());
  std::fclose(f);
  return -1;
}

int read_map_file(const char* path) {
  the_map.flush();
  level_file::level lv = the_map.to_level();
  if (!level_file::read_file(path, lv)) return 0;
  level_file::repair(lv, loaded_picture_counts());
  the_map.from_level(lv);
  return -1;
}

int read_next_map_file(const char* path) {
  level_file::level lv;
  lv.file_name = the_map.next_map;
  if (!level_file::read_file(path, lv)) return 0;
  copy_text(the_map.next_map, sizeof the_map.next_map, lv.file_name.c_str());
  return -1;
}

int write_level_set_file(const char* path, const char* first_map, const char* set_name) {
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return 0;
  std::fprintf(f, "%s\n%s\n", first_map, set_name);
  std::fclose(f);
  return -1;
}

int walk_level_chain(const char* directory, const char* first, const chain_walk_io& io) {
  std::string current = first;
  char path[path_size], line[path_size + 32];
  // Every map's next name is fixed by its file, so a chain that comes back to a
  // name it has seen would go round for ever.
  std::set<std::string> visited;
  while (current != "end") {
    if (!visited.insert(current).second) {
      std::snprintf(line, sizeof line, "The chain comes back to %s", current.c_str());
      std::fprintf(stderr, "%s%s: the level set loops\n", directory, current.c_str());
      chain_failed(io, line);
      return 0;
    }
    int length = std::snprintf(path, sizeof path, "%s%s", directory, current.c_str());
    std::snprintf(line, sizeof line, "Processing: %s               ", path);
    io.show(line, 10);
    // A joined path longer than a path buffer is refused like a missing map.
    current = length < path_size ? chain_link(path) : "";
    if (current.empty()) {
      chain_failed(io);
      return 0;
    }
    if (io.escape_pressed()) return 0;
  }
  return -1;
}

void save_map() {
  copy_text(filename_buffer, path_size, last_filename);
  title_screen_line(" SAVING ");
  if (!file_select_ex("Save as?", filename_buffer, "map", path_size, -1, -1)) return;
  fix_filename_slashes(filename_buffer);
  write_map_file(filename_buffer);
}

void load_map() {
  title_screen_line(" LOADING ");
  if (!file_select_ex("Load?", filename_buffer, "map", path_size, -1, -1)) return;
  copy_text(last_filename, path_size, filename_buffer);
  read_map_file(filename_buffer);
}

void next_map() {
  title_screen_line(" LOADING ");
  if (!file_select_ex("Next Map?", filename_buffer, "map", path_size, -1, -1)) return;
  read_next_map_file(filename_buffer);
}

void level_set_loader() {
  title_screen_line(" Level Set Creator ");
  if (!file_select_ex("First map?", filename_buffer, "map", path_size, -1, -1)) return;
  fix_filename_slashes(filename_buffer);
  char first[path_size];
  copy_text(first, path_size, get_filename(filename_buffer));
  truncate_level_set_directory(filename_buffer);
  if (!walk_level_chain(filename_buffer, first, screen_chain_io)) return;
  screen_text(" Name your level set ", 20);
  name_level_set_dialog();
  char loader[path_size] = "";
  if (!file_select_ex("Save loader as?", loader, "lwl", path_size, -1, -1)) return;
  write_level_set_file(loader, first, level_set_name);
}
