#pragma once

#include <string>
#include <utility>

#include "engine/gfx/LabelTTF.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Layer.h"
#include "game/input/TouchInterfaceOneByOne.h"

namespace engine {
class Event;
class Scene;
class Touch;
}  // namespace engine

/// The reward of a watched video: the gold first (with rays and a sound), the silver after a tap, closed
/// by a second tap. The reward is credited before the dialog is made (TarvoAdsManager::checkReward);
/// closing it changes nothing in the profile and returns the scene to ST_START. It swallows every touch
/// while it is open; keys reach it as D-pad screen "rewarded", tag "take", where Enter does what a tap does.
/// Ownership as for the game's dialogs: the scene owns it from showDialod to its removal.
class TarvoAdsRewardedDialog : public engine::Layer, public TouchInterfaceOneByOne {
  public:
    /// Tag of the shade on the scene.
    static constexpr int kOverlayTag = 124513;
    /// D-pad screen and tag of the reward.
    static constexpr const char* kDpadScreen = "rewarded";
    static constexpr const char* kTakeTag = "take";
    /// Scene timer keys (each dialog adds its address, so two dialogs never replace each other's timers).
    static constexpr const char* kFirstBonusKey = "TarvoAdsRewardedDialog::firstBonus";
    static constexpr const char* kRemoveKey = "TarvoAdsRewardedDialog::removeSelf";

    /// The dialog for `reward` = (gold, silver); null when a picture or label cannot be made.
    static engine::RefPtr<TarvoAdsRewardedDialog> create(std::pair<int, int> reward);
    ~TarvoAdsRewardedDialog() override;

    /// Shows the dialog in the fishing scene over a new shade and puts the scene into ST_BONUS (so no cast
    /// starts under it). Does nothing without a scene or when shown already.
    void showDialod();
    /// The same in `scene` (tests); no state change when `scene` is not the fishing scene.
    void showDialodIn(engine::Scene* scene);
    /// Plays the click and removes the dialog (removeSelf), then puts the scene into ST_START.
    void closeDialog();
    /// Slides the panel out, fades the shade and removes both 0.7 s later. A second call does nothing.
    void removeSelf();
    /// Shows the gold: rays fade in, the picture grows in, sound 4 plays.
    void firstBonus();
    /// Shows the silver (picture and "+silver").
    void secondBonus();

    /// Touch handlers: every touch is claimed; once the gold is shown, a touch's end shows the silver, and
    /// the next one closes the dialog.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    void onEnter() override;
    void onExit() override;

    /// Values and parts, for tests; borrowed.
    int getGold() const { return gold_; }
    int getSilver() const { return silver_; }
    bool isSecondShown() const { return secondShown_; }
    bool isClosing() const { return closing_; }
    engine::Node* getPanel() const { return panel_.get(); }
    engine::Sprite* getRewardPicture() const { return rewardPicture_.get(); }
    engine::LabelTTF* getRewardLabel() const { return rewardLabel_.get(); }
    engine::Sprite* getRays() const { return rays_.get(); }
    /// This dialog's scene timer keys.
    std::string getFirstBonusKey() const;
    std::string getRemoveKey() const;

  protected:
    TarvoAdsRewardedDialog() = default;
    friend struct engine::Creator;
    bool init(std::pair<int, int> reward);
    using engine::Layer::init;

  private:
    void growReward();

    int gold_ = 0;
    int silver_ = 0;
    engine::RefPtr<engine::Node> panel_;
    engine::RefPtr<engine::Sprite> rewardPicture_;
    engine::RefPtr<engine::LabelTTF> rewardLabel_;
    engine::RefPtr<engine::Sprite> rays_;
    engine::RefPtr<engine::Node> shade_;
    float rewardScale_ = 1.0f;
    bool secondShown_ = false;
    bool firstShown_ = false;
    bool closing_ = false;
    bool shown_ = false;
};
