/*
 * Renders TrueType and bitmap-font labels into the small shared view and judges them by their
 * pixels. The outline test counts letter and outline colours, since exact glyph shapes depend on
 * the installed font; the bitmap test checks exact points, since its font file fixes the layout.
 * The fixture empties the label, font and texture caches before the base class resets the
 * director.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "GLTestSupport.h"
#include "engine/gfx/BMFontConfiguration.h"
#include "engine/gfx/LabelBMFont.h"
#include "engine/gfx/LabelTTF.h"
#include "engine/gfx/TextureCache.h"

namespace engine::test {
namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class LabelRender : public GLTest {
  protected:
    // The caches are static and outlive a test, so they are emptied while this test's director is
    // still in place; the base class resets it last.
    void TearDown() override {
        LabelTTF::purgeCaches();
        BMFontConfiguration::purgeCache();
        TextureCache::destroyInstance();
        GLTest::TearDown();
    }

    struct Counts {
        int fill = 0, outline = 0;
    };
    // White-ish pixels are the letters, red ones the outline.
    static Counts count(const Image& frame) {
        Counts counts;
        for (int y = 0; y < frame.getHeight(); ++y) {
            for (int x = 0; x < frame.getWidth(); ++x) {
                Rgba p = rgbaOf(frame.getPixel(x, y));
                // Each comparison adds 0 or 1. Blended edge pixels such as (255, 128, 128) meet
                // neither condition and are left out of both counts.
                counts.fill += p.r > 200 && p.g > 200 && p.b > 200;
                counts.outline += p.r > 200 && p.g < 60 && p.b < 60;
            }
        }
        return counts;
    }
};

TEST_F(LabelRender, OutlinedLabelDrawsLettersAndOutline) {
    RefPtr<LabelTTF> label = LabelTTF::create("HI", kFont, 28.f);
    ASSERT_NE(label, nullptr);
    label->setPosition(32.f, 32.f);
    root->addChild(label);
    Counts plain = count(drawRoot());
    EXPECT_GT(plain.fill, 40);
    EXPECT_EQ(plain.outline, 0);

    label->enableOutline(Color4B(255, 0, 0, 255), 3);
    Counts outlined = count(drawRoot());
    EXPECT_GT(outlined.fill, 40);
    EXPECT_GT(outlined.outline, 60);
    // The outline surrounds the letters, it does not paint over them.
    EXPECT_GT(outlined.fill, plain.fill / 2);

    // The node colour tints the letters but leaves the outline's own colour.
    label->setColor(Color3B{0, 0, 255});
    Counts tinted = count(drawRoot());
    // White letters tinted blue come out near (0, 0, 255), which fails the red test of both
    // counters.
    EXPECT_EQ(tinted.fill, 0);
    EXPECT_GT(tinted.outline, 60);
}

TEST_F(LabelRender, BitmapFontStringIsLaidOutPerTheFontFile) {
    TempFolder folder;
    std::filesystem::copy_file(std::string(GFX_FIXTURES) + "/digits.fnt", folder.file("digits.fnt"));
    Image page(16, 8);
    for (int y = 0; y < 8; ++y) {
        // Columns 0 to 3 are red for the "1" and 4 to 9 green for the "2", so a wrong source
        // region shows as a wrong colour.
        for (int x = 0; x < 10; ++x) {
            page.setPixel(x, y, x < 4 ? 0xFF0000FFu : 0x00FF00FFu);
        }
    }
    ASSERT_TRUE(page.savePng(folder.file("digits.png")));

    RefPtr<LabelBMFont> label = LabelBMFont::create("12", folder.file("digits.fnt"));
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint(Vec2(0.f, 0.f));
    label->setPosition(10.f, 20.f);
    root->addChild(label);
    Image frame = drawRoot();
    // "1": x offset 1, 4 wide, 2 below the 12-point line's top: x 11..14, y 22..29.
    EXPECT_RGB_NEAR(frame, 11, 22, 255, 0, 0, 2);
    EXPECT_RGB_NEAR(frame, 13, 29, 255, 0, 0, 2);
    EXPECT_RGB_NEAR(frame, 10, 25, 0, 0, 0, 2);
    EXPECT_RGB_NEAR(frame, 12, 30, 0, 0, 0, 2);
    // "2": advance 6 minus kerning 2 puts it at x 14..19.
    EXPECT_RGB_NEAR(frame, 14, 25, 0, 255, 0, 2);
    EXPECT_RGB_NEAR(frame, 19, 25, 0, 255, 0, 2);
    EXPECT_RGB_NEAR(frame, 20, 25, 0, 0, 0, 2);
    // Column 17 lies inside the "2", so this checks its lower edge.
    EXPECT_RGB_NEAR(frame, 17, 21, 0, 0, 0, 2);
}

}  // namespace
}  // namespace engine::test
