/*
 * Checks what SpriteFrameCache holds after lists are loaded, replaced, removed or refused, and how
 * a sprite turns a trimmed or turned frame into corner positions and texture coordinates. Nothing
 * is drawn: the tests read frames and quads directly. SetUp writes the sheet and both lists into a
 * temporary folder, each test loads the lists it needs, and TearDown destroys the shared caches so
 * that the next test starts empty.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "GLTestSupport.h"
#include "SheetFixture.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/TextureCache.h"

namespace engine::test {
namespace {

class SpriteFrameCacheTest : public ::testing::Test {
  protected:
    // A fatal failure here makes the test framework skip the test body, so no test runs against a
    // half-written folder.
    void SetUp() override { ASSERT_TRUE(writeFixtureSheet(folder.path())); }
    void TearDown() override {
        SpriteFrameCache::destroyInstance();
        TextureCache::destroyInstance();
        Director::resetInstance();
    }
    // The framework builds a new fixture object per test, so each test gets a folder of its own
    // and may add files to it.
    TempFolder folder;
};

TEST_F(SpriteFrameCacheTest, BothFormatsGiveTheSameFrames) {
    for (const char* list : {"sheet2.plist", "sheet3.plist"}) {
        SCOPED_TRACE(list);
        SpriteFrameCache* cache = SpriteFrameCache::getInstance();
        ASSERT_TRUE(cache->addSpriteFramesWithFile(folder.file(list)));

        SpriteFrame* plain = cache->getSpriteFrameByName("plain.png");
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(plain->getRect(), Rect(0.f, 0.f, 8.f, 8.f));
        EXPECT_FALSE(plain->isRotated());
        // The texture named in the metadata was loaded beside the list (decoded, so its size is known).
        ASSERT_NE(plain->getTexture(), nullptr);
        EXPECT_EQ(plain->getTexture()->getPixelsWide(), 64);
        EXPECT_EQ(plain->getTexture()->getPixelsHigh(), 32);

        SpriteFrame* turned = cache->getSpriteFrameByName("turned.png");
        ASSERT_NE(turned, nullptr);
        EXPECT_TRUE(turned->isRotated());
        // The size is that of the upright picture, 12 x 6, although the region stored in the sheet
        // is 6 wide and 12 high. Code that reads the sheet has to swap the two when isRotated is
        // true.
        EXPECT_EQ(turned->getRect(), Rect(16.f, 0.f, 12.f, 6.f));
        EXPECT_EQ(turned->getOriginalSize(), Size(12.f, 6.f));

        SpriteFrame* trimmed = cache->getSpriteFrameByName("trimmed.png");
        ASSERT_NE(trimmed, nullptr);
        EXPECT_EQ(trimmed->getRect(), Rect(32.f, 0.f, 4.f, 6.f));
        // Runs from the centre of the original to the centre of the kept part, with y up: the kept
        // part x 5..9, y 1..7 has its centre at (7, 4), the 10 x 10 box at (5, 5), which gives (2,
        // -1).
        EXPECT_EQ(trimmed->getOffset(), Vec2(2.f, -1.f));
        EXPECT_EQ(trimmed->getOriginalSize(), Size(10.f, 10.f));

        cache->removeSpriteFramesFromFile(folder.file(list));
        // Names must be gone before the next pass, or the second list could be answered with
        // frames of the first.
        EXPECT_EQ(cache->getSpriteFrameByName("plain.png"), nullptr);
        EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded(folder.file(list)));
    }
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(folder.file("sheet3.plist"));
    // Both lists were removed in the loop, so this name can only come from the list just loaded.
    EXPECT_NE(SpriteFrameCache::getInstance()->getSpriteFrameByName("plain-alias.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, TrimmedAndTurnedQuadsMapToTheirPixels) {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(folder.file("sheet2.plist"));
    RefPtr<Sprite> trimmed = Sprite::createWithSpriteFrameName("trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    // Corner 0 is the lower left and corner 3 the upper right of an unflipped sprite.
    Vertex quad[4];
    ASSERT_TRUE(trimmed->getQuad(quad));
    // Kept part at x 5..9, y 1..7 of the 10 x 10 original; texture x 32..36 of 64, rows 0..6 of 32.
    EXPECT_FLOAT_EQ(quad[0].x, 5.f);
    EXPECT_FLOAT_EQ(quad[0].y, 1.f);
    EXPECT_FLOAT_EQ(quad[3].x, 9.f);
    EXPECT_FLOAT_EQ(quad[3].y, 7.f);
    EXPECT_FLOAT_EQ(quad[0].u, 0.5f);
    // v counts from the top of the texture while y points up, so the lower corner has the larger
    // v.
    EXPECT_FLOAT_EQ(quad[0].v, 6.f / 32.f);
    EXPECT_FLOAT_EQ(quad[3].u, 36.f / 64.f);
    EXPECT_FLOAT_EQ(quad[3].v, 0.f);

    trimmed->setFlippedX(true);
    ASSERT_TRUE(trimmed->getQuad(quad));
    EXPECT_FLOAT_EQ(quad[0].x, 5.f);  // mirrored in the 10-point box: 10 - 5
    // The right edge goes from 9 to 10 - 9 = 1, so corner 1 now lies left of corner 0.
    EXPECT_FLOAT_EQ(quad[1].x, 1.f);

    RefPtr<Sprite> turned = Sprite::createWithSpriteFrameName("turned.png");
    ASSERT_TRUE(turned->getQuad(quad));
    // The lower-left corner of the picture is the stored region's top-left corner.
    EXPECT_FLOAT_EQ(quad[0].u, 16.f / 64.f);
    EXPECT_FLOAT_EQ(quad[0].v, 0.f);
    // The picture's upper-right pixel, column 11 and row 0, is stored at region column 5 and row
    // 11. Its outer corner is therefore 16 + 6 = 22 across and 12 down.
    EXPECT_FLOAT_EQ(quad[3].u, 22.f / 64.f);
    EXPECT_FLOAT_EQ(quad[3].v, 12.f / 32.f);
}

TEST_F(SpriteFrameCacheTest, MissingOrBrokenListsFailSoftly) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    EXPECT_FALSE(cache->addSpriteFramesWithFile(folder.file("nothing.plist")));
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the cache reads it.
    std::ofstream(folder.file("broken.plist")) << "<plist><dict><key>frames</key>";
    EXPECT_FALSE(cache->addSpriteFramesWithFile(folder.file("broken.plist")));
    // A list whose texture is missing.
    std::ofstream(folder.file("lonely.plist"))
        << "<plist><dict><key>frames</key><dict/><key>metadata</key><dict><key>format</key><integer>2</"
           "integer>"
           "<key>textureFileName</key><string>gone.png</string></dict></dict></plist>";
    EXPECT_FALSE(cache->addSpriteFramesWithFile(folder.file("lonely.plist")));
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
    // An unknown frame name gives a null sprite, so callers have to check the result.
    EXPECT_EQ(Sprite::createWithSpriteFrameName("plain.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, RemovingOneListKeepsFramesALaterListReplaced) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile(folder.file("sheet2.plist")));
    // This list also holds "plain.png", so its frame takes the place of the one from the first
    // list.
    ASSERT_TRUE(cache->addSpriteFramesWithFile(folder.file("sheet3.plist")));
    SpriteFrame* fromSecond = cache->getSpriteFrameByName("plain.png");
    cache->removeSpriteFramesFromFile(folder.file("sheet2.plist"));
    // Removal goes by which list supplied the current frame, not by name alone: the first list
    // also named "plain.png", yet the later frame has to stay, as the very same object.
    EXPECT_EQ(cache->getSpriteFrameByName("plain.png"), fromSecond);
    cache->removeSpriteFramesFromFile(folder.file("sheet3.plist"));
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
}

}  // namespace
}  // namespace engine::test
