#pragma once

#include <string>

#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/gfx/LabelTTF.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/ui/EditBoxDelegate.h"

namespace engine {

/// A one-line text field: a background picture stretched to the box, the text (or a placeholder in its
/// own colour while empty), a blinking caret while it has the keyboard, and typing through the text the
/// app forwards (EditBox::insertTextInFocused / handleKeyInFocused from SDL text-input and key events).
/// Tapping the box gives it the keyboard; tapping elsewhere takes it away. Password boxes show one "*" per
/// letter; e-mail boxes refuse spaces; capitals can start the text, each sentence or each word.
class EditBox : public Node {
  public:
    enum class InputMode { Any, EmailAddress, Numeric, SingleLine };
    enum class InputFlag {
        InitialCapsAllCharacters,
        InitialCapsSentence,
        InitialCapsWord,
        Sensitive,
        Password
    };

    /// A box of `size` points with `background` (a sheet frame name or a picture file; empty for none) and
    /// text in `fontFile` sized to the box. Null when the font or a named background cannot be loaded.
    static RefPtr<EditBox> create(Size size, const std::string& background, const std::string& fontFile);
    virtual bool init(Size size, const std::string& background, const std::string& fontFile);

    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceholderFontColor(const Color3B& color);
    void setFontColor(const Color3B& color);
    void setFontSize(float size);
    void setInputMode(InputMode mode) { inputMode_ = mode; }
    InputMode getInputMode() const { return inputMode_; }
    void setInputFlag(InputFlag flag);
    InputFlag getInputFlag() const { return inputFlag_; }
    /// Letters at most (0: no limit).
    void setMaxLength(int length) { maxLength_ = length; }
    int getMaxLength() const { return maxLength_; }
    /// The delegate (borrowed; must outlive the box or be reset to null).
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }

    /// Gives this box the keyboard (starts SDL text input); ends editing in any other box.
    void openKeyboard();
    /// Takes the keyboard away and tells the delegate that editing ended.
    void closeKeyboard();
    bool isEditing() const { return focused_ == this; }
    /// Adds typed text at the end, as the rules of the box allow (the app forwards SDL_TEXTINPUT here).
    void insertText(const std::string& utf8);
    /// Removes the last letter.
    void deleteBackward();
    /// What the box shows: the text, masked in password mode, or the placeholder while empty.
    std::string getDisplayedText() const;
    /// The label drawing the text; borrowed.
    LabelTTF* getLabel() const { return label_.get(); }
    /// True while the caret is shown (blinking while editing).
    bool isCaretVisible() const;

    /// The box being typed into, or null; borrowed.
    static EditBox* getFocused() { return focused_; }
    /// Typed text for the box being typed into; false when none is.
    static bool insertTextInFocused(const std::string& utf8);
    /// Backspace (deletes), Enter (returns and ends editing) or Escape (ends editing) for the box being
    /// typed into; `key` is an SDL key code. False when no box is typing or the key means nothing here (the
    /// app then handles it as usual).
    static bool handleKeyInFocused(int key);

    void update(float dt) override;
    void onExit() override;

  protected:
    EditBox() = default;
    ~EditBox() override;
    friend struct Creator;

  private:
    void refresh();
    void changeText(std::string text);

    static EditBox* focused_;

    std::string text_;
    std::string placeholder_;
    Color3B fontColor_ = Color3B::WHITE;
    Color3B placeholderColor_ = Color3B::GRAY;
    InputMode inputMode_ = InputMode::SingleLine;
    InputFlag inputFlag_ = InputFlag::Sensitive;
    int maxLength_ = 0;
    EditBoxDelegate* delegate_ = nullptr;
    RefPtr<Sprite> background_;
    RefPtr<LabelTTF> label_;
    RefPtr<LayerColor> caret_;
    RefPtr<EventListenerTouchOneByOne> listener_;
    float blink_ = 0.f;
};

}  // namespace engine
