#include "game/ui/LayerBox.h"

#include <string>
#include <utility>

#include "engine/actions/MoveActions.h"
#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/input/DPadControlManager.h"
#include "game/input/DPadControlNode.h"
#include "game/services/Analytics.h"
#include "game/shell/Helpers.h"
#include "game/shell/ScreenSheets.h"
#include "game/shell/TarvoSound.h"
#include "game/tutorial/CoordinateCollector.h"
#include "game/ui/LayerDialog.h"
#include "game/ui/ScreenHost.h"

using engine::RefPtr;

namespace {

// The box stands with its centre at these shares of its own size from the window's corner, so that only
// its upper right part shows.
constexpr float kPlaceX = 0.2f;
constexpr float kPlaceY = 0.25f;
// The box is this share of the window's width tall.
constexpr float kHeightShare = 0.35f;
// The touch area: the box's lower left part; the closed lid is lower.
constexpr float kHitWidth = 0.7f;
constexpr float kHitHeight = 0.75f;
constexpr float kClosedLid = 0.7f;

std::string boxPictureName(int openState, const char* lid) {
    return "boxes/box_" + std::to_string(openState) + "_" + lid + ".webp";
}

}  // namespace

RefPtr<LayerBox> LayerBox::create(int number) {
    return engine::createWithInit<LayerBox>(number);
}

bool LayerBox::hitsBox(engine::Vec2 touch, engine::Size box, bool open) {
    return touch.x <= kHitWidth * box.width &&
           touch.y <= kHitHeight * box.height * (open ? 1.0f : kClosedLid);
}

LayerBox::~LayerBox() {
    removeTouchFromEventDispatcher(this);
    removeKeyboardFromEventDispatcher(this);
}

bool LayerBox::init(int number) {
    if (!engine::Layer::init()) {
        return false;
    }
    openState_ = number == 0 ? 1 : 0;
    const std::string closedName = boxPictureName(openState_, "closed");
    const std::string openName = boxPictureName(openState_, "open");
    closed_ = createSprite(closedName.c_str());
    open_ = createSprite(openName.c_str());
    for (const auto& [picture, name] :
         {std::pair{closed_.get(), &closedName}, std::pair{open_.get(), &openName}}) {
        if (!isPictureLoaded(picture)) {
            engine::log("LayerBox: picture not found:%s", name->c_str());
            return false;
        }
    }
    const float w = engine::Director::getInstance()->getWinSize().width;
    boxScale_ = kHeightShare * w / closed_->getContentSize().height;
    for (engine::Sprite* picture : {closed_.get(), open_.get()}) {
        picture->setScale(boxScale_);
        const engine::Size size = picture->getBoundingBox().size;
        picture->setPosition(kPlaceX * size.width, kPlaceY * size.height);
        addChild(picture);
    }
    open_->setVisible(false);
    // Enter on the box (key or gamepad) opens and closes it as a touch does.
    DPadControlNode::attach(closed_.get(), "main", "box", "bobber_indicator_RT",
                            [this](engine::Ref*) { controlBoxClicked(); });
    // Open, the box is the way out of its grid of slots: below the bottom row.
    DPadControlNode::attach(open_.get(), kDpadMenuScreen, "box", "bobber_indicator_RT", [this](engine::Ref*) {
        ScreenHost* host = ScreenHost::current();
        if (isOpen() && host != nullptr && host->getState() == ST_OPEN_BOX) {
            closeBox();
        }
    });

    setTouchBegan([this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); });
    addTouchToEventDispatcher(this);
    setTouchListenerEnabled(true);
    setKeyReleased(
        [this](engine::EventKeyboard::KeyCode key, engine::Event* event) { onKeyReleased(key, event); });
    addKeyboardToEventDispatcher(this);
    setKeyboardListenerEnabled(false);
    return true;
}

void LayerBox::onEnter() {
    engine::Layer::onEnter();
    CoordinateCollector::getInstance()->registerNode("LayerBox::box", closed_.get());
}

void LayerBox::showLid(bool open) {
    open_->setVisible(open);
    closed_->setVisible(!open);
}

void LayerBox::openBox() {
    ScreenHost* host = ScreenHost::current();
    if (menu_ || host == nullptr || (host->getState() != ST_START && host->getState() != ST_TARGET)) {
        return;
    }
    TarvoSound::play_effect(EFFECT_TAP, false);
    if (ScreenSheets::get().areLoaded(ScreenSheets::shopSheets())) {
        addMenu();
    } else {
        // The slots show the tackle from the shop's sheets: the lid opens now, the slots come on the frame
        // the sheets are in (if the box is still open then).
        RefPtr<LayerBox> keep(this);
        ScreenSheets::get().use(ScreenSheets::shopSheets(), [keep] {
            if (keep->isOpen() && !keep->menu_) {
                keep->addMenu();
            }
        });
    }
    host->openScreen(ST_OPEN_BOX);
    openState_ = 1;
    showLid(true);
    setKeyboardListenerEnabled(true);
    gaLogScreen(GA_SHOP);
}

void LayerBox::addMenu() {
    menu_ = LayerBoxMenu::create();
    if (menu_) {
        addChild(menu_, 1);
        DPadControlManager::getInstance()->activateScreen(kDpadMenuScreen);
    }
}

void LayerBox::closeBox() {
    ScreenHost* host = ScreenHost::current();
    if (host == nullptr) {
        return;
    }
    TarvoSound::play_effect(EFFECT_TAP, false);
    // Entering ST_START again would start its first frame over.
    if (host->getState() != ST_START) {
        host->backToIdle();
    }
    if (menu_) {
        if (engine::Menu* slots = menu_->getMenu()) {
            slots->setEnabled(false);
            for (const auto& child : slots->getChildren()) {
                const engine::Size size = child->getBoundingBox().size;
                child->stopAllActions();
                child->runAction(
                    engine::MoveTo::create(kFoldTime, engine::Vec2(size.width / 2.0f, size.height / 2.0f)));
            }
        }
        engine::Node* timers = host->getScreenScene() != nullptr
                                   ? static_cast<engine::Node*>(host->getScreenScene())
                                   : static_cast<engine::Node*>(this);
        RefPtr<LayerBox> keep(this);
        RefPtr<LayerBoxMenu> folded = menu_;
        timers->scheduleOnce(
            [keep, folded](float) {
                folded->removeFromParent(true);
                if (keep->menu_ == folded) {
                    keep->menu_ = nullptr;
                }
            },
            kRemoveDelay, kRemoveKey);
    }
    openState_ = 0;
    showLid(false);
    setKeyboardListenerEnabled(false);
}

void LayerBox::controlBoxClicked() {
    if (isOpen()) {
        closeBox();
    } else {
        openBox();
    }
}

void LayerBox::reloadMenu() {
    if (!isOpen() || !menu_) {
        return;
    }
    removeChild(menu_.get(), true);
    menu_ = LayerBoxMenu::create();
    if (menu_) {
        addChild(menu_, 1);
        // Back from the shop: the keys are on the slots again, at the one the shop was opened from.
        DPadControlManager::getInstance()->activateScreen(kDpadMenuScreen);
    }
}

bool LayerBox::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!isVisible() || !hitsBox(touch->getLocation(), closed_->getBoundingBox().size, isOpen())) {
        return false;
    }
    if (isOpen()) {
        closeBox();
    } else {
        openBox();
    }
    return true;
}

void LayerBox::onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) {
    if (keyCode != engine::EventKeyboard::KeyCode::KEY_BACK || !isOpen()) {
        return;
    }
    event->stopPropagation();
    ScreenHost* host = ScreenHost::current();
    if (host != nullptr && host->getState() == ST_OPEN_BOX) {
        closeBox();
    }
}
