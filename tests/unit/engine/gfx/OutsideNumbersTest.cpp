// Numbers read from font and sheet files come from outside: out-of-range values are refused, never
// converted blindly.
#include <gtest/gtest.h>

#include <string>

#include "engine/gfx/BMFontConfiguration.h"
#include "engine/gfx/Plist.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/Texture2D.h"

namespace engine {
namespace {

// These three lines form a complete small font with the one glyph "1" (code 49) on page 0. The
// cases append a line to it, so that line alone decides whether the font is accepted.
const std::string kCommon = "common lineHeight=12 base=10 scaleW=16 scaleH=8 pages=1\n";
const std::string kPage = "page id=0 file=\"digits.png\"\n";
const std::string kChar = "char id=49 x=0 y=0 width=4 height=8 xoffset=1 yoffset=2 xadvance=6 page=0\n";

TEST(OutsideNumbersTest, FontFilesWithNumbersOutOfRangeAreRefused) {
    struct Case {
        const char* why;
        std::string line;
        bool accepted;
    };
    // Accepted and refused values sit on both sides of a limit: page 255 passes and 256 does not,
    // code point 1114111 (0x10FFFF) passes and 1114112 does not. 4294967346 is 2^32 + 50, which
    // would turn into the valid code 50 if it were cut to 32 bits. 1e40 is beyond the range of a
    // float and would become infinity.
    const Case cases[] = {
        {"a good font", "", true},
        {"the highest page", "page id=255 file=\"b.png\"\n", true},
        {"the highest code point", "char id=1114111 x=0 y=0 width=1 height=1 page=0\n", true},
        {"a kerning pair", "kerning first=49 second=50 amount=-2\n", true},
        {"negative page id", "page id=-1 file=\"b.png\"\n", false},
        {"page id past 255", "page id=256 file=\"b.png\"\n", false},
        {"page id beyond every integer", "page id=1e10 file=\"b.png\"\n", false},
        {"page id not a number", "page id=one file=\"b.png\"\n", false},
        {"fractional page id", "page id=0.5 file=\"b.png\"\n", false},
        {"negative character id", "char id=-65 x=0 y=0 width=1 height=1 page=0\n", false},
        {"character id past the last code point", "char id=1114112 x=0 y=0 width=1 height=1 page=0\n", false},
        {"huge character id", "char id=99999999999999999999 x=0 y=0 width=1 height=1 page=0\n", false},
        {"character on page 1e10", "char id=65 x=0 y=0 width=1 height=1 page=1e10\n", false},
        {"character on a negative page", "char id=65 x=0 y=0 width=1 height=1 page=-1\n", false},
        {"character with an infinite width", "char id=65 x=0 y=0 width=1e40 height=1 page=0\n", false},
        {"character at NaN", "char id=65 x=nan y=0 width=1 height=1 page=0\n", false},
        {"negative kerning first", "kerning first=-1 second=50 amount=-2\n", false},
        {"kerning second past the last code point", "kerning first=49 second=4294967346 amount=1\n", false},
        {"infinite kerning", "kerning first=49 second=50 amount=inf\n", false},
        {"infinite line height", "common lineHeight=1e40 base=10\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        RefPtr<BMFontConfiguration> font =
            BMFontConfiguration::createWithText(kCommon + kPage + kChar + c.line, "");
        EXPECT_EQ(font != nullptr, c.accepted);
        // A refused font is null. In an accepted one the added line must not have cost the glyph
        // defined before it.
        if (font) {
            EXPECT_NE(font->findGlyph('1'), nullptr);
        }
    }
}

// Builds a sheet list with the single frame a.png. The format comes with its own tags, so a case
// can also choose its type (integer, real or string), while the frame is only the text inside its
// string element.
std::string sheet(const std::string& format, const std::string& frame) {
    return "<plist version=\"1.0\"><dict><key>frames</key><dict><key>a.png</key><dict>"
           "<key>frame</key><string>" +
           frame +
           "</string><key>offset</key><string>{0,0}</string>"
           "<key>rotated</key><false/><key>sourceSize</key><string>{4,4}</string></dict></dict>"
           "<key>metadata</key><dict><key>format</key>" +
           format + "</dict></dict></plist>";
}

TEST(OutsideNumbersTest, SheetsWithNumbersOutOfRangeAreRefused) {
    RefPtr<Texture2D> texture = Texture2D::createWithImage(Image(8, 8));
    ASSERT_NE(texture, nullptr);
    // Two results are told apart: a bad format refuses the whole list, while a bad rectangle drops
    // just that frame and the call still returns true.
    struct Case {
        const char* why;
        std::string format;
        std::string frame;
        bool listAccepted;
        bool frameAdded;
    };
    const Case cases[] = {
        {"format 2", "<integer>2</integer>", "{{0,0},{4,4}}", true, true},
        {"format written as a real", "<real>2.0</real>", "{{0,0},{4,4}}", true, true},
        {"format 1e40", "<integer>1e40</integer>", "{{0,0},{4,4}}", false, false},
        {"format -1e40", "<real>-1e40</real>", "{{0,0},{4,4}}", false, false},
        {"format 4", "<integer>4</integer>", "{{0,0},{4,4}}", false, false},
        {"format 2.5", "<real>2.5</real>", "{{0,0},{4,4}}", false, false},
        {"format NaN", "<real>nan</real>", "{{0,0},{4,4}}", false, false},
        {"format as text", "<string>1e40</string>", "{{0,0},{4,4}}", false, false},
        {"frame width 1e40", "<integer>2</integer>", "{{0,0},{1e40,4}}", true, false},
        {"frame at NaN", "<integer>2</integer>", "{{-nan,0},{4,4}}", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SpriteFrameCache* cache = SpriteFrameCache::getInstance();
        EXPECT_EQ(cache->addSpriteFramesWithData(sheet(c.format, c.frame), "numbers.plist", texture.get()),
                  c.listAccepted);
        EXPECT_EQ(cache->getSpriteFrameByName("a.png") != nullptr, c.frameAdded);
        // The cache is a singleton, so it is destroyed after each case; otherwise a.png from an
        // accepted case would still be found in a refused one.
        SpriteFrameCache::destroyInstance();
    }
}

TEST(OutsideNumbersTest, CharacterReferencesBeyondUnicodeAreRefused) {
    struct Case {
        const char* entity;
        bool accepted;
        const char* text;
    };
    // The highest code point, 0x10FFFF, becomes the four UTF-8 bytes F4 8F BF BF, and the next
    // number is refused. Zero, a negative number and a reference without digits are refused too.
    const Case cases[] = {
        {"&#65;", true, "A"},      {"&#x10FFFF;", true, "\xF4\x8F\xBF\xBF"},
        {"&#x110000;", false, ""}, {"&#99999999999999999999;", false, ""},
        {"&#-1;", false, ""},      {"&#;", false, ""},
        {"&#0;", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entity);
        PlistValue root;
        std::string error;
        EXPECT_EQ(parsePlist(std::string("<string>") + c.entity + "</string>", root, error), c.accepted);
        // The text is compared only after a successful parse, so the empty texts in the refused
        // rows are never used.
        if (c.accepted) {
            EXPECT_EQ(root.text, c.text);
        }
    }
}

}  // namespace
}  // namespace engine
