/*
 * Lets a test open the side-menu screens without the real scene or its art. After the base set-up
 * the fixture makes one blank texture, registers picture names as frames over it, writes a small
 * digit font, loads the merged texts and last installs the host. The host turns state changes,
 * dialogs and warnings into lines of text in `calls`, so a test can check what was asked and in
 * which order. Tear-down uninstalls the host before the base class takes its world apart.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/gfx/Image.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/Texture2D.h"
#include "game/ui/LayerDialog.h"
#include "game/ui/ScreenHost.h"
#include "tests/unit/ui/UiTestEnvironment.h"

/// A screen host over the test's plain scene that keeps the state it is sent to and what it was asked.
class RecordingHost : public ScreenHost {
  public:
    explicit RecordingHost(engine::Scene* scene) : scene_(scene) {}

    stateFishing getState() const override { return state; }
    // The new state holds as soon as the call returns; no transition runs. The log entry is the
    // verb plus the state's printed name, and closeScreen logs the state it goes to, not the one
    // it leaves.
    void openScreen(stateFishing screen) override {
        state = screen;
        calls.push_back(std::string("open ") + getStateFishingName(screen));
    }
    void closeScreen(stateFishing next) override {
        state = next;
        calls.push_back(std::string("close ") + getStateFishingName(next));
    }
    engine::Scene* getScreenScene() override { return scene_; }
    // `dialog` must not be null. The entry is written before the dialog is shown, so whatever the
    // dialog asks of the host while it opens is logged after it. The tag is passed on but not
    // recorded.
    void showDialog(LayerDialog* dialog, int tag) override {
        calls.push_back("dialog " + std::string(dialog->getDialogClassName()));
        dialog->showDialodIn(scene_, tag);
    }
    void showWarning(const std::string& text) override { calls.push_back("warning " + text); }
    // This request and closeApp leave no entry in `calls`, so a test cannot see here that they
    // were made.
    void reloadRightMenu() override {}
    void closeApp() override {}

    stateFishing state = ST_START;
    std::vector<std::string> calls;

  private:
    // Borrowed: the scene has to outlive the host.
    engine::Scene* scene_;
};

/// The side-menu screens over the dialog test world with a recording host installed. Every picture the
/// screens and the fixture's fish, items and tackle name is a blank frame of a known size (a test removes
/// one with dropPicture); the texts are the English ones the screens show.
class ScreensTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // One texture serves all frames, so it must be at least as large as the largest of them;
        // the widest below is 1080 and the tallest 500.
        texture_ = engine::Texture2D::createWithImage(engine::Image(1100, 1100));
        const std::pair<const char*, engine::Size> frames[] = {
            {"options_level.png", {600, 60}},
            {"options_level_mark.png", {80, 80}},
            {"check_box_normal.png", {100, 100}},
            {"check_box_active.png", {100, 100}},
            {"quest/character.webp", {400, 500}},
            {"quest/quest_arrow.webp", {120, 80}},
            {"zagl_verh.png", {1080, 150}},
            {"zagl_niz.png", {1080, 190}},
            {"back.png", {150, 150}},
            {"gplus_controller.png", {150, 150}},
            {"gplus_achievements.png", {150, 150}},
            {"gplus_leaderboards.png", {150, 150}},
            {"blue_top.png", {1000, 80}},
            {"blue_mid.png", {1000, 40}},
            {"blue_bot.png", {1000, 40}},
            {"empty_item.png", {200, 200}},
            {"empty_item_frame.png", {180, 180}},
            {"shop_button_yes.png", {340, 120}},
            {"blue_button_no.png", {360, 130}},
            {"star_gold.png", {110, 110}},
        };
        for (const auto& [name, size] : frames) {
            addFrame(name, size);
        }
        for (const char* fish : {"roach", "perch", "pike", "bream", "carp"}) {
            addFrame(std::string("fish_") + fish + ".png", {300, 120});
        }
        for (const char* picture : {"bait_2.png", "hook_2.png", "rod_3.png", "loc_1.png", "loc_2.png",
                                    "coin_1.png", "coin_2.png", "shell_1.png", "shell_2.png"}) {
            addFrame(picture, {120, 120});
        }
        // A text-format bitmap font with ten glyphs side by side on one page, 8 pixels wide each,
        // which gives the 80x10 page image saved below.
        std::string font =
            "info face=\"digits\" size=10\ncommon lineHeight=10 base=8 scaleW=80 scaleH=10 pages=1\n"
            "page id=0 file=\"digits.png\"\nchars count=10\n";
        // Character code 48 is '0', so digit 3 gets id 51 and starts at x = 24.
        for (int d = 0; d < 10; ++d) {
            font += "char id=" + std::to_string(48 + d) + " x=" + std::to_string(8 * d) +
                    " y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=8 page=0 chnl=15\n";
        }
        // The descriptor names its page as plain digits.png, so the image is saved in the same
        // folder.
        writeFile(resources_ + "Fonts/digitWhiteFont.fnt", font);
        ASSERT_TRUE(engine::Image(80, 10).savePng(resources_ + "Fonts/digits.png"));
        // The base texts come first and the screens' own are laid over them, so an id present in
        // both ends up with the text from screenTexts().
        std::map<int, std::string> strings = texts();
        for (const auto& [id, text] : screenTexts()) {
            strings[id] = text;
        }
        Lang::loadFromData(test_support::languageData(strings));
        screen_ = std::make_unique<RecordingHost>(scene_.get());
        ScreenHost::install(screen_.get());
    }
    void TearDown() override {
        // The pointer is taken back while the host still exists; `screen_` itself is freed only
        // with the fixture.
        ScreenHost::uninstall(screen_.get());
        UiTest::TearDown();
    }

    /// Takes picture `name` out of the frame cache (a missing picture).
    static void dropPicture(const std::string& name) {
        engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName(name);
    }

    // Keyed by text id. The map is built on the first call and shared by reference afterwards.
    static const std::map<int, std::string>& screenTexts() {
        static const std::map<int, std::string> strings = {
            {4, "Options"},
            {48, "Music"},
            {49, "Sound effects"},
            {52, "Best catches"},
            {66, "Quest"},
            {67, "Quest complete!"},
            {174, "Play the tutorial again"},
            {176, "Gold"},
            {183, "Vibration"},
            {214, "Exchange"},
            {215, "Collections"},
            {216, "gold"},
            {232, "Who bites here"},
            {236, "The bars compare how often each fish bites here."}};
        return strings;
    }

    std::unique_ptr<RecordingHost> screen_;

    /// Puts picture `name` of `size` into the frame cache.
    void addFrame(const std::string& name, engine::Size size) {
        // Each frame starts at the texture's corner, so frames overlap and differ only in size.
        // The texture must already exist, so call this only after SetUp has run.
        auto frame = engine::SpriteFrame::create(texture_.get(), engine::Rect(0, 0, size.width, size.height));
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame.get(), name);
    }

  private:
    engine::RefPtr<engine::Texture2D> texture_;
};
