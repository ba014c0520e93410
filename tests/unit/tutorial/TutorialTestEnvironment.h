#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/data/FisherRecord.h"
#include "game/shell/FontManager.h"
#include "game/shell/GameLifetime.h"
#include "game/shell/Lang.h"
#include "game/tutorial/TutorBase.h"
#include "tests/support/LanguageData.h"
#include "tests/unit/data/DataTestEnvironment.h"

/// The tutorial over a running plain scene of a fresh director (null renderer, 720 x 1280) and the game data
/// fixture (fresh profile, mock host). Every picture is a frame of one blank texture of the sizes below;
/// the texts' font is DejaVu Sans; every text the lessons show is "T<number>".
class TutorialTest : public DataTest {
  protected:
    static constexpr float kDt = 1.0f / 60.0f;
    static constexpr float kW = 720.0f;
    static constexpr float kH = 1280.0f;

    void SetUp() override {
        DataTest::SetUp();
        data_ = startFresh();
        engine::Director::resetInstance();
        engine::Director::getInstance()->setFrameSize(engine::Size(kW, kH));
        texture_ = engine::Texture2D::createWithImage(engine::Image(512, 512));
        for (const auto& [name, size] : pictures()) {
            auto frame =
                engine::SpriteFrame::create(texture_.get(), engine::Rect(0, 0, size.width, size.height));
            engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame.get(), name);
        }
        std::filesystem::create_directories(resources_ + "Fonts");
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                   resources_ + FontManager::kDefaultFont,
                                   std::filesystem::copy_options::overwrite_existing);
        std::map<int, std::string> texts;
        for (int i = 100; i < 200; ++i) {
            texts[i] = "T" + std::to_string(i);
        }
        Lang::loadFromData(test_support::languageData(texts));
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
        frame();
    }
    void TearDown() override {
        scene_ = nullptr;
        GameLifetime::resetAll();
        DataTest::TearDown();
    }

    /// One frame of the game and, when there is one, of the tutor (the scene updates it last).
    void frame(TutorBase* tutor = nullptr) {
        engine::Director::getInstance()->mainLoop(kDt);
        if (tutor != nullptr) {
            tutor->update(kDt);
        }
    }
    void key(engine::EventKeyboard::KeyCode code, bool pressed) {
        engine::EventKeyboard event(code, pressed);
        engine::Director::getInstance()->getEventDispatcher().dispatchEvent(&event);
    }
    /// A key pressed and released.
    void tap(engine::EventKeyboard::KeyCode code) {
        key(code, true);
        key(code, false);
    }
    void touch(engine::Vec2 at) {
        auto& dispatcher = engine::Director::getInstance()->getEventDispatcher();
        dispatcher.dispatchTouch(engine::EventTouch::EventCode::BEGAN, 1, at);
        dispatcher.dispatchTouch(engine::EventTouch::EventCode::ENDED, 1, at);
    }
    /// The profile's stored tutorial state, as the progress database has it.
    int storedState() {
        return scalar("select TUTOR_STATE from FISHER where ID_FISHER = " +
                      std::to_string(data_->getCurrentFisher()->idFisher));
    }
    void setStoredState(int state) {
        data_->getCurrentFisher()->tutorState = state;
        data_->updateFisher(data_->getCurrentFisher());
    }

    static const std::vector<std::pair<const char*, engine::Size>>& pictures() {
        static const std::vector<std::pair<const char*, engine::Size>> list = {
            {"white.png", {16, 16}},
            {"stencil_circle.png", {256, 256}},
            {"stencil_rounded_corners.png", {256, 256}},
            {"stencil_rounded_corners_H.png", {512, 256}},
            {"shop_button_yes.png", {340, 120}},
            {"blue_button_no.png", {360, 130}},
            {"quest/character.webp", {400, 600}},
        };
        return list;
    }

    DataModel* data_ = nullptr;
    engine::RefPtr<engine::Scene> scene_;

  private:
    engine::RefPtr<engine::Texture2D> texture_;
};
