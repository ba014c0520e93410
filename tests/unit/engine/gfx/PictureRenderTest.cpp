// Pictures drawn through drawPicture (left out where off the frame or transparent, opaque parts unblended,
// sampled nearest at one texel per pixel) come out byte for byte as the plain blended quad would.
#include <gtest/gtest.h>

#include <random>

#include "GLTestSupport.h"
#include "engine/gfx/CrossFadeSprite.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrame.h"

namespace engine::test {
namespace {

// The same sprite drawn the plain way: its quad as two blended triangles.
class PlainSprite : public Sprite {
  public:
    // Returns null when the sprite cannot be set up from the frame.
    static RefPtr<PlainSprite> of(SpriteFrame* frame) {
        RefPtr<PlainSprite> sprite(new PlainSprite());
        return sprite->initWithSpriteFrame(frame) ? sprite : nullptr;
    }
    // The reference for the comparisons below: the quad's corners are moved by the world
    // transform, given the displayed colour and opacity, and always sent as one blended pair of
    // triangles. Nothing is cut, left out by position or drawn unblended, so differences in the
    // pixels come from the engine's own way of drawing.
    void draw(Renderer& renderer, const AffineTransform& world) override {
        Vertex quad[4];
        if (getDisplayedOpacity() == 0 || !getQuad(quad)) {
            return;
        }
        for (Vertex& v : quad) {
            const Vec2 p = world.apply(Vec2(v.x, v.y));
            v.x = p.x;
            v.y = p.y;
            v.color = Color4B(getDisplayedColor(), getDisplayedOpacity());
        }
        // Both triangles share the edge between corners 1 and 2, so getQuad has to deliver the
        // corners in strip order, not going round the quad.
        static const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
        renderer.drawTriangles(getTexture(), getBlendMode(), quad, 4, indices, 6);
    }
};

// A 64 x 64 sheet: a 56 x 60 picture at the top left with an opaque noisy top, a clear hole, a soft band and
// a clear bottom, beside an opaque neighbour so smooth sampling at its edge reads texels of another picture.
RefPtr<Texture2D> sheet() {
    Image image(64, 64);
    // The fixed seed makes two calls return separate textures with equal pixels, and keeps a
    // failure repeatable.
    std::mt19937 random(3);
    std::uniform_int_distribution<uint32_t> colour(0, 0xFFFFFF);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            uint32_t alpha = 0;
            if (x < 56 && y < 60) {
                const bool hole = x >= 36 && x < 45 && y >= 6 && y < 15;
                // Rows 0 to 23 are opaque except for the hole, rows 24 to 39 rise from alpha 40 at
                // x 0 to 205 at x 55, and the rows below are clear. Columns 56 and 57 stay clear
                // as a gap before the neighbour.
                alpha = hole ? 0 : y < 24 ? 255 : y < 40 ? uint32_t(40 + x * 3) : 0;
            } else if (x >= 58) {
                alpha = 255;
            }
            // Clear texels get a random colour too, so one that is drawn unblended by mistake
            // would show up in the comparison.
            image.setPixel(x, y, colour(random) << 8 | alpha);
        }
    }
    return Texture2D::createWithImage(std::move(image));
}

using PictureRender = GLTest;

TEST_F(PictureRender, LooksTheSameAsThePlainQuad) {
    RefPtr<Texture2D> texture = sheet();
    const Rect picture(0.f, 0.f, 56.f, 60.f);
    RefPtr<Texture2D> backdrop = sheet();
    struct Case {
        const char* name;
        Rect rect;
        Vec2 position;
        float scale, rotation;
        bool flipX;
        uint8_t opacity;
        Color3B tint;
    };
    const Case cases[] = {
        {"one texel per pixel", picture, {32.f, 32.f}, 1.f, 0.f, false, 255, Color3B(255, 255, 255)},
        {"mirrored and tinted", picture, {32.f, 32.f}, 1.f, 0.f, true, 255, Color3B(200, 120, 255)},
        {"between pixels", picture, {32.5f, 31.25f}, 1.f, 0.f, false, 255, Color3B(255, 255, 255)},
        {"scaled", picture, {31.f, 30.f}, 1.37f, 0.f, false, 255, Color3B(255, 255, 255)},
        {"turned", picture, {32.f, 32.f}, 1.f, 33.f, false, 255, Color3B(255, 255, 255)},
        {"half faded", picture, {32.f, 32.f}, 1.f, 0.f, false, 128, Color3B(255, 255, 255)},
        // Opaque pictures: the first has opaque texels all round, the second a clear column at its right.
        {"opaque, scaled",
         Rect(0.f, 0.f, 32.f, 6.f),
         {31.f, 30.f},
         1.37f,
         0.f,
         false,
         255,
         Color3B(255, 255, 255)},
        {"opaque by a clear edge, scaled",
         Rect(0.f, 0.f, 56.f, 6.f),
         {31.f, 30.f},
         1.37f,
         0.f,
         false,
         255,
         Color3B(255, 255, 255)},
        {"partly off the frame", picture, {-8.f, 60.f}, 1.f, 0.f, false, 255, Color3B(255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<SpriteFrame> frame = SpriteFrame::create(texture.get(), c.rect);
        // Index 0 holds what Sprite draws and index 1 what PlainSprite draws for the same case.
        Image pictures[2];
        int triangles[2] = {};
        for (int plain = 0; plain < 2; ++plain) {
            root->removeAllChildren();
            // Something other than black underneath, drawn the same way both times.
            RefPtr<PlainSprite> under = PlainSprite::of(SpriteFrame::create(backdrop.get()).get());
            under->setPosition(32.f, 32.f);
            // 64 x 1.01 is 64.64, so the backdrop reaches just past all four sides of the frame.
            under->setScale(1.01f);
            root->addChild(under);
            // The explicit RefPtr<Sprite> gives both branches of the conditional the same type.
            RefPtr<Sprite> sprite = plain ? RefPtr<Sprite>(PlainSprite::of(frame.get()))
                                          : Sprite::createWithSpriteFrame(frame.get());
            sprite->setPosition(c.position);
            sprite->setScale(c.scale);
            sprite->setRotation(c.rotation);
            sprite->setFlippedX(c.flipX);
            sprite->setOpacity(c.opacity);
            sprite->setColor(c.tint);
            root->addChild(sprite);
            pictures[plain] = drawRoot();
            // Read before the next drawRoot starts another frame. Both counts include the
            // backdrop's two triangles, so any difference between them belongs to the sprite.
            triangles[plain] = renderer->getTriangleCount();
        }
        // Compared byte for byte with no tolerance, since the shortcuts must not change even one
        // rounding step.
        EXPECT_TRUE(pictures[0].getPixels() == pictures[1].getPixels());
        // Of the cases above only "one texel per pixel" and "mirrored and tinted" meet this
        // condition; the others are compared by their pixels alone.
        if (c.rect == picture && c.scale == 1.f && c.rotation == 0.f && c.opacity == 255 &&
            c.position.x == 32.f) {
            // Cut into pieces: more triangles than the plain quad's two.
            EXPECT_GT(triangles[0], triangles[1]);
        }
    }
}

TEST_F(PictureRender, PicturesOffTheFrameAreNotDrawn) {
    RefPtr<Texture2D> texture = sheet();
    RefPtr<Sprite> sprite = Sprite::createWithTexture(texture.get());
    sprite->setAnchorPoint(Vec2(0.f, 0.f));
    root->addChild(sprite);
    // Each position puts the 64 x 64 picture right against one side of the frame: at x 64 it spans
    // 64 to 128, at x -64 it spans -64 to 0. Sharing just an edge must not cost a draw call.
    const Vec2 positions[] = {{64.f, 0.f}, {-64.f, 10.f}, {0.f, 64.f}, {5.f, -64.f}};
    for (Vec2 p : positions) {
        sprite->setPosition(p);
        drawRoot();
        EXPECT_EQ(renderer->getDrawCallCount(), 0) << p.x << "," << p.y;
    }
    // One column now overlaps: the picture's column 0 falls on frame column 63. It has opaque
    // texels in its top rows, so there is something to draw.
    sprite->setPosition(Vec2(63.f, 0.f));
    drawRoot();
    EXPECT_GT(renderer->getDrawCallCount(), 0);
}

// Opaque noise, `width` x `height`, at (`left`, `top`) of a clear `size` x `size` texture.
RefPtr<Texture2D> noise(int size, int left, int top, int width, int height, unsigned seed) {
    Image image(size, size);
    std::mt19937 random(seed);
    std::uniform_int_distribution<uint32_t> colour(0, 0xFFFFFF);
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            image.setPixel(x, y, colour(random) << 8 | 0xFF);
        }
    }
    return Texture2D::createWithImage(std::move(image));
}

// A 256 x 256 picture the size of a reel or a boat: an opaque noisy ring with a clear middle, soft noise
// round it, clear corners and a thin opaque bar in a clear band.
RefPtr<Texture2D> largePicture() {
    Image image(256, 256);
    std::mt19937 random(7);
    std::uniform_int_distribution<uint32_t> colour(0, 0xFFFFFF);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            // Squared distances from the centre (128, 128) avoid a square root. Texel (128, 40)
            // has d2 = 88 * 88 = 7744, below 10000, and is opaque; (128, 20) has 108 * 108 =
            // 11664, below 13924, and gets the soft alpha 128 ^ 20 = 148.
            const int dx = x - 128, dy = y - 128, d2 = dx * dx + dy * dy;
            uint32_t alpha = d2 < 30 * 30     ? 0
                             : d2 < 100 * 100 ? 255
                             : d2 < 118 * 118 ? uint32_t(x ^ y) & 0xFF
                                              : 0;
            // The bar's lowest row, 7, is 121 above the centre and so outside the soft ring, which
            // ends at 118; clear rows separate the two.
            if (y >= 4 && y < 8 && x >= 10 && x < 200) {
                alpha = 255;
            }
            image.setPixel(x, y, colour(random) << 8 | alpha);
        }
    }
    return Texture2D::createWithImage(std::move(image));
}

TEST_F(PictureRender, LargePicturesDrawnInPartsLookTheSameAsThePlainQuad) {
    // Drawn into a target larger than the shared view, so the pictures are large enough to be cut.
    RefPtr<RenderTexture> target = RenderTexture::create(400, 360);
    ASSERT_NE(target, nullptr);
    RefPtr<Texture2D> texture = largePicture();
    RefPtr<Texture2D> backdrop = noise(64, 0, 0, 64, 64, 9);
    struct Case {
        const char* name;
        Vec2 position;
        float scale, rotation;
        bool flipX;
        uint8_t opacity;
    };
    const Case cases[] = {
        {"scaled between pixels", {200.3f, 180.6f}, 1.29f, 0.f, false, 255},
        {"shrunk and mirrored", {150.f, 170.25f}, 0.87f, 0.f, true, 255},
        {"turned like a reel", {201.f, 179.f}, 1.2f, 33.f, false, 255},
        {"dimmed and turned", {199.5f, 181.f}, 1.1f, -71.f, false, 150},
        {"partly off the target", {330.f, 40.f}, 1.25f, 0.f, false, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image pictures[2];
        int triangles[2] = {};
        for (int plain = 0; plain < 2; ++plain) {
            // A scene of its own instead of root, because it is rendered into the target and not
            // into the view.
            RefPtr<Node> scene = Node::create();
            RefPtr<PlainSprite> under = PlainSprite::of(SpriteFrame::create(backdrop.get()).get());
            under->setPosition(200.f, 180.f);
            // 64 x 6.5 is 416, more than the target's 400 x 360, so the opaque backdrop lies under
            // every pixel of it.
            under->setScale(6.5f);
            scene->addChild(under);
            RefPtr<SpriteFrame> frame = SpriteFrame::create(texture.get());
            RefPtr<Sprite> sprite = plain ? RefPtr<Sprite>(PlainSprite::of(frame.get()))
                                          : Sprite::createWithSpriteFrame(frame.get());
            sprite->setPosition(c.position);
            sprite->setScale(c.scale);
            sprite->setRotation(c.rotation);
            sprite->setFlippedX(c.flipX);
            sprite->setOpacity(c.opacity);
            scene->addChild(sprite);
            view->bindFramebuffer();
            const Size frameSize = view->getFramePixels();
            renderer->beginFrame(frameSize, frameSize, Color4F(0.f, 0.f, 0.f, 1.f));
            // The target is reused for all cases, so it is cleared before each picture. Clearing
            // and rendering happen inside the renderer's frame, whose triangle count is read
            // further down.
            target->clear(Color4F(0.f, 0.f, 0.f, 1.f));
            target->render(scene.get());
            renderer->endFrame();
            pictures[plain] = target->newImage();
            triangles[plain] = renderer->getTriangleCount();
        }
        EXPECT_TRUE(pictures[0].getPixels() == pictures[1].getPixels());
        // Drawn in parts: each part draws the whole quad's two triangles under its own scissor.
        EXPECT_GT(triangles[0], triangles[1]);
    }
}

TEST_F(PictureRender, ACrossFadeLooksLikeOneFrameOverTheOtherInOnePass) {
    // Two frames of one sheet with clear texels around them, and two textures that are whole frames.
    RefPtr<Texture2D> sheetA = noise(64, 3, 5, 40, 30, 1);
    RefPtr<Texture2D> sheetB = noise(64, 3, 5, 40, 30, 2);
    RefPtr<Texture2D> wholeA = noise(32, 0, 0, 32, 32, 3);
    RefPtr<Texture2D> wholeB = noise(32, 0, 0, 32, 32, 4);
    RefPtr<Texture2D> bigA = noise(64, 0, 0, 64, 64, 5);
    RefPtr<Texture2D> bigB = noise(64, 0, 0, 64, 64, 6);
    struct Case {
        const char* name;
        RefPtr<SpriteFrame> under, over;
        Vec2 position;
        float scale;
        bool onePass;
    };
    const Rect region(3.f, 5.f, 40.f, 30.f);
    // A 40 x 30 region centred on (30, 31) has its left edge at x 10 and its lower edge at y 16,
    // so texels and pixels line up; at x 30.4 the edge is at 10.4 and smooth sampling mixes
    // neighbouring texels. A case with onePass false is checked for its look only, not for its
    // number of draw calls.
    const Case cases[] = {
        {"sheet frames one texel per pixel",
         SpriteFrame::create(sheetA.get(), region),
         SpriteFrame::create(sheetB.get(), region),
         {30.f, 31.f},
         1.f,
         true},
        {"sheet frames between pixels",
         SpriteFrame::create(sheetA.get(), region),
         SpriteFrame::create(sheetB.get(), region),
         {30.4f, 31.f},
         1.f,
         false},
        {"whole frame one texel per pixel",
         SpriteFrame::create(bigA.get()),
         SpriteFrame::create(bigB.get()),
         {32.f, 32.f},
         1.f,
         true},
        {"whole textures scaled",
         SpriteFrame::create(wholeA.get()),
         SpriteFrame::create(wholeB.get()),
         {31.f, 33.f},
         1.37f,
         true},
    };
    for (const Case& c : cases) {
        // Every fade strictly between the two ends is tried, since a rounding difference might
        // appear at a single value.
        for (int fade = 1; fade < 255; ++fade) {
            SCOPED_TRACE(testing::Message() << c.name << ", fade " << fade);
            root->removeAllChildren();
            RefPtr<CrossFadeSprite> crossFade = CrossFadeSprite::createWithSpriteFrame(c.under.get());
            crossFade->setFadingFrame(c.over.get());
            crossFade->setFade(uint8_t(fade));
            crossFade->setPosition(c.position);
            crossFade->setScale(c.scale);
            root->addChild(crossFade);
            // The draw call count below belongs to this frame, so it has to be checked before the
            // reference is drawn.
            const Image fused = drawRoot();
            if (c.onePass) {
                EXPECT_EQ(renderer->getDrawCallCount(), 1);
            }
            root->removeAllChildren();
            // The order matters: children are drawn in the order they are added, so the fully
            // opaque lower frame goes first and the other is blended over it with the fade as its
            // opacity.
            for (SpriteFrame* frame : {c.under.get(), c.over.get()}) {
                RefPtr<PlainSprite> sprite = PlainSprite::of(frame);
                sprite->setPosition(c.position);
                sprite->setScale(c.scale);
                sprite->setOpacity(frame == c.over.get() ? uint8_t(fade) : 255);
                root->addChild(sprite);
            }
            EXPECT_TRUE(fused.getPixels() == drawRoot().getPixels());
        }
    }
}

TEST_F(PictureRender, ACrossFadeInTwoPassesLooksTheSameAsInOne) {
    RefPtr<Texture2D> under = noise(64, 0, 0, 64, 64, 11);
    RefPtr<Texture2D> over = noise(64, 0, 0, 64, 64, 12);
    for (int fade : {1, 77, 128, 254}) {
        SCOPED_TRACE(testing::Message() << "fade " << fade);
        Image pictures[2];
        for (int onePass = 0; onePass < 2; ++onePass) {
            // The first round turns the single pass off and expects two draw calls, the second
            // turns it on and expects one. The renderer belongs to this test alone, so the setting
            // does not reach other tests.
            renderer->setCrossFadeInOnePass(onePass == 1);
            root->removeAllChildren();
            RefPtr<CrossFadeSprite> crossFade =
                CrossFadeSprite::createWithSpriteFrame(SpriteFrame::create(under.get()).get());
            crossFade->setFadingFrame(SpriteFrame::create(over.get()).get());
            crossFade->setFade(uint8_t(fade));
            crossFade->setPosition(32.f, 32.f);
            root->addChild(crossFade);
            pictures[onePass] = drawRoot();
            EXPECT_EQ(renderer->getDrawCallCount(), onePass ? 1 : 2);
        }
        // Both ways must agree to the byte, so the choice of passes can change the cost but not
        // the picture.
        EXPECT_TRUE(pictures[0].getPixels() == pictures[1].getPixels());
    }
}

}  // namespace
}  // namespace engine::test
