/*
 * A single-line text field made of a clipped label, an optional background and a blinking caret.
 * Touches open and close the keyboard, and at most one box holds the static focus to which typed
 * text and keys are routed. Typed text is filtered in insertText, and every edit then passes
 * through changeText, which stores it, redraws through refresh and tells the delegate. refresh
 * derives the label's text, colour and scroll position and the caret from the current state, so
 * setters change a field and call it.
 */
#include "engine/ui/EditBox.h"

#include <SDL.h>

#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/gfx/ClippingNode.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/Utf8.h"

namespace engine {

// Borrowed, not owned: closeKeyboard and the destructor must clear it, or key input would reach a
// dead box.
EditBox* EditBox::focused_ = nullptr;

namespace {

constexpr float kPadding = 6.f;
constexpr float kBlinkSeconds = 0.5f;

// Upper case for the letters the game's languages use (Latin-1 and Cyrillic besides ASCII).
char32_t toUpper(char32_t c) {
    if (c >= U'a' && c <= U'z')
        return c - 32;
    // 0xF7 is the division sign, which sits among the letters but has no upper case. 0xFF is left
    // out because its capital is not 0x20 below it.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    if (c >= 0x430 && c <= 0x44F)
        return c - 0x20;
    // This Cyrillic block lies 0x50 above its capitals: 0x451 becomes 0x401.
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    return c;
}

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r';
}

void setTextInput(bool on) {
    // Without SDL video the call is skipped, yet focus and editing still work.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        on ? SDL_StartTextInput() : SDL_StopTextInput();
    }
}

}  // namespace

RefPtr<EditBox> EditBox::create(Size size, const std::string& background, const std::string& fontFile) {
    return createWithInit<EditBox>(size, background, fontFile);
}

bool EditBox::init(Size size, const std::string& background, const std::string& fontFile) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(size);
    if (!background.empty()) {
        // The name is tried as a cached sprite frame first, then as an image file.
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(background);
        background_ = frame ? Sprite::createWithSpriteFrame(frame) : Sprite::create(background);
        if (!background_) {
            return false;
        }
        Size picture = background_->getContentSize();
        background_->setPosition(size.width * 0.5f, size.height * 0.5f);
        // A picture with no area would cause a division by zero, so it keeps its scale.
        if (picture.width > 0.f && picture.height > 0.f) {
            background_->setScale(size.width / picture.width, size.height / picture.height);
        }
        addChild(background_, -1);
    }
    float fontSize = std::max(8.f, size.height * 0.5f);
    // One line: no wrapping, centred down the box.
    label_ = LabelTTF::create("", fontFile, fontSize, Size(0.f, size.height), TextHAlignment::Left,
                              TextVAlignment::Center);
    if (!label_) {
        return false;
    }
    label_->setAnchorPoint(Vec2(0.f, 0.f));
    label_->setPosition(kPadding, 0.f);
    // Text longer than the box is cut at its inner edges and scrolled so its end stays in view.
    RefPtr<LayerColor> window =
        LayerColor::create(Color4B(255, 255, 255, 255), std::max(0.f, size.width - 2.f * kPadding), size.height);
    window->setPosition(kPadding, 0.f);
    RefPtr<ClippingNode> clipper = ClippingNode::create(window.get());
    if (!clipper) {
        return false;
    }
    clipper->addChild(label_);
    addChild(clipper);
    caret_ = LayerColor::create(Color4B(255, 255, 255, 255), 2.f, fontSize);
    caret_->setVisible(false);
    addChild(caret_, 1);

    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    // A box hidden by itself or by an ancestor refuses the touch. A touch outside ends editing but
    // is not claimed, so whatever lies under it still receives it.
    listener_->onTouchBegan = [this](Touch* touch, Event*) {
        for (const Node* node = this; node; node = node->getParent()) {
            if (!node->isVisible()) {
                return false;
            }
        }
        Vec2 local = convertToNodeSpace(touch->getLocation());
        const Size& box = getContentSize();
        if (Rect(0.f, 0.f, box.width, box.height).containsPoint(local)) {
            return true;
        }
        if (isEditing()) {
            closeKeyboard();
        }
        return false;
    };
    listener_->onTouchEnded = [this](Touch* touch, Event*) {
        Vec2 local = convertToNodeSpace(touch->getLocation());
        const Size& box = getContentSize();
        // The keyboard opens only if the finger is also lifted inside; sliding off the box cancels
        // the tap.
        if (Rect(0.f, 0.f, box.width, box.height).containsPoint(local)) {
            openKeyboard();
        }
    };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
    scheduleUpdate();
    refresh();
    return true;
}

EditBox::~EditBox() {
    if (focused_ == this) {
        focused_ = nullptr;
        setTextInput(false);
    }
}

// Skips the length limit, character filter and capitalisation of insertText, but still notifies
// the delegate when the text differs.
void EditBox::setText(const std::string& text) {
    changeText(text);
}

void EditBox::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    refresh();
}

void EditBox::setPlaceholderFontColor(const Color3B& color) {
    placeholderColor_ = color;
    refresh();
}

void EditBox::setFontColor(const Color3B& color) {
    fontColor_ = color;
    refresh();
}

void EditBox::setFontSize(float size) {
    label_->setFontSize(size);
    caret_->setContentSize(Size(2.f, size));
    refresh();
}

void EditBox::setInputFlag(InputFlag flag) {
    inputFlag_ = flag;
    refresh();
}

void EditBox::openKeyboard() {
    if (focused_ == this) {
        return;
    }
    // The old box closes first, so its delegate hears the end of editing before this one hears the
    // beginning.
    if (focused_) {
        focused_->closeKeyboard();
    }
    focused_ = this;
    blink_ = 0.f;
    setTextInput(true);
    if (delegate_) {
        delegate_->editBoxEditingDidBegin(this);
    }
    refresh();
}

void EditBox::closeKeyboard() {
    if (focused_ != this) {
        return;
    }
    // Focus is cleared before the delegate is called, so a closeKeyboard from inside that callback
    // returns at once.
    focused_ = nullptr;
    setTextInput(false);
    refresh();
    if (delegate_) {
        delegate_->editBoxEditingDidEnd(this);
    }
}

void EditBox::insertText(const std::string& utf8) {
    std::u32string current = decodeUtf8(text_);
    bool changed = false;
    for (char32_t c : decodeUtf8(utf8)) {
        // The limit counts code points, not bytes, and zero or less means none. With a limit of 5,
        // "abc" plus "defg" gives "abcde".
        if (maxLength_ > 0 && int(current.size()) >= maxLength_) {
            break;
        }
        // Drops control characters, including tabs and line breaks in pasted text, which keeps
        // typed text to one line.
        if (c < 0x20 || c == 0x7F) {
            continue;
        }
        if ((inputMode_ == InputMode::EmailAddress && isSpace(c)) ||
            (inputMode_ == InputMode::Numeric &&
             !((c >= U'0' && c <= U'9') || c == U'.' || c == U'-' || c == U'+'))) {
            continue;
        }
        bool capital = false;
        switch (inputFlag_) {
            case InputFlag::InitialCapsAllCharacters:
                capital = true;
                break;
            case InputFlag::InitialCapsWord:
                capital = current.empty() || isSpace(current.back());
                break;
            case InputFlag::InitialCapsSentence: {
                // Steps back over trailing spaces to the last visible character. After "Hi. " i is
                // 3, below the size of 4, so the next letter is a capital; after "a." no space
                // follows, so "a.b" stays as typed.
                size_t i = current.size();
                while (i > 0 && isSpace(current[i - 1])) {
                    --i;
                }
                capital =
                    i == 0 || ((current[i - 1] == U'.' || current[i - 1] == U'!' || current[i - 1] == U'?') &&
                               i < current.size());
                break;
            }
            default:
                break;
        }
        current.push_back(capital ? toUpper(c) : c);
        changed = true;
    }
    if (changed) {
        changeText(encodeUtf8(current));
    }
}

void EditBox::deleteBackward() {
    std::u32string current = decodeUtf8(text_);
    if (!current.empty()) {
        // Removes one whole code point, so a letter of several UTF-8 bytes is never cut in half.
        current.pop_back();
        changeText(encodeUtf8(current));
    }
}

void EditBox::changeText(std::string text) {
    // Stopping on equal text also ends the recursion when a delegate sets the same text again from
    // its callback.
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    refresh();
    if (delegate_) {
        delegate_->editBoxTextChanged(this, text_);
    }
}

std::string EditBox::getDisplayedText() const {
    if (text_.empty()) {
        return placeholder_;
    }
    if (inputFlag_ == InputFlag::Password) {
        // One star per code point: a Cyrillic word of 6 letters takes 12 bytes but shows 6 stars.
        return std::string(decodeUtf8(text_).size(), '*');
    }
    return text_;
}

void EditBox::refresh() {
    if (!label_) {
        return;
    }
    label_->setString(getDisplayedText());
    label_->setColor(text_.empty() ? placeholderColor_ : fontColor_);
    const Size& box = getContentSize();
    // An empty text counts as width 0, so the caret stays at the left edge in front of the
    // placeholder.
    float textWidth = text_.empty() ? 0.f : label_->getTextWidth();
    // The caret sits after the text; when the text is wider than the box, it moves left so the end shows.
    float labelX = std::min(kPadding, box.width - kPadding - 1.f - textWidth);
    label_->setPosition(labelX, 0.f);
    float caretX = std::min(box.width - kPadding, labelX + textWidth + 1.f);
    caret_->setPosition(caretX, (box.height - caret_->getContentSize().height) * 0.5f);
    caret_->setColor(fontColor_);
    caret_->setVisible(isCaretVisible());
}

bool EditBox::isCaretVisible() const {
    return isEditing() && blink_ < kBlinkSeconds;
}

void EditBox::update(float dt) {
    if (!isEditing()) {
        return;
    }
    blink_ += dt;
    if (blink_ >= 2.f * kBlinkSeconds) {
        // Subtracting the full cycle instead of resetting keeps the remainder, so the blink rate
        // does not depend on frame length.
        blink_ -= 2.f * kBlinkSeconds;
    }
    caret_->setVisible(isCaretVisible());
}

void EditBox::onExit() {
    // Leaving the stage ends editing, so a box that is no longer shown does not keep the focus.
    closeKeyboard();
    Node::onExit();
}

bool EditBox::insertTextInFocused(const std::string& utf8) {
    if (!focused_) {
        return false;
    }
    // The result tells that a box had focus, even if the filter dropped every character.
    focused_->insertText(utf8);
    return true;
}

bool EditBox::handleKeyInFocused(int key) {
    EditBox* box = focused_;
    if (!box) {
        return false;
    }
    switch (key) {
        case SDLK_BACKSPACE:
            box->deleteBackward();
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: {
            // The delegate may drop the last reference to the box, which is still needed below. If
            // the delegate moved the focus to another box, the closeKeyboard that follows does
            // nothing and the new focus stays.
            RefPtr<EditBox> keep(box);
            if (box->delegate_) {
                box->delegate_->editBoxReturn(box);
            }
            box->closeKeyboard();
            return true;
        }
        case SDLK_ESCAPE:
            box->closeKeyboard();
            return true;
        default:
            return false;
    }
}

}  // namespace engine
