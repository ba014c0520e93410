/*
 * Puts a framed dialog on the screen, runs its buttons and keys, and takes it off again. init
 * stretches three pictures into a frame; the initButton methods describe their buttons and nearly
 * all go through buildButtons, which makes, places and registers them. showDialodIn then adds a
 * shade and the dialog to a scene, so the buttons should be in place before it links the cross.
 * removeSelf is the common way out: it sets closing_, which stops further input, slides the
 * content away and leaves the removal to a timer on the scene. An empty dpadScreen leaves the
 * dialog out of the key focus altogether.
 */
#include "game/ui/LayerDialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/actions/ActionEase.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"
#include "engine/events/Event.h"
#include "engine/gfx/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItem.h"
#include "game/input/DPadControlManager.h"
#include "game/input/DPadControlNode.h"
#include "game/shell/FontManager.h"
#include "game/shell/GameEvents.h"
#include "game/shell/Helpers.h"
#include "game/shell/Lang.h"
#include "game/shell/TarvoSound.h"
#include "game/ui/ScreenHost.h"
#include "host/Host.h"

using engine::RefPtr;

namespace {

float screenWidth() {
    return engine::Director::getInstance()->getWinSize().width;
}
float screenHeight() {
    return engine::Director::getInstance()->getWinSize().height;
}

// The button callbacks keep the dialog alive for the call: the removal that a press schedules may drop the
// scene's reference while the menu is still inside the press.
engine::MenuItem::Callback bindButton(LayerDialog* dialog, void (LayerDialog::*handler)(engine::Ref*)) {
    return [dialog, handler](engine::Ref* sender) {
        RefPtr<LayerDialog> keep(dialog);
        (dialog->*handler)(sender);
    };
}

}  // namespace

// Rounds to the nearest whole point, halves away from zero: 12.5 gives 13, where a plain cast
// would give 12.
int dialogSize(float points) {
    return static_cast<int>(std::lround(points));
}

// Shrinks the font in steps of a tenth until the text fits the box or the size reaches floor times
// the first size. With a first size of 20 and a floor of 0.5 it tries 18, 16.2, 14.58 and so on,
// and ends at exactly 10. The label keeps the last size tried even when the result is false.
bool fitLabel(engine::LabelTTF* label, engine::Size box, float floor) {
    if (label == nullptr) {
        return false;
    }
    // Half a point of slack: the box sizes come from fractions of the frame.
    constexpr float kSlack = 0.5f;
    // A label with its own width wraps inside its dimensions, so its content size tells nothing
    // about the text; the text itself is measured instead. The flag is taken once, so that the
    // wrapping added below does not change how the label is measured.
    const bool ownBox = label->getDimensions().width > 0.0f;
    auto fits = [&] {
        if (ownBox) {
            return label->getTextWidth() <= box.width + kSlack &&
                   label->getTextHeight() <= box.height + kSlack;
        }
        const engine::Size size = label->getContentSize();
        return size.width <= box.width + kSlack && size.height <= box.height + kSlack;
    };
    const float first = label->getFontSize();
    const float smallest = first * floor;
    for (float size = first; !fits() && size > smallest;) {
        size = std::max(size * 0.9f, smallest);
        label->setFontSize(size);
    }
    // Last resort at the smallest size: a label still too wide is wrapped at the box's width, with
    // its height left free. The extra lines may then be too high, which the final check reports.
    if (!fits() && !ownBox && label->getContentSize().width > box.width + kSlack) {
        label->setDimensions(engine::Size(box.width, 0.0f));
    }
    return fits();
}

// A sprite can exist without a texture, so both are asked for before its size is used.
bool isPictureLoaded(const engine::Sprite* picture) {
    return picture != nullptr && picture->getTexture() != nullptr;
}

LayerDialog::LayerDialog() {
    // Claims each touch it is offered, so that the screens below do not react while the dialog is
    // up.
    setTouchBegan([](engine::Touch*, engine::Event*) { return true; });
    // Keys come in through the handle methods, which look at closing_ before passing them on.
    setKeyPressed([this](KeyCode key, engine::Event* event) { handleKeyPressed(key, event); });
    setKeyReleased([this](KeyCode key, engine::Event* event) { handleKeyReleased(key, event); });
}

LayerDialog::~LayerDialog() = default;

RefPtr<LayerDialog> LayerDialog::create(int width, int height, eDialogType kind) {
    return engine::createWithInit<LayerDialog>(width, height, kind);
}

bool LayerDialog::init(int width, int height, eDialogType) {
    if (!engine::Layer::init()) {
        return false;
    }
    // Holds the frame and the buttons. The slides move this node, while the dialog itself stays
    // where showDialodIn put it.
    content = engine::Node::create();
    addChild(content);
    spriteMid = createSprite("dialog_mid.png");
    spriteTop = createSprite("dialog_top.png");
    spriteBot = createSprite("dialog_bot.png");
    for (const RefPtr<engine::Sprite>* piece : {&spriteMid, &spriteTop, &spriteBot}) {
        // The scales below divide by the sizes of these pictures, so a dialog lacking one of them
        // is not built.
        if (!isPictureLoaded(piece->get())) {
            return false;
        }
        content->addChild(*piece);
    }

    contentWidth = width;
    contentHeight = height;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    setContentSize(engine::Size(w, h));
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));

    const engine::Size top = spriteTop->getContentSize();
    const engine::Size mid = spriteMid->getContentSize();
    const engine::Size bot = spriteBot->getContentSize();
    // Scale of the frame's height and of the buttons: a dialog 600 wide with a top picture of 800
    // gets 0.8 * 600 / 800 = 0.6.
    scaleFrame = 0.8f * w / top.width;

    const float screenW = screenWidth();
    // The cap takes effect in windows wider than about 274 points; at 240 the value is 240 / 720 *
    // 1.3 = 0.433. It is a share of the button picture's height, used as the caption's font size.
    scaleButtonLabel = std::min(screenW / 720.0f * 1.3f, 0.495f);
    if (width <= 480) {
        scaleButtonLabel = 0.6f;
    }
    // Has to follow the test for 480: a dialog 200 wide passes both and ends with 0.5.
    if (width <= 240) {
        scaleButtonLabel = 0.5f;
    }
    scaleTitle = screenW / 720.0f;
    // Body text stops shrinking at half size, unlike the title: in a window of 300 the title gets
    // 0.417 and the text 0.5.
    scaleText = std::max(screenW / 720.0f, 0.5f);

    // With the anchor in the lower left corner the positions below name that corner. The width is
    // stretched to the dialog's, independently of scaleFrame.
    for (engine::Sprite* piece : {spriteTop.get(), spriteMid.get(), spriteBot.get()}) {
        piece->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        piece->setScaleX(w / piece->getContentSize().width);
    }
    const float topBand = top.height * scaleFrame;
    const float botBand = bot.height * scaleFrame;
    spriteTop->setPosition(0.0f, h - topBand);
    spriteTop->setScaleY(scaleFrame);
    spriteBot->setPosition(0.0f, 0.0f);
    spriteBot->setScaleY(scaleFrame);
    spriteMid->setPosition(0.0f, botBand);
    // The middle piece fills what the bands leave: a height of 400 with bands of 60 and 80 leaves
    // 260, so a picture 130 high is scaled by 2. The dialog has to be higher than both bands
    // together.
    spriteMid->setScaleY((h - topBand - botBand) / mid.height);

    // The slide-in waits for the stage: actions of a node that is not running stay paused.
    const engine::Vec2 rest = content->getPosition();
    // Starts one window width to the right of its place, and the move ends at rest.
    content->setPosition(rest + engine::Vec2(screenW, 0.0f));
    content->runAction(
        engine::Sequence::create(engine::DelayTime::create(delayShow),
                                 engine::EaseBackOut::create(engine::MoveTo::create(timeMove, rest))));

    addTouchToEventDispatcher(this);
    addKeyboardToEventDispatcher(this);
    return true;
}

// The touch listener added in init is on while the dialog is on the stage; onExit turns it off, so
// a dialog off the stage claims no touches.
void LayerDialog::onEnter() {
    engine::Layer::onEnter();
    setTouchListenerEnabled(true);
}

void LayerDialog::onExit() {
    setTouchListenerEnabled(false);
    engine::Layer::onExit();
}

void LayerDialog::handleKeyPressed(KeyCode key, engine::Event* event) {
    if (closing_) {
        event->stopPropagation();
        return;
    }
    onKeyPressed(key, event);
}

void LayerDialog::handleKeyReleased(KeyCode key, engine::Event* event) {
    // A closing dialog still holds the keys back from the screens below, but no longer acts on them.
    if (closing_) {
        event->stopPropagation();
        return;
    }
    // Held for the call as in bindButton, in case the key closes the dialog.
    RefPtr<LayerDialog> keep(this);
    onKeyReleased(key, event);
}

void LayerDialog::onKeyPressed(KeyCode key, engine::Event* event) {
    // Keys move the focus among this dialog's buttons and Enter presses the focused one; nothing below the
    // dialog is reached.
    DPadControlManager* dpad = DPadControlManager::getInstance();
    // Until showDialodIn's timer has made this the current screen, keys move nothing here, but
    // they are still stopped below.
    if (!dpadScreen.empty() && dpad->getCurrentScreen() == dpadScreen) {
        dpad->applyKey(key, event);
    }
    event->stopPropagation();
}

// The base holds the release back from the screens below and does nothing more with it.
void LayerDialog::onKeyReleased(KeyCode, engine::Event* event) {
    event->stopPropagation();
}

void LayerDialog::onButtonCancel(engine::Ref*) {
    TarvoSound::play_effect(EFFECT_TAP, false);
    removeSelf();
}

void LayerDialog::onButtonYes(engine::Ref*) {
    TarvoSound::play_effect(EFFECT_TAP, false);
    removeSelf();
}

void LayerDialog::onButtonNo(engine::Ref*) {
    TarvoSound::play_effect(EFFECT_TAP, false);
    removeSelf();
}

// Unlike the other answers this one does not call removeSelf, so the dialog stays open.
void LayerDialog::onButtonPP(engine::Ref*) {
    host::getHost().openPrivacyPolicy();
}

int LayerDialog::getTopHeight() const {
    return spriteTop ? static_cast<int>(spriteTop->getContentSize().height * spriteTop->getScaleY()) : 0;
}

// Height of the bottom band plus one button, in whole points cut off, not rounded. makeButton
// scales the menu item and not the picture, so the scale is read from the parent: a band of 100
// and a button of 120 at 0.6 give 60 + 72 = 132. Without a button the result is 0, not the band's
// height.
int LayerDialog::getBotHeight() const {
    engine::Sprite* button = buttonYes ? buttonYes.get() : buttonNo.get();
    if (button == nullptr || !spriteBot) {
        return 0;
    }
    engine::Node* item = button->getParent();
    const float buttonScale = item != nullptr ? item->getScaleY() : button->getScaleY();
    return static_cast<int>(spriteBot->getContentSize().height * spriteBot->getScaleY() +
                            button->getContentSize().height * buttonScale);
}

// May be called again: the cross and the buttons share one menu. It is a child of content, so it
// slides with the frame.
bool LayerDialog::initMenu() {
    if (menu) {
        return true;
    }
    menu = engine::Menu::create();
    if (!menu) {
        return false;
    }
    menu->setPosition(0.0f, 0.0f);
    content->addChild(menu);
    return true;
}

// Needs the menu from initMenu.
bool LayerDialog::addCross() {
    RefPtr<engine::Sprite> cross = createSprite("button_cross.png");
    if (!isPictureLoaded(cross.get())) {
        // A dialog without its cross still closes by its buttons and by Back.
        return true;
    }
    RefPtr<engine::MenuItemSprite> item =
        engine::MenuItemSprite::create(cross.get(), nullptr, bindButton(this, &LayerDialog::onButtonCancel));
    if (!item) {
        return false;
    }
    const engine::Size size = cross->getContentSize();
    // The cross keeps inside the upper right corner of the frame: at scale 0.6 and 100 wide in a
    // dialog of 600, its centre is at x = 600 - 30 = 570.
    item->setScale(scaleFrame);
    item->setPosition(static_cast<float>(contentWidth) - scaleFrame * size.width / 2.0f,
                      static_cast<float>(contentHeight) - scaleFrame * size.height / 2.0f);
    menu->addChild(item);
    buttonCross = cross;
    if (!dpadScreen.empty()) {
        // Keys reach the cross too, so that a dialog closes without Back; each dialog links it where it
        // stands among its own controls. The focus pulses the cross itself, yellow and larger.
        item->setCascadeColorEnabled(true);
        DPadControlNode::attach(item.get(), dpadScreen, kCloseTag, "std");
    }
    return true;
}

RefPtr<engine::Node> LayerDialog::makeCaption(engine::Sprite* picture, const char* caption, float captionX) {
    const engine::Size size = picture->getContentSize();
    RefPtr<engine::LabelTTF> label = engine::LabelTTF::create(
        caption, FontManager::getInstance().getTrueTypeFont(), size.height * scaleButtonLabel, engine::Size(),
        engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!label) {
        return nullptr;
    }
    label->setTextColor(engine::Color4B(255, 255, 255, 255));
    // In the picture's own points, as the caption becomes its child and takes on the button's
    // scale.
    label->setPosition(captionX * size.width, 0.45f * size.height);
    // A long caption is drawn smaller so that it stays on its button: centred at captionX, it has twice the
    // part of the picture to its right, less a tenth for the picture's rim.
    const float room = 2.0f * (1.0f - captionX) * 0.9f * size.width;
    // On a picture 300 wide with captionX 0.6 the room is 2 * 0.4 * 0.9 * 300 = 216, so a caption
    // of 270 is scaled by 0.8. An empty caption has width 0 and must not be divided by.
    const float width = label->getContentSize().width;
    if (width > 0.0f) {
        label->setScale(std::min(1.0f, room / width));
    }
    return label;
}

// Returns the picture, not the menu item around it; getBotHeight and registerButtons reach the
// item through the picture's parent. Null means that the picture, the caption or the item could
// not be made.
RefPtr<engine::Sprite> LayerDialog::makeButton(const ButtonDef& def, ButtonName name, float x) {
    RefPtr<engine::Sprite> picture = createSprite(def.picture);
    if (!isPictureLoaded(picture.get())) {
        return nullptr;
    }
    if (def.caption != nullptr) {
        RefPtr<engine::Node> label = makeCaption(picture.get(), def.caption, def.captionX);
        if (!label) {
            return nullptr;
        }
        if (def.namedCaption) {
            picture->addChild(label, 1, "label");
        } else {
            picture->addChild(label, 1);
        }
    }
    void (LayerDialog::*handler)(engine::Ref*) = &LayerDialog::onButtonYes;
    if (def.action == ButtonAction::No) {
        handler = &LayerDialog::onButtonNo;
    } else if (def.action == ButtonAction::PP) {
        handler = &LayerDialog::onButtonPP;
    }
    RefPtr<engine::MenuItemSprite> item =
        engine::MenuItemSprite::create(picture.get(), nullptr, bindButton(this, handler));
    if (!item) {
        return nullptr;
    }
    item->setScale(scaleFrame);
    // The centre stands at 0.7 of the button's height, which leaves 0.2 of it free below: a button
    // 100 high at scale 0.6 has its centre at 42 and reaches from 12 to 72.
    item->setPosition(x, picture->getContentSize().height * 0.7f * scaleFrame);
    if (name == ButtonName::ButtonYes) {
        menu->addChild(item.get(), 0, "button_yes");
    } else {
        menu->addChild(item);
    }
    return picture;
}

// count has to be 1 or 2: whatever is not 1 is taken as two, and defs[1] is read. The menu comes
// first because addCross and makeButton add to it.
bool LayerDialog::buildButtons(const ButtonDef* defs, int count, const ButtonRow& row) {
    if (!initMenu()) {
        return false;
    }
    if (row.withCross && !addCross()) {
        return false;
    }
    const float w = static_cast<float>(contentWidth);
    if (count == 1) {
        // singleToNo decides which member holds the lone button; its name in the menu is set apart
        // from that by singleName.
        RefPtr<engine::Sprite>& slot = row.singleToNo ? buttonNo : buttonYes;
        slot = makeButton(defs[0], row.singleName, w / 2.0f);
        // A button that failed is null here, which registerButtons passes over.
        registerButtons(slot.get(), nullptr);
        return static_cast<bool>(slot);
    }
    // Two buttons stand symmetrically about the centre, 2g apart, g limited by the free space.
    RefPtr<engine::Sprite> first = createSprite(defs[0].picture);
    RefPtr<engine::Sprite> second = createSprite(defs[1].picture);
    if (!isPictureLoaded(first.get()) || !isPictureLoaded(second.get())) {
        return false;
    }
    const float w1 = first->getContentSize().width * scaleFrame;
    const float w2 = second->getContentSize().width * scaleFrame;
    // In a dialog of 600 two buttons of 180 give min(240 / 3, 180) / 2 = 40: the centres are at
    // 170 and 430, with 80 free at both sides and between them. Two buttons of 100 would leave 133
    // each, so the second limit holds the gap at 100, the mean button width.
    const float g = std::min((w - w1 - w2) / 3.0f, (w1 + w2) / 2.0f) / 2.0f;
    buttonYes = makeButton(defs[0], ButtonName::None, w / 2.0f - w1 / 2.0f - g);
    if (!buttonYes) {
        return false;
    }
    buttonNo = makeButton(defs[1], ButtonName::None, w / 2.0f + w2 / 2.0f + g);
    registerButtons(buttonYes.get(), buttonNo.get());
    return static_cast<bool>(buttonNo);
}

void LayerDialog::registerButtons(engine::Sprite* first, engine::Sprite* second) {
    if (dpadScreen.empty() || first == nullptr) {
        return;
    }
    // The pictures sit in their buttons; the buttons are what keys press.
    DPadControlNode::attach(dynamic_cast<engine::MenuItem*>(first->getParent()), dpadScreen, "yes",
                            "bobber_indicator_buttons");
    DPadControlManager* dpad = DPadControlManager::getInstance();
    // A default the dialog has already chosen for its own controls is kept.
    if (dpad->getDefault(dpadScreen).empty()) {
        dpad->setDefault(dpadScreen, "yes");
    }
    if (second == nullptr) {
        // A lone button is "yes" for the keys, whichever member holds it, so the "no" element of
        // this screen is switched off.
        dpad->setEnableElement(dpadScreen, "no", false);
        return;
    }
    DPadControlNode::attach(dynamic_cast<engine::MenuItem*>(second->getParent()), dpadScreen, "no",
                            "bobber_indicator_buttons");
    dpad->setLeftToRight(dpadScreen, "yes", "no");
}

void LayerDialog::linkCross() {
    DPadControlManager* dpad = DPadControlManager::getInstance();
    if (buttonCross == nullptr || !dpad->isExists(dpadScreen, kCloseTag)) {
        return;
    }
    // Up from the big buttons goes to the cross, unless the dialog put its own controls above them.
    for (const char* tag : {"no", "yes"}) {
        // Links may be known for a tag that has no control, so both are checked; with a single
        // button "no" is passed over.
        const ControlElementTree* node = dpad->getLinks(dpadScreen, tag);
        if (node != nullptr && node->up.empty() && dpad->isExists(dpadScreen, tag)) {
            dpad->setTopToBottom(dpadScreen, kCloseTag, tag);
        }
    }
}

bool LayerDialog::initButtonCancel() {
    return initMenu() && addCross();
}

bool LayerDialog::initButtonYes(const char* caption) {
    return initButton1("button_yes.png", false, caption);
}

bool LayerDialog::initButtonYesCancel() {
    return initButton1("button_yes.png", true, nullptr);
}

bool LayerDialog::initButtonNo(const char* caption) {
    const ButtonDef def{"button_no.png", caption, ButtonAction::No, 0.6f, true};
    // The item is named "button_yes" although the button is kept in buttonNo and runs onButtonNo.
    return buildButtons(&def, 1, {.singleToNo = true, .singleName = ButtonName::ButtonYes});
}

bool LayerDialog::initButtonYesNo() {
    return initButton2("button_yes.png", "button_no.png", false);
}

bool LayerDialog::initButtonYesNoCancel() {
    return initButton2("button_yes.png", "button_no.png", true);
}

bool LayerDialog::initButtonPP(const char* caption) {
    const ButtonDef def{"button_pp.png", caption, ButtonAction::PP, 0.5f, true};
    return buildButtons(&def, 1, {});
}

bool LayerDialog::initButtonSilver(int price) {
    // The definition keeps a bare pointer to the text, so the string has to live until the button
    // is built.
    const std::string caption = std::to_string(price);
    return initButton1("button_silver.png", caption.c_str());
}

bool LayerDialog::initButtonGold(int price) {
    const std::string caption = std::to_string(price);
    return initButton1("button_gold.png", caption.c_str());
}

bool LayerDialog::initButtonSilverGold(int silver, int gold) {
    const std::string silverCaption = std::to_string(silver);
    const std::string goldCaption = std::to_string(gold);
    // Silver runs onButtonYes and gold runs onButtonNo, so here the No handler stands for the
    // second way to pay and not for a refusal.
    const ButtonDef defs[2] = {
        {"button_silver.png", silverCaption.c_str(), ButtonAction::Yes, 0.6f, false},
        {"button_gold.png", goldCaption.c_str(), ButtonAction::No, 0.6f, false},
    };
    return buildButtons(defs, 2, {});
}

bool LayerDialog::initButtonNotFish() {
    const std::string caption = Lang::getStrUtf8(kTextOk);
    return initButton1("button_yes.png", caption.c_str());
}

bool LayerDialog::initButton1(const char* picture, bool withCross, const char* caption) {
    const ButtonDef def{picture, caption, ButtonAction::Yes, 0.6f, true};
    return buildButtons(&def, 1, {.withCross = withCross, .singleName = ButtonName::ButtonYes});
}

bool LayerDialog::initButton1(const char* picture, const char* caption) {
    return initButton1(picture, false, caption);
}

bool LayerDialog::initButton2(const char* firstPicture, const char* secondPicture, bool withCross) {
    const ButtonDef defs[2] = {
        {firstPicture, nullptr, ButtonAction::Yes, 0.6f, false},
        {secondPicture, nullptr, ButtonAction::No, 0.6f, false},
    };
    return buildButtons(defs, 2, {.withCross = withCross});
}

bool LayerDialog::initButton2(const char* firstPicture, const char* secondPicture) {
    return initButton2(firstPicture, secondPicture, false);
}

// Without a current host nothing happens and the dialog stays off the screen.
void LayerDialog::showDialod(int tag) {
    if (ScreenHost* host = ScreenHost::current()) {
        host->showDialog(this, tag);
    }
}

void LayerDialog::showDialodIn(engine::Scene* scene, int tag) {
    // A dialog goes on a scene once: nothing here clears shown_ again, not even closing.
    if (scene == nullptr || shown_) {
        return;
    }
    shown_ = true;
    // Starts fully transparent and fades in. It is added before the dialog at the same z-order, so
    // the dialog is drawn over it.
    shade_ = engine::LayerColor::create(engine::Color4B(0, 49, 74, 0));
    if (shade_) {
        scene->addChild(shade_, 0, kShadeTag);
        shade_->runAction(engine::FadeTo::create(fade_time, static_cast<uint8_t>(kShadeAlpha)));
    }
    const engine::Size size = getContentSize();
    // Centres the dialog by its lower left corner: 600 wide in a window of 720 gives x = 60.
    setPosition((screenWidth() - size.width) / 2.0f, (screenHeight() - size.height) / 2.0f);
    scene->addChild(this, 0, tag);
    if (!dpadScreen.empty()) {
        linkCross();
        // Read before the timer below switches screens; removeSelf hands the keys back to this
        // one.
        screenBelow_ = DPadControlManager::getInstance()->getCurrentScreen();
        // The keys come to the buttons once they have slid in, so that the focus float stands beside them.
        scheduleOnce(
            [this](float) {
                // The dialog may be closed while it is still sliding in; it must not take the keys
                // then.
                if (!closing_) {
                    DPadControlManager::getInstance()->activateScreen(dpadScreen);
                }
            },
            delayShow + timeMove, "LayerDialog::keys");
    }
    if (GameEvents::get().dialog) {
        GameEvents::get().dialog(getDialogClassName(), true);
    }
}

// The address keeps the keys of two dialogs apart. The pending timer holds a reference to its
// dialog, so the address cannot pass to a new one before the timer has run.
std::string LayerDialog::getRemoveKey() const {
    char address[32];
    std::snprintf(address, sizeof(address), "%p", static_cast<const void*>(this));
    return std::string(kRemoveKey) + "@" + address;
}

// Safe to call twice: the first call sets closing_ and the rest are ignored. From then on the menu
// is disabled and the key handlers swallow what they get, while the dialog stays on the scene
// until its timer runs.
void LayerDialog::removeSelf() {
    if (closing_) {
        return;
    }
    closing_ = true;
    if (menu) {
        menu->setEnabled(false);
    }
    DPadControlManager* dpad = DPadControlManager::getInstance();
    // The keys are handed back only if this dialog has them: another screen may be current, or the
    // slide-in may not have ended. With no screen remembered they go to "main".
    if (!dpadScreen.empty() && dpad->getCurrentScreen() == dpadScreen) {
        dpad->activateScreen(screenBelow_.empty() ? std::string("main") : screenBelow_);
    }
    // A slide-in still under way would pull the content back to its place while the move out runs.
    content->stopAllActions();
    content->runAction(
        engine::EaseBackIn::create(engine::MoveBy::create(timeMove, engine::Vec2(-screenWidth(), 0.0f))));
    if (shade_) {
        shade_->stopAllActions();
        shade_->runAction(engine::FadeTo::create(fade_time, 0));
    }
    // Reported as the closing begins, before the dialog leaves the scene.
    if (GameEvents::get().dialog) {
        GameEvents::get().dialog(getDialogClassName(), false);
    }

    engine::Node* scene = getParent();
    // A dialog that was not put on a scene has nothing to be removed from, so no timer is set.
    if (scene == nullptr) {
        return;
    }
    // Each dialog removes its own shade under its own key: a second dialog closed within the same 0.7 s
    // would otherwise replace this timer and leave this dialog on the screen, swallowing every touch.
    RefPtr<LayerDialog> self(this);
    // The timer's own references keep the dialog and its shade alive until it has run, even if
    // others let go of them earlier.
    RefPtr<engine::LayerColor> shade = shade_;
    scene->scheduleOnce(
        [self, shade](float) {
            // The shade may have been taken off the scene in the meantime.
            if (shade && shade->getParent() != nullptr) {
                shade->removeFromParent(true);
            }
            self->removeFromParent(true);
        },
        delayShow + timeMove + kRemoveExtra, getRemoveKey());
}
