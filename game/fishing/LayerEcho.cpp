/*
 * Builds a radar panel from nested nodes, slides it in and out at the right window edge, and uses
 * the scanline's endless action as the clock for the sounder. Each turn of that action ends in
 * onSweepEnd, which reports the elapsed seconds to Echo, then reads charge and bonus back and
 * redraws the cells and the icon from them. Sliding moves the container and is tracked by hidden
 * and tucked, so sweeps go on while the panel is out of view. During init the clipping windows
 * have to exist before the pictures are put in them, and the scanline before the sweep starts.
 */
#include "game/fishing/LayerEcho.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/gfx/Animate.h"
#include "engine/gfx/Animation.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItemSprite.h"
#include "game/data/DataModel.h"
#include "game/fishing/Echo.h"
#include "game/shell/Helpers.h"
#include "game/shell/TarvoSound.h"
#include "game/ui/ScreenHost.h"

namespace {

constexpr const char* kFramePicture = "echo_frame1.png";
constexpr const char* kStencilPicture = "echo_frame1_stencil.png";
constexpr const char* kButtonPicture = "echo_backgroung.png";
constexpr const char* kScanlinePicture = "echo_scanline_w.png";
constexpr const char* kCellPictures[] = {"echo_cell1.png", "echo_cell2.png", "echo_cell3.png",
                                         "echo_cell4.png", "echo_cell5.png"};
// The charge part above which cells 1 to 4 light up; cell 5 is lit whenever the sounder is not recharging.
constexpr float kCellThresholds[] = {0.9f, 0.75f, 0.5f, 0.25f};
// The radar icon of each bonus 1 … 5.
constexpr const char* kIconPictures[] = {"echo_single_fish.png", "echo_multiple_fish.png",
                                         "echo_big_fish.png", "echo_crystal.png", "echo_question.png"};
const std::vector<std::string> kChargingFrames = {"charging_frame_0.png", "charging_frame_1.png",
                                                  "charging_frame_2.png", "charging_frame_3.png"};
// Four frames of one second each make a loop of 4 s, as long as one full turn of the scanline.
constexpr float kChargingFrameSeconds = 1.0f;

// Share of the window the panel may take at most, across and up.
constexpr float kMaxWidthShare = 0.25f;
constexpr float kMaxHeightShare = 0.15f;
// The panel's centre when shown: this share of its width in from the right edge, this share of the
// window's height up.
constexpr float kRightInset = 0.45f;
constexpr float kHeightShare = 0.86f;

constexpr float kStencilAlphaThreshold = 0.05f;
constexpr uint8_t kPartOpacity = 180;
// The button's touch area is wider than its picture, which sits in its middle.
constexpr float kTouchWidthShare = 1.4f;
// Half of the extra touch width: (1.4 - 1) / 2 = 0.2, so a picture 100 wide gets 20 on either side
// in an area of 140. Change it together with kTouchWidthShare.
constexpr float kPictureInset = 0.2f;
// The scanline travels at this share of the frame's width per second; the icon window keeps its pace.
constexpr float kScanSpeedShare = 0.75f;
// Has to equal kScanSpeedShare times kSweepSeconds, 0.75 * 2 = 1.5, or the scanline and the icon
// window would move at different speeds.
constexpr float kScanTravelShare = 1.5f;
constexpr float kIconFadeDelay = 2.0f;
// The 2 s delay and this fade end 3.6 s after a reveal begins, inside the 4 s until the next one.
constexpr float kIconFadeSeconds = 1.6f;
constexpr float kIconFadeRate = 3.0f;

// Seconds of running one sweep accounts for: the sweep and the rest after it.
constexpr float kSecondsPerSweep = LayerEcho::kSweepSeconds + LayerEcho::kRestSeconds;

enum ZOrder {
    Z_BUTTON = 0,
    Z_ICON_WINDOW = 2,
    Z_SCAN_WINDOW = 3,
    Z_FRAME = 4,
    Z_CHARGING = 5,
};

// Reads the data model afresh on each call, so a change of equipment counts from the next show().
// An idEcho of 0 or less means no sounder.
bool isSounderEquipped() {
    EchoRecord echo;
    DataModel::getDataModel()->getCurrentEcho(echo);
    return echo.idEcho > 0;
}

// A clipping window in the shape of the frame's stencil, the size of the stencil.
engine::RefPtr<engine::ClippingNode> makeWindow() {
    engine::RefPtr<engine::Sprite> stencil = createSprite(kStencilPicture);
    engine::RefPtr<engine::ClippingNode> window = engine::ClippingNode::create(stencil.get());
    if (!window) {
        return nullptr;
    }
    window->setAlphaThreshold(kStencilAlphaThreshold);
    window->setInverted(false);
    window->setContentSize(stencil->getContentSize());
    return window;
}

}  // namespace

// The flag counts only in ST_START and ST_TARGET, where a cast still in progress blocks the
// dialog. A state without a case here, such as one added later, leaves the button without effect.
LayerEcho::ButtonAction LayerEcho::getButtonAction(stateFishing state, bool castInProgress) {
    switch (state) {
        case ST_SWING:
        case ST_CAST:
        case ST_WAIT:
        case ST_NIBBLE:
            return ButtonAction::TuckToggle;
        case ST_START:
        case ST_TARGET:
            return castInProgress ? ButtonAction::None : ButtonAction::OpenDialog;
        default:
            return ButtonAction::None;
    }
}

engine::RefPtr<LayerEcho> LayerEcho::create() {
    return engine::createWithInit<LayerEcho>();
}

bool LayerEcho::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    container = engine::Node::create();
    frame = createSprite(kFramePicture);
    if (!container || !frame) {
        return false;
    }
    const engine::Size frameSize = frame->getContentSize();
    // Both sizes are divisors in the scale below.
    if (frameSize.width <= 0.0f || frameSize.height <= 0.0f) {
        engine::log("LayerEcho: the frame picture %s is missing", kFramePicture);
        return false;
    }
    frameWidth = frameSize.width;
    // The smaller ratio wins, so the panel keeps its proportions and stays within both limits. In
    // an 800 x 480 window a 200 x 100 frame gives min(1.0, 0.72) = 0.72, a panel 144 wide and 72
    // high.
    const float scale = std::min(kMaxWidthShare * win.width / frameSize.width,
                                 kMaxHeightShare * win.height / frameSize.height);
    panelWidth = scale * frameSize.width;
    container->setScale(scale);
    // With the same numbers x is 800 - 0.45 * 144 = 735.2 and y is 0.86 * 480 - 36 = 376.8, so the
    // height share marks the panel's top edge.
    shownPosition = engine::Vec2(win.width - kRightInset * panelWidth,
                                 kHeightShare * win.height - 0.5f * scale * frameSize.height);
    addChild(container);
    container->addChild(frame, Z_FRAME);

    if (!initWindows(frameWidth) || !initButton() || !initPictures()) {
        return false;
    }
    startSweeping();

    checkCharge();
    // Flag and place are set directly because hide() would slide the panel. One panel width to the
    // right, the centre lies 0.55 widths past the window's edge and the left side clears it by
    // 0.05.
    hidden = true;
    container->setPosition(shownPosition + engine::Vec2(panelWidth, 0.0f));
    return true;
}

bool LayerEcho::initWindows(float width) {
    scanWindow = makeWindow();
    iconWindow = makeWindow();
    if (!scanWindow || !iconWindow) {
        return false;
    }
    container->addChild(scanWindow, Z_SCAN_WINDOW);
    iconWindow->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    iconWindow->setPosition(-0.5f * width, 0.0f);
    container->addChild(iconWindow, Z_ICON_WINDOW);
    return true;
}

bool LayerEcho::initButton() {
    menu = engine::Menu::create();
    engine::RefPtr<engine::Sprite> picture = createSprite(kButtonPicture);
    if (!menu || !picture) {
        return false;
    }
    engine::RefPtr<engine::MenuItemSprite> item = engine::MenuItemSprite::create(
        picture.get(), nullptr, [this](engine::Ref* sender) { onButtonEcho(sender); });
    if (!item) {
        return false;
    }
    const engine::Size pictureSize = picture->getContentSize();
    item->setContentSize(engine::Size(kTouchWidthShare * pictureSize.width, pictureSize.height));
    picture->setPosition(kPictureInset * pictureSize.width, 0.0f);
    menu->setPosition(0.0f, 0.0f);
    menu->addItem(item.get());
    container->addChild(menu, Z_BUTTON);
    return true;
}

bool LayerEcho::initPictures() {
    scanline = createSprite(kScanlinePicture);
    chargingPicture = createSprite(kChargingFrames.front().c_str());
    if (!scanline || !chargingPicture) {
        return false;
    }
    // Anchored at its right edge and placed at the frame's left side, the whole line starts
    // outside the frame and enters right edge first.
    scanline->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    scanline->setPosition(-0.5f * frameWidth, 0.0f);
    scanWindow->addChild(scanline);

    for (int i = 0; i < kIconCount; ++i) {
        icons[i] = createSprite(kIconPictures[i]);
        if (!icons[i]) {
            return false;
        }
        // No icon shows before the first sweep has read the bonus.
        icons[i]->setVisible(false);
        iconWindow->addChild(icons[i]);
    }

    for (int i = 0; i < kCellCount; ++i) {
        cells[i] = createSprite(kCellPictures[i]);
        if (!cells[i]) {
            return false;
        }
        cells[i]->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        cells[i]->setOpacity(kPartOpacity);
        frame->addChild(cells[i]);
    }

    chargingPicture->setOpacity(kPartOpacity);
    chargingPicture->setVisible(Echo::getInstance()->isCharging());
    container->addChild(chargingPicture, Z_CHARGING);
    if (engine::RefPtr<engine::Animation> animation =
            engine::Animation::createWithSpriteFrameNames(kChargingFrames, kChargingFrameSeconds)) {
        chargingPicture->runAction(engine::RepeatForever::create(engine::Animate::create(animation.get())));
    } else {
        engine::log("LayerEcho: no charging frames, the charging picture stands still");
    }
    scanline->setVisible(!Echo::getInstance()->isCharging());
    return true;
}

// MoveBy adds to the current place, so the repeat relies on onSweepEnd to put the scanline back
// before the next move. Making the scanline invisible does not stop the action, so the sounder's
// time advances during a recharge too.
void LayerEcho::startSweeping() {
    auto sweep = engine::Sequence::create(
        engine::MoveBy::create(kSweepSeconds, engine::Vec2(kScanTravelShare * frameWidth, 0.0f)),
        engine::DelayTime::create(kRestSeconds), engine::CallFunc::create([this] { onSweepEnd(); }));
    scanline->runAction(engine::RepeatForever::create(sweep));
}

void LayerEcho::onSweepEnd() {
    Echo* echo = Echo::getInstance();
    // The model goes first, so that the cells and the branch below show the state after this
    // turn's running time.
    echo->onPhaseChanged(kSecondsPerSweep);
    checkCharge();
    // The position is not reset here: the invisible line drifts on by 1.5 frame widths a turn
    // until the first turn after the recharge brings it back.
    if (echo->isCharging()) {
        chargingPicture->setVisible(true);
        scanline->setVisible(false);
        return;
    }
    chargingPicture->setVisible(false);
    scanline->setVisible(true);
    scanline->setPosition(-0.5f * frameWidth, 0.0f);
    revealBonusIcon();
}

// Runs at the end of the rest, so the icon window and the scanline's next sweep start together.
void LayerEcho::revealBonusIcon() {
    getCurrentBonus();
    // The frame's width cancels out: 1 / 0.75 = 1.33 s for a picture of whatever width.
    const float revealSeconds = frameWidth / (kScanSpeedShare * frameWidth);
    if (bonusIcon) {
        bonusIcon->stopAllActions();
        // The icon is a child of the window, so its move of -frameWidth cancels the window's
        // +frameWidth. Halfway, one has lost 0.5 widths and the other gained 0.5. Distance and
        // duration of both moves have to stay equal.
        bonusIcon->setPosition(frameWidth, 0.0f);
        bonusIcon->setOpacity(255);
        bonusIcon->runAction(engine::Spawn::create(
            engine::MoveBy::create(revealSeconds, engine::Vec2(-frameWidth, 0.0f)),
            engine::Sequence::create(
                engine::DelayTime::create(kIconFadeDelay),
                engine::EaseIn::create(engine::FadeOut::create(kIconFadeSeconds), kIconFadeRate))));
    }
    // The window travels with the scanline and uncovers the icon, which stays in place on the screen.
    iconWindow->stopAllActions();
    iconWindow->setPosition(-0.5f * frameWidth, 0.0f);
    iconWindow->runAction(engine::MoveBy::create(revealSeconds, engine::Vec2(frameWidth, 0.0f)));
}

void LayerEcho::checkCharge() {
    for (int i = 0; i < kCellCount - 1; ++i) {
        cells[i]->setVisible(false);
    }
    Echo* echo = Echo::getInstance();
    if (echo->isCharging()) {
        cells[kCellCount - 1]->setVisible(false);
        return;
    }
    // A part of 0.6 passes 0.5 and 0.25 but not 0.9 and 0.75, which lights cells 3, 4 and 5. The
    // comparison is strict, so exactly 0.5 leaves cell 3 dark.
    const float part = echo->getChargePart();
    for (int i = 0; i < kCellCount - 1; ++i) {
        cells[i]->setVisible(part > kCellThresholds[i]);
    }
    cells[kCellCount - 1]->setVisible(true);
}

// More than a getter: it also sets bonusIcon, which revealBonusIcon and show work on. That pointer
// borrows from icons; when it is null it matches no icon and all of them go dark.
EchoBonus LayerEcho::getCurrentBonus() {
    const EchoBonus bonus = Echo::getInstance()->getCurrentBonus();
    bonusIcon = getBonusIconFor(bonus);
    for (const engine::RefPtr<engine::Sprite>& icon : icons) {
        icon->setVisible(icon.get() == bonusIcon);
    }
    return bonus;
}

void LayerEcho::show() {
    if (!hidden && !tucked) {
        return;
    }
    if (!isSounderEquipped()) {
        return;
    }
    checkCharge();
    container->stopAllActions();
    // Stopping the icon's own move would let the travelling window carry it along, so it stays
    // transparent until the next reveal restores its opacity.
    if (bonusIcon) {
        bonusIcon->stopAllActions();
        bonusIcon->setOpacity(0);
    }
    // The target is absolute, so the panel arrives at the same place from hidden, tucked or a
    // half-finished slide.
    container->runAction(engine::Sequence::create(engine::MoveTo::create(kShowSeconds, shownPosition),
                                                  engine::Place::create(shownPosition)));
    hidden = false;
    tucked = false;
}

void LayerEcho::hide(bool tuckOnly) {
    if (hidden) {
        return;
    }
    if (!tuckOnly) {
        container->stopAllActions();
        container->runAction(
            engine::MoveTo::create(kHideSeconds, container->getPosition() + engine::Vec2(panelWidth, 0.0f)));
        // A tucked panel keeps its tucked flag here; show() clears both.
        hidden = true;
        return;
    }
    if (tucked) {
        return;
    }
    container->stopAllActions();
    // From the shown place the centre moves to 0.35 widths past the window's edge, which leaves a
    // strip of 0.15 widths on screen.
    container->runAction(engine::MoveTo::create(
        kHideSeconds, container->getPosition() + engine::Vec2(kTuckShare * panelWidth, 0.0f)));
    tucked = true;
}

// A panel hidden while tucked takes the show() path as well; one hidden untucked stays put, since
// hide() returns at once.
void LayerEcho::changePartHide() {
    if (tucked) {
        show();
    } else {
        hide(true);
    }
}

void LayerEcho::onButtonEcho(engine::Ref* /*sender*/) {
    ScreenHost* host = ScreenHost::current();
    if (host == nullptr) {
        return;
    }
    switch (getButtonAction(host->getState(), Echo::getInstance()->castInProgress)) {
        case ButtonAction::TuckToggle:
            TarvoSound::play_effect(EFFECT_TAP, false);
            changePartHide();
            break;
        case ButtonAction::OpenDialog:
            TarvoSound::play_effect(EFFECT_TAP, false);
            host->openScreen(ST_ECHO_DIALOG);
            break;
        case ButtonAction::None:
            break;
    }
}

engine::Sprite* LayerEcho::getCell(int number) const {
    if (number < 1 || number > kCellCount) {
        return nullptr;
    }
    return cells[number - 1].get();
}

engine::Sprite* LayerEcho::getBonusIconFor(EchoBonus bonus) const {
    if (bonus < ECHO_BONUS_SMALL_FISH || bonus > ECHO_BONUS_MYSTERY) {
        return nullptr;
    }
    // The range check above keeps this index inside icons; the first bonus maps to index 0.
    return icons[bonus - ECHO_BONUS_SMALL_FISH].get();
}
