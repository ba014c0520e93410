/*
 * Builds a message box step by step: the LayerDialog frame, the two labels, the chosen button,
 * then the close cross, failing at the first part that cannot be made. Its closing handlers first
 * set the scene's return state and then let the base close the box. Back goes through the same
 * cancel handler as the cross.
 */
#include "game/ui/DialogMessage.h"

#include "engine/events/Event.h"
#include "engine/scene/Director.h"
#include "game/shell/FontManager.h"
#include "game/shell/Lang.h"
#include "game/ui/ScreenHost.h"

using engine::RefPtr;

namespace {

// Language string of the privacy-policy button's caption.
constexpr int kTextPrivacyPolicy = 217;

}  // namespace

DialogMessage::DialogMessage(const std::string& title, const std::string& text, const std::string& dpad,
                             stateFishing returnState)
    : title_(title), text_(text), returnState_(returnState) {
    dpadScreen = dpad;
}

RefPtr<DialogMessage> DialogMessage::create(const std::string& title, const std::string& text,
                                            const std::string& dpadScreen, stateFishing returnState,
                                            Button button) {
    RefPtr<DialogMessage> dialog(new DialogMessage(title, text, dpadScreen, returnState));
    if (!dialog->init(button)) {
        return nullptr;
    }
    return dialog;
}

DialogMessage* DialogMessage::messageBox(const std::string& title, const std::string& text,
                                         const std::string& dpadScreen, stateFishing returnState,
                                         Button button) {
    // This local reference keeps the dialog alive until getParent has been asked below; the caller
    // receives a borrowed pointer.
    RefPtr<DialogMessage> dialog = create(title, text, dpadScreen, returnState, button);
    if (!dialog) {
        return nullptr;
    }
    dialog->showDialod(0);
    // Without a fishing scene nothing holds the dialog: it is gone with the last reference.
    return dialog->getParent() != nullptr ? dialog.get() : nullptr;
}

bool DialogMessage::init(Button button) {
    const float screenW = engine::Director::getInstance()->getWinSize().width;
    // Both measures come from the screen's width, so its height has no say: a width of 1000 asks
    // dialogSize for 850 by 800, and 240 asks for 228 by 192.
    const int width = dialogSize(screenW <= 240.0f ? screenW * 0.95f : screenW * 0.85f);
    const int height = dialogSize(screenW * 0.8f);
    if (!LayerDialog::init(width, height, DIALOG_TYPE_DEFAULT) || !initTexts()) {
        return false;
    }
    if (button == Button::PrivacyPolicy) {
        // Copied because Lang hands out one shared buffer, which a later text lookup would
        // overwrite.
        const std::string caption = Lang::getStrUtf8(kTextPrivacyPolicy);
        if (!initButtonPP(caption.c_str())) {
            return false;
        }
    } else {
        const std::string caption = Lang::getStrUtf8(kTextOk);
        if (!initButtonYes(caption.c_str())) {
            return false;
        }
    }
    return initButtonCancel();
}

bool DialogMessage::initTexts() {
    const float w = static_cast<float>(contentWidth);
    const float h = static_cast<float>(contentHeight);
    const char* font = FontManager::getInstance().getTrueTypeFont();
    titleLabel_ = engine::LabelTTF::create(title_, font, scaleTitle * 60.0f, engine::Size(),
                                           engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!titleLabel_) {
        return false;
    }
    titleLabel_->setTextColor(engine::Color4B(255, 255, 255, 255));
    // The title keeps clear of the close cross in the band's right corner (about a band's height wide).
    const float top = static_cast<float>(getTopHeight());
    // One band's height is left free on both sides to keep the title centred: 850 wide with a band
    // of 100 leaves 650 by 100.
    fitLabel(titleLabel_.get(), engine::Size(w - 2.0f * top, top));
    titleLabel_->setPosition(w / 2.0f, h - top / 2.0f);
    content->addChild(titleLabel_);

    // With h 800 and both bands 100 the box is 550 high. Centred at 400 it spans 125 to 675, a
    // quarter band clear of either band.
    const engine::Size box(
        0.9f * w, h - 1.5f * static_cast<float>(getTopHeight()) - static_cast<float>(getBotHeight()));
    textLabel_ = engine::LabelTTF::create(text_, font, scaleText * 30.0f, box, engine::TextHAlignment::Center,
                                          engine::TextVAlignment::Center);
    if (!textLabel_) {
        return false;
    }
    fitLabel(textLabel_.get(), box);
    textLabel_->setTextColor(engine::Color4B(0, 0, 0, 255));
    textLabel_->setPosition(w / 2.0f, h / 2.0f);
    content->addChild(textLabel_);
    return true;
}

void DialogMessage::restoreState() {
    if (ScreenHost* host = ScreenHost::current()) {
        host->closeScreen(returnState_);
    }
}

void DialogMessage::onButtonCancel(engine::Ref* sender) {
    restoreState();
    LayerDialog::onButtonCancel(sender);
}

void DialogMessage::onButtonYes(engine::Ref* sender) {
    restoreState();
    LayerDialog::onButtonCancel(sender);
}

void DialogMessage::onKeyReleased(KeyCode key, engine::Event* event) {
    event->stopPropagation();
    if (key == KeyCode::KEY_BACK) {
        // The call is virtual, so a derived dialog answers Back with its own cancel:
        // DialogExitConfirm closes without touching the scene state. The sender is null here, so
        // an override must not rely on one.
        onButtonCancel(nullptr);
    }
}
