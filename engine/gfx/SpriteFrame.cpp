/*
 * Builds frames that keep a reference to their texture; the shorter create() overloads fill in
 * defaults and pass on to the full one, which runs init().
 */
#include "engine/gfx/SpriteFrame.h"

namespace engine {

RefPtr<SpriteFrame> SpriteFrame::create(Texture2D* texture) {
    if (!texture) {
        return nullptr;
    }
    Size size = texture->getContentSize();
    return create(texture, Rect(0.f, 0.f, size.width, size.height));
}

RefPtr<SpriteFrame> SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    // With no offset and an original size equal to the rectangle, the picture exactly fills a
    // sprite's content box.
    return create(texture, rect, false, Vec2(), rect.size);
}

RefPtr<SpriteFrame> SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset,
                                        Size originalSize) {
    return createWithInit<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize) {
    if (!texture) {
        return false;
    }
    texture_ = RefPtr<Texture2D>(texture);
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

}  // namespace engine
