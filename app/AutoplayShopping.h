#pragma once

#include <string>
#include <vector>

#include "app/InputDriver.h"
#include "game/ui/eShopList.h"

namespace app {

/// The built-in player's trips to the tackle box and the shop. When tackle is missing between casts it asks
/// for it as a person would: the bottom menu's bait, hook or line button (which equips the next one owned,
/// or opens the shop on that kind when there is none), or the tackle box's slot for a rod, reel or float.
/// In the shop it scrolls to the cheapest item it can afford that is of use here (a bait that a fish of
/// this water takes at the player's level), opens its row, presses the row's buy button (which also puts
/// it in use) and goes back with Back; the open box is closed with Back too. With pictures asked for it
/// looks once into the box, the shop and an open row before the first cast. Every press is a tap or a drag
/// at the screen position of what it presses, through the same input as a person's. Main thread only.
class AutoplayShopping {
  public:
    /// Presses through `input` (borrowed; must outlive this). `pictures`: ask for "box", "shop" and
    /// "shop-cell" once each.
    AutoplayShopping(InputDriver& input, bool pictures);
    AutoplayShopping(const AutoplayShopping&) = delete;
    AutoplayShopping& operator=(const AutoplayShopping&) = delete;

    /// Between casts with item `missing` (0 rod, 1 reel, 2 line, 3 float, 4 hook, 5 bait) not equipped:
    /// one press toward it. False when there is nothing to press (no menu or box on the screen).
    bool askFor(int missing);
    /// Between casts with the lake in view and nothing missing: presses the box's lid to go and buy item `id`
    /// of shop category `category` in silver (an upgrade). In the box it presses the slot of that kind, in
    /// the shop it brings the item's row into reach, opens it and presses its buy button (which also puts
    /// it in use), then goes back with Back. With pictures asked for, the open row is pictured once as
    /// "upgrade" before the press. False when there is no box to press. The errand runs while isOnErrand;
    /// whether it bought shows in getBought.
    bool fetch(eShopList category, int id);
    /// True from a press toward an errand until the shop and the box are left again.
    bool isOnErrand() const { return errand_ != Errand::None; }
    /// Forgets an errand whose box never opened.
    void cancelErrand();
    /// Before the first cast, with pictures asked for: opens the box for its look around. True while the
    /// look around needs the frame (the caller does nothing else), false once it is over or not wanted.
    bool lookAround(double now);
    /// A frame in the open box (ST_OPEN_BOX) or the shop (ST_SHOP), `inState` seconds after entering it.
    void play(int state, double inState, double now);
    /// Every frame before anything else is pressed: moves a running drag of the shop's list on (the finger
    /// holds still before it lifts, so the list stops where it was taken to). True while one runs: nothing
    /// else is pressed this frame.
    bool moveDrag();

    /// Why the player must stop ("" while it can go on): the shop has nothing of the kind it can afford.
    const std::string& getCannotAfford() const { return cannotAfford_; }
    /// Purchases made.
    int getBought() const { return bought_; }
    /// Pictures to take after this frame is drawn, each asked for once; cleared by the call.
    std::vector<std::string> takeScreenshotRequests();

  private:
    enum class Errand { None, LookAround, Restock, Upgrade };
    void playBox(double inState, double now);
    void playShop(double inState, double now);
    // One step toward pressing the buy button of row `index`; true once it was pressed.
    bool pressBuy(int index, double now);
    void leave(double now);
    // True when `name` is asked for now (the first time, with pictures wanted).
    bool requestShot(const char* name);
    void tapAt(float x, float y);
    // A drag of the list by `distance` window points (positive: the rows go up), from about its middle.
    void startDrag(float distance);

    InputDriver& input_;
    bool pictures_;
    Errand errand_ = Errand::None;
    bool lookedAround_ = false;
    // The box slot (shop kind) wanted, or -1.
    int slotWanted_ = -1;
    // The shop category and item an upgrade is for.
    eShopList upgradeCategory_ = SHOP_LOCATION;
    int upgradeId_ = -1;
    // The shop row chosen, its id, and how the purchase is going.
    int rowIndex_ = -1;
    int rowId_ = -1;
    bool rowOpened_ = false;
    bool buyPressed_ = false;
    int boughtBefore_ = 0;
    // Taps on the row that missed, and drags of the list, this visit.
    int presses_ = 0;
    int drags_ = 0;
    double lastPress_ = -1e9;
    // A finger dragging the list: where it is, how far it moves each frame, frames left (the last ones
    // hold still).
    float dragX_ = 0.0f;
    float dragY_ = 0.0f;
    float dragStep_ = 0.0f;
    int dragFrames_ = 0;

    int bought_ = 0;
    std::string cannotAfford_;
    std::vector<std::string> shots_;
    std::vector<std::string> shotsTaken_;
};

}  // namespace app
