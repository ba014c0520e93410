#pragma once

#include "engine/gfx/ProgressTimer.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

/// The buttons at the right edge of the fishing scene: the active groundbait's indicator (a radial timer
/// over the lure's picture, grey while the lure waits to work, green while it works), the daily bonus, the
/// rewarded-video offer (shown only while a video is available) and the level information. The scene shows
/// it in ST_START and ST_TARGET; a press in any other state is ignored. Screens that are not part of the
/// game yet (daily bonus, level information) only play the click.
class LayerRightMenu : public engine::Layer {
  public:
    /// Tags of the lure's background picture and of its timer in the main column.
    static constexpr int kLureTag = 1001;
    static constexpr int kLureTimerTag = 1002;
    /// Seconds between two refreshes of the lure indicator.
    static constexpr float kLureRefreshInterval = 5.0f;
    /// Seconds of the slides.
    static constexpr float kSlideTime = 0.1f;

    /// The menu, built from the profile; null when a picture cannot be made.
    static engine::RefPtr<LayerRightMenu> create();

    /// Slides both columns in and makes the layer visible.
    void show();
    /// Slides the bonus column and the main column out to the right.
    void hide();
    /// Slides the bonus column out to the right.
    void hideBonus();
    /// Stops everything, forgets the lure indicator and builds the menu again; false when a picture is
    /// missing (what was built before stays).
    bool reloadRightMenu();
    /// Slides the rewarded-video button out when `available` is false or no video is ready, in when one is
    /// ready and it is out.
    void check_rewarded_button_state(bool available);
    /// Starts the bonus icon's pulsing (once, until the bonus button is pressed).
    void setBonusIconAnimation();
    /// Re-reads the active lure and moves the indicator on; removes it when the lure's life is over.
    void updateLureIndicator();
    /// Copies the active lure's four times when it still has life; false when there is none.
    bool synchronizeDB();

    /// Sums the frame times; every 5 s refreshes the lure indicator while it is active.
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    /// Button handlers (sender: the pressed item, may be null); act only in ST_START or ST_TARGET.
    void onButtonBonus(engine::Ref* sender);
    void onButtonRewarded(engine::Ref* sender);
    void onButtonInfo(engine::Ref* sender);

    /// Parts; borrowed, null when not built.
    engine::Node* getMainColumn() const { return mainColumn_.get(); }
    engine::Node* getBonusColumn() const { return bonusColumn_.get(); }
    engine::ProgressTimer* getLureTimer() const { return lureTimer_.get(); }
    engine::MenuItemSprite* getRewardedButton() const { return rewardedButton_.get(); }
    engine::MenuItemSprite* getBonusButton() const { return bonusButton_.get(); }
    engine::MenuItemSprite* getInfoButton() const { return infoButton_.get(); }
    engine::Sprite* getBonusIcon() const { return bonusIcon_.get(); }
    /// True while the lure indicator runs.
    bool isLureIndicatorActive() const { return lureActive_; }
    /// True while the rewarded-video button is shown.
    bool isRewardedShown() const { return rewardedShown_; }
    /// True while the bonus icon pulses.
    bool isBonusAnimating() const { return bonusAnimating_; }
    /// The rewarded button's x while shown and while hidden.
    float getRewardedShownX() const { return rewardedShownX_; }
    float getRewardedHiddenX() const { return rewardedHiddenX_; }
    /// The buttons' scaled width (how far the columns move when hidden).
    float getButtonWidth() const { return buttonWidth_; }

  protected:
    LayerRightMenu() = default;
    friend struct engine::Creator;
    bool init() override;

  private:
    bool build();
    bool buildLureIndicator();
    engine::RefPtr<engine::MenuItemSprite> makeButton(const char* icon, float iconScale, float y,
                                                      void (LayerRightMenu::*handler)(engine::Ref*));

    engine::RefPtr<engine::Node> mainColumn_;
    engine::RefPtr<engine::Node> bonusColumn_;
    engine::RefPtr<engine::ProgressTimer> lureTimer_;
    engine::RefPtr<engine::MenuItemSprite> rewardedButton_;
    engine::RefPtr<engine::MenuItemSprite> bonusButton_;
    engine::RefPtr<engine::MenuItemSprite> infoButton_;
    engine::RefPtr<engine::Sprite> bonusIcon_;
    float buttonScale_ = 1.0f;
    float buttonWidth_ = 0.0f;
    bool lureActive_ = false;
    int lureSecondsToStart_ = 0;
    int lureSecondsToEnd_ = 0;
    int lureWaitingTime_ = 0;
    int lureLifetime_ = 0;
    float elapsed_ = 0.0f;
    float rewardedShownX_ = 0.0f;
    float rewardedHiddenX_ = 0.0f;
    bool rewardedShown_ = false;
    float bonusIconScale_ = 1.0f;
    bool bonusAnimating_ = false;
    // Whether the scene was idle on the last frame: the bonus check runs once per return to ST_START.
    bool wasIdle_ = false;
};
