#pragma once

#include <array>
#include <string>
#include <vector>

/// The application object: start-up for the screen size and language, the loading scene, pausing in the
/// background, the host's gold rewards and the shutdown. One instance per process.
///
/// How the desktop app (app/main.cpp) drives it:
///   1. Set up the engine first: FileUtils resource root and writable folder, the Director's frame size
///      (the window's drawable size in pixels) and renderer, and the host (host::setHost).
///   2. Create one GameApp (e.g. std::make_unique<GameApp>()) and call launch(): it chooses the art folder,
///      search paths and design resolution from the Director's frame size, loads the language, starts the
///      sound and runs the splash scene. Launch sets the animation interval to 1/60 s; a driver with its own
///      fixed frame time sets it again afterwards.
///   3. Run frames with Director::mainLoop(dt). Call enterBackground() when the window is minimised or loses
///      the app's focus as a phone app would, enterForeground() when it comes back.
///   4. At the end destroy the GameApp BEFORE ending the Director yourself: the destructor saves the volumes,
///      ends the Director and runs one last frame so that the fishing scene is taken down (it records the
///      level time), then takes the game's singletons down in their fixed order (GameLifetime::destroyAll:
///      the game data is closed, the sound stopped). Then reset the Director and the caches as usual.
/// Main thread only.
class GameApp {
  public:
    /// One row of the resolution table: a screen size in pixels and the art folder drawn for it.
    struct Resolution {
        float width;
        float height;
        char folder[101];
    };
    /// Number of rows of the resolution table.
    static constexpr int kResolutionCount = 24;
    /// The frame interval set at launch, seconds.
    static constexpr float kFrameInterval = 0.016666668f;
    /// The game's name as the engine files it: the player's data folder and the settings file carry it.
    static constexpr const char* kAppName = "brookvane";

    /// Becomes the process's application (getInstance), gives the engine the game's name (kAppName) and
    /// takes the gold the host reports (host::NativeCallbacks::earnedTapPoints goes to rewardGold).
    GameApp();
    /// Shuts down as described above (only what launch started); clears the instance.
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    /// The application, or null before one exists or after it was destroyed; borrowed.
    static GameApp* getInstance();

    /// Everything after the window exists: connects the host's sign-in and gift answers and the analytics
    /// to the game, reads the stored settings (a damaged file is moved aside and logged now), then
    /// resources for the screen, language, sound, the splash scene as the first scene. True.
    bool launch();
    /// The host paused the app: reports the statistics once, pauses the engine and the sound. Nothing when
    /// the engine is paused already.
    void enterBackground();
    /// The host resumed the app: resumes the engine, the effects and the music, only when it was paused.
    void enterForeground();

    /// Chooses the resolution row for the Director's frame size and sets the search paths, the content
    /// scale 1 and the design resolution (the frame size itself).
    void configureResourcePath();
    /// Chooses and loads the language file for the device language, sets the Chinese font for Chinese and
    /// tells the game data which content database to open.
    void loadLang();
    /// The device language code stored by loadLang (the engine's numbering); 0 before.
    int getMyCurrentLanguage() const { return currentLanguage; }
    /// The host reports gold earned through an advertiser's offer: credits it, refreshes the panel, plays
    /// the coin sound.
    void rewardGold(int amount);
    /// Asks the host to open the privacy policy.
    void androidOpenPP();

    /// The resolution table, in its fixed order.
    static const std::array<Resolution, kResolutionCount>& getResolutionTable();
    /// The row (0-based) for a frame of w x h pixels: the last exact match, else the nearest by
    /// w*|w - width| + h*|h - height| (the first of equal rows).
    static int chooseResolution(float w, float h);
    /// The search paths of a row: its folder, "SPLASHES/", "SPLASHES/<width>x<height>", "Fonts".
    static std::vector<std::string> makeSearchPaths(const Resolution& row);
    /// The language file for an engine language code ("TEXT/en.lng" for languages without their own).
    static const char* getLanguageFile(int languageCode);
    /// The row chosen by the last configureResourcePath (-1 before).
    int getResolutionIndex() const { return resolutionIndex; }

  private:
    static GameApp* instance;
    int currentLanguage = 0;
    int resolutionIndex = -1;
    bool launched = false;
};
