#pragma once

#include <string>

#include "engine/gfx/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/TableViewCell.h"
#include "game/shop/ShopCellData.h"

/// What a shop row's buttons ask of the list that owns the row. The list outlives its rows (they are
/// children of its table).
class ShopCellActions {
  public:
    virtual ~ShopCellActions() = default;
    /// Buy item `id` in gold (true) or silver and, when the purchase went through, equip it.
    virtual void onCellBuy(int id, bool gold) = 0;
    /// Equip item `id`.
    virtual void onCellSelect(int id) = 0;
    /// Ask friends for item `id` / tell them it is wished for; `name` is the item's name.
    virtual void onCellGift(int id, const std::string& name) = 0;
    virtual void onCellWish(int id, const std::string& name) = 0;
};

/// One row of the tackle shop, built once from its ShopCellData: the framed picture, the name, marks for
/// "in use", owned count and pack size, up to two buttons (buy for gold or silver, use), the description
/// when expanded, the level needed with a dark picture when locked, and the gift or wish button. Rows are
/// rebuilt, never changed, when the list reloads.
class ShopTableViewCell : public engine::TableViewCell {
  public:
    /// Tags of the parts, for the list and the tests.
    static constexpr int kTagFirstButton = 1;
    static constexpr int kTagSecondButton = 2;
    static constexpr int kTagGiftButton = 3;
    static constexpr int kTagLevelLabel = 4;
    static constexpr int kTagName = 5;
    static constexpr int kTagDescription = 6;
    static constexpr int kTagCheck = 7;
    static constexpr int kTagCount = 8;
    static constexpr int kTagPack = 9;
    static constexpr int kTagPicture = 10;
    static constexpr int kTagReadout = 11;
    /// Name of the picture frame, by which the focus float finds it.
    static constexpr const char* kFrameName = "ShopPageViewCell::sprBack";

    /// A row of `data` whose buttons call `actions` (borrowed; must outlive the row). Null when a frame
    /// piece, a button picture, a label or a mark cannot be made (logged); a missing item picture leaves
    /// the frame empty.
    static engine::RefPtr<ShopTableViewCell> create(const ShopCellData& data, ShopCellActions* actions);

    const ShopCellData& getData() const { return data_; }
    /// The buttons' menu; borrowed.
    engine::Menu* getMenu() const { return menu_.get(); }
    /// The first / second button, or null when the row has none; borrowed.
    engine::MenuItemSprite* getFirstButton() const;
    engine::MenuItemSprite* getSecondButton() const;
    /// The gift or wish button, or null; borrowed.
    engine::MenuItemSprite* getGiftButton() const;
    /// The picture frame and the item's picture (null when it could not be loaded); borrowed.
    engine::Sprite* getFrame() const { return frame_.get(); }
    engine::Sprite* getPicture() const { return picture_.get(); }
    /// The part tagged `tag` (kTag...) anywhere in the row, or null; borrowed.
    engine::Node* findPart(int tag) const;

    // Button handlers; each plays the click first.
    void onButtonGold(engine::Ref* sender);
    void onButtonSilver(engine::Ref* sender);
    void onButtonSelect(engine::Ref* sender);
    void onButtonGift(engine::Ref* sender);
    void onButtonWish(engine::Ref* sender);
    /// The dimmed buy button of a player short of money: does nothing.
    void onButtonDummy(engine::Ref* sender);

  protected:
    ShopTableViewCell() = default;
    friend struct engine::Creator;
    bool init(const ShopCellData& data, ShopCellActions* actions);

  private:
    bool buildFrame();
    engine::RefPtr<engine::MenuItemSprite> makeButton(ShopCellData::eShopButton kind, float x, int tag);
    bool buildTexts();
    bool buildPicture();
    bool giftButtonFits() const;

    ShopCellData data_;
    ShopCellActions* actions_ = nullptr;
    engine::RefPtr<engine::Menu> menu_;
    engine::RefPtr<engine::Sprite> frame_;
    engine::RefPtr<engine::Sprite> picture_;
    float r_ = 1.0f;
    float topHeight_ = 0.0f;
    float midHeight_ = 0.0f;
    float bottomHeight_ = 0.0f;
    // Height from the row's bottom taken by the buttons and the level needed.
    float reservedBottom_ = 0.0f;
};
