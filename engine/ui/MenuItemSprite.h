#pragma once

#include "engine/ui/MenuItem.h"

namespace engine {

/// A menu item drawn with pictures: the normal one, the selected one while a finger is on it (the normal
/// one when none is given) and the disabled one while disabled (the normal one when none is given). The
/// pictures are children placed at the item's lower-left corner; the content size starts as the normal
/// picture's size and may be changed for a larger touch area.
class MenuItemSprite : public MenuItem {
  public:
    /// Null without a normal picture.
    static RefPtr<MenuItemSprite> create(Node* normal, Node* selected, Node* disabled, Callback callback);
    static RefPtr<MenuItemSprite> create(Node* normal, Node* selected, Callback callback) {
        return create(normal, selected, nullptr, std::move(callback));
    }
    virtual bool init(Node* normal, Node* selected, Node* disabled, Callback callback);

    /// The pictures; borrowed. Any may be null except the normal one.
    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selected_.get(); }
    Node* getDisabledImage() const { return disabled_.get(); }
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;

  protected:
    MenuItemSprite() = default;
    friend struct Creator;

  private:
    void replaceImage(RefPtr<Node>& slot, Node* image);
    void updateLook();

    RefPtr<Node> normal_;
    RefPtr<Node> selected_;
    RefPtr<Node> disabled_;
};

}  // namespace engine
