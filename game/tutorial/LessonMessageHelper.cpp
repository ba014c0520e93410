/*
 * Puts a guide's speech on the tutorial scene as up to three separate nodes: the character, a
 * scrollable text box and a dark band. The setters only store values, so they have to be called
 * before show(), which reads them once. The helper keeps references to the nodes it adds, and its
 * destructor removes them from the scene.
 */
#include "game/tutorial/LessonMessageHelper.h"

#include "engine/actions/Actions.h"
#include "engine/gfx/LabelTTF.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "game/shell/FontManager.h"
#include "game/shell/Helpers.h"
#include "game/tutorial/TutorialScene.h"

namespace {

constexpr int kSpeechZOrder = 210;
// One below the speech, so the band lies behind the text although it is added last.
constexpr int kShadowZOrder = 209;
constexpr float kAppearDelay = 1.1f;
constexpr float kAppearFade = 0.1f;
constexpr engine::Color3B kShadowColour{0, 32, 58};
constexpr uint8_t kShadowOpacity = 204;

// The node must start at opacity 0, or it would be visible during the delay. It is fully shown
// after 1.2 seconds.
engine::RefPtr<engine::Action> appear() {
    return engine::Sequence::create(engine::DelayTime::create(kAppearDelay),
                                    engine::FadeIn::create(kAppearFade));
}

void takeOff(engine::RefPtr<engine::Node> node) {
    if (node) {
        node->removeFromParent();
    }
}

}  // namespace

LessonMessageHelper::LessonMessageHelper() = default;

// label_ needs no removal of its own, because it is a child of the text view and leaves with it.
LessonMessageHelper::~LessonMessageHelper() {
    takeOff(character_);
    takeOff(message_);
    takeOff(shadowSprite_);
}

void LessonMessageHelper::show() {
    engine::Scene* scene = getTutorialScene();
    // Without a scene nothing is stored, so a later call can still succeed. Once the text view
    // exists, another call adds nothing.
    if (scene == nullptr || message_) {
        return;
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (showCharacter_) {
        engine::RefPtr<engine::Sprite> character = createSprite(kCharacterPicture);
        const engine::Size picture = character->getContentSize();
        if (picture.width > 0.0f && picture.height > 0.0f) {
            // A factor that is set rules its own axis, and an unset one borrows the other's scale
            // to keep the proportions. With a window 1000 wide, a 400 x 800 picture and a width
            // factor of 0.5, both scales are 1.25 and the character is 500 x 1000. At least one
            // factor must be positive.
            const float byWidth = widthFactor_ * win.width / picture.width;
            const float byHeight = heightFactor_ * win.height / picture.height;
            const float sx = widthFactor_ > 0.0f ? byWidth : byHeight;
            const float sy = heightFactor_ > 0.0f ? byHeight : byWidth;
            character->setScale(flip_ ? -sx : sx, sy);
            character->setPosition(characterPosition_);
            character->setOpacity(0);
            character->runAction(appear());
            character_ = character;
            scene->addChild(character, kSpeechZOrder, std::string(kCharacterName));
        }
    }
    if (auto label = engine::LabelTTF::create(
            text_, FontManager::getInstance().getTrueTypeFont(), 40.0f * win.width / 768.0f, textSize_,
            engine::TextHAlignment::Center, engine::TextVAlignment::Center)) {
        label->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
        label->setPosition(textSize_.width / 2.0f, textSize_.height / 2.0f);
        auto view = engine::ScrollView::create(textSize_);
        view->setDirection(engine::ScrollView::Direction::Vertical);
        view->setBounceable(true);
        // Touches on the text must still reach the highlight underneath.
        view->setSwallowTouches(false);
        view->getContainer()->setContentSize(textSize_);
        view->getContainer()->addChild(label);
        // The view is placed by its lower-left corner, so half the box is subtracted: centre (400,
        // 300) with size 200 x 100 gives (300, 250).
        view->setPosition(textCentre_.x - textSize_.width / 2.0f, textCentre_.y - textSize_.height / 2.0f);
        if (!shadow_) {
            label->setOpacity(0);
            label->runAction(appear());
        }
        label_ = label;
        message_ = view;
        scene->addChild(view, kSpeechZOrder, std::string(kMessageName));
    }
    if (shadow_) {
        engine::RefPtr<engine::Sprite> band = createSprite("white.png");
        const engine::Size picture = band->getContentSize();
        // An empty picture would make the scale below divide by zero.
        if (picture.width > 0.0f && picture.height > 0.0f) {
            band->setColor(kShadowColour);
            band->setOpacity(kShadowOpacity);
            band->setScale(win.width / picture.width, textSize_.height / picture.height);
            band->setPosition(win.width / 2.0f, textCentre_.y);
            shadowSprite_ = band;
            scene->addChild(band, kShadowZOrder, std::string(kShadowName));
        }
    }
}
