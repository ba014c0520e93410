#pragma once

#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/events/EventKeyboard.h"
#include "engine/scene/Scene.h"
#include "game/fishing/Vector.h"
#include "game/ui/ScreenHost.h"
#include "game/ui/StateFishing.h"

namespace engine {
class Event;
class Layer;
}  // namespace engine

class Angling;
class DialogExitConfirm;
class FishRecord;
class LayerBackground;
class LayerBobber;
class LayerBoat;
class LayerBotMenu;
class LayerCatching;
class LayerDialog;
class LayerEcho;
class LayerIndicators;
class LayerLeftMenu;
class LayerLine;
class LayerMovie;
class LayerRightMenu;
class LayerRod;
class LayerTarget;
class LayerWaterSplash;

/// The one game scene: the lake with the rod, line, float and splashes, the aiming target, the reel
/// controls, the status panel, the menus and the echo sounder, and the state machine of the fishing cycle
/// (stateFishing), advanced once per frame. Every other screen is shown over it while it sits in the
/// screen's state; the screen puts it back into ST_START when it closes.
///
/// Created once by the loading scene (create) and reached through getInstance() until it is destroyed at
/// the end of the run. Its layers are children owned by the scene graph; the accessors borrow them (null
/// when a layer could not be made, or for the boat when none is equipped). Main thread only.
class SceneFishing : public engine::Scene, public ScreenHost {
  public:
    /// Tag of the pull-out button's menu in the control layer.
    static constexpr int kTagButtonPull = 12345;
    /// Tag under which the exit confirmation is shown.
    static constexpr int kTagExitDialog = 32167;
    /// Frames of ST_START (from the rod at rest) before the tackle check after a cast.
    static constexpr int kToolsCheckFrame = 5;
    /// Where the aim is put back at the start of aiming and after a catch or loss, as parts of W and H.
    static constexpr float kAimX = 0.5f;
    static constexpr float kAimY = 0.39f;

    /// Builds the scene and every layer (initGame); null when initialisation fails. The caller holds the
    /// only reference until the scene is run.
    static engine::RefPtr<SceneFishing> create();
    /// The scene while it exists, else null; borrowed.
    static SceneFishing* getInstance();

    /// Sets the singleton, initialises the engine scene, then initGame().
    bool init() override;
    /// Builds the world and control layers, every layer of the fishing and the menus, in their order.
    bool initGame();

    /// Enters `state`; its handler sees its first frame on the next update.
    void setState(stateFishing state);
    stateFishing getState() const override { return state; }
    /// Frames the current state's handler has begun (0 on its first frame).
    int getStateTicks() const { return stateTicks; }

    /// One frame (the engine calls it while the scene is on the stage); `dt` in seconds.
    void update(float dt) override;

    // Handlers of the states, each with the frame time in seconds.
    void updateLoading(float dt);
    void updateStart(float dt);
    void updateTarget(float dt);
    void updateSwing(float dt);
    void updateCast(float dt);
    void updatePull(float dt);
    void updateWait(float dt);
    void updateNibble(float dt);
    void updateAngling(float dt);
    void updateCatch(float dt);
    void updateLost(float dt);
    void updateOpenBox(float dt);
    void updateShop(float dt);
    void updateRecords(float dt);
    void updateOptions(float dt);
    void updateAbout(float dt);
    void updateQuest(float dt);
    void updateOpenLevel(float dt);
    void updateWarning(float dt);
    void updateCheckTools(float dt);
    void updateEchoDialog(float dt);
    void updateCollections(float dt);
    void updateBonus(float dt);
    void updateProbability(float dt);

    /// The tackle check: true when rod, reel, line, float, hook and bait are all equipped; else stores the
    /// first missing one (0 rod .. 5 bait) in getMissingTackle. Shows the rod only when one is equipped.
    bool enableTargetFishing();
    /// -1 when the last tackle check found everything, else the missing item (0 rod .. 5 bait).
    int getMissingTackle() const { return missingTackle; }
    /// Seconds added to the wait for tackle that does not suit the chosen fish (5 s per mismatch); may
    /// lower the fish's weight and size (penaltyWeight). 0 without a fish.
    float calculatePenaltyTime();
    /// Moves the fish's weight and size the part `share` (0..1) of the way down to the species' minimum.
    void penaltyWeight(float share);

    /// Adds the pull-out button (a cross in the lower right corner) to the control layer.
    void addButtonPull();
    /// Removes the pull-out button; nothing when there is none.
    void removeButtonPull();
    /// The pull-out button (and Back while waiting): reels the float in and goes back to ST_START.
    void onButtonPull(engine::Ref* sender);

    /// Shows `text` in a warning message; the scene waits in ST_WARNING until the player closes it.
    void setWarning(const std::string& text);
    /// Removes the hint overlay of the cast or the bite; nothing when there is none.
    void removeMovie();
    /// Shore or boat: creates or removes the boat layer for the equipped boat and fits the aiming area.
    void refreshWaterside();
    /// After tackle changed (the shop, the tackle box): reloads location, boat, menus, float and rod; false
    /// at the first that fails.
    bool reloadAfterShop();
    /// Rebuilds the right menu.
    void reloadRightMenu() override;
    /// The world layers' drawing order; `lineBelowBoat` puts the line under the boat.
    void setOrderLineBoat(bool lineBelowBoat);
    /// Starts the location's music and the river and bird loops.
    void playLevelMusic();
    /// The season of the current location: 0 .. 3 (3 is winter: no frogs, insects or birds).
    int getSeasonLevel();
    /// The season of location `idLoc`.
    static int getSeasonLevelForLocation(int idLoc);
    /// The music track of location `idLoc` (0 .. 13).
    static int getMusicTrackForLocation(int idLoc);
    /// The ambient sounds of one frame (water, ducks, frogs, insects, gulls, birds, grasshoppers).
    void updateSoundFX(float dt);
    /// The float's world position (zero without a float layer).
    _vector3 getPosBobber();
    /// The bait the current fish took (0 without a fish).
    int getBaitSpentId();
    /// Unlocks the level achievements up to `level` and plays the achievement sound (nothing below 5).
    void unlockLevelAchievements(int level);
    /// Ends the application.
    void closeApp() override;

    // The screens' host (ScreenHost): a screen opens by entering its state and closes to `next`.
    void openScreen(stateFishing screen) override { setState(screen); }
    void closeScreen(stateFishing next) override { setState(next); }
    engine::Scene* getScreenScene() override { return this; }
    void showDialog(LayerDialog* dialog, int tag) override { showDialod(dialog, tag); }
    void showWarning(const std::string& text) override { setWarning(text); }

    /// Shows `dialog` over the scene with `tag` (0 for every dialog but the exit confirmation); the scene
    /// owns it from then until its removal after it closes. Nothing for null.
    void showDialod(LayerDialog* dialog, int tag);

    /// Key events, passed on by the background layer's keyboard listener. Presses need nothing; a release
    /// of Back opens the exit confirmation in ST_START and ST_TARGET and pulls the float out in ST_WAIT.
    void onKeyPressed(engine::EventKeyboard::KeyCode keyCode, engine::Event* event);
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event);

    /// Makes the next ST_START restart the tutorial (the options dialog sets it).
    void setStartTutorialAgain(bool again) { startTutorialAgain = again; }
    bool isStartTutorialAgain() const { return startTutorialAgain; }

    // The fish and the fight of the current cast (borrowed; valid until the next cast, respectively until
    // the fight ends).
    /// The fish chosen at the start of the wait (may be a CollectionItemRecord); null when none bites.
    FishRecord* getCurrentFish() const { return currentFish.get(); }
    /// Replaces the fish of the current cast with `fish` (null: none bites); the scene owns it until the
    /// next wait chooses again. For scripted bites.
    void setCurrentFish(std::unique_ptr<FishRecord> fish);
    /// The running fight; null outside ST_ANGLING / ST_LOST.
    Angling* getAngling() const { return angling.get(); }
    /// Base seconds until the bite and seconds the fish stays on the float, drawn at the start of the wait.
    float getWaitTime() const { return waitTime; }
    float getNibbleTime() const { return nibbleTime; }
    /// Seconds left until the bite (penalties included) and of the strike window.
    static float getBiteCountdown();
    static float getNibbleCountdown();
    /// True when the fish left without a strike: the rest of this cast gets no bite.
    bool isFishGone() const { return fishGone; }
    /// True once the tackle has been checked after the last cast.
    bool isToolsChecked() const { return toolsChecked; }

    // The layers (borrowed; children of the scene).
    engine::Layer* getLayerGame() const { return layerGame; }
    engine::Layer* getLayerUI() const { return layerUI; }
    LayerMovie* getLayerMovie() const { return layerMovie; }
    LayerBackground* getLayerBackground() const { return layerBackground; }
    LayerBoat* getLayerBoat() const { return layerBoat; }
    LayerCatching* getLayerCatching() const { return layerCatching; }
    LayerIndicators* getLayerIndicators() const { return layerIndicators; }
    LayerRod* getLayerRod() const { return layerRod; }
    LayerLine* getLayerLine() const { return layerLine; }
    LayerBobber* getLayerBobber() const { return layerBobber; }
    LayerWaterSplash* getLayerWaterSplash() const { return layerWaterSplash; }
    LayerTarget* getLayerTarget() const { return layerTarget; }
    LayerBotMenu* getLayerBotMenu() const { return layerBotMenu; }
    LayerLeftMenu* getLayerLeftMenu() const { return layerLeftMenu; }
    LayerRightMenu* getLayerRightMenu() const { return layerRightMenu; }
    LayerEcho* getLayerEcho() const { return layerEcho; }
    /// The open exit confirmation (the scene's child with kTagExitDialog), or null; not owned.
    DialogExitConfirm* getExitDialog() const;

    /// The ambient timer `index` (0 water, 1 duck, 2 frogs, 3 insects, 4 seagull, 5 birds, 6 grasshopper),
    /// seconds until its next sound.
    static float getAmbientTimer(int index);

    /// The process-wide values of the scene's module back to their start values (the countdowns, the bell,
    /// the whoosh index and the seven ambient timers): between tests and before a new scene.
    static void resetModuleValues();

    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;

  protected:
    SceneFishing();
    ~SceneFishing() override;
    friend struct engine::Creator;

  private:
    // Installs the game-data hooks the scene answers (level reached, echo sounder equipped, purse
    // changed).
    void installDataHooks();
    void removeDataHooks();
    // Slides the three menus and the echo sounder away (a screen or the cast takes the lake).
    void hideMenus();
    // The common steps when a screen opens between casts.
    void leaveCast();
    void catchFish();
    void loseFish();
    void showMessage(int titleId, const std::string& text, const char* tag, bool secondFlag);
    void setTargetListeners(bool enabled);
    void setVisualSelectorVisible(bool visible);
    void setAimToDefault();

    static SceneFishing* instance;

    std::unique_ptr<FishRecord> currentFish;
    float waitTime = 0.0f;
    float nibbleTime = 0.0f;
    bool fishGone = false;
    int missingTackle = -1;
    std::unique_ptr<Angling> angling;
    engine::Layer* layerGame = nullptr;
    engine::Layer* layerUI = nullptr;
    LayerMovie* layerMovie = nullptr;
    LayerBackground* layerBackground = nullptr;
    LayerBoat* layerBoat = nullptr;
    LayerCatching* layerCatching = nullptr;
    LayerIndicators* layerIndicators = nullptr;
    LayerRod* layerRod = nullptr;
    LayerLine* layerLine = nullptr;
    LayerBobber* layerBobber = nullptr;
    LayerWaterSplash* layerWaterSplash = nullptr;
    LayerTarget* layerTarget = nullptr;
    LayerBotMenu* layerBotMenu = nullptr;
    LayerLeftMenu* layerLeftMenu = nullptr;
    LayerRightMenu* layerRightMenu = nullptr;
    LayerEcho* layerEcho = nullptr;
    bool startTutorialAgain = false;
    stateFishing state = ST_LOADING;
    int stateTicks = 0;
    bool toolsChecked = false;
    // The last order given by setOrderLineBoat, for a boat layer created later.
    bool lineBelowBoat = true;
};
