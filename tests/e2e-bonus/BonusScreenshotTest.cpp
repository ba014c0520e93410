// Pictures of the bonus and login dialogs drawn offscreen with the built art, texts and fonts, written to
// build/screenshots/bonus/ for people to look at. Each picture is also checked for what must be there.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/events/EventDispatcher.h"
#include "engine/gfx/GLRenderer.h"
#include "engine/gfx/GLView.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/LabelTTF.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "game/bonus/BonusScreen.h"
#include "game/bonus/DailyBonusDialog.h"
#include "game/bonus/DailyBonusManager.h"
#include "game/bonus/DialogServerLogin.h"
#include "game/shell/GameClock.h"
#include "game/shell/Lang.h"

namespace {

namespace fs = std::filesystem;

// Freezes time so the pictures don't depend on when or where they are drawn. Local time is
// computed as UTC, which keeps the machine's time zone out of them.
class StillClock : public GameClock {
  public:
    std::time_t now() const override { return 1709618828; }
    std::tm localTime(std::time_t t) const override {
        std::tm result{};
        gmtime_r(&t, &result);
        return result;
    }
    // bonusDialog builds its deadlines on this value, written there as 1000 seconds in
    // nanoseconds; change both together.
    double monotonicSeconds() const override { return 1000.0; }
};

// Stands in for the game's screen: it always reports the bonus state, and entering or leaving does
// nothing. The scene pointer is not owned, so the fixture must keep the scene alive while the
// screen is in use.
class PlainScreen : public BonusScreen {
  public:
    explicit PlainScreen(engine::Scene* scene) : scene_(scene) {}
    engine::Scene* getScene() override { return scene_; }
    bool isInBonusState() override { return true; }
    void enterBonusState() override {}
    void leaveBonusState() override {}

  private:
    engine::Scene* scene_;
};

class BonusScreenshotTest : public ::testing::Test {
  protected:
    // One GL view serves the whole suite. It is released from its smart pointer and never deleted
    // here, and a failed creation leaves view_ null, which SetUp reports.
    static void SetUpTestSuite() {
        engine::GLViewOptions options;
        options.width = 720;
        options.height = 1280;
        options.offscreen = true;
        options.title = "bonus pictures";
        view_ = engine::GLView::create(options).release();
    }
    void SetUp() override {
        const std::string resources = std::string(BROOKVANE_RESOURCES_DIR) + "/";
        if (!fs::exists(resources + "BIG/daily_bonus/daily_bonus.plist")) {
            GTEST_SKIP() << "the resources are not built";
        }
        ASSERT_NE(view_, nullptr) << "no GL context: run under scripts/lib/display-env";
        // The process id keeps test processes running side by side out of each other's writable
        // folder.
        folder_ = fs::temp_directory_path() / ("brookvane-bonus-shots-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        engine::FileUtils::resetInstance();
        engine::FileUtils::getInstance()->setResourceRoot(resources);
        engine::FileUtils::getInstance()->setSearchPaths({"BIG"});
        engine::FileUtils::getInstance()->setWritablePath(folder_.string() + "/");
        engine::SettingsStore::resetInstance();
        GameClock::set(std::make_unique<StillClock>());
        engine::Director::resetInstance();
        engine::Director* director = engine::Director::getInstance();
        director->setFrameSize(view_->getFramePixels());
        director->setDesignSize(engine::Size(720, 1280));
        director->setRenderer(std::make_unique<engine::GLRenderer>());
        // Sheet names are relative to the "BIG" search path, so the resource root and search paths
        // have to be set before this loop.
        for (const char* sheet : {"ui/ui_list.plist", "daily_bonus/daily_bonus.plist"}) {
            ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet)) << sheet;
        }
        Lang::load((resources + "TEXT/en.lng").c_str());
        scene_ = engine::Scene::create();
        auto water = engine::LayerColor::create(engine::Color4B(40, 110, 150, 255));
        scene_->addChild(water, -10);
        director->runWithScene(scene_);
        screen_ = std::make_unique<PlainScreen>(scene_.get());
        DailyBonusManager::getInstance()->setScreen(screen_.get());
    }
    // Also runs after a skipped SetUp, when folder_ is still empty and there is nothing to remove.
    // The manager goes first because it was given a raw pointer to screen_, which in turn points
    // at the scene.
    void TearDown() override {
        DailyBonusManager::resetInstance();
        scene_ = nullptr;
        screen_.reset();
        engine::Director::resetInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::LabelTTF::purgeCaches();
        engine::SettingsStore::resetInstance();
        engine::FileUtils::resetInstance();
        GameClock::set(nullptr);
        Lang::destroy();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    // Steps the director in fixed 1/60 second frames without real waiting: 0.7 gives 42 frames and
    // 0.1 gives 6. Anything shorter than one frame runs none.
    void run(float seconds) {
        for (int i = static_cast<int>(seconds * 60); i > 0; --i) {
            engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
        }
    }
    // Draws a frame and writes it; true when the picture is not one flat colour.
    void shoot(const std::string& name) {
        // Every picture moves the game on by six frames, so animations advance between shots.
        run(0.1f);
        const engine::Image picture = view_->readPixels();
        // Pictures go under the build folder, not folder_, so they outlive TearDown.
        const fs::path out = fs::path(BROOKVANE_BINARY_DIR) / "screenshots" / "bonus";
        fs::create_directories(out);
        EXPECT_TRUE(picture.savePng((out / (name + ".png")).string())) << name;
        // Samples every 16th pixel both ways: a 720 by 1280 picture gives 45 x 80 = 3600 samples,
        // of which more than 100 must differ from the corner pixel.
        int differing = 0;
        const uint32_t corner = picture.getPixel(0, 0);
        for (int y = 0; y < picture.getHeight(); y += 16) {
            for (int x = 0; x < picture.getWidth(); x += 16) {
                differing += picture.getPixel(x, y) != corner ? 1 : 0;
            }
        }
        EXPECT_GT(differing, 100) << name << " shows nothing but the background";
    }
    // Both events carry touch id 1 and the same point, with no frame between them, so they form
    // one press without a drag.
    void tap() {
        auto& dispatcher = engine::Director::getInstance()->getEventDispatcher();
        dispatcher.dispatchTouch(engine::EventTouch::EventCode::BEGAN, 1, engine::Vec2(30, 30));
        dispatcher.dispatchTouch(engine::EventTouch::EventCode::ENDED, 1, engine::Vec2(30, 30));
    }
    // Stores the bonus state in the settings before asking for the manager, then opens the dialog
    // and feeds it a deadline waitMs ahead of the still clock. A negative number skips the
    // deadline.
    DailyBonusDialog* bonusDialog(int number, bool available, std::int64_t waitMs) {
        engine::SettingsStore::getInstance()->setIntegerForKey("UD_BONUS_NUMBER", number);
        engine::SettingsStore::getInstance()->setBoolForKey("UD_BONUS_ACTIVE", available);
        DailyBonusManager* manager = DailyBonusManager::getInstance();
        if (available) {
            manager->GiveBonus(number);
        }
        // EXPECT rather than ASSERT, since ASSERT can't be used in a function that returns a
        // value; hence the null check below.
        EXPECT_TRUE(manager->CreateDialogIfNotExist());
        DailyBonusDialog* dialog = manager->getDialog();
        run(0.7f);
        if (dialog != nullptr && number >= 0) {
            // The deadline is in nanoseconds: a wait of 86,400,000 ms gives 1,000 s + 86,400 s =
            // 87,400,000,000,000.
            dialog->BonusLoaded(1000LL * 1'000'000'000 + waitMs * 1'000'000);
        }
        return dialog;
    }

    static inline engine::GLView* view_ = nullptr;
    fs::path folder_;
    engine::RefPtr<engine::Scene> scene_;
    std::unique_ptr<PlainScreen> screen_;
};

TEST_F(BonusScreenshotTest, LoginDialog) {
    DailyBonusManager::getInstance()->ShowBonus();
    run(0.7f);
    DialogServerLogin* dialog = nullptr;
    for (const auto& child : scene_->getChildren()) {
        // Keeps the first match; the scene's children own the dialog, so this pointer is only
        // borrowed.
        dialog = dialog ? dialog : dynamic_cast<DialogServerLogin*>(child.get());
    }
    ASSERT_NE(dialog, nullptr);
    shoot("login-empty");
    // Calls the button's handler directly while both boxes are still empty.
    dialog->onButtonYes(nullptr);
    shoot("login-red-placeholders");
    dialog->getEmailBox()->setText("Not An Address");
    dialog->getPasswordBox()->setText("secret");
    dialog->onButtonYes(nullptr);
    shoot("login-bad-email");
}

TEST_F(BonusScreenshotTest, BonusDialogStates) {
    // Opened without bonusDialog, so no deadline is delivered and the dialog is pictured still
    // waiting.
    ASSERT_TRUE(DailyBonusManager::getInstance()->CreateDialogIfNotExist());
    run(0.7f);
    shoot("bonus-loading");
    DailyBonusManager::getInstance()->SetErrorMessage();
    shoot("bonus-error");
    DailyBonusManager::getInstance()->CloseDialog();
    // Gives the closed dialog 60 frames to go away, as bonusDialog expects to create a new one.
    run(1.0f);

    bonusDialog(2, true, 86'400'000);
    run(0.8f);
    shoot("bonus-silver");
    DailyBonusManager::getInstance()->CloseDialog();
    run(1.0f);

    bonusDialog(4, true, 86'400'000);
    run(0.8f);
    shoot("bonus-gold");
    tap();
    run(0.8f);
    shoot("bonus-chest");
    DailyBonusManager::getInstance()->CloseDialog();
    run(1.0f);

    // The wait is 93,725,000 ms, or 26 h 2 min 5 s, so the countdown is pictured with more than a
    // day left. With available false, GiveBonus is not called.
    bonusDialog(7, false, 26LL * 3600 * 1000 + 125'000);
    shoot("bonus-countdown");
}

}  // namespace
