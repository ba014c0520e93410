/*
 * Builds and drives the common frame of a list screen: two banners, a title, a back button and a
 * table between them. A screen calls build first, then listenForKeys and show; the later methods
 * use the nodes and measures that build stores. Two flags steer the rest: hidden_ follows show and
 * hide, while leaving_ is set once by beginLeave and blocks repeated Back presses and D-pad keys.
 * The static open and close helpers add the finished layer to the screen host or remove it, and
 * keep the host's state in step.
 */
#include "game/records/RecordsFrame.h"

#include <algorithm>
#include <utility>

#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItemSprite.h"
#include "game/input/DPadControlManager.h"
#include "game/input/DPadControlNode.h"
#include "game/shell/FontManager.h"
#include "game/shell/Helpers.h"
#include "game/shell/TarvoSound.h"
#include "game/ui/LayerDialog.h"
#include "game/ui/MenuState.h"
#include "game/ui/ScreenHost.h"

using engine::RefPtr;

namespace {

// Times in seconds. On the way in the banners move first and the table follows; on the way out the
// table goes first and the banners wait for kHideDelay. The last banner stops at 0.3 + 0.1 = 0.4,
// so kDoneDelay must not be less than kHideDelay plus kBannerSlide, or the screen would be closed
// in mid-slide.
constexpr float kBannerSlide = 0.1f;
constexpr float kTableSlide = 0.3f;
constexpr float kHideDelay = 0.3f;
constexpr float kDoneDelay = 0.4f;

engine::Size winSize() {
    return engine::Director::getInstance()->getWinSize();
}

}  // namespace

float RecordsFrame::screenScale(float windowWidth) {
    // A window 1080 wide gives 1.5 and one 720 wide gives 1; at 240 the quotient is 0.33, so the
    // floor of 0.5 keeps text readable.
    return std::max(windowWidth / 720.0f, 0.5f);
}

engine::Size RecordsFrame::rowSize(float windowWidth) {
    const float k = windowWidth <= 240.0f ? 0.6f : 0.5f;
    // The casts cut off fractions: a window 720 wide gives rows of 684 by 360, one 240 wide gives
    // 228 by 144.
    return engine::Size(static_cast<float>(static_cast<int>(0.95f * windowWidth)),
                        static_cast<float>(static_cast<int>(k * windowWidth)));
}

RefPtr<engine::Sprite> RecordsFrame::picture(const char* who, const std::string& name) {
    RefPtr<engine::Sprite> sprite = createSprite(name.c_str());
    if (!isPictureLoaded(sprite.get())) {
        engine::log("%s: picture not found:%s", who, name.c_str());
        return nullptr;
    }
    return sprite;
}

bool RecordsFrame::openOnHost(int tag, stateFishing state,
                              const std::function<engine::RefPtr<engine::Layer>()>& make) {
    ScreenHost* host = ScreenHost::current();
    // Checked before make runs, because making a screen has effects of its own, such as taking
    // over the D-pad.
    if (host == nullptr || !isMenuState(host->getState())) {
        return false;
    }
    RefPtr<engine::Layer> layer = make();
    if (!layer) {
        host->backToIdle();
        return false;
    }
    // The layer joins the scene before the host changes state; the scene then holds it after the
    // local reference ends.
    host->getScreenScene()->addChild(layer, 0, tag);
    host->openScreen(state);
    return true;
}

void RecordsFrame::closeOnHost(int tag, const std::function<bool(engine::Node*)>& isScreen) {
    ScreenHost* host = ScreenHost::current();
    if (host == nullptr) {
        return;
    }
    engine::Node* layer = host->getScreenScene()->getChildByTag(tag);
    // The host goes idle only if a layer was really removed, so a call with nothing open, or with
    // another kind of node under the tag, leaves its state alone.
    if (layer != nullptr && isScreen(layer)) {
        layer->removeFromParent(true);
        host->backToIdle();
    }
}

bool RecordsFrame::build(engine::Layer& layer, const std::string& title, float topInset,
                         engine::TableViewDataSource* source, engine::TableViewDelegate* delegate,
                         const std::string& dpadScreen, std::function<void()> back) {
    dpadScreen_ = dpadScreen;
    const engine::Size win = winSize();
    const float s = screenScale(win.width);
    header_ = picture("RecordsFrame", "zagl_verh.png");
    footer_ = picture("RecordsFrame", "zagl_niz.png");
    RefPtr<engine::Sprite> backPicture = picture("RecordsFrame", "back.png");
    // All pictures are checked before anything is added to the layer, so this failure leaves the
    // layer without children from here.
    if (!header_ || !footer_ || !backPicture) {
        return false;
    }
    // Both nodes rest at (0, 0) and their children stand at window coordinates, so moving one node
    // slides a whole banner with its title or button.
    top_ = engine::Node::create();
    bottom_ = engine::Node::create();
    layer.addChild(top_, 2);
    layer.addChild(bottom_, 2);

    const engine::Size headerSize = header_->getContentSize();
    bannerScale_ = win.width / headerSize.width;
    const float d = bannerScale_;
    // Centre of the header, hung below the inset. With a window 720 by 1280, a header 720 by 120
    // and an inset of 86.4, this is 1280 - 86 - 60 = 1134.
    headerY_ = win.height - static_cast<float>(static_cast<int>(topInset)) - d * headerSize.height / 2.0f;
    header_->setScale(d);
    header_->setPosition(win.width / 2.0f, headerY_);
    top_->addChild(header_);
    const engine::Size footerSize = footer_->getContentSize();
    const float f = win.width / footerSize.width;
    footer_->setScale(f);
    footerY_ = f * footerSize.height / 2.0f;
    footer_->setPosition(win.width / 2.0f, footerY_);
    bottom_->addChild(footer_);

    // The title keeps to the header's scaled height, so a long one never runs out of the banner.
    title_ = engine::LabelTTF::create(title, FontManager::getInstance().getTrueTypeFont(),
                                      (win.width <= 240.0f ? 40.0f : 50.0f) * s,
                                      engine::Size(0.7f * win.width, d * headerSize.height),
                                      engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!title_) {
        engine::log("RecordsFrame: title label failed");
        return false;
    }
    title_->setPosition(win.width / 2.0f, headerY_);
    top_->addChild(title_, 2, kTitleTag);

    // Kept as a member because the button and the Back key share it. Both callbacks capture this
    // frame, so it must live as long as they can fire.
    back_ = std::move(back);
    RefPtr<engine::MenuItemSprite> backItem =
        engine::MenuItemSprite::create(backPicture.get(), nullptr, [this](engine::Ref*) {
            if (back_) {
                back_();
            }
        });
    if (!backItem) {
        return false;
    }
    backItem->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    backItem->setScale(d);
    // The centre is one scaled button width from the left edge, which leaves half a width free
    // beside it: a button 80 wide covers 40 to 120.
    backItem->setPosition(backPicture->getContentSize().width * d, 0.8f * footerY_);
    RefPtr<engine::Menu> backMenu = engine::Menu::create();
    backMenu->setPosition(0.0f, 0.0f);
    backMenu->addChild(backItem);
    bottom_->addChild(backMenu, 3);
    if (!dpadScreen_.empty()) {
        DPadControlNode::attach(backItem.get(), dpadScreen_, kBackTag, "bobber_indicator_buttons");
    }

    // The side margin is half of the 5 percent that the table leaves free. The lower edge sits at
    // 0.85 of the footer's height, so with equal banner scales the rows run slightly behind the
    // footer. The banners have the higher z order and cover them.
    tableRest_ = engine::Vec2(0.025f * win.width, d * 0.85f * footerSize.height);
    // The table starts at the header's lower edge, so the first row's name is never under the header.
    const float tableHeight = headerY_ - d * 0.5f * headerSize.height - tableRest_.y;
    table_ = engine::TableView::create(source, engine::Size(0.95f * win.width, tableHeight));
    if (!table_) {
        return false;
    }
    table_->setDirection(engine::ScrollView::Direction::Vertical);
    table_->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    table_->setDelegate(delegate);
    table_->setPosition(tableRest_);
    layer.addChild(table_, 1);
    // Calls into the source at once, so the screen's list must already be loaded.
    table_->reloadData();

    // Rows scrolled under a banner must not take touches through it, and nothing reaches the lake below.
    engine::EventDispatcher& dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (engine::Sprite* bar : {header_.get(), footer_.get()}) {
        RefPtr<engine::EventListenerTouchOneByOne> shield = engine::EventListenerTouchOneByOne::create();
        shield->setSwallowTouches(true);
        shield->onTouchBegan = [bar](engine::Touch* touch, engine::Event*) {
            // The box is in the parent's coordinates, and the parent moves during the slides, so
            // the touch is converted on each call. Touches outside the banner return false and go
            // on to other listeners.
            const engine::Vec2 local = bar->getParent()->convertToNodeSpace(touch->getLocation());
            return bar->getBoundingBox().containsPoint(local);
        };
        dispatcher.addEventListenerWithSceneGraphPriority(shield, bar);
    }
    RefPtr<engine::EventListenerTouchOneByOne> rest = engine::EventListenerTouchOneByOne::create();
    rest->setSwallowTouches(true);
    // Accepts every touch that gets this far, wherever it lies.
    rest->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    dispatcher.addEventListenerWithSceneGraphPriority(rest, &layer);
    return true;
}

float RecordsFrame::hiddenTopY() const {
    // An offset for top_, not a screen height. It first makes up the distance from the header's
    // centre to the window's top, inset included, then adds 1.1 header heights. With 1280, 1134
    // and 120 it is 146 + 132 = 278, which leaves the header's lower edge 72 above the window.
    return winSize().height - headerY_ + 1.1f * header_->getBoundingBox().size.height;
}

float RecordsFrame::hiddenBottomY() const {
    // A footer 100 high moves down by 110, so its upper edge ends 10 below the window.
    return -1.1f * footer_->getBoundingBox().size.height;
}

void RecordsFrame::show() {
    if (!hidden_ || !table_) {
        return;
    }
    hidden_ = false;
    // hidden_ changes as soon as a slide begins, so the opposite slide may still be running; its
    // actions would fight the new ones over the position.
    for (engine::Node* node : {top_.get(), bottom_.get(), static_cast<engine::Node*>(table_.get())}) {
        node->stopAllActions();
    }
    top_->setPosition(0.0f, hiddenTopY());
    top_->runAction(engine::MoveTo::create(kBannerSlide, engine::Vec2(0.0f, 0.0f)));
    bottom_->setPosition(0.0f, hiddenBottomY());
    bottom_->runAction(engine::MoveTo::create(kBannerSlide, engine::Vec2(0.0f, 0.0f)));
    // Starts a full table height below the window, so no row shows while the banners come in.
    table_->setPosition(tableRest_.x, -table_->getBoundingBox().size.height);
    table_->runAction(engine::Sequence::create(engine::DelayTime::create(kBannerSlide),
                                               engine::MoveTo::create(kTableSlide, tableRest_)));
}

bool RecordsFrame::hide(engine::Node* timerHost, std::function<void()> done) {
    if (hidden_ || !table_) {
        return false;
    }
    // Set at the start of the slide, so a second call is refused and its completion is dropped.
    hidden_ = true;
    for (engine::Node* node : {top_.get(), bottom_.get(), static_cast<engine::Node*>(table_.get())}) {
        node->stopAllActions();
    }
    top_->runAction(
        engine::Sequence::create(engine::DelayTime::create(kHideDelay),
                                 engine::MoveTo::create(kBannerSlide, engine::Vec2(0.0f, hiddenTopY()))));
    bottom_->runAction(
        engine::Sequence::create(engine::DelayTime::create(kHideDelay),
                                 engine::MoveTo::create(kBannerSlide, engine::Vec2(0.0f, hiddenBottomY()))));
    table_->runAction(engine::MoveTo::create(
        kTableSlide, engine::Vec2(table_->getPositionX(), -table_->getBoundingBox().size.height)));
    // The completion is timed on timerHost rather than chained to an action, so it does not depend
    // on the sliding nodes, whose actions can be stopped.
    timerHost->scheduleOnce(
        [done = std::move(done)](float) {
            if (done) {
                done();
            }
        },
        kDoneDelay, kHideKey);
    return true;
}

bool RecordsFrame::beginLeave() {
    if (leaving_ || hidden_) {
        return false;
    }
    leaving_ = true;
    TarvoSound::play_effect(EFFECT_TAP, false);
    return true;
}

void RecordsFrame::hideScreen(engine::Node& screen, std::function<void()> done) {
    // The completion usually removes the screen from its parent, so the timer runs on the parent,
    // which stays. The screen itself serves only when it has no parent.
    engine::Node* timerHost = screen.getParent() != nullptr ? screen.getParent() : &screen;
    // Held by the timer's callback, so neither the screen nor the frame inside it is destroyed
    // before the completion has run.
    RefPtr<engine::Node> keep(&screen);
    hide(timerHost, [keep, done = std::move(done)] {
        if (done) {
            done();
        }
    });
}

void RecordsFrame::listenForKeys(engine::Layer& screen, KeyboardInterface& keys,
                                 std::function<void(engine::EventKeyboard::KeyCode)> walk) {
    using Key = engine::EventKeyboard::KeyCode;
    keys.setKeyPressed([this, walk = std::move(walk)](Key key, engine::Event* event) {
        // Comes before the checks, so keys that are ignored here, for instance during the slide
        // out, do not reach listeners behind this screen either.
        event->stopPropagation();
        DPadControlManager* dpad = DPadControlManager::getInstance();
        // The last test leaves keys alone while some other D-pad screen is the active one.
        if (leaving_ || hidden_ || dpadScreen_.empty() || dpad->getCurrentScreen() != dpadScreen_) {
            return;
        }
        const bool vertical = key == Key::KEY_UP_ARROW || key == Key::KEY_DPAD_UP || key == Key::KEY_W ||
                              key == Key::KEY_DOWN_ARROW || key == Key::KEY_DPAD_DOWN || key == Key::KEY_S;
        // Read before applyKey, so the choice below rests on the state the player saw when
        // pressing the key, even if applying it changes the indicator.
        const bool shown = dpad->isIndicatorShown();
        if (vertical && walk && shown) {
            walk(key);
        }
        if (dpad->applyKey(key, event) || !vertical || !shown || !table_) {
            return;
        }
        // Nothing to move to up or down: the keys browse the list instead.
        const bool up = key == Key::KEY_UP_ARROW || key == Key::KEY_DPAD_UP || key == Key::KEY_W;
        engine::TableViewDataSource* source = table_->getDataSource();
        const float row = source != nullptr ? source->tableCellSizeForIndex(table_.get(), 0).height : 0.0f;
        const engine::Vec2 lowest = table_->minContainerOffset();
        const engine::Vec2 highest = table_->maxContainerOffset();
        engine::Vec2 offset = table_->getContentOffset();
        // Up lowers the offset, which moves the content down and brings earlier rows into view.
        // With a lowest offset of -811 and rows 360 high, Down goes from -811 to -451. The upper
        // bound is raised to at least lowest because std::clamp needs ordered bounds, and rows
        // that do not fill the table can turn them round.
        offset.y = std::clamp(offset.y + (up ? -row : row), lowest.y, std::max(lowest.y, highest.y));
        table_->setContentOffset(offset);
    });
    keys.setKeyReleased([this](Key key, engine::Event* event) {
        // Back acts on release, and other released keys travel on. Repeats are stopped by the
        // action's own call to beginLeave.
        if (key == Key::KEY_BACK) {
            event->stopPropagation();
            if (back_) {
                back_();
            }
        }
    });
    keys.addKeyboardToEventDispatcher(&screen);
}

void RecordsFrame::scrollToRow(ssize_t idx) {
    engine::TableViewDataSource* source = table_ ? table_->getDataSource() : nullptr;
    if (source == nullptr || idx < 0 || idx >= source->numberOfCellsInTableView(table_.get())) {
        return;
    }
    const float bottom = table_->offsetFromIndex(idx).y;
    const float top = bottom + source->tableCellSizeForIndex(table_.get(), idx).height;
    const float view = table_->getViewSize().height;
    engine::Vec2 offset = table_->getContentOffset();
    // The visible part of the content runs from -offset.y to view - offset.y. A row whose upper
    // edge lies beyond it is brought down to the table's upper edge.
    if (top > view - offset.y) {
        offset.y = view - top;
    }
    // Tested second, so the lower edge wins for a row taller than the table. With a view of 989,
    // an offset of -811 and a row from 360 to 720, the visible part starts at 811; the offset
    // becomes -360 and the row sits at the table's lower edge.
    if (bottom < -offset.y) {
        offset.y = -bottom;
    }
    const engine::Vec2 lowest = table_->minContainerOffset();
    const engine::Vec2 highest = table_->maxContainerOffset();
    offset.y = std::clamp(offset.y, lowest.y, std::max(lowest.y, highest.y));
    table_->setContentOffset(offset);
}
