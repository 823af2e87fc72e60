// save_load_map.cpp -- the editor's level and level-set files.
#include "editor/save_load_map.h"

#include <allegro.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <set>

#include "editor/datafiles.h"
#include "editor/do_drawing.h"
#include "editor/history.h"
#include "editor/input_dialog.h"
#include "editor/main_loop.h"
#include "editor/map.h"
#include "editor/set_folder.h"
#include "editor/status_line.h"
#include "editor/tile_picker.h"
#include "editor/timer.h"
#include "editor/waits.h"
#include "game/shell/atomic_file.h"
#include "game/shell/keys.h"
#include "game/world/level_file.h"

char filename_buffer[256] = "";
char last_filename[256] = "";
char level_set_name[256] = "Level Set Name";
char pending_save_path[256] = "";
std::string load_repairs;

namespace {

const int path_size = 256;

void screen_text(const char* text, int y) { white_text(screen, text, 0, y); }

// The screen a dialog opens on: the editor's backdrop and the dialog's title.
void title_screen_line(const char* title) {
  forget_shown_frame();
  if (BITMAP* backdrop = datafile_bitmap(d_data, DD_BACKDROP))
    blit(backdrop, screen, 0, 0, 0, 0, backdrop->w, backdrop->h);
  else
    clear_bitmap(screen);
  screen_text(title, 0);
  set_dialog_colours();
}

void set_error(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// Why the file at path cannot be read as a level, or "" when it can be tried.
std::string unreadable_reason(const char* path) {
  struct stat st;
  if (stat(path, &st) != 0) return std::strerror(errno);
  if (S_ISDIR(st.st_mode)) return "it is a folder";
  if (st.st_size == 0) return "the file is empty";
  return "";
}

// -1 when two paths name the same file.
int same_path(const char* a, const char* b) {
  char ca[1024], cb[1024];
  canonicalize_filename(ca, a, sizeof ca);
  canonicalize_filename(cb, b, sizeof cb);
  return std::strcmp(ca, cb) == 0 ? -1 : 0;
}

int escape_released() {
  if (!key[KEY_ESC]) return 0;
  wait_for_release(KEY_ESC);
  return -1;
}

// The picture counts of the loaded data files: what a map may refer to.
level_file::picture_counts loaded_picture_counts() {
  level_file::picture_counts counts;
  counts.tiles = last_tile_position;
  counts.backgrounds = bg_dat_end + 1;
  return counts;
}

// The failure lines: the title, every fault (wrapped to the screen's width),
// then a key.
void chain_failed(const chain_walk_io& io, const std::vector<std::string>& faults) {
  io.show("Level Set Did Not Compile! Aborting!", 20);
  int y = 30;
  for (const std::string& f : faults)
    for (const std::string& line : status_message_lines(f.c_str())) {
      io.show(line.c_str(), y);
      y += 10;
    }
  io.show("Press Any Key", y);
  io.wait_for_key();
}

int library_file_selector(const char* title, char* path, const char* extensions) {
  return file_select_ex(title, path, extensions, path_size, -1, -1);
}

}  // namespace

int (*choose_file)(const char* title, char* path, const char* extensions) = library_file_selector;

namespace {

// The file selector runs a loop of its own. The clock's ticks that came
// meanwhile are dropped: the main loop would run them all at once on its
// return, and a message shown after the dialog would be gone unseen.
int ask_for_file(const char* title, char* path, const char* extensions) {
  int chosen = choose_file(title, path, extensions);
  speed_counter = 0;
  forget_taps();  // the path typed is no key for the editor
  return chosen;
}

}  // namespace

const chain_walk_io screen_chain_io = {screen_text, wait_for_any_key, escape_released};

char* truncate_level_set_directory(char* path) {
  char* slash = std::strrchr(path, '/');
  if (slash)
    slash[1] = '\0';
  else
    path[0] = '\0';
  return path;
}

int write_map_file(const char* path, std::string* error) {
  level_file::level lv = the_map.to_level();
  lv.file_name = get_filename(path);
  std::string reason;
  if (!atomic_file::write_file(path, level_file::text(lv), reason)) {
    set_error(error, reason);
    return 0;
  }
  copy_text(the_map.file_name, sizeof the_map.file_name, lv.file_name.c_str());
  return -1;
}

int read_map_file(const char* path, std::string* error, std::vector<std::string>* repairs) {
  std::string reason = unreadable_reason(path);
  map loaded = the_map;
  loaded.flush();
  level_file::level lv = loaded.to_level();
  // Cells the reader never reaches keep this mark: the file ended before them.
  const int unread = INT_MIN;
  for (auto& column : lv.block_layer)
    for (int& cell : column) cell = unread;
  std::vector<std::string> notes;
  if (reason.empty() && !level_file::read_file(path, lv, &notes)) reason = std::strerror(errno);
  int missing = 0;
  for (auto& column : lv.block_layer)
    for (int& cell : column)
      if (cell == unread) {
        cell = -1;
        missing++;
      }
  const int cells = level_file::columns * level_file::rows;
  if (reason.empty() && missing == cells) reason = "holds no level: the file ends before its first cell";
  if (!reason.empty()) {
    set_error(error, std::string(path) + ": " + reason);
    return 0;
  }
  if (missing)
    notes.insert(notes.begin(), "ends after " + std::to_string(cells - missing) + " of its 300 cells; the rest are empty");
  std::vector<std::string> mended = level_file::repair(lv, loaded_picture_counts());
  notes.insert(notes.end(), mended.begin(), mended.end());
  if (repairs) *repairs = notes;
  loaded.from_level(lv);
  the_map = loaded;
  return -1;
}

int read_next_map_file(const char* path, std::string* error) {
  std::string reason = unreadable_reason(path);
  level_file::level lv;
  lv.file_name.clear();
  if (reason.empty() && !level_file::read_file(path, lv)) reason = std::strerror(errno);
  if (reason.empty() && lv.file_name.empty()) reason = "it names no file on its second line";
  if (!reason.empty()) {
    set_error(error, std::string(path) + ": " + reason);
    return 0;
  }
  copy_text(the_map.next_map, sizeof the_map.next_map, lv.file_name.c_str());
  return -1;
}

int write_level_set_file(const char* path, const char* first_map, const char* set_name, std::string* error) {
  std::string reason;
  if (atomic_file::write_file(path, std::string(first_map) + "\n" + set_name + "\n", reason)) return -1;
  set_error(error, reason);
  return 0;
}

namespace {

// What reading the map at path found: empty when it can be read as a level.
std::string level_problem(const char* path, level_file::level& lv) {
  std::string reason = unreadable_reason(path);
  return reason.empty() ? level_file::read_problem(path, lv) : reason;
}

}  // namespace

namespace {

const char* const stopped_by_escape = "Stopped with Escape.";

// What to do about a broken link from `by` ("" for the set's first map).
std::string fix_link(const std::string& by) {
  return by.empty() ? "choose another first map" : "load " + by + " and choose its Next map (or press Last)";
}

// The fault of the link from `by` to map `name` of `directory`, or "" when
// that map is a level; its own name and its next map come back in `lv`.
std::string link_fault(const char* directory, const std::string& name, const std::string& by, level_file::level& lv) {
  std::string path = std::string(directory) + name;
  std::string who = by.empty() ? "The set's first map" : by + " names " + name + " as its next map, but it";
  if (path.size() >= path_size) return path + ": the path is too long for the game; use a shorter folder or file name.";
  std::string problem = level_problem(path.c_str(), lv);
  if (problem == std::strerror(ENOENT))
    return who + " is not in " + directory + ": save a level there as " + name + ", or " + fix_link(by) + ".";
  if (!problem.empty())
    return path + " cannot be read as a level (" + problem + "): make it again, or " + fix_link(by) + ".";
  return "";
}

}  // namespace

std::vector<std::string> chain_faults(const char* directory, const char* first, const char* from,
                                      const chain_walk_io* io) {
  std::vector<std::string> faults;
  std::string current = first, previous = from;
  // Every map's next name is fixed by its file, so a chain that comes back to a
  // name it has seen would go round for ever.
  std::set<std::string> visited;
  while (current != "end") {
    if (current.empty()) {
      faults.push_back(previous + " names no next map: load it and press Last to end the set there, or choose its Next map.");
      break;
    }
    if (!visited.insert(current).second) {
      std::fprintf(stderr, "%s%s: the level set loops\n", directory, current.c_str());
      faults.push_back("The chain comes back to " + current + ": " + previous + " names it, so the set never ends. Load " +
                       previous + " and press Last, or choose another Next map.");
      break;
    }
    if (io) io->show(("Processing: " + std::string(directory) + current + "               ").c_str(), 10);
    level_file::level lv;
    lv.next_map.clear();
    std::string fault = link_fault(directory, current, previous, lv);
    if (!fault.empty()) {
      faults.push_back(fault);
      break;
    }
    if (lv.file_name != current)
      faults.push_back(current + " calls itself " + lv.file_name +
                       " on its second line, so a restart would load that file: load " + current + " and save it again.");
    previous = current;
    current = lv.next_map;
    if (io && io->escape_pressed()) {
      faults.push_back(stopped_by_escape);
      break;
    }
  }
  return faults;
}

int walk_level_chain(const char* directory, const char* first, const chain_walk_io& io) {
  std::vector<std::string> faults = chain_faults(directory, first, "", &io);
  if (faults.empty()) return -1;
  if (faults.back() != stopped_by_escape) chain_failed(io, faults);
  return 0;
}

void start_new_level() {
  load_repairs.clear();
  the_map.flush();
  the_map.file_name[0] = '\0';
  copy_text(the_map.next_map, sizeof the_map.next_map, "end");
  if (last_filename[0]) copy_text(filename_buffer, path_size, last_filename);
  truncate_level_set_directory(filename_buffer);
  last_filename[0] = '\0';
}

void set_dialog_colours() {
  gui_fg_color = makecol(24, 20, 56);      // text and frames: the editor's night blue
  gui_bg_color = makecol(141, 147, 197);   // the confirmation window's violet
  gui_mg_color = makecol(96, 100, 150);    // greyed items
}

int save_map_to(const char* path) {
  std::string error;
  if (!write_map_file(path, &error)) {
    show_message("Not saved: %s", error.c_str());
    return 0;
  }
  copy_text(last_filename, path_size, path);
  load_repairs.clear();  // the file now holds the level as mended
  mark_saved();
  show_message("Saved %s", path);
  return -1;
}

namespace {

// What a load found, in a few words: the cells a short file lacks and the
// number of values brought into range ("" for a sound file). Each note in
// full goes to standard error.
std::string load_report(const char* path, const std::vector<std::string>& notes) {
  std::string report;
  int mended = 0;
  for (const std::string& n : notes) {
    std::fprintf(stderr, "%s: %s\n", path, n.c_str());
    if (n.rfind("ends after ", 0) == 0)
      report = n.substr(0, n.find(';'));
    else
      mended++;
  }
  if (mended) {
    if (!report.empty()) report += ", ";
    report += std::to_string(mended) + (mended == 1 ? " value mended" : " values mended");
  }
  return report;
}

}  // namespace

int load_map_from(const char* path) {
  std::string error;
  std::vector<std::string> notes;
  if (!read_map_file(path, &error, &notes)) {
    show_message("Not loaded: %s", error.c_str());
    return 0;
  }
  copy_text(last_filename, path_size, path);
  new_history();
  std::string report = load_report(path, notes);
  load_repairs = report;
  if (report.empty())
    show_message("Loaded %s", path);
  else
    show_message("Loaded %s, damaged: %s", path, report.c_str());
  return -1;
}

// "Save as?" starts from the map's own file, or for a map never saved in the
// folder of the last dialog.
void save_map() {
  if (last_filename[0])
    copy_text(filename_buffer, path_size, last_filename);
  else
    truncate_level_set_directory(filename_buffer);
  if (!last_filename[0]) open_in_set_folder(filename_buffer, path_size);
  title_screen_line(" SAVING ");
  if (!ask_for_file("Save as?", filename_buffer, "map")) return;
  fix_filename_slashes(filename_buffer);
  if (exists(filename_buffer) && !(last_filename[0] && same_path(filename_buffer, last_filename))) {
    copy_text(pending_save_path, path_size, filename_buffer);
    ask(QUESTION_OVERWRITE);
    return;
  }
  save_map_to(filename_buffer);
}

void load_map() {
  title_screen_line(" LOADING ");
  open_in_set_folder(filename_buffer, path_size);
  if (!ask_for_file("Load?", filename_buffer, "map")) return;
  load_map_from(filename_buffer);
}

void next_map() {
  title_screen_line(" LOADING ");
  // The maps of the level's own folder (the set's) to choose from.
  if (last_filename[0]) {
    copy_text(filename_buffer, path_size, last_filename);
    truncate_level_set_directory(filename_buffer);
  }
  open_in_set_folder(filename_buffer, path_size);
  if (!ask_for_file("Next Map?", filename_buffer, "map")) return;
  std::string error;
  if (read_next_map_file(filename_buffer, &error))
    show_message("Next map: %s", the_map.next_map);
  else
    show_message("Next map unchanged: %s", error.c_str());
}

void level_set_loader() {
  title_screen_line(" Level Set Creator ");
  open_in_set_folder(filename_buffer, path_size);
  if (!ask_for_file("First map?", filename_buffer, "map")) return;
  fix_filename_slashes(filename_buffer);
  char first[path_size];
  copy_text(first, path_size, get_filename(filename_buffer));
  truncate_level_set_directory(filename_buffer);
  if (!walk_level_chain(filename_buffer, first, screen_chain_io)) return;
  screen_text(" Name your level set ", 20);
  name_level_set_dialog();
  // The loader lies beside the maps, named after their folder.
  std::string folder = filename_buffer, suggested = folder;
  if (folder.size() > 1) {
    std::string name = folder.substr(0, folder.size() - 1);
    suggested += name.substr(name.find_last_of('/') + 1) + ".lwl";
  }
  char loader[path_size];
  copy_text(loader, path_size, suggested.c_str());
  if (!ask_for_file("Save loader as?", loader, "lwl")) return;
  fix_filename_slashes(loader);
  std::string problem = loader_place_problem(loader, folder.c_str()), error;
  if (!problem.empty())
    show_message("Level set not saved: %s: %s", loader, problem.c_str());
  else if (write_level_set_file(loader, first, level_set_name, &error))
    show_message("Level set saved: %s", loader);
  else
    show_message("Level set not saved: %s", error.c_str());
}
