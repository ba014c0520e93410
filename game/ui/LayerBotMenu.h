#pragma once

#include "engine/gfx/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "game/ui/eShopList.h"

/// The panel in the lower right quarter of the fishing scene with the equipped bait, hook and line (a press
/// equips the next owned one of that kind) and, to its left, the equipped groundbait (a press places it at
/// the location). Counts above one are shown in the digit font. The scene shows it in ST_START and
/// ST_TARGET; a press in any other state is ignored.
class LayerBotMenu : public engine::Layer {
  public:
    /// Tag of the button menu in the panel.
    static constexpr int kMenuTag = 123;
    /// Seconds of the slides.
    static constexpr float kSlideTime = 0.1f;
    /// Set when the shop was opened from this menu: the shop then returns to the idle state instead of the
    /// open tackle box.
    static bool NeedGoToShop;

    /// The panel, out of sight until show(); null when the panel picture cannot be made.
    static engine::RefPtr<LayerBotMenu> create();

    /// Slides the panel up to its place / down out of sight.
    void show();
    void hide();
    /// Rebuilds the buttons from the equipped tackle (after it changed); false when a picture is missing
    /// (the buttons built before it stay).
    bool reloadBotMenu();
    /// Opens the shop on `category` (ST_SHOP), unless the shop is open already; closing it then returns to
    /// the idle state (NeedGoToShop).
    void OpenShop(eShopList category);

    /// Button handlers (sender: the pressed item, may be null). Each acts only in ST_START or ST_TARGET and
    /// plays the click first. Bait, hook and line equip the next owned item of the kind and rebuild the
    /// buttons, or open the shop on that kind when there is no other.
    void onButtonBait(engine::Ref* sender);
    void onButtonHook(engine::Ref* sender);
    void onButtonLine(engine::Ref* sender);
    /// Places the equipped groundbait when none works here or the one here has less than 1 s to live.
    void onButtonLure(engine::Ref* sender);

    /// Parts; borrowed, null when not built. Buttons: 0 bait, 1 hook, 2 line, 3 lure.
    engine::Sprite* getPanel() const { return panel_.get(); }
    engine::Menu* getMenu() const { return menu_.get(); }
    engine::MenuItemSprite* getButton(int index) const;
    /// The count label of a button, or null when its count is 1 or less.
    engine::Node* getCountLabel(int index) const;
    /// The item picture on a button, or null.
    engine::Sprite* getItemPicture(int index) const;
    /// The panel's scale and resting position.
    float getPanelScale() const { return panelScale_; }
    engine::Vec2 getRestPosition() const { return restPosition_; }
    /// The panel's position while hidden (1.1 x its height below its place).
    engine::Vec2 getHiddenPosition() const;

  protected:
    LayerBotMenu() = default;
    friend struct engine::Creator;
    bool init() override;

  private:
    enum Kind { KIND_BAIT = 0, KIND_HOOK = 1, KIND_LINE = 2, KIND_LURE = 3, KIND_COUNT = 4 };
    bool buildButtons();
    void switchToNext(Kind kind);

    engine::RefPtr<engine::Sprite> panel_;
    engine::RefPtr<engine::Menu> menu_;
    engine::RefPtr<engine::MenuItemSprite> buttons_[KIND_COUNT];
    engine::RefPtr<engine::Node> countLabels_[KIND_COUNT];
    engine::RefPtr<engine::Sprite> itemPictures_[KIND_COUNT];
    float panelScale_ = 1.0f;
    engine::Vec2 restPosition_;
};
