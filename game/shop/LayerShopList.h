#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "game/data/ListRecords.h"
#include "game/data/ProductRecord.h"
#include "game/shop/RigReadout.h"
#include "game/shop/ShopCellData.h"
#include "game/shop/ShopTableViewCell.h"
#include "game/ui/eShopList.h"

/// What the shop tells the screen it was opened over. Any callback may be empty.
struct ShopListener {
    /// The shop slid out and was removed. `locationChanged`: a location was equipped during the visit, so
    /// the scene reloads its lake and goes idle rather than back to the open tackle box.
    std::function<void(bool locationChanged)> closed;
    /// A purchase or a selection changed the equipped tackle or the money (refresh the status panel; the
    /// scene's full reloadAfterShop waits for `closed`).
    std::function<void()> tackleChanged;
};

/// The shop's model of one category: the category, its items as loaded, the player's level and money at
/// load time, and the purchase, selection, gift and wish operations the rows call. Every operation checks
/// what the row offers before it touches the game data, so a refused one changes nothing. Main thread
/// only.
class LayerShopList : public engine::Layer, public ShopCellActions {
  public:
    /// The fisher level at the last load (the rows' lock test reads it).
    static int currentFisherLevel;
    /// A location was equipped during this shop visit; cleared when a shop list is made.
    static bool locationUpdated;
    /// The one live shop list, or null; borrowed.
    static LayerShopList* getInstance();

    /// Reloads the category's items, title, equipped id and the player's level and money; clears the game
    /// data's changed-list flag. False for a category outside 0..10.
    bool loadCurrentListRecords();
    /// The categories around this one in the ring (echo sounders and locations meet).
    eShopList prevList() const;
    eShopList nextList() const;

    eShopList getCategory() const { return category_; }
    /// The loaded items (ProductRecord-derived; owned by the list, replaced by every load).
    const ListRecords& getRecords() const { return records_; }
    const std::string& getTitle() const { return title_; }
    /// The equipped id of the category; -1 for books or when none is equipped.
    int getCurrentItemId() const { return currentItemId_; }
    int getGold() const { return gold_; }
    int getSilver() const { return silver_; }
    /// The row of item `index` as loaded, expanded or not. An expanded rod, reel, line or hook also reads
    /// what the equipped rig would hold with that item in place of the equipped one.
    ShopCellData cellDataAt(std::size_t index, bool expanded) const;

    /// Buys item `id` in gold (true) or silver when its row offers that purchase now and the game data
    /// accepts it; reports analytics, then rebuilds the rows on the next frame. Until then every further
    /// purchase or selection is refused, so a double press buys once. False when nothing was bought.
    bool buyItem(int id, bool gold);
    /// Equips item `id` when it is owned, unlocked and the category equips items (books do not); marks a
    /// location change. False when nothing changed.
    bool selectItem(int id);
    /// Hand item `id` to the game services' gift / wish request (boats to groundbait only); signs in
    /// first when signed out, and sends only once signed in.
    void giftItem(int id, const std::string& name);
    void wishItem(int id, const std::string& name);
    /// Reloads the items and rebuilds the rows (the view's own part).
    virtual void refreshList() = 0;
    /// True between a purchase or selection and the rebuild that shows it.
    bool isRefreshPending() const { return refreshPending_; }

    // ShopCellActions: a buy button buys and then equips what it bought.
    void onCellBuy(int id, bool gold) override;
    void onCellSelect(int id) override;
    void onCellGift(int id, const std::string& name) override;
    void onCellWish(int id, const std::string& name) override;

  protected:
    LayerShopList() = default;
    ~LayerShopList() override;
    /// Becomes the live list of `category`, telling `listener`; clears locationUpdated.
    void setUpList(eShopList category, ShopListener listener);

    /// Schedules the rebuild for the next frame (never inside the button's own touch handling).
    void requestRefresh();

    eShopList category_ = SHOP_BAIT;
    ShopListener shopListener_;
    ListRecords records_;
    std::string title_;
    int currentItemId_ = -1;
    int gold_ = 0;
    int silver_ = 0;
    bool refreshPending_ = false;
    // The equipped rig and the heaviest fish of the location, for the read-out of rig categories.
    RigLimits rigLimits_;
    std::vector<int> fishMaxWeights_;
    static LayerShopList* instance_;

  private:
    const ProductRecord* findRecord(int id) const;
    ShopPlayerState livePlayer() const;
    bool tryBuy(int id, bool gold);
    bool trySelect(int id, bool justBought);
    void changed();
};
