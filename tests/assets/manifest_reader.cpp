// manifest_reader.cpp -- reads assets/manifest.txt (format in assets/README.md).
#include "tests/assets/manifest_reader.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "build_settings.h"

// Turns the manifest's text into entries and opens the staged data files they are compared with.
// Lines are split on white space; blank lines, # lines and lines without five readable fields are
// skipped silently. File order is kept, also by entries_of. The Allegro environment registered at
// the end has to be set up before a data file is loaded.
std::vector<manifest_entry> read_manifest(const std::string& path)
{
    std::vector<manifest_entry> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        manifest_entry e;
        std::string size;
        if (!(fields >> e.file) || e.file[0] == '#')
            continue;
        if (!(fields >> e.index >> e.type >> size >> e.name))
            continue;
        if (e.type == "BMP") {
            // For "32x48" x is 2, giving width 32 and height 48.
            const auto x = size.find('x');
            e.width = std::stoi(size.substr(0, x));
            e.height = std::stoi(size.substr(x + 1));
        } else if (e.type == "FONT") {
            e.height = std::stoi(size);
        }
        out.push_back(e);
    }
    return out;
}

std::vector<manifest_entry> entries_of(const std::vector<manifest_entry>& all, const std::string& file)
{
    std::vector<manifest_entry> out;
    for (const auto& e : all)
        if (e.file == file)
            out.push_back(e);
    return out;
}

std::string staged(const std::string& relative)
{
    return std::string(LUNEWICK_STAGE_DIR) + "/" + relative;
}

DATAFILE* load_staged_datafile(const std::string& name, const char* password)
{
    // The password is global to Allegro's packfile routines, so it is cleared after the load to
    // keep it from affecting later opens.
    packfile_password(password);
    DATAFILE* d = load_datafile(staged("data/" + name + ".dat").c_str());
    packfile_password(nullptr);
    return d;
}

namespace {

// Allegro without a display, once for the whole program.
class allegro_environment : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, std::atexit), 0);
        set_color_depth(16);
    }
};
// Registered during static initialisation, before the tests run; googletest takes ownership of the
// object and deletes it.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new allegro_environment);

}  // namespace
