/*
 * Builds an image button whose touch action and registry action are kept the same. The factory
 * makes the item its own visual element, and setScale passes each new scale on as the rest scale.
 */
#include "game/input/DPadControlMenuItem.h"

#include <utility>

engine::RefPtr<DPadControlMenuItem> DPadControlMenuItem::create(engine::Node* normal,
                                                                engine::Node* selected) {
    return create(normal, selected, nullptr);
}

engine::RefPtr<DPadControlMenuItem> DPadControlMenuItem::create(engine::Node* normal, engine::Node* selected,
                                                                DPadControlElement::Callback callback) {
    // Starts with an empty engine action; a given callback goes through setCallback below, which
    // hands it to both bases.
    engine::RefPtr<DPadControlMenuItem> item =
        engine::createWithInit<DPadControlMenuItem>(normal, selected, nullptr, engine::MenuItem::Callback());
    if (!item) {
        return nullptr;
    }
    item->setVisualElement(item.get());
    if (callback) {
        item->setCallback(std::move(callback));
    }
    return item;
}

void DPadControlMenuItem::setCallback(DPadControlElement::Callback callback) {
    // Passed without a move because the next line still needs it.
    engine::MenuItem::setCallback(callback);
    DPadControlElement::setCallback(std::move(callback));
}

void DPadControlMenuItem::setScale(float scale) {
    engine::MenuItemSprite::setScale(scale);
    setRestScale(scale);
}
