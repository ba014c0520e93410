/*
 * Keeps up to three pictures as children and shows one at a time. Each change of picture, enabled
 * state or selection ends in updateLook, which sets the visibility of them all.
 */
#include "engine/ui/MenuItemSprite.h"

namespace engine {

RefPtr<MenuItemSprite> MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                              Callback callback) {
    RefPtr<MenuItemSprite> item(new MenuItemSprite());
    return item->init(normal, selected, disabled, std::move(callback)) ? item : nullptr;
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (!normal || !initWithCallback(std::move(callback))) {
        return false;
    }
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    setContentSize(normal->getContentSize());
    return true;
}

void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image) {
    if (slot.get() == image) {
        return;
    }
    if (slot) {
        // Removed while the slot still holds its reference, so the old picture is alive during the
        // call.
        removeChild(slot.get());
    }
    slot = RefPtr<Node>(image);
    if (image) {
        image->setAnchorPoint(Vec2(0.f, 0.f));
        addChild(image);
    }
    updateLook();
}

void MenuItemSprite::setNormalImage(Node* image) {
    // Null is ignored because updateLook falls back to the normal picture.
    if (image) {
        replaceImage(normal_, image);
    }
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selected_, image);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabled_, image);
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateLook();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateLook();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateLook();
}

// Disabled wins over selected: a disabled item without a disabled picture shows the normal one
// even under a finger. selected_ here is the picture; the base class keeps its own flag, read
// through isSelected().
void MenuItemSprite::updateLook() {
    Node* shown = normal_.get();
    if (!isEnabled() && disabled_) {
        shown = disabled_.get();
    } else if (isEnabled() && isSelected() && selected_) {
        shown = selected_.get();
    }
    for (Node* image : {normal_.get(), selected_.get(), disabled_.get()}) {
        if (image) {
            image->setVisible(image == shown);
        }
    }
}

}  // namespace engine
