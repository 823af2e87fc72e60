// manifest_reader.h -- reads assets/manifest.txt, the list of every data-file object.
#pragma once

#include <string>
#include <vector>

struct manifest_entry {
    std::string file;   // "d_player", ...
    int index = 0;
    std::string type;   // "BMP", "FONT", "SAMP" or "MIDI"
    int width = 0;      // pictures only
    int height = 0;     // pictures; for fonts the text height
    std::string name;
};

// All entries in file order; an empty vector when the file cannot be read.
std::vector<manifest_entry> read_manifest(const std::string& path);

// The entries of one data file.
std::vector<manifest_entry> entries_of(const std::vector<manifest_entry>& all, const std::string& file);

// Path of a staged file, e.g. staged("data/d_player.dat").
std::string staged(const std::string& relative);

struct DATAFILE;
// Loads the staged data file `name` ("d_player", ...) under `password`
// (none when null); null when it does not open.
DATAFILE* load_staged_datafile(const std::string& name, const char* password);
