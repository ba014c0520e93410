/*
 * Gives bonus tests a fixture in which the network is real but the answers, the clock and the
 * screen are under the test's control. A test queues replies, starts an action and runs frames;
 * the request reaches the server's own thread, which records it and picks a reply, and the
 * completion returns through the main thread poster, where it is counted. The test waits on that
 * count and then looks at the recorded requests, the dialogs or the fisher's money. The queues and
 * the record are shared between threads and guarded by one mutex.
 */
#pragma once

// The bonus client against a real HTTPS server on 127.0.0.1 whose answers each test scripts, over the
// dialogs' environment (fresh profile, director with the null renderer, blank pictures, test texts).
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/gfx/SpriteFrameCache.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/SettingsStore.h"
#include "game/bonus/BonusScreen.h"
#include "game/bonus/DailyBonusDialog.h"
#include "game/bonus/DailyBonusManager.h"
#include "game/bonus/DialogServerLogin.h"
#include "host/SecretStore.h"
#include "tests/unit/ui/UiTestEnvironment.h"

namespace bonustest {

namespace fs = std::filesystem;

/// The certificate authority and server certificate, made once per process by scripts/server.
inline fs::path certificates() {
    // The static is initialised by the first caller only, so the script runs once however many
    // servers are made. If the lambda throws, the static stays unset and the next call tries
    // again.
    static const fs::path folder = [] {
        // The process id keeps test processes that run side by side out of each other's folder.
        fs::path dir = fs::temp_directory_path() / ("brookvane-bonus-certs-" + std::to_string(::getpid()));
        const std::string command =
            std::string(BROOKVANE_SOURCE_DIR) + "/scripts/server certs '" + dir.string() + "' >/dev/null";
        if (std::system(command.c_str()) != 0) {
            throw std::runtime_error("scripts/server certs failed");
        }
        return dir;
    }();
    return folder;
}

/// An HTTPS server on 127.0.0.1 that answers the two account paths with the replies queued for them (a
/// 500 when none is queued) and records every request.
class ScriptedServer {
  public:
    struct Recorded {
        std::string method;
        std::string path;
        httplib::Headers headers;
        std::string body;
        // Header names are compared without regard to case. A missing header and an empty one both
        // give an empty string, so a test that must tell them apart has to look in headers itself.
        std::string header(const std::string& name) const {
            auto it = headers.find(name);
            return it == headers.end() ? "" : it->second;
        }
    };
    struct Reply {
        int status;
        std::string body;
    };

    ScriptedServer()
        : server_((certificates() / "server.pem").c_str(), (certificates() / "server.key").c_str()) {
        auto handler = [this](const httplib::Request& in, httplib::Response& out) {
            // The handler runs on the server's threads while the test may be queueing replies or
            // reading the record.
            std::lock_guard<std::mutex> lock(mutex_);
            recorded_.push_back({in.method, in.path, in.headers, in.body});
            // The method alone picks the queue: PUT is the sign-in, and the only other route
            // registered below is the bonus POST.
            std::deque<Reply>& queue = in.method == "PUT" ? signIns_ : bonuses_;
            Reply reply{500, "{}"};
            if (!queue.empty()) {
                reply = queue.front();
                // Normally each reply is used once. After repeatLast the final one stays: with 401
                // and 200 queued, the first request gets 401 and all later ones 200. The flag
                // applies to both queues.
                if (queue.size() > 1 || !repeatLast_) {
                    queue.pop_front();
                }
            }
            out.status = reply.status;
            out.set_content(reply.body, "application/json");
        };
        server_.Put("/app/api/fishing/user", handler);
        server_.Post("/app/api/fishing/timed_bonus/1", handler);
        // Binding comes before the thread starts, so the port is known when the constructor
        // returns and port() needs no lock.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    // Stopping makes listen_after_bind return, so the join can finish. The join has to come before
    // the members go, as the thread uses them and a std::thread destroyed while joinable ends the
    // process.
    ~ScriptedServer() {
        server_.stop();
        thread_.join();
    }

    int port() const { return port_; }
    void queueSignIn(int status, const std::string& body) {
        std::lock_guard<std::mutex> lock(mutex_);
        signIns_.push_back({status, body});
    }
    void queueBonus(int status, const std::string& body) {
        std::lock_guard<std::mutex> lock(mutex_);
        bonuses_.push_back({status, body});
    }
    /// The last queued reply stays and answers every later request.
    void repeatLast() { repeatLast_ = true; }
    // Returns a copy, so the test can walk through it while the server goes on recording.
    std::vector<Recorded> requests() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return recorded_;
    }
    int count(const std::string& method) const {
        int n = 0;
        // Goes through requests() and takes no lock of its own; holding the mutex here would
        // deadlock, since it is not recursive.
        for (const Recorded& r : requests()) {
            n += r.method == method ? 1 : 0;
        }
        return n;
    }

  private:
    httplib::SSLServer server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::deque<Reply> signIns_;
    std::deque<Reply> bonuses_;
    std::vector<Recorded> recorded_;
    bool repeatLast_ = false;
};

/// A monotonic clock the test moves.
class MovingClock : public GameClock {
  public:
    // Wall time stands still; only the monotonic time below moves, and only when a test changes
    // it.
    std::time_t now() const override { return 1709618828; }
    std::tm localTime(std::time_t t) const override {
        std::tm result{};
        // UTC instead of the machine's time zone, so that tests give the same result everywhere.
        gmtime_r(&t, &result);
        return result;
    }
    double monotonicSeconds() const override { return seconds; }
    // Public so that a test can move time by hand, for example clock_->seconds += 60.
    double seconds = 5000.0;
};

/// The scene seam over the test's plain scene.
class TestScreen : public BonusScreen {
  public:
    // The scene is borrowed and must outlive this object; the fixture resets its screen before the
    // base class tears down.
    explicit TestScreen(engine::Scene* scene) : scene_(scene) {}
    engine::Scene* getScene() override { return scene_; }
    bool isInBonusState() override { return inBonus; }
    void enterBonusState() override { inBonus = true; }
    void leaveBonusState() override { inBonus = false; }
    // Public so that a test can check whether the bonus state was entered or left, or set it
    // beforehand.
    bool inBonus = false;

  private:
    engine::Scene* scene_;
};

class BonusTest : public UiTest {
  protected:
    void SetUp() override {
        // Must come first: the scene and the writable folder used below belong to the base
        // fixture.
        UiTest::SetUp();
        engine::SettingsStore::resetInstance();
        auto clock = std::make_unique<MovingClock>();
        // The plain pointer is taken before the unique_ptr is moved away, because the local is not
        // usable after that.
        clock_ = clock.get();
        GameClock::set(std::move(clock));
        std::map<int, std::string> strings = texts();
        for (const auto& [number, text] :
             std::map<int, std::string>{{218, "Daily bonus"},
                                        {219, "Day"},
                                        {220, "Loading..."},
                                        {221, "The bonus server cannot be reached."},
                                        {222, "Next bonus in"},
                                        {223, "Sign in"},
                                        {224, "Remember me"},
                                        {225, "Sign in"},
                                        {227, "Password"},
                                        {228, "Your e-mail is only used for your account."},
                                        {229, "Privacy policy"},
                                        {230, "Sign in to collect a bonus every day."},
                                        {270, "This system has no keyring."}}) {
            // Assignment, not insertion, so a bonus text replaces a base text that has the same
            // number.
            strings[number] = text;
        }
        Lang::loadFromData(test_support::languageData(strings));
        addBonusPictures();
        // Puts the test authority's certificate in the writable folder, replacing a bundle that is
        // already there.
        fs::copy_file(certificates() / "ca.pem", fs::path(writable_) / "ssl-bundle.crt",
                      fs::copy_options::overwrite_existing);
        // The port differs from run to run. It is already valid here, as the server is a member
        // and starts listening when the fixture is constructed.
        settings().setStringForKey("UD_SERVER_ADDRESS", "https://localhost:" + std::to_string(server.port()));
        screen_ = std::make_unique<TestScreen>(scene_.get());
        // Completions are counted as they run on the main thread, so a test waits for exactly its answers.
        engine::HttpClient::getInstance().setMainThreadPoster([this](std::function<void()> task) {
            engine::Director::getInstance()->performInMainThread([this, task] {
                task();
                // Counted after the task, so a test that sees the new number knows that the
                // answer's handler has finished.
                ++completions_;
            });
        });
    }
    void TearDown() override {
        // The manager holds a plain pointer to the screen and the client's poster captures this
        // fixture, so both go before the screen and the base fixture. The server is a member and
        // stops only after TearDown.
        DailyBonusManager::resetInstance();
        engine::HttpClient::resetInstance();
        host::SecretStore::install(nullptr);
        screen_.reset();
        engine::SettingsStore::resetInstance();
        UiTest::TearDown();
    }

    static engine::SettingsStore& settings() { return *engine::SettingsStore::getInstance(); }

    /// The manager, made on first use with the test's screen.
    DailyBonusManager* manager() {
        DailyBonusManager* m = DailyBonusManager::getInstance();
        // Set on every call, because getInstance may have just made a new manager after a reset.
        m->setScreen(screen_.get());
        return m;
    }

    /// Runs frames until `done` holds (or 10 s of real time pass); false on time-out.
    bool pumpUntil(const std::function<bool()>& done) {
        // Uses real time, since the test's own clock does not advance by itself. The condition is
        // checked before the first frame, so one that already holds runs no frame.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) {
                return false;
            }
            frame();
            // A short pause leaves the server and network threads time to work between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    /// Runs frames until `answers` HTTP answers (or failures) in all have been handled since the start.
    bool pumpRequests(int answers) {
        // The number is a total, not an increase: after pumpRequests(1), waiting for one more
        // answer takes pumpRequests(2).
        const bool handled = pumpUntil([&] { return completions_ >= answers; });
        // Runs on a little so that what the handlers started can take effect; this happens after a
        // time-out too.
        run(0.1f);
        return handled;
    }
    // Starts at zero in each test, because GoogleTest makes a new fixture object for every one.
    int completions_ = 0;

    /// The login dialog on the scene, if one is there.
    DialogServerLogin* loginDialog() const {
        // Looks at direct children of the scene only, and passes over a dialog that is closing but
        // still attached.
        for (const auto& child : scene_->getChildren()) {
            if (auto* dialog = dynamic_cast<DialogServerLogin*>(child.get());
                dialog && !dialog->isClosing()) {
                return dialog;
            }
        }
        return nullptr;
    }

    int silver() { return DataModel::getDataModel()->getCurrentFisher()->silver; }
    int gold() { return DataModel::getDataModel()->getCurrentFisher()->gold; }

    ScriptedServer server;
    MovingClock* clock_ = nullptr;
    std::unique_ptr<TestScreen> screen_;

  private:
    void addBonusPictures() {
        // One blank texture serves every picture name; the member keeps a reference to it for the
        // life of the fixture.
        bonusTexture_ = engine::Texture2D::createWithImage(engine::Image(256, 256));
        std::vector<std::string> names = {"daily_bonus_dialog_top.png",
                                          "daily_bonus_dialog_middle.png",
                                          "daily_bonus_dialog_big_box_silver.png",
                                          "daily_bonus_dialog_big_box_gold.png",
                                          "daily_bonus_dialog_current_bonus_pointer.png",
                                          "daily_bonus_dialog_box_not_checked.png",
                                          "daily_bonus_dialog_box_checked.png",
                                          "daily_bonus_dialog_box_active2.png",
                                          "input.png",
                                          "check_box_normal.png",
                                          "check_box_active.png",
                                          "white8.png"};
        // Adds three names for each of the four numbers, 12 on top of the 12 above.
        for (int i = 1; i <= 4; ++i) {
            names.push_back("daily_bonus_dialog_box_final_" + std::to_string(i) + ".png");
            names.push_back("daily_bonus_dialog_box_final_active_" + std::to_string(i) + ".png");
            names.push_back("daily_bonus_dialog_big_box_5_" + std::to_string(i) + ".png");
        }
        for (const std::string& name : names) {
            // All names share the same 100 by 98 area, so layouts get a picture with a real size
            // but tests cannot tell pictures apart by their area.
            auto picture = engine::SpriteFrame::create(bonusTexture_.get(), engine::Rect(0, 0, 100, 98));
            engine::SpriteFrameCache::getInstance()->addSpriteFrame(picture.get(), name);
        }
    }
    engine::RefPtr<engine::Texture2D> bonusTexture_;
};

}  // namespace bonustest
