#pragma once

#include "engine/gfx/LabelBMFont.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"

/// The status panel at the top of the window: the player's level on a float icon with the experience bar,
/// and the gold and silver counters in the digit font. Tapping the panel (between casts) opens the about
/// message. It has no per-frame work: whatever changes money or experience calls refresh() through
/// LayerIndicators::indicators.
class LayerIndicators : public engine::Layer {
  public:
    /// The live panel, or null; set while a panel exists (borrowed, the scene owns the panel).
    static LayerIndicators* indicators;
    /// The digit font of the counters.
    static constexpr const char* kFontFile = "Fonts/digitWhiteFont.fnt";

    /// The panel, laid out for the window and filled from the profile. Null when a picture or label
    /// cannot be made.
    static engine::RefPtr<LayerIndicators> create();
    ~LayerIndicators() override;

    /// Reads level, experience, silver and gold from the profile and shows them.
    void refresh();
    /// Shows `level`, the experience bar filled to `fraction` (of the level's experience; not clamped),
    /// `silver` and `gold`.
    void updateValues(int level, float fraction, int silver, int gold);
    /// Runs on `picture` the float's bobbing (down and up by 2 * amplitude of its height every 2.24 s) and
    /// rocking (by 5 degrees each way every 3.2 s), for ever.
    void animateBobber(float amplitude, engine::Node* picture);
    /// The height the vertical list screens keep free below the top of the window, in pixels.
    float getHeightIndicator() const;
    /// The panel button: in ST_START or ST_TARGET plays the tap and opens the about message (ST_ABOUT).
    void onButtonInfo(engine::Ref* sender);

    /// Scale of the panel pictures (1.0 until laid out).
    float getPanelScale() const { return panelScale_; }
    /// Height of the panel's centre above the bottom of the window, in pixels.
    float getPanelY() const { return panelY_; }
    /// The parts; borrowed, valid while the panel lives.
    engine::Sprite* getPanel() const { return panel_.get(); }
    engine::Sprite* getExpBar() const { return expBar_.get(); }
    engine::Sprite* getFloatIcon() const { return floatIcon_.get(); }
    engine::Sprite* getGoldIcon() const { return goldIcon_.get(); }
    engine::Sprite* getSilverIcon() const { return silverIcon_.get(); }
    engine::LabelBMFont* getLevelLabel() const { return levelLabel_.get(); }
    engine::LabelBMFont* getGoldLabel() const { return goldLabel_.get(); }
    engine::LabelBMFont* getSilverLabel() const { return silverLabel_.get(); }
    engine::Menu* getMenu() const { return menu_.get(); }

  protected:
    LayerIndicators();
    friend struct engine::Creator;
    bool init() override;

  private:
    float panelScale_ = 1.0f;
    float panelY_ = 0.0f;
    engine::RefPtr<engine::Sprite> panel_;
    engine::RefPtr<engine::Sprite> expBar_;
    engine::RefPtr<engine::Sprite> border_;
    engine::RefPtr<engine::Sprite> floatIcon_;
    engine::RefPtr<engine::Sprite> top_;
    engine::RefPtr<engine::Sprite> goldIcon_;
    engine::RefPtr<engine::Sprite> silverIcon_;
    engine::RefPtr<engine::LabelBMFont> levelLabel_;
    engine::RefPtr<engine::LabelBMFont> goldLabel_;
    engine::RefPtr<engine::LabelBMFont> silverLabel_;
    engine::RefPtr<engine::Menu> menu_;
};
