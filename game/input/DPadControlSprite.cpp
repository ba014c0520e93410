/*
 * Builds a sprite that is its own visual element, taking its picture from the frame cache first
 * and from a texture file otherwise. Scale changes also update the rest scale.
 */
#include "game/input/DPadControlSprite.h"

#include "engine/base/Log.h"
#include "engine/gfx/SpriteFrameCache.h"

engine::RefPtr<DPadControlSprite> DPadControlSprite::create(const std::string& name) {
    engine::RefPtr<DPadControlSprite> sprite = engine::createWithInit<DPadControlSprite>();
    if (!sprite) {
        return nullptr;
    }
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
        sprite->setSpriteFrame(frame);
    } else {
        engine::log("/nWARNING : %s not in a PACK!", name.c_str());
        // An empty name loads nothing; the sprite is still returned, without a picture.
        if (!name.empty()) {
            sprite->setTexture(name);
        }
    }
    sprite->setVisualElement(sprite.get());
    return sprite;
}

void DPadControlSprite::setScale(float scale) {
    engine::Sprite::setScale(scale);
    setRestScale(scale);
}
