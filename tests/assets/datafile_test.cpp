// datafile_test.cpp -- the built data files hold exactly the objects of the manifest, in its
// order, with its types and sizes, and open only with the build's password.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <dirent.h>
#include <string>
#include <vector>

#include "build_settings.h"
#include "tests/assets/manifest_reader.h"

namespace {

// Type of the grabber's settings object that dat stores last ("info").
const int grabber_info_type = DAT_ID('i', 'n', 'f', 'o');

// Each name here becomes one instance of the parameterised tests below and one term of the
// manifest total.
const char* const data_files[] = {"d_player", "d_tiles", "d_build_tiles", "d_sounds",
                                  "d_backgrounds", "d_system", "d_portraits", "d_data"};

// Counts up to the DAT_END terminator and leaves it out, so the last real object is at the
// returned count minus one.
int object_count(const DATAFILE* d)
{
    int n = 0;
    while (d[n].type != DAT_END)
        ++n;
    return n;
}

// Any type other than the three named falls through to MIDI, so a misspelt one shows up as a type
// mismatch in the test.
int type_of(const std::string& t)
{
    if (t == "BMP")
        return DAT_BITMAP;
    if (t == "FONT")
        return DAT_FONT;
    if (t == "SAMP")
        return DAT_SAMPLE;
    return DAT_MIDI;
}

// Unpacks the four characters of a DAT_ID from the high byte down, so grabber_info_type gives
// "info".
std::string type_name(int type)
{
    std::string s;
    for (int shift = 24; shift >= 0; shift -= 8)
        s += static_cast<char>((type >> shift) & 0xff);
    return s;
}

// "05_STAND_BMP" for object 5, "stand", a picture (dat's name for the file 05_stand.bmp).
std::string object_name(const manifest_entry& e)
{
    char index[8];
    std::snprintf(index, sizeof index, "%02d_", e.index);
    // Fonts share the _BMP ending with pictures; only samples and songs differ.
    const char* ext = e.type == "SAMP" ? "_WAV" : e.type == "MIDI" ? "_MID" : "_BMP";
    std::string name = index + e.name + ext;
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

class datafile_test : public ::testing::TestWithParam<const char*> {};

TEST_P(datafile_test, holds_the_manifest_objects_in_order)
{
    const auto entries = entries_of(read_manifest(LUNEWICK_MANIFEST), GetParam());
    ASSERT_FALSE(entries.empty()) << "no manifest entries for " << GetParam();
    DATAFILE* d = load_staged_datafile(GetParam(), LUNEWICK_DATA_PASSWORD);
    ASSERT_NE(d, nullptr) << GetParam() << " does not load with the password";

    // The objects, then the hidden grabber-info object that dat keeps last.
    const int count = object_count(d);
    // entries is not empty here, so once this holds count is at least 2 and d[count - 1] is a real
    // object.
    ASSERT_EQ(count, static_cast<int>(entries.size()) + 1);
    EXPECT_EQ(d[count - 1].type, grabber_info_type) << "last object is " << type_name(d[count - 1].type);

    for (const auto& e : entries) {
        SCOPED_TRACE(std::string(GetParam()) + " " + std::to_string(e.index) + " " + e.name);
        const DATAFILE& obj = d[e.index];
        // Compared as text so that a failure prints readable types. It must stop the test, because
        // the casts below rely on the type.
        ASSERT_EQ(type_name(obj.type), type_name(type_of(e.type)));
        // The packer names each object after its manifest line: two pictures of one size in
        // swapped places differ here.
        EXPECT_EQ(std::string(get_datafile_property(&obj, DAT_ID('N', 'A', 'M', 'E'))),
                  object_name(e));
        ASSERT_NE(obj.dat, nullptr);
        if (obj.type == DAT_BITMAP) {
            const auto* bmp = static_cast<BITMAP*>(obj.dat);
            EXPECT_EQ(bmp->w, e.width);
            EXPECT_EQ(bmp->h, e.height);
            // Allegro converts bitmaps to the current colour depth on loading, which the test
            // environment sets to 16.
            EXPECT_EQ(bitmap_color_depth(const_cast<BITMAP*>(bmp)), 16);
        } else if (obj.type == DAT_FONT) {
            EXPECT_EQ(text_height(static_cast<FONT*>(obj.dat)), e.height);
        } else if (obj.type == DAT_SAMPLE) {
            const auto* s = static_cast<SAMPLE*>(obj.dat);
            EXPECT_GT(s->len, 0UL);
            // len counts samples and freq is samples a second, so the limit is two seconds: 44100
            // samples at 22050 Hz.
            EXPECT_LE(s->len, static_cast<unsigned long>(s->freq) * 2) << "samples stay short";
            EXPECT_EQ(s->stereo, 0);
        }
    }
    unload_datafile(d);
}

TEST_P(datafile_test, opens_only_with_the_password)
{
    // A null password catches a data file packed without one, which would load here.
    EXPECT_EQ(load_staged_datafile(GetParam(), nullptr), nullptr);
    EXPECT_EQ(load_staged_datafile(GetParam(), "wrong password"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(all, datafile_test, ::testing::ValuesIn(data_files),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                             // The file name becomes the test's suffix in place of a number;
                             // googletest allows only letters, digits and underscores there.
                             return std::string(p.param);
                         });

TEST(manifest, names_exactly_the_eight_data_files)
{
    const auto all = read_manifest(LUNEWICK_MANIFEST);
    ASSERT_FALSE(all.empty());
    // An entry for an unlisted file is never counted: with 10 entries, one of them for such a
    // file, listed is 9 and the test fails. A listed file without entries passes here but fails
    // holds_the_manifest_objects_in_order.
    size_t listed = 0;
    for (const char* f : data_files)
        listed += entries_of(all, f).size();
    EXPECT_EQ(listed, all.size()) << "the manifest names a file the game does not load";
}

std::vector<std::string> songs()
{
    std::vector<std::string> out;
    // A directory that cannot be opened gives an empty list, which the size check in
    // every_song_loads then reports.
    if (DIR* dir = opendir(staged("data/music").c_str())) {
        while (dirent* e = readdir(dir)) {
            const std::string n = e->d_name;
            // The length test keeps n.size() - 4 from wrapping round on short names and leaves out
            // a file called just ".mid". The match is case-sensitive.
            if (n.size() > 4 && n.compare(n.size() - 4, 4, ".mid") == 0)
                out.push_back(staged("data/music/" + n));
        }
        closedir(dir);
    }
    return out;
}

TEST(music, every_song_loads)
{
    const auto list = songs();
    EXPECT_GE(list.size(), 2u);
    for (const auto& path : list) {
        MIDI* m = load_midi(path.c_str());
        EXPECT_NE(m, nullptr) << path;
        if (m)
            destroy_midi(m);
    }
}

TEST(music, patches_are_staged_next_to_the_programs)
{
    // Only opening is tested; the contents are not read.
    PACKFILE* f = pack_fopen(staged("patches.dat").c_str(), F_READ);
    ASSERT_NE(f, nullptr);
    pack_fclose(f);
}

}  // namespace
