/*
 * Draws a sprite's own frame with a second frame over it, weighted by the fade. draw falls back to
 * the plain sprite when there is nothing to fade, builds both quads in world space, and then picks
 * either one combined call or two separate pictures.
 */
#include "engine/gfx/CrossFadeSprite.h"

namespace engine {

RefPtr<CrossFadeSprite> CrossFadeSprite::createWithSpriteFrame(SpriteFrame* frame) {
    RefPtr<CrossFadeSprite> sprite(new CrossFadeSprite());
    return sprite->initWithSpriteFrame(frame) ? sprite : nullptr;
}

void CrossFadeSprite::setFadingFrame(SpriteFrame* frame) {
    fading_ = RefPtr<SpriteFrame>(frame);
}

void CrossFadeSprite::draw(Renderer& renderer, const AffineTransform& world) {
    SpriteFrame* own = getSpriteFrame();
    if (!fading_ || fade_ == 0 || !own) {
        Sprite::draw(renderer, world);
        return;
    }
    const uint8_t opacity = getDisplayedOpacity();
    Vertex under[4], over[4];
    if (opacity == 0 || !getQuad(under) ||
        !frameQuad(*fading_, getContentSize(), isFlippedX(), isFlippedY(), over)) {
        return;
    }
    const Color3B tint = getDisplayedColor();
    // Adding 127 rounds to the nearest step: opacity 200 and fade 130 give 26127 / 255 = 102,
    // where plain division would give 101.
    const uint8_t overOpacity = uint8_t((unsigned(opacity) * fade_ + 127) / 255);
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = world.apply(Vec2(under[i].x, under[i].y));
        const Vec2 q = world.apply(Vec2(over[i].x, over[i].y));
        under[i].x = p.x;
        under[i].y = p.y;
        under[i].color = Color4B(tint, opacity);
        over[i].x = q.x;
        over[i].y = q.y;
        over[i].color = Color4B(tint, overOpacity);
    }
    if (own->isRotated() || fading_->isRotated() || getBlendMode() != BlendMode::Alpha) {
        // As two pictures, the fading one over the other.
        renderer.drawPicture(getTexture(), getBlendMode(), under, storedRegion(*own), own->isRotated());
        renderer.drawPicture(fading_->getTexture(), getBlendMode(), over, storedRegion(*fading_),
                             fading_->isRotated());
        return;
    }
    // This call takes neither a blend mode nor rotation flags, which is why other blend modes and
    // rotated frames were handled above.
    renderer.drawCrossFade(getTexture(), under, storedRegion(*own), fading_->getTexture(), over,
                           storedRegion(*fading_));
}

}  // namespace engine
