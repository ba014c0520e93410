// Every picture and font the game names must be found, through the search paths of every screen size, as a
// file or as a frame of a sheet that is loaded when the game asks for it.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "tools/art/BitmapFontBuilder.h"
#include "tools/art/FrameList.h"
#include "tools/art/ResolutionGroup.h"

namespace fs = std::filesystem;

namespace {

// Checks the built resources on disk against the names and sizes the game relies on, without
// starting the game. The frame lists of each resolution group are loaded once into a map that the
// tests share, and names from the text lists are then looked up for each screen size, as a file or
// as a frame of a permitted sheet. Further tests look into the sheets, the bitmap font and the
// TrueType fonts. The resources must be built first, or the fixture stops each test at its start.
const fs::path kResources = BROOKVANE_RESOURCES_DIR;
const fs::path kSource = BROOKVANE_SOURCE_DIR;

// Sheets the fishing scene loads when it is built and those its screens load when they open; pictures asked
// for by name anywhere after that come from these, the rest from the sheets their own layer loads first.
const std::vector<std::string> kSceneSheets = {"fish/fish_list",
                                               "ui/ui_list",
                                               "common/common_list",
                                               "shop/store_list",
                                               "shop/shop_list",
                                               "indicator/indicator_list",
                                               "vsplesk/vsplesk_list",
                                               "echo/echo",
                                               "collections/collections",
                                               "daily_bonus/daily_bonus",
                                               "boats/boat_1",
                                               "boats/boat_2",
                                               "boats/boat_3",
                                               "boats/boat_4",
                                               "boats/boat_5",
                                               "boats/boat_6"};

// A file that cannot be opened gives an empty string and no error, so callers for whom that
// matters test the size of what they get.
std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class AssetCheck : public ::testing::Test {
  protected:
    // Filled once and shared by all the tests of the suite. The inner key is the list's path below
    // the group folder without its extension, such as "rod/rod_list".
    static std::map<std::string, std::map<std::string, art::FrameList>> sheets;  // group -> sheet -> list

    static void SetUpTestSuite() {
        for (const auto& g : art::ResolutionGroup::all()) {
            fs::path root = kResources / g.folder;
            // A group that was not built is passed over here without a failure; the sheet count in
            // EverySheetFitsItsTexture is what reports it.
            if (!fs::is_directory(root))
                continue;
            for (auto& e : fs::recursive_directory_iterator(root)) {
                if (e.path().extension() != ".plist")
                    continue;
                art::FrameList list;
                std::string error;
                // A list that does not load is reported and left out of the map, so lookups of its
                // frames fail as well.
                if (art::FrameList::load(e.path().string(), list, error))
                    sheets[g.folder][fs::relative(e.path(), root).replace_extension("").generic_string()] =
                        list;
                else
                    ADD_FAILURE() << error;
            }
        }
    }

    void SetUp() override {
        // The assertion ends SetUp and keeps the test body from running, so missing resources give
        // one clear message instead of hundreds of unresolved names.
        ASSERT_TRUE(fs::is_directory(kResources / "BIG"))
            << "build the resources first: cmake --build <build> --target resources";
    }

    // Looks up with find and not with [], so asking for an unknown group or sheet adds no empty
    // entry to the shared map, whose size another test counts.
    static bool inSheet(const std::string& group, const std::string& sheet, const std::string& frame) {
        auto g = sheets.find(group);
        if (g == sheets.end())
            return false;
        auto s = g->second.find(sheet);
        return s != g->second.end() && s->second.find(frame);
    }

    // A name the code opens resolves for the screen size: a file along the search paths, a frame of one of
    // `allowed` sheets, or a sheet the code names by folder and file.
    static bool resolves(const art::ScreenSize& size, const std::string& name,
                         const std::vector<std::string>& allowed) {
        // The splash folders are named by shape, so a screen 480 wide and 854 high looks in
        // "SPLASHES/480x854".
        std::string shape = std::to_string(size.width) + "x" + std::to_string(size.height);
        for (const fs::path& dir : {kResources / size.folder, kResources / "SPLASHES",
                                    kResources / "SPLASHES" / shape, kResources / "Fonts", kResources})
            if (fs::is_regular_file(dir / name))
                return true;
        for (const auto& sheet : allowed)
            if (inSheet(size.folder, sheet, name))
                return true;
        return false;
    }

    // Where the code asks for a frame: its own layer's sheet for the rod, reel controls, floats and
    // locations, else one of the scene's sheets.
    static std::vector<std::vector<std::string>> homesOf(const std::string& name) {
        // regex_match must cover the whole name, so "rod_12.png" and "rod_arrows_0.png" belong to
        // the rod, but a name with anything before or after does not. The patterns are static and
        // built once, as this runs for each name and size.
        static const std::regex rod("rod_([0-9]+|arrows_0)\\.png"), reel("(katushka|rasstoyanie).*\\.png"),
            bobber("bobber(_clip|_shadow)?\\.png|water_circle_[1-3]\\.png"),
            location("ground\\.png|water_[0-4]\\.png");
        if (std::regex_match(name, rod))
            return {{"rod/rod_list"}};
        if (std::regex_match(name, reel))
            return {{"caching/caching_list"}};
        // The outer list means "in each of these" and the inner one "in any of these". A float
        // picture gets six homes of one sheet each, so it must be present in all six.
        std::vector<std::vector<std::string>> every;
        if (std::regex_match(name, bobber)) {
            for (int i = 1; i <= 6; ++i)
                every.push_back({"bobber/" + std::to_string(i) + "/bobber_list"});
            return every;
        }
        if (std::regex_match(name, location)) {
            for (int i = 1; i <= 10; ++i)
                every.push_back({"locations/" + std::to_string(i) + "/location_list"});
            return every;
        }
        // One home with many sheets: a single sheet that has the picture is enough, whichever it
        // is.
        return {kSceneSheets};
    }
};

std::map<std::string, std::map<std::string, art::FrameList>> AssetCheck::sheets;

// The names of assets/art/asset-names.txt (a copy of the design's list), with the numbered series expanded.
std::vector<std::string> designNames() {
    std::vector<std::string> names;
    std::istringstream in(read(kSource / "assets/art/asset-names.txt"));
    for (std::string line; std::getline(in, line);) {
        // A line with a space in it is dropped like a comment, so each entry has to stand alone on
        // its line.
        if (line.empty() || line[0] == '#' || line.find(' ') != std::string::npos)
            continue;
        names.push_back(line);
    }
    // Both ends are included: 0 to 29 gives the thirty names from rod_0.png to rod_29.png.
    auto series = [&](const std::string& prefix, int first, int last, const std::string& suffix) {
        for (int i = first; i <= last; ++i)
            names.push_back(prefix + std::to_string(i) + suffix);
    };
    series("rod_", 0, 29, ".png");
    series("water_", 0, 4, ".png");
    series("vsplesk_", 0, 5, ".png");
    series("target_movie_", 0, 3, ".png");
    series("onhook_movie_", 0, 3, ".png");
    series("water_circle_", 1, 3, ".png");
    series("echo_cell", 1, 5, ".png");
    series("charging_frame_", 0, 3, ".png");
    series("indicator_", 0, 2, ".png");
    series("daily_bonus_dialog_box_final_", 1, 4, ".png");
    series("daily_bonus_dialog_box_final_active_", 1, 4, ".png");
    series("daily_bonus_dialog_big_box_5_", 1, 4, ".png");
    // These names carry their folder, so they are found as files along the search paths and not as
    // frames.
    for (int i = 1; i <= 6; ++i)
        names.push_back("bobber/" + std::to_string(i) + "/bobber_list.plist");
    for (int i = 1; i <= 10; ++i)
        names.push_back("locations/" + std::to_string(i) + "/location_list.plist");
    names.push_back("boxes/box_0_closed.webp");
    names.push_back("boxes/box_0_open.webp");
    return names;
}

// Files other parts of the build make: sounds, language files, databases, the server's certificate bundle.
bool madeElsewhere(const std::string& name) {
    auto ends = [&](const char* e) {
        std::string s(e);
        // The length is tested first because the subtraction is unsigned: for a name shorter than
        // the ending it would wrap round to a huge position and compare would throw.
        return name.size() >= s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0;
    };
    return name.rfind("sound/", 0) == 0 || ends(".lng") || ends(".sqlite") || ends(".crt");
}

TEST_F(AssetCheck, EveryDesignNameResolvesOnEveryScreenSize) {
    for (const std::string& name : designNames()) {
        if (madeElsewhere(name))
            continue;
        // A sheet named without its folder cannot be found along the search paths, so it is
        // matched by file name against the loaded lists instead.
        bool bareSheet = name.find('/') == std::string::npos && (name.find(".plist") != std::string::npos ||
                                                                 name.find(".webp") != std::string::npos);
        for (const auto& size : art::ScreenSize::all()) {
            if (bareSheet) {
                // "location_list.plist" and "bobber_list.plist" are always prefixed with their folder by the
                // code.
                bool found = false;
                // For "locations/3/location_list" the last part plus the extension asked for gives
                // "location_list.plist". One match in the group is enough, and a .webp name shows
                // just that its list exists; the texture is read in EverySheetFitsItsTexture.
                for (auto& [sheet, list] : sheets[size.folder])
                    found = found ||
                            fs::path(sheet).filename().string() + fs::path(name).extension().string() == name;
                EXPECT_TRUE(found) << name << " in " << size.folder;
                continue;
            }
            // Each home must hold the name, so a ground.png missing from one location of ten fails
            // even though the other nine have it.
            for (const auto& home : homesOf(name))
                EXPECT_TRUE(resolves(size, name, home)) << name << " for " << size.width << "x" << size.height
                                                        << " (" << size.folder << ") in " << home.front();
        }
    }
}

TEST_F(AssetCheck, SplashExistsOnlyPerScreenShape) {
    for (const auto& size : art::ScreenSize::all()) {
        fs::path p = kResources / "SPLASHES" /
                     (std::to_string(size.width) + "x" + std::to_string(size.height)) / "splash_en.jpg";
        EXPECT_TRUE(fs::is_regular_file(p)) << p;
        // A copy earlier in the search paths would hide the one made for the screen's shape.
        EXPECT_FALSE(fs::exists(kResources / size.folder / "splash_en.jpg"));
        // The shared folder comes before the shape's own folder in the order resolves uses, so a
        // copy here would win over the right one.
        EXPECT_FALSE(fs::exists(kResources / "SPLASHES" / "splash_en.jpg"));
    }
}

TEST_F(AssetCheck, EveryDatabasePictureIsInASceneSheet) {
    fs::path list = kSource / "assets/content/pictures.txt";
    if (!fs::exists(list))
        GTEST_SKIP() << "assets/content/pictures.txt is not there yet";
    std::string text = read(list);
    // The ending must be all lower or all upper case. The name part takes no slash, so of a path
    // just the last piece is kept.
    std::regex name("[A-Za-z0-9_]+\\.(png|PNG)");
    // A set, because the list may name a picture many times. echo1.png is put in by hand, so it is
    // checked whether or not the list has it.
    std::set<std::string> names{"echo1.png"};
    for (auto it = std::sregex_iterator(text.begin(), text.end(), name); it != std::sregex_iterator(); ++it)
        names.insert(it->str());
    // Guards against a list that is empty or no longer fits the pattern, where the loop below
    // would have almost nothing to check and still pass.
    ASSERT_GT(names.size(), 100u);
    for (const auto& n : names)
        for (const auto& size : art::ScreenSize::all())
            EXPECT_TRUE(resolves(size, n, kSceneSheets)) << n << " in " << size.folder;
}

TEST_F(AssetCheck, EverySheetFitsItsTexture) {
    // The eleven of the game's first design, the lake's common sheet, floats, locations and boats.
    const size_t expectedSheets = 11 + 1 + 6 + 10 + 6;
    for (const auto& g : art::ResolutionGroup::all()) {
        // 34 sheets in all. A group that was not loaded gets an empty map from [] and fails here
        // with 0.
        ASSERT_EQ(sheets[g.folder].size(), expectedSheets) << g.folder;
        for (auto& [sheet, list] : sheets[g.folder]) {
            fs::path texture = kResources / g.folder / fs::path(sheet).parent_path() / list.textureFileName;
            EXPECT_EQ(list.textureFileName, fs::path(sheet).filename().string() + ".webp") << sheet;
            std::string bytes = read(texture);
            // Stops before the header is cut out, since substr throws when its start lies past the
            // end of a short or missing file.
            ASSERT_GT(bytes.size(), 30u) << texture;
            EXPECT_EQ(bytes.substr(0, 4), "RIFF");
            // A WebP file is a RIFF container: four letters, a four-byte length, then the word
            // WEBP from byte 8.
            EXPECT_EQ(bytes.substr(8, 4), "WEBP");
            EXPECT_GT(list.textureWidth, 0);
            EXPECT_LE(list.textureWidth, 4096) << sheet;
            EXPECT_LE(list.textureHeight, 4096) << sheet;
            EXPECT_FALSE(list.frames.empty()) << sheet;
            for (const auto& f : list.frames) {
                EXPECT_FALSE(f.rotated) << f.name;
                EXPECT_GT(f.w, 0) << f.name;
                // At least one pixel is kept free on each side of a frame, here at the left and
                // top and below at the right and bottom. In a texture 256 wide a frame at x 200
                // may be 55 wide, since 200 + 55 + 1 = 256.
                EXPECT_GE(f.x, 1) << sheet << " " << f.name;
                EXPECT_GE(f.y, 1) << sheet << " " << f.name;
                EXPECT_LE(f.x + f.w + 1, list.textureWidth) << sheet << " " << f.name;
                EXPECT_LE(f.y + f.h + 1, list.textureHeight) << sheet << " " << f.name;
                EXPECT_LE(f.colourX + f.w, f.sourceW) << f.name;
                EXPECT_LE(f.colourY + f.h, f.sourceH) << f.name;
                // The offset runs from the centre of the full picture to the centre of the trimmed
                // part, doubled to avoid halves. With sourceW 100, w 40 and colourX 10 the centres
                // are 50 and 30, so the offset is -20 and both sides are -40.
                EXPECT_EQ(2 * f.offsetX, 2 * f.colourX + f.w - f.sourceW) << f.name;
                // Here up is positive while colourY counts down from the top, hence the turned
                // sign: sourceH 100, h 40 and colourY 10 give 100 - 60 = 40, an offset of 20
                // upwards.
                EXPECT_EQ(2 * f.offsetY, f.sourceH - (2 * f.colourY + f.h)) << f.name;
            }
        }
    }
}

TEST_F(AssetCheck, RodSegmentsKeepTheirLengthInEveryGroup) {
    // Indexed by the number in the rod's file name. The full height before trimming is compared,
    // and it must be the same in each group, whatever the screen size.
    const int lengths[30] = {302, 34, 44, 39, 38, 32, 22, 29, 32, 30, 32, 26, 15, 18, 21,
                             22,  21, 18, 11, 14, 12, 15, 17, 14, 15, 13, 12, 13, 10, 10};
    for (const auto& g : art::ResolutionGroup::all())
        for (int i = 0; i < 30; ++i) {
            const art::Frame* f = sheets[g.folder]["rod/rod_list"].find("rod_" + std::to_string(i) + ".png");
            // Must be an assertion and not an expectation, as the next line reads through the
            // pointer.
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->sourceH, lengths[i]) << g.folder << " rod_" << i;
        }
}

TEST_F(AssetCheck, BitmapFontHasEveryCounterSign) {
    std::string fnt = read(kResources / "Fonts/digitWhiteFont.fnt");
    ASSERT_FALSE(fnt.empty());
    for (const char* tag : {"info ", "common ", "page id=0 file=\"digitWhiteFont.png\"", "chars count="})
        EXPECT_NE(fnt.find(tag), std::string::npos) << tag;
    EXPECT_TRUE(fs::is_regular_file(kResources / "Fonts/digitWhiteFont.png"));
    std::smatch m;
    ASSERT_TRUE(std::regex_search(fnt, m, std::regex("scaleW=([0-9]+) scaleH=([0-9]+)")));
    int pw = std::stoi(m[1]), ph = std::stoi(m[2]);
    for (const char* c = art::BitmapFontBuilder::characters(); *c; ++c) {
        // The space after the number matters: without it the search for id 4 would also accept id
        // 48. The two offsets may be negative and are matched but not captured, so group 5 is
        // xadvance.
        std::regex line("char id=" + std::to_string(static_cast<int>(*c)) +
                        " x=([0-9]+) y=([0-9]+) width=([0-9]+) height=([0-9]+) xoffset=-?[0-9]+ "
                        "yoffset=-?[0-9]+ xadvance=([0-9]+)");
        ASSERT_TRUE(std::regex_search(fnt, m, line)) << "no glyph for '" << *c << "'";
        // The glyph's right edge must lie within the page width read above, and the next line does
        // the same for its lower edge.
        EXPECT_LE(std::stoi(m[1]) + std::stoi(m[3]), pw);
        EXPECT_LE(std::stoi(m[2]) + std::stoi(m[4]), ph);
        EXPECT_GT(std::stoi(m[5]), 0);
    }
}

// The characters of a built language file (two big-endian length-prefixed UTF-8 records; the first holds
// the texts), as code points.
std::set<char32_t> languageCharacters(const fs::path& lng) {
    std::string b = read(lng);
    std::set<char32_t> out;
    if (b.size() < 2)
        return out;
    // The first two bytes are the length, high byte first: 0x01 0x2C gives 300. The casts keep
    // bytes above 0x7F from turning negative where char is signed.
    size_t n = (static_cast<unsigned char>(b[0]) << 8) | static_cast<unsigned char>(b[1]);
    std::string text = b.substr(2, n);
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        char32_t cp = c;
        // The lead byte tells how many bytes follow: from 0xE0 two, from 0xC0 one, below that
        // none.
        int extra = c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (extra)
            cp = c & (extra == 2 ? 0x0F : 0x1F);
        for (int k = 1; k <= extra && i + k < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += 1 + extra;
        // Control characters such as line breaks are left out, since a font need not have a glyph
        // for them.
        if (cp >= 0x20)
            out.insert(cp);
    }
    return out;
}

TEST_F(AssetCheck, FontsCoverTheirLanguagesAndCarryLicences) {
    for (const char* f : {"Hermes2.ttf", "Hermes2.LICENSE.txt", "simhei.ttf", "simhei.LICENSE.txt"})
        EXPECT_TRUE(fs::is_regular_file(kResources / "Fonts" / f)) << f;
    FT_Library lib;
    ASSERT_EQ(FT_Init_FreeType(&lib), 0);
    struct Case {
        const char* font;
        std::vector<const char*> languages;
    };
    const Case cases[] = {{"Hermes2.ttf", {"en", "ru", "es", "pt"}}, {"simhei.ttf", {"ch"}}};
    int checked = 0;
    for (const auto& c : cases) {
        FT_Face face;
        ASSERT_EQ(FT_New_Face(lib, (kResources / "Fonts" / c.font).c_str(), 0, &face), 0) << c.font;
        for (const char* lang : c.languages) {
            fs::path lng = kResources / "TEXT" / (std::string(lang) + ".lng");
            // A language that is not built yet is passed over, and checked counts those that were
            // looked at.
            if (!fs::exists(lng))
                continue;
            ++checked;
            for (char32_t cp : languageCharacters(lng))
                EXPECT_NE(FT_Get_Char_Index(face, cp), 0u)
                    << c.font << " lacks U+" << std::hex << static_cast<unsigned>(cp) << " used in " << lang;
        }
        // Released before the library below, because FT_Done_FreeType destroys the faces still
        // open and this one must not be freed after that.
        FT_Done_Face(face);
    }
    FT_Done_FreeType(lib);
    // With no language file the loops compared nothing, so the test is reported as skipped and not
    // as a pass.
    if (checked == 0)
        GTEST_SKIP() << "no language files built yet; only the font files were checked";
}

}  // namespace
