#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Script.h"

class GameApp;

namespace engine {
class GLView;
struct GLViewOptions;
}  // namespace engine

namespace app {

class Autoplay;
class DesktopInput;
class DesktopWindow;
class InputDriver;
class RunStats;
class Trace;

/// The exit statuses of the desktop game.
enum ExitStatus : int {
    kExitDone = 0,         ///< the run ended as asked
    kExitUnusable = 1,     ///< a file could not be read or written, no window, or the game was stuck
    kExitBadCommand = 2,   ///< a bad command line or script line
    kExitOutOfTackle = 3,  ///< the built-in player ran out of tackle it could equip
};

/// Prints "brookvane: MESSAGE" and the hint to --help on standard error; returns kExitBadCommand.
int reportCommandLineError(const std::string& message);
/// Prints the --help text or the version, whichever `options` asks for; returns kExitDone.
int printHelpOrVersion(const Options& options);

/// One run of the desktop game, in named steps: the files (resources, data folder), the script and the
/// trace, the window (or none when headless), the game with its input and built-in player, the frame
/// loop, the verdict and the teardown. Main thread only; one per process.
class DesktopRun : private ScriptTarget {
  public:
    /// A run of the game with these options (already parsed and checked by parseOptions).
    explicit DesktopRun(Options options);
    ~DesktopRun();
    DesktopRun(const DesktopRun&) = delete;
    DesktopRun& operator=(const DesktopRun&) = delete;

    /// Runs every step; returns the exit status (ExitStatus). Call once.
    int run();

  private:
    // The steps, in order; each false step has printed why and set status_.
    bool prepareFiles();
    bool prepareInputs();
    bool openWindow();
    void startGame();
    void loop();
    void judge();
    void tearDown();

    // One frame of the loop: script, player, update, draw and pictures.
    void runFrame(int frameIndex, float dt);
    void pollWindowEvents();
    void waitForPictures();
    void watchGame();
    void connectEvents();
    bool saveScreenshot(const std::string& path);
    bool fail(int status, const std::string& message);

    // What the script's commands do.
    void tap(float fx, float fy) override;
    void down(float fx, float fy) override;
    void move(float fx, float fy) override;
    void up(float fx, float fy) override;
    void key(const std::string& name) override;
    void holdPose(float x, float y, float z) override;
    void flick() override;
    void jerk() override;
    void focus(bool focused) override;
    void screenshot(const std::string& path) override;
    void quit() override;

    Options options_;
    int status_ = kExitDone;
    bool tornDown_ = false;
    bool ownEvents_ = false;
    bool windowed_ = false;
    bool picturesOnly_ = false;
    bool paced_ = false;
    double gameTime_ = 0.0;
    double sceneSeenAt_ = -1.0;  // game time the fishing scene first ran, -1 before
    bool dataChecked_ = false;   // the progress database was found open and sound (or the run failed)
    std::string summary_;

    std::unique_ptr<ScriptRunner> script_;
    bool scriptTakesScreenshots_ = false;
    std::unique_ptr<Trace> trace_;
    std::unique_ptr<DesktopWindow> window_;
    std::unique_ptr<DesktopInput> input_;
    std::unique_ptr<InputDriver> driver_;
    std::unique_ptr<Autoplay> autoplay_;
    std::unique_ptr<RunStats> stats_;
    std::unique_ptr<GameApp> game_;
    std::vector<std::string> screenshots_;  // pictures to save after this frame is drawn
};

}  // namespace app
