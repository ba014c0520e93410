/*
 * Resolves picture names to sprites and hands them to MenuItemSprite::init, which does the rest.
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"

namespace engine {

namespace {

RefPtr<Sprite> pictureNamed(const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
        return Sprite::createWithSpriteFrame(frame);
    }
    return Sprite::create(name);
}

}  // namespace

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                            const std::string& disabled, Callback callback) {
    RefPtr<Sprite> normalPicture = pictureNamed(normal);
    if (!normalPicture) {
        return nullptr;
    }
    RefPtr<MenuItemImage> item(new MenuItemImage());
    // A selected or disabled picture that comes back null does not fail the creation; that state
    // then shows the normal picture. These locals keep the sprites alive until init stores them in
    // the item's own slots.
    RefPtr<Sprite> selectedPicture = pictureNamed(selected), disabledPicture = pictureNamed(disabled);
    if (!item->init(normalPicture.get(), selectedPicture.get(), disabledPicture.get(), std::move(callback))) {
        return nullptr;
    }
    return item;
}

}  // namespace engine
