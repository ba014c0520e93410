/*
 * Draws outlined, filled and straight shapes with DrawNode and checks single pixels, once straight
 * on the view and once by way of a RenderTexture. The GLTest fixture supplies a fresh director,
 * renderer and root for each test, and drawRoot renders root on black. EXPECT_RGB_NEAR takes scene
 * points with y up, while Image::getPixel counts rows from the top.
 */
#include <gtest/gtest.h>

#include "GLTestSupport.h"
#include "engine/gfx/DrawNode.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/Sprite.h"

namespace engine::test {
namespace {

using DrawNodeRender = GLTest;

TEST_F(DrawNodeRender, RectOutlineHasItsWidthAndSolidRectFills) {
    RefPtr<DrawNode> shapes = DrawNode::create();
    shapes->setLineWidth(4.f);
    shapes->drawRect(Vec2(10.f, 10.f), Vec2(30.f, 30.f), Color4F(1.f, 1.f, 1.f, 1.f));
    shapes->drawSolidRect(Vec2(40.f, 40.f), Vec2(60.f, 60.f), Color4F(0.f, 0.f, 1.f, 1.f));
    shapes->drawLine(Vec2(40.f, 10.f), Vec2(60.f, 10.f), Color4F(1.f, 0.f, 0.f, 1.f));
    root->addChild(shapes);
    Image frame = drawRoot();
    EXPECT_RGB_NEAR(frame, 10, 20, 255, 255, 255, 2);  // on the left edge
    EXPECT_RGB_NEAR(frame, 8, 20, 255, 255, 255, 2);   // half the width outside it
    EXPECT_RGB_NEAR(frame, 6, 20, 0, 0, 0, 2);
    EXPECT_RGB_NEAR(frame, 20, 20, 0, 0, 0, 2);  // the inside stays empty
    EXPECT_RGB_NEAR(frame, 50, 50, 0, 0, 255, 2);
    EXPECT_RGB_NEAR(frame, 50, 10, 255, 0, 0, 2);
    // A width of 4 centred on y 10 reaches from 8 to 12, so row 13 is background.
    EXPECT_RGB_NEAR(frame, 50, 13, 0, 0, 0, 2);

    // The node stays under root, so the blue square can only vanish because its shapes are gone.
    shapes->clear();
    frame = drawRoot();
    EXPECT_RGB_NEAR(frame, 50, 50, 0, 0, 0, 2);
}

TEST_F(DrawNodeRender, RenderTextureKeepsWhatWasDrawnUpright) {
    RefPtr<RenderTexture> target = RenderTexture::create(32, 32);
    ASSERT_NE(target, nullptr);
    // Blue on the top half only, drawn into the texture outside a frame.
    RefPtr<DrawNode> shapes = DrawNode::create();
    shapes->drawSolidRect(Vec2(0.f, 16.f), Vec2(32.f, 32.f), Color4F(0.f, 0.f, 1.f, 1.f));
    target->beginWithClear(Color4F(1.f, 0.f, 0.f, 1.f));
    shapes->visit(Director::getInstance()->getRenderer(), AffineTransform::identity());
    target->end();

    Image pixels = target->newImage();
    ASSERT_EQ(pixels.getWidth(), 32);
    EXPECT_EQ(pixels.getPixel(5, 2), 0x0000FFFFu);  // top rows first, like a loaded picture
    EXPECT_EQ(pixels.getPixel(5, 29), 0xFF0000FFu);

    // Centred here, the 32 x 32 target covers 16 to 48 and its two colours meet at y 32.
    target->setPosition(32.f, 32.f);
    root->addChild(target);
    Image frame = drawRoot();
    EXPECT_RGB_NEAR(frame, 32, 40, 0, 0, 255, 2);
    EXPECT_RGB_NEAR(frame, 32, 24, 255, 0, 0, 2);
}

}  // namespace
}  // namespace engine::test
