#include "game/input/DPadControlElement.h"

#include <cstring>
#include <utility>

#include "engine/actions/Actions.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/input/DPadControlManager.h"
#include "game/shell/Helpers.h"

namespace {

constexpr const char* kSelectorName = "visual_selector";
constexpr const char* kFloatPrefix = "bobber_indicator_";
// Above the dialogs and the tutorial's dimming, so a keyboard player always sees where the focus is.
constexpr int kSelectorZOrder = 1000;
constexpr int kPulseTag = 0x0D9AD;

struct FloatIndicator {
    const char* type;
    float fx;
    float fy;
    bool flip;
    const char* part;      ///< the child of the element the fractions refer to, or null for the element
    bool centred = false;  ///< the float's centre, not its lower-left corner, stands at the point
};

constexpr FloatIndicator kFloatIndicators[] = {
    {"bobber_indicator_RT", 0.9f, 0.9f, false, nullptr},
    {"bobber_indicator_RT_flip", 0.9f, 0.9f, true, nullptr},
    {"bobber_indicator_RT_small", 0.8f, 0.8f, false, nullptr},
    {"bobber_indicator_RT_small_flip", 0.8f, 0.8f, true, nullptr},
    {"bobber_indicator_buttons", 0.85f, 0.1f, false, nullptr},
    {"bobber_indicator_buttons_flip", 0.1f, 0.1f, true, nullptr},
    {"bobber_indicator_box", 0.85f, 0.65f, false, nullptr},
    {"bobber_indicator_option", 1.0f, -0.2f, false, nullptr},
    {"bobber_indicator_scroll", 1.0f, 0.5f, false, nullptr},
    {"bobber_indicator_shopitem", 0.95f, 0.8f, false, "ShopPageViewCell::sprBack"},
    {"bobber_indicator_recordItem", 0.95f, 0.8f, false, "RecordsPageViewCell::sprBack"},
    // A row of the vertical shop list is lower than the float: the float rings the row's picture.
    {"bobber_indicator_shoprow", 0.5f, 0.5f, false, "ShopPageViewCell::sprBack", true},
};

const FloatIndicator* floatIndicatorOf(const std::string& type) {
    if (type.rfind(kFloatPrefix, 0) != 0) {
        return nullptr;
    }
    for (const FloatIndicator& indicator : kFloatIndicators) {
        if (type == indicator.type) {
            return &indicator;
        }
    }
    // An unknown float kind stands at the upper right like the plain one.
    return &kFloatIndicators[0];
}

engine::Scene* sceneOf(engine::Node* node) {
    if (node != nullptr && node->getScene() != nullptr) {
        return node->getScene();
    }
    return engine::Director::getInstance()->getRunningScene();
}

}  // namespace

DPadControlElement::DPadControlElement(std::string screen, std::string tag, std::string indicatorType,
                                       Callback callback, engine::Node* visual)
    : visual_(visual),
      restScale_(visual != nullptr ? visual->getScale() : 1.0f),
      screen_(std::move(screen)),
      tag_(std::move(tag)),
      indicatorType_(std::move(indicatorType)) {
    if (callback) {
        callback_ = std::move(callback);
        hasCallback_ = true;
    }
    if (!screen_.empty() && !tag_.empty()) {
        DPadControlManager::getInstance()->addElement(this);
        registered_ = true;
    }
}

DPadControlElement::~DPadControlElement() {
    // The visual node may be going with this element: no more actions on it.
    destroying_ = true;
    if (registered_ && DPadControlManager::exists()) {
        DPadControlManager::getInstance()->removeElement(this);
    }
}

void DPadControlElement::setCallback(Callback callback) {
    callback_ = std::move(callback);
    hasCallback_ = static_cast<bool>(callback_);
}

void DPadControlElement::setParams(const std::string& screen, const std::string& tag,
                                   const std::string& indicatorType) {
    if (registered_ && DPadControlManager::exists()) {
        DPadControlManager::getInstance()->removeElement(this);
        registered_ = false;
    }
    screen_ = screen;
    tag_ = tag;
    indicatorType_ = indicatorType;
    if (visual_ != nullptr) {
        restScale_ = visual_->getScale();
    }
    if (!screen_.empty() && !tag_.empty()) {
        DPadControlManager::getInstance()->addElement(this);
        registered_ = true;
    }
}

void DPadControlElement::setVisualElement(engine::Node* node) {
    if (visual_ != nullptr) {
        visual_->stopAllActions();
    }
    visual_ = node;
    if (visual_ != nullptr) {
        restScale_ = visual_->getScale();
    }
}

void DPadControlElement::call() {
    if (hasCallback_ && callback_) {
        // A copy: the action may close the screen that owns this element.
        Callback callback = callback_;
        callback(nullptr);
    }
}

void DPadControlElement::setActionVE(engine::RefPtr<engine::Action> action) {
    if (visual_ != nullptr) {
        visual_->stopAllActions();
        visual_->runAction(std::move(action));
    }
}

void DPadControlElement::runActionVE(engine::RefPtr<engine::Action> action) {
    if (visual_ != nullptr) {
        visual_->runAction(std::move(action));
    }
}

void DPadControlElement::makeSelected() {
    if (visual_ == nullptr) {
        return;
    }
    if (const FloatIndicator* kind = floatIndicatorOf(indicatorType_)) {
        engine::Scene* scene = sceneOf(visual_);
        if (scene == nullptr) {
            return;
        }
        scene->removeChildByName(kSelectorName);
        engine::RefPtr<engine::Sprite> selector = createSprite("indicator_0.png");
        const engine::Size picture = selector->getContentSize();
        if (picture.height <= 0.0f) {
            return;
        }
        engine::Node* part = visual_;
        if (kind->part != nullptr) {
            if (engine::Node* child = visual_->getChildByName(kind->part)) {
                part = child;
            }
        }
        const engine::Size size = part->getContentSize();
        const engine::Vec2 at =
            part->convertToWorldSpace(engine::Vec2(kind->fx * size.width, kind->fy * size.height));
        const float winH = engine::Director::getInstance()->getWinSize().height;
        const float scale = winH / 8.0f / picture.height;
        selector->setAnchorPoint(kind->centred ? engine::Vec2(0.5f, 0.5f) : engine::Vec2(0.0f, 0.0f));
        selector->setScale(kind->flip ? -scale : scale, scale);
        selector->setPosition(scene->convertToNodeSpace(at));
        selector->setName(kSelectorName);
        scene->addChild(selector, kSelectorZOrder, std::string(kSelectorName));
        applyBobberSelectionAction(selector.get());
        return;
    }
    // "std", and every kind without a picture of its own: a slow yellow pulse.
    const float rest = restScale_;
    auto grow = engine::EaseIn::create(engine::Spawn::create(engine::TintTo::create(1.5f, 255, 255, 0),
                                                             engine::ScaleTo::create(1.5f, 1.3f * rest)),
                                       3.0f);
    auto shrink = engine::EaseOut::create(engine::Spawn::create(engine::TintTo::create(1.5f, 255, 255, 255),
                                                                engine::ScaleTo::create(1.5f, rest)),
                                          3.0f);
    auto pulse = engine::RepeatForever::create(engine::Sequence::create(grow, shrink));
    pulse->setTag(kPulseTag);
    // A button's pictures are its children: they take the tint only when it is passed on to them.
    visual_->setCascadeColorEnabled(true);
    visual_->stopAllActionsByTag(kPulseTag);
    visual_->runAction(pulse);
}

void DPadControlElement::makeNotSelected() {
    if (visual_ == nullptr) {
        return;
    }
    if (floatIndicatorOf(indicatorType_) != nullptr) {
        // A visual node going away with this element can no longer say which scene it was on.
        if (engine::Scene* scene = sceneOf(destroying_ ? nullptr : visual_)) {
            scene->removeChildByName(kSelectorName);
        }
        return;
    }
    if (destroying_) {
        return;
    }
    visual_->stopAllActionsByTag(kPulseTag);
    auto settle = engine::Spawn::create(engine::TintTo::create(0.5f, 255, 255, 255),
                                        engine::ScaleTo::create(0.5f, restScale_));
    settle->setTag(kPulseTag);
    visual_->runAction(settle);
}
