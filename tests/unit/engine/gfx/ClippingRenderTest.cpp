#include <gtest/gtest.h>

#include "GLTestSupport.h"
#include "engine/gfx/ClippingNode.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/LayerColor.h"

namespace engine::test {
namespace {

// A 32 x 32 stencil picture: opaque on the left half, almost transparent (alpha 8 of 255) on the right.
RefPtr<Sprite> halfOpaqueStencil() {
    Image image(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            image.setPixel(x, y, x < 16 ? 0xFFFFFFFFu : 0xFFFFFF08u);
        }
    }
    RefPtr<Sprite> stencil = Sprite::createWithTexture(Texture2D::createWithImage(std::move(image)).get());
    stencil->setPosition(32.f, 32.f);
    return stencil;
}

using ClippingRender = GLTest;

TEST_F(ClippingRender, AlphaThresholdAndInversionChooseWhereContentShows) {
    struct Case {
        float threshold;
        bool inverted;
        bool left, right, outside;  // green expected in the stencil's left half, right half, outside it
    };
    const Case cases[] = {
        {0.05f, false, true, false, false}, {0.05f, true, false, true, true},
        {1.f, false, true, true, false},  // 1 keeps whole triangles: the faint half counts too
        {1.f, true, false, false, true},    {0.f, false, true, true, false},  // alpha 8 is above 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "threshold " << c.threshold << " inverted " << c.inverted);
        root->removeAllChildren();
        RefPtr<ClippingNode> clip = ClippingNode::create(halfOpaqueStencil().get());
        clip->setAlphaThreshold(c.threshold);
        clip->setInverted(c.inverted);
        clip->addChild(LayerColor::create(Color4B(0, 255, 0, 255), 64.f, 64.f));
        root->addChild(clip);
        Image frame = drawRoot();
        EXPECT_RGB_NEAR(frame, 24, 32, 0, c.left ? 255 : 0, 0, 2);
        EXPECT_RGB_NEAR(frame, 40, 32, 0, c.right ? 255 : 0, 0, 2);
        EXPECT_RGB_NEAR(frame, 4, 4, 0, c.outside ? 255 : 0, 0, 2);
        // The stencil itself never shows.
        EXPECT_EQ(at(frame, 24, 32).r, 0);
    }
}

TEST_F(ClippingRender, NestedClipsIntersectAndEndCleanly) {
    // Outer: the left half of the window; inner, inverted: a 16 x 16 square at the centre. Content shows
    // where both allow it; a sprite after the clipping node is not clipped at all.
    RefPtr<LayerColor> outerStencil = LayerColor::create(Color4B(255, 255, 255, 255), 32.f, 64.f);
    RefPtr<ClippingNode> outer = ClippingNode::create(outerStencil.get());
    RefPtr<LayerColor> innerStencil = LayerColor::create(Color4B(255, 255, 255, 255), 16.f, 16.f);
    innerStencil->setPosition(24.f, 24.f);
    RefPtr<ClippingNode> inner = ClippingNode::create(innerStencil.get());
    inner->setInverted(true);
    inner->addChild(LayerColor::create(Color4B(0, 255, 0, 255), 64.f, 64.f));
    outer->addChild(inner);
    root->addChild(outer);
    RefPtr<Sprite> after =
        Sprite::createWithTexture(Texture2D::createWithImage(solidImage(4, 4, 0xFF0000FF)).get());
    after->setPosition(50.f, 50.f);
    root->addChild(after);

    Image frame = drawRoot();
    EXPECT_RGB_NEAR(frame, 10, 10, 0, 255, 0, 2);  // in the outer, outside the inner
    EXPECT_RGB_NEAR(frame, 28, 32, 0, 0, 0, 2);    // inside the inner hole
    EXPECT_RGB_NEAR(frame, 36, 32, 0, 0, 0, 2);    // hole's right part, but outside the outer clip
    EXPECT_RGB_NEAR(frame, 50, 10, 0, 0, 0, 2);    // outside the outer clip
    EXPECT_RGB_NEAR(frame, 50, 50, 255, 0, 0, 2);  // drawn after the clip: unaffected
}

}  // namespace
}  // namespace engine::test
