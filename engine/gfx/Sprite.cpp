/*
 * Makes sprites from files, sheet frames or textures and turns the shown frame into a textured
 * quad for the renderer. Each way of choosing a picture ends in setSpriteFrame(SpriteFrame*),
 * which keeps the frame and takes its original size as the content size; a bare texture or
 * rectangle is first wrapped in a new frame. When drawing, frameQuad() lays out the corners in
 * node space, then draw() moves them by the world transform, tints them and hands them over with
 * the blend mode.
 */
#include "engine/gfx/Sprite.h"

#include "engine/base/Log.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/TextureCache.h"

namespace engine {

namespace {
// getTextureRect() returns a reference, so the empty rectangle for a sprite without a frame has to
// outlive the call.
const Rect kNoRect;
}

RefPtr<Sprite> Sprite::create() {
    return createWithInit<Sprite>();
}

RefPtr<Sprite> Sprite::create(const std::string& file) {
    // The reference owns the sprite before its init runs, so a failed init releases it on return.
    RefPtr<Sprite> sprite(new Sprite());
    return sprite->initWithFile(file) ? sprite : nullptr;
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
    RefPtr<Sprite> sprite(new Sprite());
    return sprite->initWithSpriteFrameName(frameName) ? sprite : nullptr;
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    RefPtr<Sprite> sprite(new Sprite());
    return sprite->initWithSpriteFrame(frame) ? sprite : nullptr;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) {
        return nullptr;
    }
    Size size = texture->getContentSize();
    return createWithTexture(texture, Rect(0.f, 0.f, size.width, size.height));
}

RefPtr<Sprite> Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    RefPtr<Sprite> sprite(new Sprite());
    return sprite->initWithTexture(texture, rect, rotated) ? sprite : nullptr;
}

bool Sprite::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    RefPtr<Texture2D> texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        return false;
    }
    Size size = texture->getContentSize();
    return initWithTexture(texture.get(), Rect(0.f, 0.f, size.width, size.height), false);
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        log("Sprite: no sheet frame '%s'", frameName.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !init()) {
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture || !init()) {
        return false;
    }
    // The temporary frame lives until the call returns, by which time frame_ holds its own
    // reference.
    setSpriteFrame(SpriteFrame::create(texture, rect, rotated, Vec2(), rect.size).get());
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        return;
    }
    frame_ = RefPtr<SpriteFrame>(frame);
    // The untrimmed size is used, so trimmed frames cut from equally large originals keep the same
    // content box when one replaces another.
    setContentSize(frame->getOriginalSize());
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        log("Sprite: no sheet frame '%s'", frameName.c_str());
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture) {
        setSpriteFrame(SpriteFrame::create(texture).get());
    }
}

bool Sprite::setTexture(const std::string& file) {
    RefPtr<Texture2D> texture = TextureCache::getInstance()->addImage(file);
    // After a failed load this passes null, which is ignored, so the old picture stays.
    setTexture(texture.get());
    return texture != nullptr;
}

void Sprite::setTextureRect(const Rect& rect, bool rotated) {
    if (Texture2D* texture = getTexture()) {
        // A new frame is made instead of changing the current one, which the frame cache or other
        // sprites may share.
        setSpriteFrame(SpriteFrame::create(texture, rect, rotated, Vec2(), rect.size).get());
    }
}

const Rect& Sprite::getTextureRect() const {
    return frame_ ? frame_->getRect() : kNoRect;
}

void Sprite::setBlendMode(BlendMode blend) {
    blend_ = blend;
    // From now on the set mode wins, even after the texture changes.
    blendSet_ = true;
}

BlendMode Sprite::getBlendMode() const {
    if (blendSet_) {
        return blend_;
    }
    Texture2D* texture = getTexture();
    return texture && texture->hasPremultipliedAlpha() ? BlendMode::Premultiplied : BlendMode::Alpha;
}

bool Sprite::getQuad(Vertex corners[4]) const {
    // The current content size is passed, not the frame's original size: if they differ, the
    // picture is not stretched but centred anew in the box.
    return frame_ && frameQuad(*frame_, getContentSize(), flippedX_, flippedY_, corners);
}

Rect Sprite::storedRegion(const SpriteFrame& frame) {
    // The frame's size is the upright one, so a turned 30 x 50 frame covers 50 x 30 texels in its
    // texture.
    const Rect& rect = frame.getRect();
    return frame.isRotated() ? Rect(rect.origin, Size(rect.size.height, rect.size.width)) : rect;
}

bool Sprite::frameQuad(const SpriteFrame& frame, Size original, bool flippedX, bool flippedY,
                       Vertex corners[4]) {
    Texture2D* texture = frame.getTexture();
    // The texture's size divides the coordinates below, so it must not be zero.
    if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) {
        return false;
    }
    const Rect& rect = frame.getRect();
    Vec2 offset = frame.getOffset();
    // The kept part is centred in the original box, then moved by the offset: 60 wide in 100 with
    // offset 5 runs from 25 to 85.
    float x0 = (original.width - rect.size.width) * 0.5f + offset.x;
    float y0 = (original.height - rect.size.height) * 0.5f + offset.y;
    float x1 = x0 + rect.size.width;
    float y1 = y0 + rect.size.height;
    // Mirroring swaps the positions and leaves the texture coordinates alone: 25 and 85 in a box
    // of 100 become 75 and 15, so x0 is then the larger.
    if (flippedX) {
        x0 = original.width - x0;
        x1 = original.width - x1;
    }
    if (flippedY) {
        y0 = original.height - y0;
        y1 = original.height - y1;
    }
    float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
    // A turned frame is stored rotated 90° clockwise: its height runs along the sheet's x axis.
    float regionW = frame.isRotated() ? rect.size.height : rect.size.width;
    float regionH = frame.isRotated() ? rect.size.width : rect.size.height;
    float u0 = rect.origin.x / tw, u1 = (rect.origin.x + regionW) / tw;
    float v0 = rect.origin.y / th, v1 = (rect.origin.y + regionH) / th;
    const Vec2 positions[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    Vec2 uvs[4];
    if (frame.isRotated()) {
        uvs[0] = {u0, v0};  // the picture's lower-left corner sits at the region's top-left
        // Going right in the picture runs down the stored region, and going up runs along its u
        // axis.
        uvs[1] = {u0, v1};
        uvs[2] = {u1, v0};
        uvs[3] = {u1, v1};
    } else {
        // Here v grows downwards while y grows upwards, so the bottom corners take v1.
        uvs[0] = {u0, v1};
        uvs[1] = {u1, v1};
        uvs[2] = {u0, v0};
        uvs[3] = {u1, v0};
    }
    for (int i = 0; i < 4; ++i) {
        corners[i].x = positions[i].x;
        corners[i].y = positions[i].y;
        corners[i].u = uvs[i].x;
        corners[i].v = uvs[i].y;
        corners[i].color = Color4B(255, 255, 255, 255);
    }
    return true;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world) {
    uint8_t opacity = getDisplayedOpacity();
    Vertex quad[4];
    // Past this check frame_ is set, which the code below relies on.
    if (opacity == 0 || !getQuad(quad)) {
        return;
    }
    Color4B color(getDisplayedColor(), opacity);
    for (Vertex& v : quad) {
        Vec2 p = world.apply(Vec2(v.x, v.y));
        v.x = p.x;
        v.y = p.y;
        // Replaces the white that frameQuad() put in each corner.
        v.color = color;
    }
    const Rect& rect = frame_->getRect();
    const Rect region =
        frame_->isRotated() ? Rect(rect.origin, Size(rect.size.height, rect.size.width)) : rect;
    renderer.drawPicture(getTexture(), getBlendMode(), quad, region, frame_->isRotated());
}

}  // namespace engine
