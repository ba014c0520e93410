#pragma once

#include <string>

#include "engine/gfx/Sprite.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "game/data/TackleTables.h"
#include "game/ui/eShopList.h"

class DataModel;

/// The open tackle box: eleven slots fanned out from the box's corner over a square of the window's width
/// at the bottom of the screen, four to a row, each showing the item of its kind in use (or the kind's
/// picture darkened when there is none). A slot opens the shop on its kind. The tackle box (LayerBox) makes
/// it when it opens and removes it after it closes. Main thread only.
class LayerBoxMenu : public engine::Layer {
  public:
    /// Number of slots: location, boat, rod, reel, float, line, hook, bait, groundbait, book, echo sounder.
    static constexpr int kSlotCount = 11;
    /// Slots to a row.
    static constexpr int kColumns = 4;
    /// Name of the slot menu among the grid's children.
    static constexpr const char* kMenuName = "menu";
    /// Seconds the slots take to fan out from the corner.
    static constexpr float kSlideTime = 0.3f;
    /// Darkening of a slot with nothing of its kind in use: black at this opacity.
    static constexpr int kEmptyOpacity = 120;

    /// The grid for the tackle in use now; null when the slot frame "empty_item.png" is missing (logged).
    /// Unless the scene sits in the shop already, the slots start in the corner and fan out.
    static engine::RefPtr<LayerBoxMenu> create();

    /// Where slot `index` rests in a window `width` wide (grid coordinates, origin lower left): the centre
    /// of its cell in a square of side `width`, the first row at the top.
    static engine::Vec2 slotPlace(int index, float width);
    /// The slot a controller's "right" leads to from `index`: the next one in its row, -1 at a row's end.
    static int slotRight(int index);
    /// The slot a controller's "down" leads to from `index`: four further on from the first row, -1 from
    /// the other rows.
    static int slotBelow(int index);
    /// The shop category and the controller name ("map", "boat", ... "echo") of slot `index`.
    static eShopList slotCategory(int index);
    static const char* slotName(int index);

    /// Slot actions: the click, then the shop on the slot's kind (showLayerShopList).
    void onButtonMap(engine::Ref* sender);
    void onButtonBoat(engine::Ref* sender);
    void onButtonRod(engine::Ref* sender);
    void onButtonReel(engine::Ref* sender);
    void onButtonFloat(engine::Ref* sender);
    void onButtonLine(engine::Ref* sender);
    void onButtonHook(engine::Ref* sender);
    void onButtonBait(engine::Ref* sender);
    void onButtonLure(engine::Ref* sender);
    void onButtonBook(engine::Ref* sender);
    void onButtonEcho(engine::Ref* sender);
    /// Hides the grid and, unless the scene is in the shop already, opens the shop on `category`. While
    /// the box is not open in the scene (ST_OPEN_BOX) nothing happens. When the shop cannot open the grid
    /// stays in view.
    void showLayerShopList(eShopList category);

    /// Parts; borrowed, null when not built.
    engine::Menu* getMenu() const { return menu_.get(); }
    engine::MenuItemSprite* getSlot(int index) const;
    /// The picture on slot `index` (the item in use or the kind's darkened picture), or null.
    engine::Sprite* getSlotPicture(int index) const;
    /// True when slot `index` shows the kind's darkened picture because nothing of the kind is in use.
    bool isSlotEmpty(int index) const;
    /// The slots' scale.
    float getSlotScale() const { return slotScale_; }

  protected:
    LayerBoxMenu() = default;
    friend struct engine::Creator;
    bool init() override;
    /// Tells the tutorial where each slot comes to rest once the grid is on the scene.
    void onEnter() override;

  private:
    bool buildSlot(int index, DataModel& data, bool slide);

    engine::RefPtr<engine::Menu> menu_;
    engine::RefPtr<engine::MenuItemSprite> slots_[kSlotCount];
    engine::RefPtr<engine::Sprite> pictures_[kSlotCount];
    bool empty_[kSlotCount] = {};
    float slotScale_ = 1.0f;
};
