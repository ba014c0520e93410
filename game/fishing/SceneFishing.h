#pragma once

#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/events/EventKeyboard.h"
#include "engine/scene/Scene.h"
#include "game/fishing/AmbientSounds.h"
#include "game/fishing/DataCastTackle.h"
#include "game/fishing/FishingCast.h"
#include "game/fishing/SceneCastStage.h"
#include "game/fishing/SceneLayout.h"
#include "game/ui/DialogMessage.h"
#include "game/ui/ScreenHost.h"
#include "game/ui/StateFishing.h"

namespace engine {
class Event;
}  // namespace engine

class DialogExitConfirm;
class TutorBase;

/// The one game scene. It wires the fishing cycle (FishingCast, played on the layers by SceneCastStage over
/// the game data through DataCastTackle) to the layers its SceneLayout builds, plays the lake's sounds
/// (AmbientSounds), and hosts the screens shown over it (ScreenHost): while a screen is open the scene sits
/// in the screen's state, and the screen sends it back to ST_START when it closes.
///
/// Created once by the loading scene (create) and reached through getInstance() until it is destroyed at
/// the end of the run. Its layers are children owned by the scene graph; the accessors borrow them (null
/// when a layer could not be made, or for the boat when none is equipped). Main thread only.
class SceneFishing : public engine::Scene, public ScreenHost {
  public:
    /// Tag of the pull-out button's menu in the control layer.
    static constexpr int kTagButtonPull = SceneLayout::kTagButtonPull;
    /// Tag under which the exit confirmation is shown.
    static constexpr int kTagExitDialog = 32167;

    /// Builds the scene and every layer; null when initialisation fails. The caller holds the only
    /// reference until the scene is run.
    static engine::RefPtr<SceneFishing> create();
    /// The scene while it exists, else null; borrowed.
    static SceneFishing* getInstance();

    /// Sets the singleton, installs the screen host and the game-data hooks, then builds the layers.
    bool init() override;

    /// Enters `state`; its handler sees its first frame on the next update.
    void setState(stateFishing state) { cast_.setState(state); }
    stateFishing getState() const override { return cast_.getState(); }
    /// Frames the current state's handler has begun (0 on its first frame).
    int getStateTicks() const { return cast_.getStateTicks(); }

    /// One frame (the engine calls it while the scene is on the stage); `dt` in seconds.
    void update(float dt) override;

    /// The fishing cycle: its fish, fight, timers and tackle check (borrowed, lives with the scene).
    FishingCast& getCast() { return cast_; }
    /// The lake's sounds (borrowed, lives with the scene).
    AmbientSounds& getAmbientSounds() { return ambient_; }
    /// The ambient sounds of one frame in the current location's season.
    void updateSoundFX(float dt);
    /// The season of the current location: 0 .. 3 (3 is winter: no frogs, insects or birds).
    int getSeasonLevel();

    // The tackle check, as the built-in player reads it (see FishingCast).
    int getMissingTackle() const { return cast_.getMissingTackle(); }
    bool isToolsChecked() const { return cast_.isToolsChecked(); }

    /// The pull-out button (and Back while waiting): reels the float in and goes back to ST_START.
    void onButtonPull(engine::Ref* sender);
    /// Shows `text` in the warning message and reports it; the caller has put the scene into ST_WARNING.
    void showWarningMessage(const std::string& text);
    /// Shore or boat: creates or removes the boat layer for the equipped boat and fits the aiming area.
    void refreshWaterside() { layout_.refreshWaterside(); }
    /// After tackle changed (the shop, the tackle box): reloads location, boat, menus, float and rod; false
    /// at the first that fails.
    bool reloadAfterShop() { return layout_.reloadAfterShop(); }
    /// Makes the next ST_START restart the tutorial (the options dialog sets it).
    void setStartTutorialAgain(bool again);
    bool isStartTutorialAgain() const { return startTutorialAgain_; }
    /// The tutorial, or null; borrowed.
    TutorBase* getTutor() const { return tutor_.get(); }
    /// The options' tutorial restart: the tutor (made when missing) starts again at the first lesson.
    void restartTutorial();

    /// Shows `dialog` over the scene with `tag` (0 for every dialog but the exit confirmation); the scene
    /// owns it from then until its removal after it closes. Nothing for null.
    void showDialod(LayerDialog* dialog, int tag);

    /// Key events, passed on by the background layer. Presses need nothing; a release of Back opens the
    /// exit confirmation in ST_START and ST_TARGET and pulls the float out in ST_WAIT.
    void onKeyPressed(engine::EventKeyboard::KeyCode keyCode, engine::Event* event);
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event);

    // ScreenHost: a screen opens by entering its state and closes to `next`.
    void openScreen(stateFishing screen) override { setState(screen); }
    void closeScreen(stateFishing next) override { setState(next); }
    engine::Scene* getScreenScene() override { return this; }
    void showDialog(LayerDialog* dialog, int tag) override { showDialod(dialog, tag); }
    bool openShop(eShopList category) override;
    void showWarning(const std::string& text) override;
    void reloadRightMenu() override;
    void closeApp() override;

    /// The layers (borrowed; children of the scene, valid while it lives).
    const SceneLayers& getLayers() const { return layout_.layers(); }
    /// The bottom menu, the tackle box and the reel controls, as the built-in player reaches them.
    LayerBotMenu* getLayerBotMenu() const { return layers().botMenu; }
    LayerBox* getLayerBox() const { return layers().box; }
    LayerCatching* getLayerCatching() const { return layers().catching; }
    /// The open exit confirmation (the scene's child with kTagExitDialog), or null; not owned.
    DialogExitConfirm* getExitDialog() const;

    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;

  protected:
    SceneFishing();
    ~SceneFishing() override;
    friend struct engine::Creator;

  private:
    // Builds and shows the shop over the scene once its sheets are in; false when it cannot be made.
    bool showShop(eShopList category);
    // A shop asked for while its sheets load; the token tells the load's completion the scene still lives.
    bool shopWaiting_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    const SceneLayers& layers() const { return layout_.layers(); }
    // The game-data hooks the scene answers (level reached, echo sounder equipped, purse changed).
    void installDataHooks();
    // Gives the options dialog its tutorial row: ticked while the restart is pending.
    void installOptionsSetup();
    // Links the menus of screen "main" to each other and names its first focus.
    void linkMainScreen();
    void removeDataHooks();
    // The first frame of a screen's state: clears the lake for it (and shows its message).
    void updateScreen(stateFishing screen);
    // The common steps when a screen opens between casts.
    void leaveCast();
    // The status panel's room at the top that the shop's header keeps clear of: the panel, and at least
    // down to below the money counters.
    float shopTopInset() const;
    // The shop slid out: the lake shows the new tackle, and the scene returns to the open box, or to idle
    // after a location change or when the shop was opened from the bottom menu.
    void shopClosed(bool locationChanged);
    void showMessage(int titleId, const std::string& body, const char* dpadScreen,
                     DialogMessage::Button button);
    void openExitConfirmation(engine::EventKeyboard::KeyCode keyCode, engine::Event* event);

    static SceneFishing* instance;

    SceneLayout layout_;
    AmbientSounds ambient_;
    DataCastTackle tackle_;
    SceneCastStage stage_;
    FishingCast cast_;
    bool startTutorialAgain_ = false;
    std::unique_ptr<TutorBase> tutor_;
};
