// save_load_map.h -- saving and loading maps, choosing the next map, and
// compiling a level set, each behind the library's file selector.
#pragma once

extern char filename_buffer[256];  // the path every file dialog edits (but "Save loader as?")
extern char last_filename[256];    // the map last chosen in "Load?"; where "Save as?" starts
extern char level_set_name[256];   // the name typed in the compiler's name box

// The four operations behind the buttons; each blocks in the file selector.
void save_map();
void load_map();
void next_map();
void level_set_loader();

// Cuts path in place just after its last '/' (to "" when it has none); returns path.
char* truncate_level_set_directory(char* path);

// The file work behind them, without dialogs. The first three return -1 when
// the file opened and 0 when it did not (which the editor does not report).
// Writes the_map to path in the level file layout, its file_name set to the
// file-name part of path first.
int write_map_file(const char* path);
// Flushes the_map and reads path into it; whatever is out of range in the
// file is brought into range for the loaded data files.
int read_map_file(const char* path);
// the_map.next_map = line 2 of the map at path (the name stored in it).
int read_next_map_file(const char* path);
// Writes a level-set file: the first map's file name and the set's name.
int write_level_set_file(const char* path, const char* first_map, const char* set_name);

// What the compiler shows and asks while it walks a chain.
struct chain_walk_io {
  void (*show)(const char* text, int y);  // a line of the compiler's screen at (0, y)
  void (*wait_for_key)();
  int (*escape_pressed)();  // -1 when Escape is down (after it is released again)
};
extern const chain_walk_io screen_chain_io;

// Follows the chain from first (a file name in directory) until a map names
// "end" as its next map: -1 then. 0 when a map of the chain cannot be opened
// or read to its third line, or its path does not fit a path buffer (after
// the two failure lines and a key), or it comes back to a map it has already
// visited (the same, with the loop named between them), or Escape stopped the walk.
int walk_level_chain(const char* directory, const char* first, const chain_walk_io& io);
