// content_test.cpp -- faults in the content itself: seams in pictures that must continue each
// other, mask colour where it would make holes, incomplete fonts, message lines wider than the
// panel, a hero who floats, samples of very different loudness, songs of the wrong length.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "build_settings.h"
#include "tests/assets/manifest_reader.h"

namespace {

class content_test : public ::testing::Test {
protected:
    // The loaded file, kept for the whole suite.
    static DATAFILE* file(const std::string& name)
    {
        auto& slot = files()[name];
        if (!slot)
            slot = load_staged_datafile(name, LUNEWICK_DATA_PASSWORD);
        return slot;
    }

    static BITMAP* picture(const std::string& name, int index)
    {
        DATAFILE* d = file(name);
        if (!d || d[index].type != DAT_BITMAP)
            return nullptr;
        return static_cast<BITMAP*>(d[index].dat);
    }

    static void TearDownTestSuite()
    {
        for (auto& f : files())
            if (f.second)
                unload_datafile(f.second);
        files().clear();
    }

private:
    static std::map<std::string, DATAFILE*>& files()
    {
        static std::map<std::string, DATAFILE*> loaded;
        return loaded;
    }
};

int colour_distance(int a, int b)
{
    return std::abs(getr16(a) - getr16(b)) + std::abs(getg16(a) - getg16(b)) +
           std::abs(getb16(a) - getb16(b));
}

// Colour steps across a join, one per row (or column): line `before` of a against line
// `after` of b, both given as pixel functions of the position along the join.
template <typename fn_a, typename fn_b>
std::vector<int> join_profile(int length, fn_a before, fn_b after)
{
    std::vector<int> out;
    for (int i = 0; i < length; ++i)
        out.push_back(colour_distance(before(i), after(i)));
    return out;
}

std::vector<int> column_join(BITMAP* a, int xa, BITMAP* b, int xb)
{
    return join_profile(a->h, [&](int y) { return getpixel(a, xa, y); },
                        [&](int y) { return getpixel(b, xb, y); });
}

std::vector<int> row_join(BITMAP* a, int ya, BITMAP* b, int yb)
{
    return join_profile(a->w, [&](int x) { return getpixel(a, x, ya); },
                        [&](int x) { return getpixel(b, x, yb); });
}

double median(std::vector<int> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The picture continues across its wrap: the typical step across the edge is no larger than
// the typical step between neighbouring lines inside. Medians keep the picture's own shapes
// that happen to lie on the edge from counting as a seam.
bool wraps_across(BITMAP* bmp, std::string* why)
{
    std::vector<int> inner;
    for (int x = 0; x + 1 < bmp->w; ++x)
        for (int v : column_join(bmp, x, bmp, x + 1))
            inner.push_back(v);
    const double edge = median(column_join(bmp, bmp->w - 1, bmp, 0));
    const double typical = median(inner);
    *why = "edge " + std::to_string(edge) + ", inside " + std::to_string(typical);
    return edge <= 2 * typical + 8;
}

bool wraps_down(BITMAP* bmp, std::string* why)
{
    std::vector<int> inner;
    for (int y = 0; y + 1 < bmp->h; ++y)
        for (int v : row_join(bmp, y, bmp, y + 1))
            inner.push_back(v);
    const double edge = median(row_join(bmp, bmp->h - 1, bmp, 0));
    const double typical = median(inner);
    *why = "edge " + std::to_string(edge) + ", inside " + std::to_string(typical);
    return edge <= 2 * typical + 8;
}

// Mean difference of two join profiles: 0 when two joins look exactly alike.
double profile_difference(const std::vector<int>& a, const std::vector<int>& b)
{
    double s = 0;
    for (size_t i = 0; i < a.size(); ++i)
        s += std::abs(a[i] - b[i]);
    return s / static_cast<double>(a.size());
}

TEST_F(content_test, backgrounds_wrap_without_a_seam_both_ways)
{
    const auto entries = entries_of(read_manifest(LUNEWICK_MANIFEST), "d_backgrounds");
    ASSERT_GE(entries.size(), 7u) << "at least six backgrounds after index 0";
    for (const auto& e : entries) {
        BITMAP* bmp = picture("d_backgrounds", e.index);
        ASSERT_NE(bmp, nullptr);
        std::string why;
        EXPECT_TRUE(wraps_across(bmp, &why)) << e.name << ", right edge to left: " << why;
        EXPECT_TRUE(wraps_down(bmp, &why)) << e.name << ", bottom edge to top: " << why;
    }
}

// Wall pieces of one theme that stand side by side (left, right) or on top of each other
// (upper, lower) in a level; offsets within a theme of 16 pieces. Every join of two pieces
// must look exactly like the join of one of them with itself, so edges, corners and fills
// continue the same material and the pieces can be laid in any shape.
struct join { int first, second; };
const join side_by_side[] = {{1, 2}, {2, 2}, {2, 3}, {7, 8}, {8, 8}, {8, 9},
                             {10, 11}, {11, 11}, {11, 12}, {13, 14}, {14, 14}, {14, 15}};
const join stacked[] = {{4, 5}, {5, 5}, {5, 6}, {7, 10}, {8, 11}, {9, 12},
                        {10, 10}, {11, 11}, {12, 12}, {10, 13}, {11, 14}, {12, 15}};

TEST_F(content_test, wall_pieces_of_a_theme_join_without_a_seam)
{
    for (int theme = 0; theme < 48; theme += 16) {
        for (const auto& j : side_by_side) {
            BITMAP* a = picture("d_tiles", theme + j.first);
            BITMAP* b = picture("d_tiles", theme + j.second);
            ASSERT_TRUE(a && b);
            const auto ab = column_join(a, 31, b, 0);
            const double d = std::min(profile_difference(ab, column_join(a, 31, a, 0)),
                                      profile_difference(ab, column_join(b, 31, b, 0)));
            EXPECT_LE(d, 6.0) << "tiles " << theme + j.first << " | " << theme + j.second;
        }
        for (const auto& j : stacked) {
            BITMAP* a = picture("d_tiles", theme + j.first);
            BITMAP* b = picture("d_tiles", theme + j.second);
            ASSERT_TRUE(a && b);
            const auto ab = row_join(a, 31, b, 0);
            const double d = std::min(profile_difference(ab, row_join(a, 31, a, 0)),
                                      profile_difference(ab, row_join(b, 31, b, 0)));
            EXPECT_LE(d, 6.0) << "tiles " << theme + j.first << " over " << theme + j.second;
        }
    }
}

// Pictures drawn whole (or whose every pixel must show): no mask colour anywhere.
struct picture_ref { const char* file; int index; };
const picture_ref opaque_pictures[] = {
    {"d_backgrounds", 0}, {"d_backgrounds", 1}, {"d_backgrounds", 2}, {"d_backgrounds", 3},
    {"d_backgrounds", 4}, {"d_backgrounds", 5}, {"d_backgrounds", 6},
    {"d_system", 5}, {"d_system", 9}, {"d_system", 10}, {"d_system", 11}, {"d_system", 17},
    {"d_system", 19}, {"d_system", 21}, {"d_system", 22}, {"d_system", 23},
    {"d_tiles", 11}, {"d_tiles", 27}, {"d_tiles", 43}, {"d_data", 0}, {"d_data", 25},
    {"d_data", 27}};

int mask_pixels(BITMAP* bmp)
{
    const int mask = bitmap_mask_color(bmp);
    int found = 0;
    for (int y = 0; y < bmp->h; ++y)
        for (int x = 0; x < bmp->w; ++x)
            found += getpixel(bmp, x, y) == mask;
    return found;
}

// Single mask pixels with picture on all four sides.
int pinholes(BITMAP* bmp)
{
    const int mask = bitmap_mask_color(bmp);
    int found = 0;
    for (int y = 1; y + 1 < bmp->h; ++y)
        for (int x = 1; x + 1 < bmp->w; ++x)
            found += getpixel(bmp, x, y) == mask && getpixel(bmp, x - 1, y) != mask &&
                     getpixel(bmp, x + 1, y) != mask && getpixel(bmp, x, y - 1) != mask &&
                     getpixel(bmp, x, y + 1) != mask;
    return found;
}

// Sprites checked for pinholes: small pictures, but not the dissolve, which is meant to be
// full of holes.
bool pinhole_checked(const manifest_entry& e)
{
    return e.type == "BMP" && e.width <= 96 && e.height <= 96 &&
           e.name.rfind("teleport_", 0) != 0;
}

TEST_F(content_test, pictures_drawn_whole_hold_no_mask_colour)
{
    for (const auto& p : opaque_pictures) {
        BITMAP* bmp = picture(p.file, p.index);
        ASSERT_NE(bmp, nullptr) << p.file << " " << p.index;
        EXPECT_EQ(mask_pixels(bmp), 0) << p.file << " " << p.index << " has mask-coloured pixels";
    }
}

// In sprites, a single mask pixel with picture on all four sides is a hole nobody meant:
// a colour that turned into the mask colour at 16 bits.
TEST_F(content_test, sprites_have_no_pinholes)
{
    for (const auto& e : read_manifest(LUNEWICK_MANIFEST)) {
        if (!pinhole_checked(e))
            continue;
        BITMAP* bmp = picture(e.file, e.index);
        ASSERT_NE(bmp, nullptr);
        EXPECT_EQ(pinholes(bmp), 0) << e.file << " " << e.index << " (" << e.name << ")";
    }
}

// The game tries 15-bit colour first: the same holds when the files are loaded at 15 bits.
TEST_F(content_test, no_stray_mask_colour_at_15_bits)
{
    set_color_depth(15);
    const auto all = read_manifest(LUNEWICK_MANIFEST);
    for (const char* name : {"d_player", "d_tiles", "d_build_tiles", "d_backgrounds", "d_system",
                             "d_portraits", "d_data"}) {
        packfile_password(LUNEWICK_DATA_PASSWORD);
        DATAFILE* d = load_datafile(staged(std::string("data/") + name + ".dat").c_str());
        packfile_password(nullptr);
        ASSERT_NE(d, nullptr) << name;
        for (const auto& e : entries_of(all, name)) {
            if (e.type != "BMP")
                continue;
            BITMAP* bmp = static_cast<BITMAP*>(d[e.index].dat);
            EXPECT_EQ(bitmap_color_depth(bmp), 15);
            if (pinhole_checked(e)) {
                EXPECT_EQ(pinholes(bmp), 0) << name << " " << e.index << " at 15 bits";
            }
            for (const auto& p : opaque_pictures) {
                if (p.file == std::string(name) && p.index == e.index) {
                    EXPECT_EQ(mask_pixels(bmp), 0) << name << " " << e.index << " at 15 bits";
                }
            }
        }
        unload_datafile(d);
    }
    set_color_depth(16);
}

// The hero's poses stand on the floor: his lowest pixels are on the bottom row.
TEST_F(content_test, hero_poses_stand_on_the_bottom_row)
{
    const int standing_poses[] = {0, 1, 2, 5, 13, 14, 15, 16, 17, 18, 19, 20, 21};
    for (int i : standing_poses) {
        BITMAP* bmp = picture("d_player", i);
        ASSERT_NE(bmp, nullptr);
        int lowest = -1;
        for (int y = 0; y < bmp->h; ++y)
            for (int x = 0; x < bmp->w; ++x)
                if (getpixel(bmp, x, y) != bitmap_mask_color(bmp))
                    lowest = y;
        EXPECT_EQ(lowest, 31) << "d_player " << i;
    }
}

std::vector<int> font_indices()
{
    std::vector<int> out;
    for (const auto& e : entries_of(read_manifest(LUNEWICK_MANIFEST), "d_system"))
        if (e.type == "FONT")
            out.push_back(e.index);
    return out;
}

// The share of two glyphs' ink that differs, the narrower padded on the right: pictures that
// differ in fewer than 8% read as the same character (D and O once differed in their corners).
double glyph_difference(const std::vector<int>& a, int aw, const std::vector<int>& b, int bw, int h)
{
    const int w = std::max(aw, bw);
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            differing += (x < aw && a[y * aw + x]) != (x < bw && b[y * bw + x]);
    const auto ink = [](const std::vector<int>& g) { return std::count(g.begin(), g.end(), 1); };
    return static_cast<double>(differing) / static_cast<double>(std::max(ink(a), ink(b)));
}

// Every printable ASCII character has its own visible glyph (space: width only), and no two
// glyphs of a font are nearly the same picture.
TEST_F(content_test, fonts_cover_printable_ascii)
{
    const auto fonts = font_indices();
    ASSERT_EQ(fonts.size(), 5u);
    for (int index : fonts) {
        DATAFILE* d = file("d_system");
        ASSERT_NE(d, nullptr);
        FONT* f = static_cast<FONT*>(d[index].dat);
        const int h = text_height(f);
        std::vector<std::vector<int>> glyphs;  // characters 33 on, row by row
        std::vector<int> widths;
        for (int c = 32; c <= 126; ++c) {
            const char s[2] = {static_cast<char>(c), 0};
            const int w = text_length(f, s);
            ASSERT_GT(w, 0) << "font " << index << " char " << c;
            std::unique_ptr<BITMAP, void (*)(BITMAP*)> bmp(create_bitmap(w, h), destroy_bitmap);
            clear_to_color(bmp.get(), 0);
            textout_ex(bmp.get(), f, s, 0, 0, makecol(255, 255, 255), -1);
            std::vector<int> ink;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    ink.push_back(getpixel(bmp.get(), x, y) != 0);
            const int count = static_cast<int>(std::count(ink.begin(), ink.end(), 1));
            if (c == ' ') {
                EXPECT_EQ(count, 0);
                continue;
            }
            EXPECT_GT(count, 0) << "font " << index << " has no glyph for '" << s << "'";
            for (std::size_t other = 0; other < glyphs.size(); ++other)
                EXPECT_GE(glyph_difference(glyphs[other], widths[other], ink, w, h), 0.08)
                    << "font " << index << ": '" << s << "' looks nearly like '"
                    << static_cast<char>(33 + other) << "'";
            glyphs.push_back(ink);
            widths.push_back(w);
        }
    }
}

// The widest lines the game's messages use, and a full four-line message, fit the panel's
// text area: 5 pixels in from the left and top, clear of the 5-pixel frame.
TEST_F(content_test, message_lines_fit_the_panel)
{
    const char* const widest[] = {
        "All Restriction Blocks are colored red.", "tunnel. I can, however, walk through, ",
        "Restriction Block, destroying Created", "Restriction Blocks. Restriction Blocks",
        "The next type of Restriction Block is", "Blocks is always possible. Restriction",
        "Dreamers, this little one creates", "an intricate world where everything",
        "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"};
    BITMAP* panel = picture("d_system", 28);
    ASSERT_NE(panel, nullptr);
    FONT* f = static_cast<FONT*>(file("d_system")[30].dat);
    const int frame = 5;
    for (const char* line : widest)
        EXPECT_LE(5 + text_length(f, line), panel->w - frame) << line;
    EXPECT_LE(5 + 4 * text_height(f), panel->h - frame);
}

// Seven distinct samples at a common loudness: each RMS within a factor 2 of the others',
// no clipping, no two alike.
TEST_F(content_test, samples_are_distinct_and_share_a_loudness)
{
    DATAFILE* d = file("d_sounds");
    ASSERT_NE(d, nullptr);
    for (int i = 0; i < 7; ++i)
        for (int j = i + 1; j < 7; ++j) {
            const auto* a = static_cast<SAMPLE*>(d[i].dat);
            const auto* b = static_cast<SAMPLE*>(d[j].dat);
            EXPECT_FALSE(a->len == b->len &&
                         std::memcmp(a->data, b->data, a->len * 2) == 0)
                << "samples " << i << " and " << j << " are the same";
        }
    std::vector<double> levels;
    for (int i = 0; i < 7; ++i) {
        SAMPLE* s = static_cast<SAMPLE*>(d[i].dat);
        ASSERT_EQ(s->bits, 16);
        const auto* data = static_cast<const unsigned short*>(s->data);
        double sum = 0;
        unsigned long sounding = 0;
        int peak = 0;
        for (unsigned long k = 0; k < s->len; ++k) {
            const int v = static_cast<int>(data[k]) - 0x8000;   // stored unsigned
            peak = std::max(peak, std::abs(v));
            if (std::abs(v) > 30) {
                sum += static_cast<double>(v) * v;
                ++sounding;
            }
        }
        ASSERT_GT(sounding, 0u) << "sample " << i << " is silent";
        EXPECT_LT(peak, 32000) << "sample " << i << " clips";
        levels.push_back(std::sqrt(sum / static_cast<double>(sounding)));
    }
    const auto [lo, hi] = std::minmax_element(levels.begin(), levels.end());
    EXPECT_LE(*hi, 2.0 * *lo);
}

// --- songs: length from the MIDI data itself ----------------------------------------------

unsigned read_varlen(const unsigned char*& p, const unsigned char* end)
{
    unsigned v = 0;
    while (p < end) {
        const unsigned char b = *p++;
        v = (v << 7) | (b & 0x7f);
        if (!(b & 0x80))
            break;
    }
    return v;
}

// Seconds from the start to the last event, following tempo changes.
double midi_seconds(const MIDI* m)
{
    std::vector<std::pair<long, long>> tempos;   // tick, microseconds per quarter note
    long last = 0;
    for (const auto& track : m->track) {
        if (!track.data)
            continue;
        const unsigned char* p = track.data;
        const unsigned char* end = p + track.len;
        long tick = 0;
        unsigned char status = 0;
        while (p < end) {
            tick += static_cast<long>(read_varlen(p, end));
            if (p < end && (*p & 0x80))
                status = *p++;
            if (status == 0xff) {
                if (p >= end)
                    break;
                const unsigned char kind = *p++;
                const unsigned len = read_varlen(p, end);
                if (kind == 0x51 && len == 3 && p + 3 <= end)
                    tempos.emplace_back(tick, (p[0] << 16) | (p[1] << 8) | p[2]);
                p += std::min<long>(len, end - p);
            } else if (status == 0xf0 || status == 0xf7) {
                const unsigned len = read_varlen(p, end);
                p += std::min<long>(len, end - p);
            } else {
                const int kind = status & 0xf0;
                p += std::min<long>((kind == 0xc0 || kind == 0xd0) ? 1 : 2, end - p);
            }
            last = std::max(last, tick);
        }
    }
    std::sort(tempos.begin(), tempos.end());
    double seconds = 0;
    long at = 0;
    long tempo = 500000;
    for (const auto& t : tempos) {
        if (t.first > last)
            break;
        seconds += static_cast<double>(t.first - at) * tempo / 1e6 / m->divisions;
        at = t.first;
        tempo = t.second;
    }
    return seconds + static_cast<double>(last - at) * tempo / 1e6 / m->divisions;
}

TEST_F(content_test, songs_last_one_to_three_minutes)
{
    std::vector<std::string> paths;
    if (DIR* dir = opendir(staged("data/music").c_str())) {
        while (dirent* e = readdir(dir)) {
            const std::string n = e->d_name;
            if (n.size() > 4 && n.compare(n.size() - 4, 4, ".mid") == 0)
                paths.push_back(staged("data/music/" + n));
        }
        closedir(dir);
    }
    EXPECT_GE(paths.size(), 5u);
    for (const auto& path : paths) {
        MIDI* m = load_midi(path.c_str());
        ASSERT_NE(m, nullptr) << path;
        const double s = midi_seconds(m);
        EXPECT_GE(s, 60.0) << path;
        EXPECT_LE(s, 180.0) << path;
        destroy_midi(m);
    }
    DATAFILE* d = file("d_system");
    ASSERT_NE(d, nullptr);
    const double story = midi_seconds(static_cast<MIDI*>(d[26].dat));
    EXPECT_GE(story, 30.0);
    EXPECT_LE(story, 240.0);
}

}  // namespace
