// save_load_map.h -- saving and loading maps, choosing the next map, and
// compiling a level set, each behind the library's file selector.
#pragma once

#include <string>
#include <vector>

extern char filename_buffer[256];    // the path every file dialog edits (but "Save loader as?")
extern char last_filename[256];      // the file the map was last loaded from or saved to; where "Save as?" starts
extern char level_set_name[256];     // the name typed in the compiler's name box
extern char pending_save_path[256];  // a chosen file that exists, while the editor asks to replace it
// What the reader mended in the file the map on screen was loaded from, in a
// few words ("" when nothing, or once the map is saved or a new one begun).
extern std::string load_repairs;

// The four operations behind the buttons; each blocks in the file selector,
// drawn in the editor's colours over its backdrop. Every outcome but a
// cancelled dialog is told on the status line. "Save as?" asks before it
// replaces a file other than the map's own.
void save_map();
void load_map();
void next_map();
void level_set_loader();

// The file selector: title, the path it edits (256 bytes) and the extension
// filter; nonzero when the user confirmed a path. The library's modal one;
// tests put their own in its place.
extern int (*choose_file)(const char* title, char* path, const char* extensions);

// Saves the map to path; -1 when it is written. On success the map takes the
// file's name and counts as saved; on failure nothing changes.
int save_map_to(const char* path);
// Loads the map at path; -1 when it is loaded, with a new history. On failure
// the map stays as it was.
int load_map_from(const char* path);
// R: the map emptied for a new level, which has no name, no file and no next
// map yet: the next Save asks for a file name in the folder the dialogs
// were in, and asks again before it replaces a file there.
void start_new_level();
// The library's dialogs in the editor's colours.
void set_dialog_colours();

// Cuts path in place just after its last '/' (to "" when it has none); returns path.
char* truncate_level_set_directory(char* path);

// The file work behind them, without dialogs or messages. Each returns -1 on
// success, and 0 with a reason naming the file in *error (when given).
// Writes the_map to path in the level file layout through the atomic writer,
// with the file-name part of path as its file name; on success the_map takes
// that name, on failure the old file and the_map are as they were.
int write_map_file(const char* path, std::string* error = nullptr);
// Reads path into a flushed copy of the_map and puts it in place; whatever is
// out of range in the file is brought into range for the loaded data files
// (one line per repair in *repairs, after a first one saying how many cells
// a file cut short holds). A file that cannot be opened, a folder and a file
// that ends before its first cell (random bytes among them) are refused, as
// the level checker refuses them, and leave the_map as it was.
int read_map_file(const char* path, std::string* error = nullptr, std::vector<std::string>* repairs = nullptr);
// the_map.next_map = line 2 of the map at path (the name stored in it).
int read_next_map_file(const char* path, std::string* error = nullptr);
// Writes a level-set file: the first map's file name and the set's name.
int write_level_set_file(const char* path, const char* first_map, const char* set_name,
                         std::string* error = nullptr);

// What the compiler shows and asks while it walks a chain.
struct chain_walk_io {
  void (*show)(const char* text, int y);  // a line of the compiler's screen at (0, y)
  void (*wait_for_key)();
  int (*escape_pressed)();  // -1 when Escape is down (after it is released again)
};
extern const chain_walk_io screen_chain_io;

// The faults of the chain of maps from `first` (a file name in `directory`,
// ending in '/'), each a sentence naming the link and what to do about it: a
// map that is missing or cannot be read, a chain that comes back to one of
// its maps, a map naming no next map, a map calling itself by another name
// on its second line (the walk goes on past that one). `from` is the map
// that names `first` ("" when it is the set's first map). Empty when the
// chain reaches "end". With `io`, each map read is shown as
// "Processing: PATH" and Escape stops the walk (a last fault says so).
std::vector<std::string> chain_faults(const char* directory, const char* first, const char* from,
                                      const chain_walk_io* io = nullptr);

// Follows the chain from first (a file name in directory) until a map names
// "end" as its next map: -1 then. Otherwise 0, after the failure lines (every
// fault of chain_faults) and a key; or 0 at once when Escape stopped the walk.
int walk_level_chain(const char* directory, const char* first, const chain_walk_io& io);
