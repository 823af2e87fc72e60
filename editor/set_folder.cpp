// set_folder.cpp -- New Set, the set's folder, and where a level-set file may lie.
#include "editor/set_folder.h"

#include <allegro.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "editor/do_drawing.h"
#include "editor/input_dialog.h"
#include "editor/map.h"
#include "editor/save_load_map.h"
#include "editor/status_line.h"

// Turns a set's name into a folder of its own and steers the file dialogs there. new_set() asks
// for the name, has the folder made and only then records it in the state shared with the dialogs;
// from then on open_in_set_folder() redirects paths that lie elsewhere. Until a set has been made,
// set_folder is empty and paths stay as they are. A separate check tells whether a level-set file
// lies beside its maps and below the working directory.
char set_folder[256] = "";

// Slashes and dots become '_', so the result is always a single folder below levels_folder: "../x"
// gives "___x". A name without a letter or digit, such as "--", gives "".
std::string set_folder_for(const char* name) {
  std::string folder;
  bool any = false;
  for (const char* p = name; *p; p++) {
    // isalnum is undefined for negative values, which a plain char above 127 may have.
    unsigned char c = static_cast<unsigned char>(*p);
    bool kept = std::isalnum(c) || c == ' ' || c == '-' || c == '_';
    any = any || std::isalnum(c);
    folder += kept ? static_cast<char>(c) : '_';
  }
  while (!folder.empty() && folder.back() == ' ') folder.pop_back();
  while (!folder.empty() && folder.front() == ' ') folder.erase(0, 1);
  if (!any) return "";
  return levels_folder + folder + "/";
}

namespace {

// -1 when path is a folder after the attempt to make it.
int folder_there(const std::string& path, std::string& error) {
  // EEXIST is no failure yet, since the folder may be there from before; the stat below tells a
  // folder from a file.
  if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) {
    error = path + ": " + std::strerror(errno);
    return 0;
  }
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    error = path + ": there is a file of that name, not a folder";
    return 0;
  }
  return -1;
}

// The absolute path of a folder, links resolved where it exists.
std::string canonical(const std::string& path) {
  // folder_of() gives "" for a bare file name, which means the current folder.
  std::string p = path.empty() ? "." : path;
  if (char* real = realpath(p.c_str(), nullptr)) {
    std::string s = real;
    std::free(real);
    return s;
  }
  // realpath fails for a folder that does not exist, so the path is then tidied as text and its
  // trailing slash cut, to compare equal to realpath's form.
  char out[1024];
  canonicalize_filename(out, p.c_str(), sizeof out);
  std::string s = out;
  while (s.size() > 1 && (s.back() == '/' || s.back() == '.')) s.pop_back();
  return s;
}

std::string folder_of(const char* path) {
  std::string p = path;
  std::size_t slash = p.find_last_of('/');
  return slash == std::string::npos ? "" : p.substr(0, slash + 1);
}

}  // namespace

int make_set_folder(const char* name, std::string& folder, std::string& error) {
  folder = set_folder_for(name);
  if (folder.empty()) {
    error = "a set's name needs a letter or a digit";
    return 0;
  }
  // At most 223 characters pass, which leaves 32 for a file name and one for the terminator in a
  // 256-byte path.
  if (folder.size() >= sizeof set_folder - 32) {
    error = "the name is too long for a folder";
    return 0;
  }
  // mkdir makes one level at a time, so parents come first; the first failure stops the chain and
  // keeps its reason.
  return folder_there("data", error) && folder_there(levels_folder, error) && folder_there(folder, error) ? -1 : 0;
}

std::string loader_place_problem(const char* loader, const char* maps_folder) {
  std::string here = canonical("."), place = canonical(folder_of(loader)), maps = canonical(maps_folder);
  std::string advice = std::string(" (save it as ") + maps_folder + "SETNAME.lwl)";
  if (place != maps)
    return std::string("the game finds a set only beside its maps, and they lie in ") + maps_folder + advice;
  if (place == here)
    return "the game finds no set in its own folder, only in folders below it such as " + std::string(levels_folder) +
           "SETNAME/" + advice;
  // The added slash keeps a sibling out: with /a/game as working directory, /a/game2 does not
  // count as below it.
  if (place.compare(0, here.size() + 1, here + "/") != 0)
    return "the game finds only sets in folders below its working directory " + here + "; move the maps to " +
           levels_folder + "SETNAME/";
  return "";
}

void open_in_set_folder(char* path, int size) {
  if (!set_folder[0]) return;
  if (canonical(folder_of(path)) == canonical(set_folder)) return;
  std::string file = get_filename(path);
  // Only the file name survives the move: "other/a.map" becomes a.map in the set's folder.
  copy_text(path, size, (std::string(set_folder) + file).c_str());
}

void new_set() {
  char name[256];
  copy_text(name, sizeof name, "");
  if (!ask_set_name_dialog(name, sizeof name)) return;
  std::string folder, error;
  if (!make_set_folder(name, folder, error)) {
    show_message("No new set: %s", error.c_str());
    return;
  }
  copy_text(set_folder, sizeof set_folder, folder.c_str());
  copy_text(level_set_name, sizeof level_set_name, name);
  // The map on screen is not in the set yet: its next Save asks for a name there.
  copy_text(filename_buffer, sizeof filename_buffer, folder.c_str());
  // With this empty, save_map() takes no existing file for the map's own, so choosing one brings
  // up the overwrite question.
  last_filename[0] = '\0';
  show_message("New level set \"%s\" in %s: Save its levels there, then Set", name, folder.c_str());
}
