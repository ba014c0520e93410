#pragma once

#include <memory>
#include <string>
#include <utility>

#include "game/fishing/CastStage.h"

class AmbientSounds;
class SceneFishing;
class SceneLayout;

/// The cast on the fishing scene's layers: every moment of FishingCast shown with the rod, float, target,
/// menus and hints of the layout, the music and ambient loops, the echo sounder's flags, the analytics
/// screens, and the catch and loss handed to their dialogs. Borrows the scene, its layout and its sounds,
/// which outlive it.
class SceneCastStage : public CastStage {
  public:
    /// Vibration of the bite, milliseconds.
    static constexpr int kBiteVibrateMilliseconds = 1000;
    /// Seconds after entering ST_START until a requested tutorial restart reloads the bottom menu.
    static constexpr float kTutorialRestartDelay = 0.2f;
    /// Name of the message, on the control layer, that the fish has gone (while it is shown).
    static constexpr const char* kFishGoneName = "fish_gone";

    SceneCastStage(SceneFishing& scene, SceneLayout& layout, AmbientSounds& sounds)
        : scene_(scene), layout_(layout), sounds_(sounds) {}

    void showRod(bool shown) override;
    void enterIdle() override;
    bool isWorldLoaded() override;
    void setInputEnabled(bool enabled) override;
    bool returnRodToRest(float dt) override;
    void holdRod(float dt) override;
    void showTackleSelector(bool shown) override;
    void warnMissingTackle(CastTackleItem item) override;
    bool offerReward() override;
    void enterAim() override;
    bool aim(float dt) override;
    void leaveAim() override;
    void beginSwing(int whoosh) override;
    bool swing(float dt) override;
    void beginFlight() override;
    bool flyFloat(float dt) override;
    void splashFloat() override;
    bool pullOutFloat(float dt) override;
    void beginWait() override;
    void fishChosen(const FishRecord* fish) override;
    void waitFrame(float dt) override;
    void dipFloat(float seconds) override;
    void beginBite() override;
    void ringBell(BellRing ring) override;
    void baitSpent() override;
    bool detectStrike(float dt) override;
    void fishLeft() override;
    void enterFight() override;
    void connectFight(Angling& fight) override;
    void endFight(FightEnd end) override;
    void landFish(FishRecord& fish) override;
    void loseFish(FishRecord* fish, int messageId, const AnglingRecord& fight) override;

  private:
    // The rod follows the phone's tilt and sideways turn, without reel input.
    void rodFollowsPhone(float dt);
    // Common steps of the catch and the loss: the sounder restarts, the aim goes back, the rod rests.
    void endCast();

    SceneFishing& scene_;
    SceneLayout& layout_;
    AmbientSounds& sounds_;
    // What the catch dialog shows, kept while it waits for the collection items' sheet.
    struct DialogCatchSetup {
        int fishId = 0;
        std::string picture;
        float pictureScale = 1.0f;
        int experience = 0;
        int silver = 0;
        std::string name, catchText, info;
        int stars = 0;
        bool item = false;
        int weight = 0, bestOfSpecies = 0, bestOverall = 0;
        int baitId = 0;
    };
    // Shows the catch dialog, or pays the catch in silver when the dialog cannot be made.
    void showCatch(const DialogCatchSetup& setup);
    // Shows the reward dialog; false when there is none to show.
    bool showReward(std::pair<int, int> reward);
    // A reward waits for its dialog's sheet; the token tells the load's completion this stage still lives.
    bool rewardPending_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
