/*
 * Turns touches into item selection through one borrowed pointer, selectedItem_. The listener set
 * up in init asks itemForTouch which child is under the finger, moves the selection as the finger
 * travels, and activates whatever is selected when it lifts. onExit and removeChild clear the
 * pointer as well, because it holds no reference and could otherwise dangle. Two layout methods
 * place the children around the menu's origin.
 */
#include "engine/ui/Menu.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"

namespace engine {

RefPtr<Menu> Menu::create() {
    return createWithInit<Menu>();
}

RefPtr<Menu> Menu::createWithItems(std::initializer_list<MenuItem*> items) {
    RefPtr<Menu> menu = create();
    for (MenuItem* item : items) {
        if (item) {
            menu->addChild(item);
        }
    }
    return menu;
}

bool Menu::init() {
    if (!Node::init()) {
        return false;
    }
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    // Refused while an item is selected, so a second finger cannot take over that selection.
    // Returning true claims the touch and brings the later callbacks.
    listener_->onTouchBegan = [this](Touch* touch, Event*) {
        if (selectedItem_ || !isShownAndEnabled()) {
            return false;
        }
        selectedItem_ = itemForTouch(touch);
        if (!selectedItem_) {
            return false;
        }
        selectedItem_->selected();
        return true;
    };
    listener_->onTouchMoved = [this](Touch* touch, Event*) {
        // Null between items: the old item is unselected and a lift there activates nothing, but
        // sliding onto an item selects again.
        MenuItem* current = itemForTouch(touch);
        if (current != selectedItem_) {
            if (selectedItem_) {
                selectedItem_->unselected();
            }
            selectedItem_ = current;
            if (selectedItem_) {
                selectedItem_->selected();
            }
        }
    };
    listener_->onTouchEnded = [this](Touch*, Event*) {
        // Cleared before the callback runs, so a callback that closes the menu finds no selection
        // left to undo; keep holds the item through both calls.
        if (MenuItem* item = std::exchange(selectedItem_, nullptr)) {
            RefPtr<MenuItem> keep(item);
            item->unselected();
            item->activate();
        }
    };
    listener_->onTouchCancelled = [this](Touch*, Event*) {
        if (MenuItem* item = std::exchange(selectedItem_, nullptr)) {
            item->unselected();
        }
    };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
    return true;
}

void Menu::setSwallowTouches(bool swallow) {
    listener_->setSwallowTouches(swallow);
}

bool Menu::isSwallowTouches() const {
    return listener_->isSwallowTouches();
}

bool Menu::isShownAndEnabled() const {
    if (!enabled_) {
        return false;
    }
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    Vec2 local = convertToNodeSpace(touch->getLocation());
    // The top-most item (drawn last) wins.
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(local)) {
            return item;
        }
    }
    return nullptr;
}

void Menu::onExit() {
    if (MenuItem* item = std::exchange(selectedItem_, nullptr)) {
        item->unselected();
    }
    Node::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
    if (child == selectedItem_) {
        selectedItem_ = nullptr;
    }
    Node::removeChild(child, cleanup);
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    // Starting at -padding leaves one gap fewer than there are children. Widths 100 and 50 with
    // padding 10 give 160, so x starts at -80 and the centres land at -30 and 55.
    float width = -padding;
    for (const auto& child : getChildren()) {
        width += child->getContentSize().width * child->getScaleX() + padding;
    }
    float x = -width * 0.5f;
    for (const auto& child : getChildren()) {
        float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + w * 0.5f, 0.f);
        x += w + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    float height = -padding;
    for (const auto& child : getChildren()) {
        height += child->getContentSize().height * child->getScaleY() + padding;
    }
    // Works down from the top edge, so the first child ends up highest.
    float y = height * 0.5f;
    for (const auto& child : getChildren()) {
        float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0.f, y - h * 0.5f);
        y -= h + padding;
    }
}

}  // namespace engine
