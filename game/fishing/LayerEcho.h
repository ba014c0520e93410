#pragma once

#include "engine/base/Ref.h"
#include "engine/gfx/ClippingNode.h"
#include "engine/gfx/Sprite.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"
#include "game/data/EchoBonus.h"
#include "game/ui/StateFishing.h"

/// The echo sounder's radar panel in the upper right corner of the fishing screen: a frame with five
/// charge cells, a scanline that sweeps the window every 4 s, the icon of the announced bonus and, while
/// the empty sounder recharges, a charging animation. The end of every sweep drives the sounder's model
/// (Echo::onPhaseChanged with 4 s of running), so the panel must exist for the sounder to run.
///
/// The scene creates it hidden (out of view on the right), shows it between casts, tucks it during the cast
/// and the bite (a strip stays on screen; its button pulls it back in) and hides it during screens, dialogs
/// and the fight. Without an equipped sounder it stays out of view. Its button opens the echo sounder
/// dialog between casts. Owned by the scene graph; main thread only.
class LayerEcho : public engine::Layer {
  public:
    /// Seconds of one sweep of the scanline across the window.
    static constexpr float kSweepSeconds = 2.0f;
    /// Seconds the scanline rests after a sweep before the next sweep starts.
    static constexpr float kRestSeconds = 2.0f;
    /// Seconds of the panel's slide into view.
    static constexpr float kShowSeconds = 0.2f;
    /// Seconds of the panel's slide out of view (hide or tuck).
    static constexpr float kHideSeconds = 0.1f;
    /// Share of the panel's width that a tuck moves it out of view.
    static constexpr float kTuckShare = 0.8f;

    /// What the panel's button does.
    enum class ButtonAction {
        None,        ///< nothing (a fight, a screen, or a cast not yet over)
        TuckToggle,  ///< tuck or untuck the panel (during the cast and the bite)
        OpenDialog,  ///< open the echo sounder dialog (between casts)
    };
    /// What the button does in scene state `state` with the sounder's castInProgress flag `castInProgress`.
    static ButtonAction getButtonAction(stateFishing state, bool castInProgress);

    /// The panel laid out for the window, hidden; null when the frame picture or a node cannot be made.
    static engine::RefPtr<LayerEcho> create();

    /// Slides the panel into view (0.2 s) when it is hidden or tucked and a sounder is equipped, and
    /// refreshes the charge cells. Without a sounder the panel stays out of view.
    void show();
    /// Moves the panel out of view in 0.1 s: wholly, or with `tuckOnly` all but a strip of it (once). Does
    /// nothing while it is hidden.
    void hide(bool tuckOnly);
    /// The tucked panel comes back into view; otherwise it is tucked.
    void changePartHide();
    /// Shows the charge cells for the sounder's charge (none while it recharges).
    void checkCharge();
    /// Makes the icon of the sounder's current bonus the only one visible and returns that bonus; no icon
    /// for none.
    EchoBonus getCurrentBonus();
    /// The end of a sweep: one sweep of running for the model, then cells, scanline, charging picture and
    /// the bonus icon's reveal.
    void onSweepEnd();
    /// The panel's button: tucks or untucks during the cast and the bite, opens the echo sounder dialog
    /// (ST_ECHO_DIALOG) between casts when no cast is under way; nothing otherwise.
    void onButtonEcho(engine::Ref* sender);

    /// True while the panel is wholly out of view.
    bool isHidden() const { return hidden; }
    /// True while the panel is tucked.
    bool isTucked() const { return tucked; }
    /// The frame's width on screen, in pixels.
    float getPanelWidth() const { return panelWidth; }
    /// The container's place while the panel is in view.
    engine::Vec2 getShownPosition() const { return shownPosition; }
    /// The parts (borrowed; valid while the panel lives). getBonusIconFor gives null for bonus 0 or a value
    /// out of range; getCell takes 1 … 5.
    engine::Node* getContainer() const { return container.get(); }
    engine::Sprite* getFrame() const { return frame.get(); }
    engine::Sprite* getScanline() const { return scanline.get(); }
    engine::Sprite* getChargingPicture() const { return chargingPicture.get(); }
    engine::Sprite* getCell(int number) const;
    engine::Sprite* getBonusIconFor(EchoBonus bonus) const;
    /// The icon shown for the current bonus, or null.
    engine::Sprite* getBonusIcon() const { return bonusIcon; }
    engine::ClippingNode* getScanWindow() const { return scanWindow.get(); }
    engine::ClippingNode* getIconWindow() const { return iconWindow.get(); }
    engine::Menu* getMenu() const { return menu.get(); }

  protected:
    LayerEcho() = default;
    friend struct engine::Creator;
    bool init() override;

  private:
    static constexpr int kCellCount = 5;
    static constexpr int kIconCount = 5;

    bool initWindows(float frameWidth);
    bool initButton();
    bool initPictures();
    void startSweeping();
    void revealBonusIcon();

    engine::RefPtr<engine::Node> container;
    engine::Vec2 shownPosition;
    float panelWidth = 0.0f;
    // The frame picture's own width (the panel's unit inside the container).
    float frameWidth = 0.0f;
    bool hidden = false;
    bool tucked = false;
    engine::RefPtr<engine::Sprite> frame;
    engine::RefPtr<engine::Sprite> cells[kCellCount];
    engine::RefPtr<engine::Sprite> scanline;
    engine::RefPtr<engine::Sprite> icons[kIconCount];
    engine::Sprite* bonusIcon = nullptr;
    engine::RefPtr<engine::Sprite> chargingPicture;
    engine::RefPtr<engine::ClippingNode> scanWindow;
    engine::RefPtr<engine::ClippingNode> iconWindow;
    engine::RefPtr<engine::Menu> menu;
};
