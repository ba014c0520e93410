/*
 * Draws small sprites of known colours and compares single pixels of the frame with positions and
 * colours worked out by hand. The tests build a node tree under root, call drawRoot, and read the
 * returned Image, changing node properties between draws where two states are compared. They cover
 * placement, rotation, mirroring, nested transforms, colour and opacity, draw call batching,
 * blending and screenshots. Points map one to one to pixels, with y pointing up in the drawn frame
 * but rows counted from the top in source images.
 */
#include <gtest/gtest.h>

#include "GLTestSupport.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/LayerColor.h"

namespace engine::test {
namespace {

// Packed as 0xRRGGBBAA, the layout setPixel and getPixel use.
constexpr uint32_t RED = 0xFF0000FF, GREEN = 0x00FF00FF, BLUE = 0x0000FFFF, WHITE = 0xFFFFFFFF;

// Left half `left`, right half `right` (rows from the top: the top row is row 0).
RefPtr<Texture2D> halvesTexture(int w, int h, uint32_t left, uint32_t right) {
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.setPixel(x, y, x < w / 2 ? left : right);
        }
    }
    return Texture2D::createWithImage(std::move(image));
}

// Top half `top`, bottom half `bottom`.
RefPtr<Texture2D> stackedTexture(int w, int h, uint32_t top, uint32_t bottom) {
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.setPixel(x, y, y < h / 2 ? top : bottom);
        }
    }
    return Texture2D::createWithImage(std::move(image));
}

using SpriteRender = GLTest;

TEST_F(SpriteRender, PositionAndAnchorPlaceTheQuad) {
    struct Case {
        Vec2 anchor;
        Vec2 position;
        int left, bottom;  // where the 8 x 8 picture's lower-left corner must land
    };
    // The corner is the position minus anchor times size: with anchor 0.5 and size 8, 20 - 4 = 16
    // and 30 - 4 = 26.
    const Case cases[] = {
        {{0.f, 0.f}, {20.f, 30.f}, 20, 30},
        {{0.5f, 0.5f}, {20.f, 30.f}, 16, 26},
        {{1.f, 1.f}, {20.f, 30.f}, 12, 22},
        {{0.f, 1.f}, {40.f, 10.f}, 40, 2},
    };
    RefPtr<Texture2D> red = Texture2D::createWithImage(solidImage(8, 8, RED));
    for (const Case& c : cases) {
        root->removeAllChildren();
        RefPtr<Sprite> sprite = Sprite::createWithTexture(red.get());
        sprite->setAnchorPoint(c.anchor);
        sprite->setPosition(c.position);
        root->addChild(sprite);
        Image frame = drawRoot();
        SCOPED_TRACE(testing::Message() << "anchor " << c.anchor.x << "," << c.anchor.y);
        // The first two samples are the outermost pixels of opposite corners, the other four lie
        // one pixel beyond each edge, so a shift by a single pixel fails.
        EXPECT_RGB_NEAR(frame, c.left, c.bottom, 255, 0, 0, 2);
        EXPECT_RGB_NEAR(frame, c.left + 7, c.bottom + 7, 255, 0, 0, 2);
        EXPECT_RGB_NEAR(frame, c.left - 1, c.bottom + 4, 0, 0, 0, 2);
        EXPECT_RGB_NEAR(frame, c.left + 8, c.bottom + 4, 0, 0, 0, 2);
        EXPECT_RGB_NEAR(frame, c.left + 4, c.bottom - 1, 0, 0, 0, 2);
        EXPECT_RGB_NEAR(frame, c.left + 4, c.bottom + 8, 0, 0, 0, 2);
    }
}

TEST_F(SpriteRender, PositiveRotationTurnsClockwise) {
    // A 20 x 4 bar, red on the left, green on the right, centred; 90 degrees clockwise puts green below.
    RefPtr<Sprite> bar = Sprite::createWithTexture(halvesTexture(20, 4, RED, GREEN).get());
    bar->setPosition(32.f, 32.f);
    bar->setRotation(90.f);
    root->addChild(bar);
    Image frame = drawRoot();
    EXPECT_RGB_NEAR(frame, 32, 24, 0, 255, 0, 2);
    EXPECT_RGB_NEAR(frame, 32, 40, 255, 0, 0, 2);
    // The unturned bar covers x 22..42 and would be lit here; turned, it is only 4 wide.
    EXPECT_RGB_NEAR(frame, 24, 32, 0, 0, 0, 2);

    // The angle is set, not added: adding -90 to the earlier 90 would lay the bar flat again and
    // leave both samples black.
    bar->setRotation(-90.f);
    frame = drawRoot();
    EXPECT_RGB_NEAR(frame, 32, 24, 255, 0, 0, 2);
    EXPECT_RGB_NEAR(frame, 32, 40, 0, 255, 0, 2);
}

TEST_F(SpriteRender, FlipsMirrorThePicture) {
    RefPtr<Sprite> across = Sprite::createWithTexture(halvesTexture(16, 8, RED, GREEN).get());
    across->setPosition(16.f, 32.f);
    RefPtr<Sprite> upDown = Sprite::createWithTexture(stackedTexture(8, 16, RED, BLUE).get());
    upDown->setPosition(48.f, 32.f);
    root->addChild(across);
    root->addChild(upDown);

    // The unflipped frame is checked first, so the swapped colours further down can be put down to
    // the flips.
    Image plain = drawRoot();
    EXPECT_RGB_NEAR(plain, 12, 32, 255, 0, 0, 2);  // left red
    EXPECT_RGB_NEAR(plain, 20, 32, 0, 255, 0, 2);
    EXPECT_RGB_NEAR(plain, 48, 36, 255, 0, 0, 2);  // top red
    EXPECT_RGB_NEAR(plain, 48, 28, 0, 0, 255, 2);

    across->setFlippedX(true);
    upDown->setFlippedY(true);
    Image flipped = drawRoot();
    EXPECT_RGB_NEAR(flipped, 12, 32, 0, 255, 0, 2);
    EXPECT_RGB_NEAR(flipped, 20, 32, 255, 0, 0, 2);
    EXPECT_RGB_NEAR(flipped, 48, 36, 0, 0, 255, 2);
    EXPECT_RGB_NEAR(flipped, 48, 28, 255, 0, 0, 2);

    // A negative scale mirrors like a flip.
    across->setFlippedX(false);
    // The flip is switched off before this, since two mirrorings would cancel out. The scale works
    // about the centred anchor, so the picture stays at x 8..24 and only its halves change places.
    across->setScaleX(-1.f);
    Image mirrored = drawRoot();
    EXPECT_RGB_NEAR(mirrored, 12, 32, 0, 255, 0, 2);
    EXPECT_RGB_NEAR(mirrored, 20, 32, 255, 0, 0, 2);
}

TEST_F(SpriteRender, NestedTransformsCompose) {
    // Parent at (32, 32), scaled 2 and turned 90 degrees clockwise; a child 6 points to its right lands
    // 12 points below the parent.
    RefPtr<Node> parent = Node::create();
    parent->setPosition(32.f, 32.f);
    parent->setScale(2.f);
    parent->setRotation(90.f);
    RefPtr<Sprite> child =
        Sprite::createWithTexture(Texture2D::createWithImage(solidImage(2, 2, BLUE)).get());
    child->setPosition(6.f, 0.f);
    parent->addChild(child);
    root->addChild(parent);
    Image frame = drawRoot();
    // The offset of 6 is doubled to 12 and turned from right to down: 32 - 12 = 20.
    EXPECT_RGB_NEAR(frame, 32, 20, 0, 0, 255, 2);
    EXPECT_RGB_NEAR(frame, 29, 20, 0, 0, 0, 2);  // the 2 x 2 picture is 4 x 4 on screen
    // The child would be here if the parent's scale applied but its rotation did not.
    EXPECT_RGB_NEAR(frame, 44, 32, 0, 0, 0, 2);
}

TEST_F(SpriteRender, OpacityAndColourCascade) {
    RefPtr<Texture2D> white = Texture2D::createWithImage(solidImage(8, 8, WHITE));
    RefPtr<Node> parent = Node::create();
    RefPtr<Sprite> cascaded = Sprite::createWithTexture(white.get());
    cascaded->setPosition(16.f, 32.f);
    RefPtr<Sprite> tinted = Sprite::createWithTexture(white.get());
    tinted->setPosition(48.f, 32.f);
    tinted->setColor(Color3B{255, 128, 0});
    parent->addChild(cascaded);
    parent->addChild(tinted);
    root->addChild(parent);

    parent->setOpacity(128);
    Image plain = drawRoot();
    EXPECT_RGB_NEAR(plain, 16, 32, 255, 255, 255, 2);  // no cascade: children stay opaque
    EXPECT_RGB_NEAR(plain, 48, 32, 255, 128, 0, 2);

    // The opacity of 128 set earlier is not set again, so switching the cascade on has to bring
    // the parent's present value to the children.
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B{0, 255, 255});
    Image cascade = drawRoot();
    // White times the parent's (0, 255, 255) is (0, 255, 255), and opacity 128 of 255 over black
    // halves that to 128.
    EXPECT_RGB_NEAR(cascade, 16, 32, 0, 128, 128, 3);
    // Both tints multiply: (255, 128, 0) with (0, 255, 255) leaves (0, 128, 0), and half opacity
    // over black gives 64. The tolerance is one wider here to allow for rounding in the repeated
    // products.
    EXPECT_RGB_NEAR(cascade, 48, 32, 0, 64, 0, 3);
}

TEST_F(SpriteRender, SpritesOfOneTextureShareOneDrawCall) {
    RefPtr<Texture2D> a = Texture2D::createWithImage(solidImage(2, 2, RED));
    RefPtr<Texture2D> b = Texture2D::createWithImage(solidImage(2, 2, GREEN));
    for (int i = 0; i < 100; ++i) {
        RefPtr<Sprite> s = Sprite::createWithTexture(a.get());
        // x is at most 59 and y, by integer division, at most 49, so the sprites' centres stay
        // within the 64 x 64 frame.
        s->setPosition(float(i % 60), float(i / 2));
        root->addChild(s);
    }
    drawRoot();
    EXPECT_EQ(renderer->getDrawCallCount(), 1);
    // Two triangles per sprite, so all 100 sprites are in the one draw call.
    EXPECT_EQ(renderer->getTriangleCount(), 200);

    root->removeAllChildren();
    for (int i = 0; i < 10; ++i) {
        // Alternating textures means no two neighbours can share a call. Although there are only
        // two textures, the count is 10: sprites are not regrouped by texture, which would change
        // the order in which they are painted.
        RefPtr<Sprite> s = Sprite::createWithTexture((i % 2 ? a : b).get());
        root->addChild(s);
    }
    drawRoot();
    EXPECT_EQ(renderer->getDrawCallCount(), 10);
}

TEST_F(SpriteRender, ColourLayerAndAdditiveBlend) {
    // Added first and therefore painted below the glow; it fills the whole frame.
    RefPtr<LayerColor> layer = LayerColor::create(Color4B(0, 0, 255, 255), 64.f, 64.f);
    root->addChild(layer);
    RefPtr<Sprite> glow = Sprite::createWithTexture(Texture2D::createWithImage(solidImage(8, 8, RED)).get());
    glow->setPosition(32.f, 32.f);
    glow->setBlendMode(BlendMode::Additive);
    root->addChild(glow);
    Image frame = drawRoot();
    // Additive blending sums red and the blue beneath to magenta. Ordinary blending of an opaque
    // red sprite would leave pure red.
    EXPECT_RGB_NEAR(frame, 32, 32, 255, 0, 255, 2);
    // Outside the glow, which covers 28..36, the layer keeps its own colour.
    EXPECT_RGB_NEAR(frame, 5, 5, 0, 0, 255, 2);
}

TEST_F(SpriteRender, ScreenshotIsWrittenAsPng) {
    RefPtr<Sprite> sprite =
        Sprite::createWithTexture(Texture2D::createWithImage(solidImage(8, 8, GREEN)).get());
    // With no position set, this anchor puts the picture at 0..8 on both axes, in the lower-left
    // corner.
    sprite->setAnchorPoint(Vec2(0.f, 0.f));
    root->addChild(sprite);
    drawRoot();
    TempFolder folder;
    ASSERT_TRUE(view->saveScreenshot(folder.file("shot.png")));
    Image back;
    // Reading the file back shows that it decodes as an image, not merely that something was
    // written.
    ASSERT_TRUE(back.loadFromFile(folder.file("shot.png")));
    ASSERT_EQ(back.getWidth(), 64);
    // Image rows count from the top, so the pixel 3 above the bottom edge is row 60. A screenshot
    // saved upside down would fail here.
    EXPECT_EQ(back.getPixel(3, 63 - 3), GREEN);
    // The empty background is black with full alpha, so the saved picture is opaque where nothing
    // was drawn.
    EXPECT_EQ(back.getPixel(40, 10), 0x000000FFu);
}

}  // namespace
}  // namespace engine::test
