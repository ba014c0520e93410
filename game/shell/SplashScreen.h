#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/EventKeyboard.h"
#include "engine/scene/Layer.h"
#include "game/input/KeyboardInterface.h"
#include "game/input/TouchInterfaceOneByOne.h"

namespace engine {
class Event;
class Scene;
class Touch;
}  // namespace engine

class SceneFishing;

/// The loading screen: a full-window picture with a turning spinner and a loading text while the game data
/// opens and the main sheets load in the background; then it builds the fishing scene, shows a blinking
/// "touch the screen" prompt and fades to the fishing scene on the first touch.
///
/// Checks run 3 s after the screen has entered and every 6 s after (3, 9, 15 s ...): the first check that
/// finds the game data open starts the sheet loads; a later check that finds every sheet in shows the
/// prompt. A restore the host never answers is forced to end at the third check. Main thread only.
class SplashScreen : public engine::Layer, public TouchInterfaceOneByOne, public KeyboardInterface {
  public:
    /// Tags and name of the children other code finds.
    static constexpr int kTagLoadingText = 1230;
    static constexpr int kTagPrompt = 1234;
    /// Language strings of the loading text ("Loading...") and of the prompt to touch the screen.
    static constexpr int kTextLoading = 65;
    static constexpr int kTextPrompt = 0;
    static constexpr const char* kSpinnerName = "SplashScreen::loadingCircle";
    /// Seconds from entry to the first check, and between the two waits of each later one.
    static constexpr float kCheckDelay = 3.0f;
    /// Seconds of the fade to the fishing scene.
    static constexpr float kFadeTime = 1.0f;
    /// Number of sheet groups that must be loaded (the location, six sheets and the boat's into eight flags).
    static constexpr int kFlagCount = 8;

    /// A scene holding a new splash layer; null when the layer cannot be made.
    static engine::RefPtr<engine::Scene> scene();
    /// A splash layer; null when the background, the spinner or a text cannot be made.
    static engine::RefPtr<SplashScreen> create();
    ~SplashScreen() override;

    /// Builds the picture, the spinner and the two texts for the window size.
    bool init() override;
    /// Starts the checks, creates the game data and starts the music.
    void onEnterTransitionDidFinish() override;

    /// One check (see the class comment).
    void checkResourceComplete();
    /// Starts the asynchronous loads of the sheets' textures; each completion sets its flag.
    void startLoading();
    /// Builds the fishing scene and shows the prompt; touches and keys are accepted from now on.
    void showAnyKey();
    /// Makes sure the game data exists and builds the fishing scene (kept until the fade).
    void initGameData();
    /// Stops the music and the checks and fades to the fishing scene; ends the engine when it cannot.
    void nextScene();

    /// Touch began: switches touches off and fades to the fishing scene; claims the touch.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    /// Enter (or the D-pad centre) goes on as a touch does; other keys do nothing.
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event);

    /// Hooks for downloadable content: always loaded, never failed, no progress.
    virtual bool isExpansionFilesLoaded() { return true; }
    virtual bool isExpansionFilesFailed() { return false; }
    virtual int getExpansionFilesProgress() { return 0; }

    /// The textures loaded at start besides the location's sheet and, with a boat, the shop's: what the lake
    /// shows.
    static std::vector<std::string> startTextures();
    /// Flag i (0-based: flag 1 is index 0) of the sheet groups.
    bool isFlagSet(int index) const { return flags[static_cast<std::size_t>(index)]; }
    /// The fishing scene built by initGameData (borrowed), null before.
    SceneFishing* getPreparedScene() const;
    /// The process-wide check counter and loading-started flag.
    static int getCheckCounter() { return checkCounter; }
    static bool isLoadingStarted() { return loadingStarted; }
    /// Puts the process-wide values back to their start (between tests; a real run never does).
    static void resetProcessValues();

  protected:
    SplashScreen() = default;
    friend struct engine::Creator;

  private:
    void setFlag(int flagNumber);

    static int checkCounter;
    static bool loadingStarted;

    std::array<bool, kFlagCount> flags{};
    bool volumesLoaded = false;
    engine::RefPtr<SceneFishing> preparedScene;
};
