#pragma once

#include <functional>

#include "engine/gfx/LabelTTF.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/TableView.h"
#include "game/input/KeyboardInterface.h"
#include "game/shop/LayerShopList.h"

/// How a shop is opened: the category, the room the status panel takes at the top of the screen, and
/// who hears of purchases and of the close.
struct ShopSetup {
    eShopList category = SHOP_BAIT;
    /// Height in points of the status panel over the shop's header (the header sits below it).
    float topInset = 0.0f;
    ShopListener listener;
};

/// The tackle shop on screen: a header with the category title and arrows stepping through the ring of
/// categories, a vertical table of rows (ShopTableViewCell) and a bottom bar with the back button. A
/// touch on a row expands it (and collapses the one expanded before) with the touched row kept in place.
/// It slides in when made and out on Back, and is then removed from its parent. Back (the button or key
/// code 6) runs the close once however often it is pressed.
class LayerShopVList : public LayerShopList,
                       public KeyboardInterface,
                       public engine::TableViewDataSource,
                       public engine::TableViewDelegate {
  public:
    /// Tag of the shop on its parent.
    static constexpr int kTag = 100;
    /// Tag of the title label on the header node.
    static constexpr int kTitleTag = 10000;
    /// Seconds of the slides and of the wait before the removal after Back.
    static constexpr float kHeaderSlide = 0.1f;
    static constexpr float kTableSlide = 0.3f;
    static constexpr float kRemoveDelay = 0.4f;

    /// A shop, hidden and sliding in; null when a picture or label is missing (logged).
    static engine::RefPtr<LayerShopVList> create(const ShopSetup& setup);
    /// Opens the shop over `parent` (z 0, tag kTag); returns it (borrowed) or null when it could not be
    /// made, in which case nothing is added.
    static LayerShopVList* showShop(engine::Node* parent, const ShopSetup& setup);
    /// Removes the live shop from its parent and forgets it.
    static void closeShop();

    /// Slides in (only while hidden); the scene calls it again when it enters its shop state.
    void show();
    /// Slides out (ignored while hidden) and runs `done` 0.4 s later, scheduled on the parent.
    void hide(std::function<void()> done);
    bool isHidden() const { return hidden_; }

    void refreshList() override;
    /// Back: the click, the slide out, then removal and the listener's `closed`. Runs once.
    void onButtonBack(engine::Ref* sender);
    /// The header's arrows: the previous / next category, keeping the expanded row index.
    void onButtonLeft(engine::Ref* sender);
    void onButtonRight(engine::Ref* sender);

    /// Parts; borrowed.
    engine::TableView* getTable() const { return table_.get(); }
    engine::Node* getHeader() const { return header_.get(); }
    engine::Node* getBottom() const { return bottom_.get(); }
    engine::LabelTTF* getTitleLabel() const { return titleLabel_.get(); }
    /// The row cell of item `index` when it is in view, or null; borrowed.
    ShopTableViewCell* cellAt(int index) const;
    /// Index of the expanded row, -1 for none.
    int getExpandedIndex() const { return expanded_; }
    /// Where the table rests once slid in.
    engine::Vec2 getTableRestPosition() const { return tableRest_; }

    // Table view data source and delegate.
    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, ssize_t idx) override;
    engine::RefPtr<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void scrollViewDidScroll(engine::ScrollView* view) override;

  protected:
    LayerShopVList() = default;
    ~LayerShopVList() override;
    friend struct engine::Creator;
    bool init(const ShopSetup& setup);

  private:
    float rowTop(int index, int expanded) const;
    // Keys: the rows' links (every row, built or not), a built row's element and its buttons', the scroll
    // that brings a row about to be focused fully into view, and the focus kept across a rebuild.
    void linkRows();
    void registerRow(ShopTableViewCell* cell, int index);
    void revealRow(const std::string& tag);
    void keepFocus();
    // Tells the tutorial where the first row stands, and with it open its buy button and picture.
    void registerFirstRow();

    float topInset_ = 0.0f;
    engine::RefPtr<engine::Node> header_;
    engine::RefPtr<engine::Node> bottom_;
    engine::RefPtr<engine::Sprite> headerPicture_;
    engine::RefPtr<engine::Sprite> bottomPicture_;
    engine::RefPtr<engine::LabelTTF> titleLabel_;
    engine::RefPtr<engine::TableView> table_;
    engine::Vec2 tableRest_;
    float headerY_ = 0.0f;
    int expanded_ = -1;
    bool hidden_ = true;
    bool closing_ = false;
};
