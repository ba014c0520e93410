/*
 * Loads a small bitmap font and checks its metrics and the letter positions that labels derive
 * from them. Each test gets a temporary folder holding the font file and a plain picture for its
 * page. Fonts and textures are cached across the process, so TearDown empties both caches before
 * the next test brings its own folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "GLTestSupport.h"
#include "engine/gfx/BMFontConfiguration.h"
#include "engine/gfx/LabelBMFont.h"
#include "engine/gfx/TextureCache.h"

namespace engine::test {
namespace {

class BMFontTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::copy_file(std::string(GFX_FIXTURES) + "/digits.fnt", folder.file("digits.fnt"));
        // Saved beside the font file, because the page's picture is looked up in the font's own
        // folder.
        ASSERT_TRUE(solidImage(16, 8, 0xFFFFFFFF).savePng(folder.file("digits.png")));
    }
    void TearDown() override {
        BMFontConfiguration::purgeCache();
        TextureCache::destroyInstance();
        Director::resetInstance();
    }
    TempFolder folder;
};

TEST_F(BMFontTest, ReadsTheFontFile) {
    RefPtr<BMFontConfiguration> font = BMFontConfiguration::getOrLoad(folder.file("digits.fnt"));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getLineHeight(), 12.f);
    EXPECT_EQ(font->getBase(), 10.f);
    ASSERT_EQ(font->getPages().size(), 1u);
    EXPECT_EQ(font->getPages()[0], folder.file("digits.png"));
    const auto* two = font->findGlyph('2');
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->source, Rect(4.f, 0.f, 6.f, 8.f));
    EXPECT_EQ(two->xAdvance, 8.f);
    // Kerning belongs to an ordered pair: '1' before '2' moves closer by 2, the reverse pair not
    // at all.
    EXPECT_EQ(font->getKerning('1', '2'), -2.f);
    EXPECT_EQ(font->getKerning('2', '1'), 0.f);
    EXPECT_EQ(font->findGlyph('9'), nullptr);
    EXPECT_EQ(BMFontConfiguration::createWithText("not a font", ""), nullptr);
}

TEST_F(BMFontTest, LaysOutLinesWithKerningWrappingAndAlignment) {
    RefPtr<LabelBMFont> label = LabelBMFont::create("12", folder.file("digits.fnt"));
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->getLetters().size(), 2u);
    EXPECT_EQ(label->getLetters()[0].rect, Rect(1.f, 2.f, 4.f, 8.f));
    // '1' advances by 6 and the kerning takes back 2, so '2' starts at 4. The line is 6 - 2 + 8 =
    // 12 wide, or 14 without kerning.
    EXPECT_EQ(label->getLetters()[1].rect, Rect(4.f, 2.f, 6.f, 8.f));
    EXPECT_EQ(label->getContentSize(), Size(12.f, 12.f));

    label->setKerningEnabled(false);
    EXPECT_EQ(label->getLetters()[1].rect.origin.x, 6.f);
    EXPECT_EQ(label->getContentSize().width, 14.f);
    label->setKerningEnabled(true);

    struct Case {
        const char* text;
        float width;
        TextHAlignment alignment;
        int lines;
        float secondLineFirstX;  // x of the first letter on the last line
    };
    // A width of 0 means no wrapping, and lines align within the widest one: "12" is 12 wide and
    // "1" is 6, so the right-aligned '1' starts at 12 - 6, plus its own offset of 1. With a width
    // set, that width is the frame instead: centring 12 in 14 leaves 1 on the left. Unwrapped, "12
    // 12" measures 29, the blank taking 5.
    const Case cases[] = {
        {"12\n1", 0.f, TextHAlignment::Left, 2, 1.f},
        {"12\n1", 0.f, TextHAlignment::Right, 2, 12.f - 6.f + 1.f},
        {"12\n1", 0.f, TextHAlignment::Center, 2, 3.f + 1.f},
        {"12 12", 14.f, TextHAlignment::Left, 2, 1.f},
        {"12 12", 14.f, TextHAlignment::Center, 2, 1.f + 1.f},
        {"12 12", 40.f, TextHAlignment::Right, 1, 40.f - 29.f + 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // One label serves all cases, so width, alignment and text are all set anew each time.
        label->setWidth(c.width);
        label->setAlignment(c.alignment);
        label->setString(c.text);
        EXPECT_EQ(label->getLineCount(), c.lines);
        EXPECT_EQ(label->getContentSize().height, 12.f * float(c.lines));
        // The last line's first letter: lowest on screen.
        const LabelBMFont::Letter* lowest = nullptr;
        for (const auto& letter : label->getLetters()) {
            // y grows upwards, so the last line has the smallest y; among letters of equal height
            // the leftmost wins.
            if (!lowest || letter.rect.origin.y < lowest->rect.origin.y ||
                (letter.rect.origin.y == lowest->rect.origin.y &&
                 letter.rect.origin.x < lowest->rect.origin.x)) {
                lowest = &letter;
            }
        }
        ASSERT_NE(lowest, nullptr);
        EXPECT_FLOAT_EQ(lowest->rect.origin.x, c.secondLineFirstX);
        // Comes to 2 for any number of lines: the last line always sits at the bottom of the
        // label.
        EXPECT_FLOAT_EQ(lowest->rect.origin.y, 12.f * float(c.lines) - 12.f * float(c.lines - 1) - 10.f);
    }
}

TEST_F(BMFontTest, MissingFontOrPictureGivesNoLabel) {
    EXPECT_EQ(LabelBMFont::create("1", folder.file("nothing.fnt")), nullptr);
    // Nothing has loaded the picture in this test yet, so no cached texture can stand in for the
    // deleted file.
    std::filesystem::remove(folder.file("digits.png"));
    EXPECT_EQ(LabelBMFont::create("1", folder.file("digits.fnt")), nullptr);
}

}  // namespace
}  // namespace engine::test
