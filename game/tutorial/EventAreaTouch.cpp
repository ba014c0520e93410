/*
 * Shows one tutorial step over the tutorial scene and turns touches, buttons and keys into two
 * answers for the listener: triggered or escape. The setters only store values; start() reads the
 * area and the look once and builds a layer for the dimming and input, with a separate menu for
 * the buttons. Presses on the hole and on continue, accepted keys and, with any input on, caught
 * touches meet in onAreaTouched; skip and Back meet in onAreaEscape. The listener must not destroy
 * the event inside these calls, since keyReleased still reads a member afterwards.
 */
#include "game/tutorial/EventAreaTouch.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/gfx/ClippingNode.h"
#include "engine/gfx/LabelTTF.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "game/shell/FontManager.h"
#include "game/shell/Helpers.h"
#include "game/shell/Lang.h"
#include "game/tutorial/TutorialScene.h"

namespace {

using Key = engine::EventKeyboard::KeyCode;

constexpr engine::Color3B kDimColour{0, 32, 58};
constexpr uint8_t kDimOpacity = 204;
constexpr float kDimFade = 1.0f;
constexpr float kButtonFade = 1.7f;
constexpr float kEaseRate = 3.0f;
constexpr float kAlphaThreshold = 0.05f;
constexpr int kTextContinue = 151;
constexpr int kTextSkip = 170;

/// The picture `name`, or null when it cannot be shown.
engine::RefPtr<engine::Sprite> picture(const char* name) {
    engine::RefPtr<engine::Sprite> sprite = createSprite(name);
    // A picture with no width or height counts as missing. This also protects the divisions by its
    // size in start() and addButton().
    if (sprite->getContentSize().width <= 0.0f || sprite->getContentSize().height <= 0.0f) {
        return nullptr;
    }
    return sprite;
}

}  // namespace

EventAreaTouch::EventAreaTouch(bool catchTouches, bool swallowKeys)
    : catchTouches_(catchTouches), swallowKeys_(swallowKeys) {
    // The handlers capture this, so they must be off the dispatcher before the object dies; the
    // destructor sees to that.
    touch_.setTouchBegan([this](engine::Touch*, engine::Event*) { return touchBegan(); });
    keyboard_.setKeyPressed([this](Key key, engine::Event* event) { keyPressed(key, event); });
    keyboard_.setKeyReleased([this](Key key, engine::Event* event) { keyReleased(key, event); });
}

EventAreaTouch::~EventAreaTouch() {
    // Both are null if start() never ran or found no scene. The menu hangs on the scene beside the
    // layer, not inside it, so it has to be removed by itself.
    if (layer_) {
        touch_.removeTouchFromEventDispatcher(layer_.get());
        keyboard_.removeKeyboardFromEventDispatcher(layer_.get());
        layer_->removeFromParent();
    }
    if (menu_) {
        menu_->removeFromParent();
    }
}

void EventAreaTouch::start(const std::string& stencil) {
    engine::Scene* scene = getTutorialScene();
    // A second start() does nothing, so one event shows one step; a new step needs a new event.
    if (scene == nullptr || layer_) {
        return;
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    layer_ = engine::Layer::create();

    // The dark background, with the hole cut by the stencil's shape.
    engine::RefPtr<engine::Sprite> background = picture("white.png");
    engine::RefPtr<engine::Sprite> hole = picture(stencil.c_str());
    if (background) {
        background->setColor(kDimColour);
        background->setScale(win.width / background->getContentSize().width,
                             win.height / background->getContentSize().height);
        background->setPosition(win.width / 2.0f, win.height / 2.0f);
        // Without dimming the background is built but hidden, and the layer still receives touches
        // and keys. This test comes first, so an immediate event with dimming off stays clear.
        if (!dim_) {
            background->setVisible(false);
        } else if (immediate_) {
            background->setOpacity(255);
        } else {
            background->setOpacity(0);
            background->runAction(
                engine::EaseIn::create(engine::FadeTo::create(kDimFade, kDimOpacity), kEaseRate));
        }
        background_ = background.get();
        engine::RefPtr<engine::ClippingNode> clipper = engine::ClippingNode::create();
        if (hole) {
            hole->setPosition(centre_);
            // Stretches the stencil to the area in each direction separately: a 100 x 100 picture
            // over a 150 x 50 area gets scales 1.5 and 0.5. An area of size zero shrinks the hole
            // to nothing.
            hole->setScale(size_.width / hole->getContentSize().width,
                           size_.height / hole->getContentSize().height);
            clipper->setStencil(hole.get());
        }
        // Inverted, so the background is drawn outside the stencil's shape and left out inside it.
        clipper->setInverted(true);
        clipper->setAlphaThreshold(kAlphaThreshold);
        clipper->addChild(background);
        clipper->setName(kClipperName);
        clipper_ = clipper.get();
        layer_->addChild(clipper, kLayerZOrder, std::string(kClipperName));
    }

    // Must exist before the addButton() calls below, which put their items into it.
    menu_ = engine::Menu::create();
    scene->addChild(menu_, kMenuZOrder, std::string(kMenuName));
    if (size_.width > 0.1f && size_.height > 0.1f) {
        if (engine::RefPtr<engine::Sprite> cover = picture(stencil.c_str())) {
            // The button reuses the stencil picture, fully transparent, at the place and scale of
            // the hole, so the area that reacts matches the lit one.
            cover->setOpacity(0);
            const engine::Size pictureSize = cover->getContentSize();
            auto item = engine::MenuItemSprite::create(cover.get(), nullptr,
                                                       [this](engine::Ref*) { onAreaTouched(); });
            item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            item->setPosition(centre_);
            item->setScale(size_.width / pictureSize.width, size_.height / pictureSize.height);
            areaButton_ = item.get();
            menu_->addItem(item.get());
        }
    }

    layer_->setName(kBackgroundName);
    scene->addChild(layer_, kLayerZOrder, std::string(kBackgroundName));
    touch_.addTouchToEventDispatcher(layer_.get());
    touch_.setTouchListenerEnabled(true);
    keyboard_.addKeyboardToEventDispatcher(layer_.get());

    if (continueButton_) {
        continueItem_ = addButton("shop_button_yes.png", kTextContinue, 27.0f, true);
    }
    if (skipButton_) {
        // The skip text is larger only on screens wider than 720 points; exactly 720 still gives
        // 18.
        skipItem_ =
            addButton("blue_button_no.png", kTextSkip, win.width / 720.0f > 1.0f ? 27.0f : 18.0f, false);
    }
}

// Makes a button three tenths of the screen wide and returns it borrowed from the menu, or null
// when its picture is missing. `right` picks both the side and the answer: right continues, left
// skips.
engine::MenuItem* EventAreaTouch::addButton(const char* pictureName, int text, float fontSize, bool right) {
    engine::RefPtr<engine::Sprite> image = picture(pictureName);
    if (!image) {
        return nullptr;
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Size size = image->getContentSize();
    const float scale = 0.3f * win.width / size.width;
    const float width = size.width * scale;
    const float height = size.height * scale;
    if (auto label = engine::LabelTTF::create(Lang::getStrUtf8(text),
                                              FontManager::getInstance().getTrueTypeFont(), fontSize)) {
        label->setColor(engine::Color3B::WHITE);
        // In the unscaled picture's own points, since the label is its child and grows or shrinks
        // with the button.
        label->setPosition(0.6f * size.width, 0.45f * size.height);
        image->addChild(label);
    }
    // Lets the label fade in together with the picture.
    image->setCascadeOpacityEnabled(true);
    auto item = engine::MenuItemSprite::create(
        image.get(), nullptr, [this, right](engine::Ref*) { right ? onAreaTouched() : onAreaEscape(); });
    item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    item->setScale(scale);
    // The position is the button's centre, so 0.7 of its width leaves a margin of 0.2. On a screen
    // 1000 wide the button is 300 wide: the right one is centred at 790 and ends at 940, the left
    // one is centred at 210 and starts at 60.
    const float x = right ? win.width - 0.7f * width : 0.7f * width;
    item->setPosition(x, buttonsBaseHeight_ + 0.7f * height);
    if (!immediate_) {
        image->setOpacity(0);
        image->runAction(engine::EaseIn::create(engine::FadeTo::create(kButtonFade, 255), kEaseRate));
    }
    menu_->addItem(item.get());
    return item.get();
}

void EventAreaTouch::onAreaTouched() {
    if (listener_ != nullptr) {
        listener_->onTriggered(this);
    }
}

void EventAreaTouch::onAreaEscape() {
    if (listener_ != nullptr) {
        listener_->escape();
    }
}

bool EventAreaTouch::touchBegan() {
    // Declining the touch here also means that any input has no effect on touches unless the event
    // catches them.
    if (!catchTouches_) {
        return false;
    }
    if (anyInput_) {
        onAreaTouched();
    }
    return true;
}

void EventAreaTouch::keyPressed(Key, engine::Event* event) {
    // Never cleared again: after one press seen by this event, later releases are acted on.
    keyPressed_ = true;
    if (swallowKeys_) {
        event->stopPropagation();
    }
}

void EventAreaTouch::keyReleased(Key key, engine::Event* event) {
    // For example, a key still held when a touch ended the last step is released here. It is
    // stopped even when keys are not swallowed, so it reaches neither the lesson nor the game.
    if (!keyPressed_) {
        // The press went to the step before this one.
        event->stopPropagation();
        return;
    }
    if (key == Key::KEY_DPAD_CENTER || key == Key::KEY_ENTER) {
        event->stopPropagation();
        onAreaTouched();
    } else if (key == Key::KEY_BACK) {
        event->stopPropagation();
        onAreaEscape();
    } else if (anyInput_) {
        event->stopPropagation();
        onAreaTouched();
    }
    // Catches keys not handled above, such as an arrow while any input is off.
    if (swallowKeys_) {
        event->stopPropagation();
    }
}
