#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "game/shell/GameLifetime.h"
#include "tests/support/LanguageData.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/LabelTTF.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/Texture2D.h"
#include "engine/gfx/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/shell/FontManager.h"
#include "game/shell/GameEvents.h"
#include "game/shell/Lang.h"
#include "tests/unit/fishing/echo/EchoTestEnvironment.h"

/// The echo sounder's panel and dialog on a running scene of a fresh director (null renderer, 720 x 1280,
/// fixed frame time), over the sounder fixture (fresh profile, fixed clock and seed). Every picture they use
/// is a frame of one blank texture, of the sizes below; the font file of the texts is DejaVu Sans; the
/// language table holds the sounder's texts.
class EchoUiTest : public EchoTest {
  protected:
    static constexpr float kDt = 1.0f / 60.0f;
    /// The radar frame's size (the stencil, the cells and the button picture share it).
    static constexpr float kFrameWidth = 200.0f;
    static constexpr float kFrameHeight = 160.0f;

    void SetUp() override {
        EchoTest::SetUp();
        engine::Director::resetInstance();
        engine::Director::getInstance()->setFrameSize(engine::Size(720.0f, 1280.0f));
        addPictures();
        std::filesystem::create_directories(resources_ + "Fonts");
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                   resources_ + FontManager::kDefaultFont,
                                   std::filesystem::copy_options::overwrite_existing);
        Lang::loadFromData(test_support::languageData(texts()));
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
        frame();
    }
    void TearDown() override {
        scene_ = nullptr;
        GameLifetime::resetAll();
        EchoTest::TearDown();
    }

    void frame() { engine::Director::getInstance()->mainLoop(kDt); }
    /// Runs the frames of `seconds` of game time.
    void run(float seconds) {
        for (int i = static_cast<int>(seconds / kDt + 0.5f); i > 0; --i) {
            frame();
        }
    }
    void setCharge(float charge) { data_->setFloatForKey("echo_charge", charge); }
    void setGold(int gold) {
        data_->getCurrentFisher()->gold = gold;
        data_->updateFisher();
    }
    int gold() { return data_->getCurrentFisher()->gold; }
    /// The sheet frame shown by `sprite`'s picture named `name`.
    static bool shows(const engine::Sprite* sprite, const std::string& name) {
        return sprite &&
               sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
    }

    /// The sounder's texts as the English table has them.
    static const std::map<int, std::string>& texts() {
        static const std::map<int, std::string> strings = {
            {192, "Recharging."},   {193, "Scanning."}, {194, "Small fish!"},      {195, "Big fish!"},
            {196, "A shoal!"},      {197, "Treasure!"}, {198, "Something."},       {199, "Charge"},
            {200, "Time left"},     {201, "min"},       {202, "Recharge now for"}, {203, "gold"},
            {204, "Fully charged"}, {205, "Recharge"},  {206, "Recharged!"},       {207, "Echo sounders"}};
        return strings;
    }

    engine::RefPtr<engine::Scene> scene_;

  private:
    void addPictures() {
        texture_ = engine::Texture2D::createWithImage(engine::Image(512, 512));
        const std::pair<const char*, engine::Size> pictures[] = {
            {"echo_frame1.png", {kFrameWidth, kFrameHeight}},
            {"echo_frame1_stencil.png", {kFrameWidth, kFrameHeight}},
            {"echo_backgroung.png", {kFrameWidth, kFrameHeight}},
            {"echo_cell1.png", {kFrameWidth, kFrameHeight}},
            {"echo_cell2.png", {kFrameWidth, kFrameHeight}},
            {"echo_cell3.png", {kFrameWidth, kFrameHeight}},
            {"echo_cell4.png", {kFrameWidth, kFrameHeight}},
            {"echo_cell5.png", {kFrameWidth, kFrameHeight}},
            {"echo_scanline_w.png", {12, kFrameHeight}},
            {"echo_single_fish.png", {40, 40}},
            {"echo_multiple_fish.png", {40, 40}},
            {"echo_big_fish.png", {40, 40}},
            {"echo_crystal.png", {40, 40}},
            {"echo_question.png", {40, 40}},
            {"charging_frame_0.png", {50, 50}},
            {"charging_frame_1.png", {50, 50}},
            {"charging_frame_2.png", {50, 50}},
            {"charging_frame_3.png", {50, 50}},
            {"echo_bonus_scan.png", {120, 120}},
            {"echo_bonus_charge.png", {120, 120}},
            {"echo_bonus_smalfish.png", {120, 120}},
            {"echo_bonus_manyfishes.png", {120, 120}},
            {"echo_bonus_bigfish.png", {120, 120}},
            {"echo_bonus_treasure.png", {120, 120}},
            {"echo_bonus_question.png", {120, 120}},
            {"powercell1.png", {100, 60}},
            {"dialog_top.png", {400, 80}},
            {"dialog_mid.png", {400, 40}},
            {"dialog_bot.png", {400, 60}},
            {"button_cross.png", {60, 60}},
            {"shop_button_gold.png", {240, 90}},
        };
        for (const auto& [name, size] : pictures) {
            auto frame =
                engine::SpriteFrame::create(texture_.get(), engine::Rect(0, 0, size.width, size.height));
            engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame.get(), name);
        }
    }

    engine::RefPtr<engine::Texture2D> texture_;
};
