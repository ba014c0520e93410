#pragma once

#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/ui/MenuItem.h"

namespace engine {

/// Holds menu items (its direct children) and turns touches into their selection and activation: a touch
/// that begins on an enabled, visible item is claimed (and swallowed unless swallowing is off), the item
/// under the finger is selected as it moves, and the item is activated when the finger lifts on it. A
/// menu that is hidden (or has a hidden ancestor) or disabled claims nothing. Its position is its
/// lower-left corner; the default position is (0, 0) and the size the window's.
class Menu : public Node {
  public:
    /// An empty menu.
    static RefPtr<Menu> create();
    /// A menu of the given items (null entries are skipped).
    static RefPtr<Menu> createWithItems(std::initializer_list<MenuItem*> items);
    bool init() override;

    /// Adds an item (same as addChild).
    void addItem(MenuItem* item) { addChild(item); }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    /// Whether claimed touches are kept from the listeners below. On by default.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;
    /// Lays the items out in a row / column centred on the menu's origin, `padding` points apart.
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVerticallyWithPadding(float padding);
    /// The item being touched, or null; borrowed.
    MenuItem* getSelectedItem() const { return selectedItem_; }

    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;

  protected:
    Menu() = default;
    friend struct Creator;

  private:
    MenuItem* itemForTouch(const Touch* touch) const;
    bool isShownAndEnabled() const;

    RefPtr<EventListenerTouchOneByOne> listener_;
    MenuItem* selectedItem_ = nullptr;
    bool enabled_ = true;
};

}  // namespace engine
