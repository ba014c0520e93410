/*
 * Gives dialog tests a scene they can step frame by frame, with pictures, texts and a font
 * prepared beforehand. SetUp() builds the data and the director first, then the resources, and
 * starts the scene last. A test then puts a dialog into scene_, moves time with frame() or run(),
 * sends input through the director's dispatcher and reads the results from the dialog, the scene
 * or dialogEvents. TearDown() lets go of the scene before the game and data are reset.
 */
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/LanguageData.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/LabelTTF.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/Texture2D.h"
#include "engine/gfx/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/services/TarvoAdsManager.h"
#include "game/shell/FontManager.h"
#include "game/shell/GameEvents.h"
#include "game/shell/GameLifetime.h"
#include "game/shell/Lang.h"
#include "tests/unit/data/DataTestEnvironment.h"

/// The dialogs on a running plain scene of a fresh director (null renderer, 720 x 1280, fixed frame time)
/// over the game data fixture (fresh profile, fixed clock and seed, mock host). Every picture is a frame of
/// one blank texture of the sizes below; the texts' font is DejaVu Sans standing in for the game's font;
/// the language table holds the dialogs' texts as the English file has them. The dialogs' shown/closed
/// reports are collected in `dialogEvents`.
class UiTest : public DataTest {
  protected:
    // A fixed step turns times into frame counts, 60 to a second of game time, whatever the speed
    // of the machine.
    static constexpr float kDt = 1.0f / 60.0f;

    // The order matters: the director is replaced before its frame size is set, and pictures, font
    // and texts are in place before the scene runs and a test can create a dialog.
    void SetUp() override {
        DataTest::SetUp();
        data_ = startFresh();
        engine::Director::resetInstance();
        engine::Director::getInstance()->setFrameSize(engine::Size(720.0f, 1280.0f));
        addPictures();
        std::filesystem::create_directories(resources_ + "Fonts");
        // The folder has to exist before the copy, and overwriting lets each test repeat it. This
        // form of copy_file throws when the font cannot be read, so the test stops here rather
        // than at a later text check.
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                   resources_ + FontManager::kDefaultFont,
                                   std::filesystem::copy_options::overwrite_existing);
        Lang::loadFromData(test_support::languageData(texts()));
        // Reports are kept in the order they come, "+Name" for shown and "-Name" for closed, so
        // the last element is the latest one. The callback holds a bare pointer to this fixture
        // and may be called only while the fixture lives.
        GameEvents::get().dialog = [this](const std::string& name, bool shown) {
            dialogEvents.push_back((shown ? "+" : "-") + name);
        };
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
        // One frame is run at once so that the scene has been through the main loop before the
        // test body starts.
        frame();
    }
    void TearDown() override {
        // The fixture's own reference goes first, so that it does not keep the scene and its
        // dialogs alive past the reset of the game objects.
        scene_ = nullptr;
        GameLifetime::resetAll();
        DataTest::TearDown();
    }

    void frame() { engine::Director::getInstance()->mainLoop(kDt); }
    /// Runs the frames of `seconds` of game time.
    void run(float seconds) {
        // Adding a half rounds to the nearest frame: 0.65 s gives 39 and 0.1 s gives 6. Plain
        // truncation could lose a frame when the float quotient lands just under a whole number.
        // Zero or negative time runs no frame.
        for (int i = static_cast<int>(seconds / kDt + 0.5f); i > 0; --i) {
            frame();
        }
    }
    /// Back pressed and released, as the desktop host sends Escape.
    void back() {
        // Pressed must come before released, so the list order matters. Each pass builds its own
        // event, which lives until its dispatch returns.
        for (bool pressed : {true, false}) {
            engine::EventKeyboard event(engine::EventKeyboard::KeyCode::KEY_BACK, pressed);
            engine::Director::getInstance()->getEventDispatcher().dispatchEvent(&event);
        }
    }
    /// Children of the scene with `tag`.
    int countTag(int tag) const {
        // Only direct children are counted; a node with the tag deeper inside a dialog is not
        // found.
        int n = 0;
        for (const auto& child : scene_->getChildren()) {
            n += child->getTag() == tag ? 1 : 0;
        }
        return n;
    }

    /// The dialogs' texts as the English table has them.
    static const std::map<int, std::string>& texts() {
        // The keys are text ids and may have gaps. SetUp() passes this table to the language
        // loader, so a text that a dialog test relies on belongs here under the id the game asks
        // for.
        static const std::map<int, std::string> strings = {{24, "OK"},
                                                           {26, "A small one"},
                                                           {27, "A good one"},
                                                           {29, "A big one!"},
                                                           {30, "Weight:"},
                                                           {31, "Length:"},
                                                           {32, "kg"},
                                                           {33, "g"},
                                                           {34, "m"},
                                                           {35, "cm"},
                                                           {36, "The fish got away"},
                                                           {37, "Length, about"},
                                                           {38, "Weight, about"},
                                                           {91, "The hook has been lost."},
                                                           {92, "The line has snapped."},
                                                           {93, "The reel has broken."},
                                                           {94, "The rod has broken."},
                                                           {100, "The fish is too heavy for your boat!"},
                                                           {104, "Attention"},
                                                           {106, "Reward:"},
                                                           {107, "Do you really want to leave the game?"},
                                                           {108, "Yes"},
                                                           {109, "No"},
                                                           {217, "Privacy policy"},
                                                           {231, "Reward"},
                                                           {233, "First of its kind!"},
                                                           {234, "Species record!"},
                                                           {235, "Personal record!"}};
        return strings;
    }

    /// The pictures the dialogs use, with their sizes in points.
    static const std::vector<std::pair<const char*, engine::Size>>& pictures() {
        // The sizes take part in layout, so changing one can move what a test taps or measures.
        // Each must fit the 512 x 512 texture made in addPictures(); the largest width here is 400
        // and the largest height 256.
        static const std::vector<std::pair<const char*, engine::Size>> list = {
            {"dialog_top.png", {400, 80}},       {"dialog_mid.png", {400, 40}},
            {"dialog_bot.png", {400, 60}},       {"button_cross.png", {60, 60}},
            {"button_yes.png", {200, 80}},       {"button_no.png", {180, 80}},
            {"button_pp.png", {220, 80}},        {"button_silver.png", {200, 80}},
            {"button_gold.png", {200, 80}},      {"star_gold.png", {64, 64}},
            {"fish_1.png", {300, 120}},          {"empty_item_frame.png", {80, 80}},
            {"collection_item_1.png", {60, 60}}, {"daily_bonus_dialog_rays.png", {256, 256}},
            {"gold_big.png", {120, 120}},        {"silver_big.png", {120, 120}}};
        return list;
    }

    // Starts empty for each test, as the test framework builds a new fixture object every time.
    std::vector<std::string> dialogEvents;
    engine::RefPtr<engine::Scene> scene_;

  private:
    void addPictures() {
        texture_ = engine::Texture2D::createWithImage(engine::Image(512, 512));
        for (const auto& [name, size] : pictures()) {
            // Every frame starts at the texture's corner, so the frames overlap. That does no harm
            // with a blank texture: tests tell pictures apart by frame and size, not by pixels.
            auto picture =
                engine::SpriteFrame::create(texture_.get(), engine::Rect(0, 0, size.width, size.height));
            engine::SpriteFrameCache::getInstance()->addSpriteFrame(picture.get(), name);
        }
    }

    // The frames are made from a raw pointer to this texture; the member holds a reference for as
    // long as the fixture exists.
    engine::RefPtr<engine::Texture2D> texture_;
};
