/*
 * Takes the fixture sheet from list file to screen: the list is loaded into SpriteFrameCache,
 * sprites are made by frame name, and the drawn pixels are compared with the colours of the
 * upright pictures. The same checks run for both lists, so both have to give the same image. Each
 * pass writes its own folder and empties the caches at its end, so the second list cannot pass on
 * what the first one loaded.
 */
#include <gtest/gtest.h>

#include "GLTestSupport.h"
#include "SheetFixture.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/TextureCache.h"

namespace engine::test {
namespace {

class SheetRender : public GLTest {
  protected:
    // Both caches are shared instances that outlive a test, so they are destroyed here, before the
    // base class takes down its own state.
    void TearDown() override {
        SpriteFrameCache::destroyInstance();
        TextureCache::destroyInstance();
        GLTest::TearDown();
    }
};

TEST_F(SheetRender, TurnedAndTrimmedFramesDrawUprightInPlace) {
    for (const char* list : {"sheet2.plist", "sheet3.plist"}) {
        SCOPED_TRACE(list);
        TempFolder folder;
        ASSERT_TRUE(writeFixtureSheet(folder.path()));
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(folder.file(list)));

        root->removeAllChildren();
        // Scaled by 2 so each picture pixel is 2 x 2 on screen.
        RefPtr<Sprite> turned = Sprite::createWithSpriteFrameName("turned.png");
        ASSERT_NE(turned, nullptr);
        turned->setAnchorPoint(Vec2(0.f, 0.f));
        turned->setPosition(4.f, 40.f);
        turned->setScale(2.f);
        RefPtr<Sprite> trimmed = Sprite::createWithSpriteFrameName("trimmed.png");
        ASSERT_NE(trimmed, nullptr);
        // The size is that of the untrimmed picture, so anchor and position refer to the 10 x 10
        // box and not to the 4 x 6 part that was kept.
        EXPECT_EQ(trimmed->getContentSize(), Size(10.f, 10.f));
        trimmed->setAnchorPoint(Vec2(0.f, 0.f));
        trimmed->setPosition(30.f, 4.f);
        trimmed->setScale(2.f);
        root->addChild(turned);
        root->addChild(trimmed);
        Image frame = drawRoot();

        // The 12 x 6 picture covers x 4..28, y 40..52; check the middle of each quadrant.
        auto expectColor = [&](int x, int y, uint32_t rgba) {
            // Unpacks 0xRRGGBBAA; the alpha byte is not compared.
            EXPECT_RGB_NEAR(frame, x, y, int(rgba >> 24), int((rgba >> 16) & 0xFF), int((rgba >> 8) & 0xFF),
                            2);
        };
        expectColor(9, 49, kTurnedTopLeft);
        expectColor(23, 49, kTurnedTopRight);
        expectColor(9, 43, kTurnedBottomLeft);
        expectColor(23, 43, kTurnedBottomRight);
        // The kept 4 x 6 part sits at x 5..9, y 1..7 of the 10 x 10 original: (40..48, 6..18) on screen.
        expectColor(44, 12, kTrimmed);
        // Just inside the lower-left corner of the kept part. The three black samples below lie
        // just outside its left, lower and upper edges.
        expectColor(41, 7, kTrimmed);
        expectColor(38, 12, 0x000000FF);
        expectColor(44, 5, 0x000000FF);
        expectColor(44, 19, 0x000000FF);

        SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(folder.file(list));
        TextureCache::getInstance()->removeAllTextures();
    }
}

}  // namespace
}  // namespace engine::test
