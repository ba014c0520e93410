/*
 * Builds the account login dialog and carries what the player types to the callbacks given at
 * creation. init lays out the parts and fails on one that cannot be made; the edit boxes then
 * report through editBoxTextChanged, which fills email_ and password_, and onButtonYes checks
 * those two fields, not the boxes. Confirm and cancel both leave through close, so back_ runs on
 * either way out, and confirm_ follows it only on valid input. canRemember_ is fixed at creation
 * and decides whether remember_ can change.
 */
#include "game/bonus/DialogServerLogin.h"

#include <algorithm>
#include <cctype>

#include "engine/gfx/Utf8.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Menu.h"
#include "game/input/DPadControlManager.h"
#include "game/input/DPadControlNode.h"
#include "game/shell/FontManager.h"
#include "game/shell/Helpers.h"
#include "game/shell/Lang.h"
#include "game/shell/TarvoSound.h"

using engine::RefPtr;

namespace {

constexpr int kTextTitle = 223;
constexpr int kTextRemember = 224;
constexpr int kTextConfirm = 225;
constexpr int kTextPassword = 227;
constexpr int kTextBand = 228;
constexpr int kTextPrivacy = 229;
constexpr int kTextExplanation = 230;

const engine::Color3B kBlack(0, 0, 0);
// Marks what stopped a confirm: the placeholder of an empty box or the text of an invalid address,
// until the player edits that box.
const engine::Color3B kRed(220, 30, 30);
const engine::Color3B kPlaceholderGrey(128, 128, 128);
const engine::Color3B kLinkGrey(96, 96, 96);

engine::Size windowSize() {
    return engine::Director::getInstance()->getWinSize();
}

// Works byte by byte. The lambda takes unsigned char because std::tolower is undefined for
// negative values, which bytes of non-ASCII UTF-8 text would be where char is signed.
std::string lowerCase(const std::string& text) {
    std::string out = text;
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

RefPtr<DialogServerLogin> DialogServerLogin::create(Confirm confirm, Back back, bool canRemember) {
    return engine::createWithInit<DialogServerLogin>(std::move(confirm), std::move(back), canRemember);
}

// A box can outlive the dialog while something else holds a reference to it, so its delegate is
// cleared first. A box is null here when init failed before making it.
DialogServerLogin::~DialogServerLogin() {
    for (engine::EditBox* box : {emailBox_.get(), passwordBox_.get()}) {
        if (box != nullptr) {
            box->setDelegate(nullptr);
        }
    }
}

// Positions are fractions of W and H counted from the bottom, so 0.74 H stands above 0.54 H.
// Moving one part means checking its neighbours, since the rows are packed closely.
bool DialogServerLogin::init(Confirm confirm, Back back, bool canRemember) {
    const engine::Size window = windowSize();
    // Both sides come from the window's width, so the proportions do not depend on its height: a
    // width of 1000 asks dialogSize for 900 by 1150.
    const int w = dialogSize(0.9f * window.width);
    const int h = dialogSize(1.15f * window.width);
    if (!LayerDialog::init(w, h, DIALOG_TYPE_DEFAULT)) {
        return false;
    }
    setName("DialogServerLogin");
    // Set before registerKeys runs, which attaches and links the controls under this screen name.
    dpadScreen = kDpadScreen;
    confirm_ = std::move(confirm);
    back_ = std::move(back);
    canRemember_ = canRemember;
    // The box starts ticked where credentials can be kept. Otherwise it stays false for the
    // dialog's life, so confirm_ is never asked to remember.
    remember_ = canRemember;
    const float W = static_cast<float>(w);
    const float H = static_cast<float>(h);
    const std::string font = FontManager::getInstance().getTrueTypeFont();

    RefPtr<engine::LabelTTF> title =
        engine::LabelTTF::create(Lang::getStrUtf8(kTextTitle), font, 58.0f * scaleTitle, engine::Size(),
                                 engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    RefPtr<engine::LabelTTF> explanation = engine::LabelTTF::create(
        Lang::getStrUtf8(kTextExplanation), font, 28.0f * scaleText, engine::Size(0.85f * W, 0.14f * H),
        engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!title || !explanation) {
        return false;
    }
    title->setPosition(W / 2.0f, H - getTopHeight() / 2.0f);
    content->addChild(title, 2);
    explanation->setColor(kBlack);
    // 0.07 H is half the label's height of 0.14 H, so its upper edge meets the lower edge of the
    // title strip.
    explanation->setPosition(W / 2.0f, H - getTopHeight() - 0.07f * H);
    content->addChild(explanation, 2);

    // The two boxes, one under the other.
    const engine::Size boxSize(0.8f * W, 0.1f * H);
    emailBox_ = engine::EditBox::create(boxSize, "input.png", font);
    passwordBox_ = engine::EditBox::create(boxSize, "input.png", font);
    if (!emailBox_ || !passwordBox_) {
        return false;
    }
    emailBox_->setPlaceHolder("email");
    emailBox_->setInputMode(engine::EditBox::InputMode::EmailAddress);
    emailBox_->setInputFlag(engine::EditBox::InputFlag::InitialCapsSentence);
    passwordBox_->setPlaceHolder(Lang::getStrUtf8(kTextPassword));
    passwordBox_->setInputMode(engine::EditBox::InputMode::EmailAddress);
    passwordBox_->setInputFlag(engine::EditBox::InputFlag::Password);
    for (engine::EditBox* box : {emailBox_.get(), passwordBox_.get()}) {
        box->setFontColor(kBlack);
        box->setPlaceholderFontColor(kPlaceholderGrey);
        box->setMaxLength(254);
        box->setDelegate(this);
        box->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    }
    // With a height of 0.1 H the e-mail box spans 0.69 to 0.79 H and the password box 0.585 to
    // 0.685 H, which leaves a gap of 0.005 H.
    emailBox_->setPosition(W / 2.0f, 0.74f * H);
    passwordBox_->setPosition(W / 2.0f, 0.635f * H);
    content->addChild(emailBox_, 2);
    content->addChild(passwordBox_, 2);

    if (!initButtonCancel() || !initButtonYes(Lang::getStrUtf8(kTextConfirm).c_str())) {
        return false;
    }
    // Lifts confirm to make room for the band below, which takes 0.1 to 0.24 H.
    if (engine::Node* confirmItem = menu->getChildByName("button_yes")) {
        confirmItem->setPositionY(0.37f * H);
    }

    // The remember box with its label.
    checkNormal_ = createSprite("check_box_normal.png");
    checkActive_ = createSprite("check_box_active.png");
    if (!isPictureLoaded(checkNormal_.get()) || !isPictureLoaded(checkActive_.get())) {
        return false;
    }
    // Starts with the ticked picture; showRemember puts in the right one at the end of this block.
    // The local reference keeps the dialog alive until the handler returns, even if the handler's
    // work releases it elsewhere.
    checkBox_ = engine::MenuItemSprite::create(checkActive_.get(), nullptr, [this](engine::Ref* sender) {
        RefPtr<DialogServerLogin> keep(this);
        onCheckBox(sender);
    });
    if (!checkBox_) {
        return false;
    }
    // Scales the box to 0.07 H: with H at 1000 and a picture 140 high the factor is 0.5. The
    // unticked picture sets the factor for both, so the two need the same height. The load check
    // above keeps a missing picture from reaching this division.
    const float checkScale = 0.07f * H / checkNormal_->getContentSize().height;
    checkBox_->setScale(checkScale);
    checkBox_->setPosition(0.14f * W, 0.54f * H);
    menu->addChild(checkBox_);
    RefPtr<engine::LabelTTF> rememberLabel =
        engine::LabelTTF::create(Lang::getStrUtf8(kTextRemember), font, 30.0f * scaleText, engine::Size(),
                                 engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    if (!rememberLabel) {
        return false;
    }
    rememberLabel->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    rememberLabel->setColor(kBlack);
    rememberLabel->setPosition(0.21f * W, 0.54f * H);
    content->addChild(rememberLabel, 2);
    // The reason fills the space from about 0.41 to 0.50 H, between the remember box and the
    // confirm button.
    if (!canRemember_) {
        noKeyringLabel_ = engine::LabelTTF::create(
            Lang::getStrUtf8(kTextNoKeyring), font, 19.0f * scaleText, engine::Size(0.8f * W, 0.095f * H),
            engine::TextHAlignment::Left, engine::TextVAlignment::Center);
        if (!noKeyringLabel_) {
            return false;
        }
        noKeyringLabel_->setColor(kLinkGrey);
        noKeyringLabel_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        noKeyringLabel_->setPosition(0.1f * W, 0.455f * H);
        content->addChild(noKeyringLabel_, 2);
        checkBox_->setEnabled(false);
    }
    showRemember();

    // The band with the note and the privacy link, above the buttons.
    const float bandH = 0.14f * H;
    const float bandY = 0.1f * H;
    RefPtr<engine::LayerColor> band = engine::LayerColor::create(engine::Color4B(255, 255, 255, 48));
    RefPtr<engine::LabelTTF> note = engine::LabelTTF::create(
        Lang::getStrUtf8(kTextBand), font, 20.0f * scaleText, engine::Size(0.9f * W, 0.55f * bandH),
        engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    // The link's touch area is an invisible picture; the visible text and its underline are
    // separate labels laid over it.
    RefPtr<engine::Sprite> linkPicture = createSprite("white8.png");
    const std::string linkText = Lang::getStrUtf8(kTextPrivacy);
    RefPtr<engine::LabelTTF> link =
        engine::LabelTTF::create(linkText, font, 22.0f * scaleText, engine::Size(),
                                 engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    // One underscore per decoded character plus one, so a link of 7 letters gets 8. Counting bytes
    // instead would make the line too long for text whose letters take several bytes in UTF-8.
    RefPtr<engine::LabelTTF> underline = engine::LabelTTF::create(
        std::string(engine::decodeUtf8(linkText).size() + 1, '_'), font, 22.0f * scaleText, engine::Size(),
        engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!band || !note || !link || !underline) {
        return false;
    }
    band->setContentSize(engine::Size(W, bandH));
    band->setPosition(0.0f, bandY);
    content->addChild(band, 1);
    note->setColor(kLinkGrey);
    note->setPosition(W / 2.0f, bandY + 0.68f * bandH);
    content->addChild(note, 2);
    linkPicture->setOpacity(0);
    const engine::Size linkSize = linkPicture->getContentSize();
    // Stretches the picture to 0.3 W by a quarter of the band, whatever its own size. A picture
    // without a size keeps its scale, as the division would fail.
    if (linkSize.width > 0 && linkSize.height > 0) {
        linkPicture->setScale(0.3f * W / linkSize.width, 0.25f * bandH / linkSize.height);
    }
    RefPtr<engine::MenuItemSprite> details =
        engine::MenuItemSprite::create(linkPicture.get(), nullptr, [this](engine::Ref* sender) {
            RefPtr<DialogServerLogin> keep(this);
            onButtonDetails(sender);
        });
    if (!details) {
        return false;
    }
    const engine::Vec2 linkAt(W / 2.0f, bandY + 0.25f * bandH);
    details->setPosition(linkAt);
    menu->addChild(details);
    // Comes after the boxes, the remember box and the confirm button exist, because the column
    // links all of them.
    registerKeys(details.get());
    for (engine::LabelTTF* text : {link.get(), underline.get()}) {
        text->setColor(kLinkGrey);
        text->setPosition(linkAt);
        content->addChild(text, 2);
    }
    return true;
}

void DialogServerLogin::registerKeys(engine::MenuItem* details) {
    // Top to bottom as they stand: the cross, the two boxes (Enter starts typing), the remember box, confirm
    // and the privacy link. The confirm button registered itself as "yes".
    DPadControlNode::attach(emailBox_.get(), dpadScreen, kEmailTag, "bobber_indicator_buttons",
                            [this](engine::Ref*) { emailBox_->openKeyboard(); });
    DPadControlNode::attach(passwordBox_.get(), dpadScreen, kPasswordTag, "bobber_indicator_buttons",
                            [this](engine::Ref*) { passwordBox_->openKeyboard(); });
    DPadControlNode::attach(checkBox_.get(), dpadScreen, kRememberTag, "bobber_indicator_buttons");
    DPadControlNode::attach(details, dpadScreen, kPrivacyTag, "bobber_indicator_buttons");
    DPadControlManager* dpad = DPadControlManager::getInstance();
    dpad->linkColumn(dpadScreen, {kCloseTag, kEmailTag, kPasswordTag, kRememberTag, "yes", kPrivacyTag});
    // A remember box that cannot be ticked is switched off for the keys as well, matching the
    // disabled menu item.
    dpad->setEnableElement(dpadScreen, kRememberTag, canRemember_);
    dpad->setDefault(dpadScreen, kEmailTag);
}

// The focused box is compared with the dialog's own two, so typing into some other box does not
// hold keys back here. Without focus the key goes straight to the base dialog.
void DialogServerLogin::onKeyPressed(KeyCode key, engine::Event* event) {
    engine::EditBox* typing = engine::EditBox::getFocused();
    if (typing != nullptr && (typing == emailBox_.get() || typing == passwordBox_.get())) {
        // Letters, W, A, S and D among them, are typed into the box; the up and down arrows leave it.
        const bool leave = key == KeyCode::KEY_UP_ARROW || key == KeyCode::KEY_DOWN_ARROW ||
                           key == KeyCode::KEY_DPAD_UP || key == KeyCode::KEY_DPAD_DOWN;
        if (!leave) {
            event->stopPropagation();
            return;
        }
        // The keyboard is closed before the base dialog handles the arrow, so the key that moves
        // the selection also ends the typing.
        typing->closeKeyboard();
    }
    LayerDialog::onKeyPressed(key, event);
}

void DialogServerLogin::editBoxReturn(engine::EditBox* box) {
    // Enter ends a box and goes on: from the e-mail to typing the password, from the password to confirm.
    DPadControlManager* dpad = DPadControlManager::getInstance();
    // A box can also end its input while another D-pad screen is current; moving the selection
    // then would act on controls that are not in use.
    if (dpad->getCurrentScreen() != dpadScreen) {
        return;
    }
    if (box == emailBox_.get()) {
        dpad->activateControl(dpadScreen, kPasswordTag);
        passwordBox_->openKeyboard();
    } else if (box == passwordBox_.get()) {
        dpad->activateControl(dpadScreen, "yes");
    }
}

// Both pictures are held in members, so the one taken out stays alive for the next swap.
void DialogServerLogin::showRemember() {
    checkBox_->setNormalImage(remember_ ? checkActive_.get() : checkNormal_.get());
}

void DialogServerLogin::onCheckBox(engine::Ref*) {
    // The handler is public and can be called without the menu item, so the disabled state is
    // checked here too.
    if (!canRemember_) {
        return;
    }
    TarvoSound::play_effect(EFFECT_TAP, false);
    remember_ = !remember_;
    showRemember();
}

// The only place that stores the input. An edit also takes back the red of a failed confirm: text
// and placeholder for the e-mail, the placeholder alone for the password, whose text is never
// turned red. The e-mail box goes on showing the capitals as typed; only email_ is lowered.
void DialogServerLogin::editBoxTextChanged(engine::EditBox* box, const std::string& text) {
    if (box == emailBox_.get()) {
        emailBox_->setFontColor(kBlack);
        emailBox_->setPlaceholderFontColor(kPlaceholderGrey);
        email_ = lowerCase(text);
    } else if (box == passwordBox_.get()) {
        passwordBox_->setPlaceholderFontColor(kPlaceholderGrey);
        password_ = text;
    }
}

// The callback is copied to a local first, so the function being run stays valid even if it leads
// to the dialog's release.
void DialogServerLogin::close() {
    removeSelf();
    if (back_) {
        Back back = back_;
        back();
    }
}

void DialogServerLogin::onButtonYes(engine::Ref*) {
    TarvoSound::play_effect(EFFECT_TAP, false);
    // Both boxes are checked before returning, so two empty ones turn red together. The address is
    // validated only once neither is empty.
    if (email_.empty() || password_.empty()) {
        if (email_.empty()) {
            emailBox_->setPlaceholderFontColor(kRed);
        }
        if (password_.empty()) {
            passwordBox_->setPlaceholderFontColor(kRed);
        }
        return;
    }
    if (!is_email_valid(email_)) {
        emailBox_->setFontColor(kRed);
        return;
    }
    // back_ runs inside close and returns the scene to its start state; confirm_ must come after
    // it, or that return would undo the screen confirm_ opens.
    close();
    if (confirm_) {
        Confirm confirm = confirm_;
        // The call works on local copies, so password_ can be emptied beforehand and the dialog
        // keeps no password once it is handed on.
        const std::string email = email_;
        const std::string password = password_;
        password_.clear();
        confirm(email, password, remember_);
    }
}

void DialogServerLogin::onButtonCancel(engine::Ref*) {
    TarvoSound::play_effect(EFFECT_TAP, false);
    close();
}

void DialogServerLogin::onButtonDetails(engine::Ref* sender) {
    TarvoSound::play_effect(EFFECT_TAP, false);
    LayerDialog::onButtonPP(sender);
}

// Every release stops here, so nothing behind the dialog reacts to it. Back takes the same way out
// as the cross; the null sender is fine because onButtonCancel does not use it.
void DialogServerLogin::onKeyReleased(KeyCode key, engine::Event* event) {
    event->stopPropagation();
    if (key == KeyCode::KEY_BACK) {
        onButtonCancel(nullptr);
    }
}
