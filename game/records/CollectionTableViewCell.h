#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/gfx/LabelBMFont.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/TableViewCell.h"
#include "game/data/CollectionData.h"
#include "game/records/RecordsTableViewCell.h"

/// One row of the collections screen: the blue frame with the collection's name, a frame per item with
/// its picture (dark when none is held) and the number held, the reward in gold and the exchange button
/// (green when every item is held, blue otherwise). The exchange takes one of each item and pays the
/// reward as one change of the progress, then redraws the row.
class CollectionTableViewCell : public engine::TableViewCell {
  public:
    /// Language strings of the button and of the reward's unit.
    static constexpr int kTextExchange = 214;
    static constexpr int kTextGold = 216;
    /// How the exchange button shows the keys' focus: the button itself pulses.
    static constexpr const char* kFocusIndicator = "std";

    /// The row of `collection` over the shared `counts` (item id -> number held); both are borrowed and
    /// must outlive the row. Null (logged) when a frame piece or the name is missing.
    static engine::RefPtr<CollectionTableViewCell> create(const CollectionData* collection,
                                                          std::map<int, int>* counts, engine::Size size);

    /// True when every item of `collection` has a count above 0 in `counts` (an item missing from the map
    /// is not held).
    static bool isComplete(const CollectionData& collection, const std::map<int, int>& counts);
    /// Rebuilds the items, the reward and the button from the counts.
    void reload();
    /// Lets keys reach the exchange button as (`screen`, `tag`), now and after every reload; a focus on it
    /// stays on the rebuilt button.
    void setKeys(const std::string& screen, const std::string& tag);
    /// The exchange: nothing unless the collection is complete; else one of each item is taken and the
    /// reward paid in one change of the progress (nothing at all when a write fails), the counts follow and
    /// the row is redrawn. True when the exchange was made.
    bool onButtonBuy(engine::Ref* sender);

    const CollectionData* getCollection() const { return collection_; }
    /// What reload built; borrowed. Pictures and counts in item order (a count is null when 0 are held).
    const std::vector<engine::RefPtr<engine::Sprite>>& getItemPictures() const { return pictures_; }
    const std::vector<engine::RefPtr<engine::LabelBMFont>>& getCountLabels() const { return countLabels_; }
    engine::MenuItemSprite* getButton() const { return button_.get(); }
    /// True when the button shown is the exchange's green one.
    bool isButtonActive() const { return buttonActive_; }

  protected:
    CollectionTableViewCell() = default;
    friend struct engine::Creator;
    bool init(const CollectionData* collection, std::map<int, int>* counts, engine::Size size);

  private:
    const CollectionData* collection_ = nullptr;
    std::map<int, int>* counts_ = nullptr;
    engine::Size size_;
    RowFrame frame_;
    engine::RefPtr<engine::Node> content_;
    engine::RefPtr<engine::Node> retiredContent_;
    engine::RefPtr<engine::MenuItemSprite> button_;
    std::vector<engine::RefPtr<engine::Sprite>> pictures_;
    std::vector<engine::RefPtr<engine::LabelBMFont>> countLabels_;
    bool buttonActive_ = false;
    std::string dpadScreen_;
    std::string dpadTag_;

    void registerButton();
};
