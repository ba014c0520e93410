#pragma once

#include <string>

#include "engine/gfx/LabelTTF.h"
#include "game/ui/LayerDialog.h"
#include "game/ui/StateFishing.h"

/// A message over the fishing scene: a title, a text, a yes button (or the privacy-policy button) and the
/// close cross. Closing it by either button or by Back puts the scene into the state given at creation.
class DialogMessage : public LayerDialog {
  public:
    /// The button under the text: the yes button that closes, or the privacy-policy button.
    enum class Button { Close, PrivacyPolicy };

    /// A message dialog (not shown yet); null when a picture or label cannot be made. `dpadScreen` names the
    /// D-pad screen of its buttons (may be empty). `returnState` is the scene state set when it closes. With
    /// Button::PrivacyPolicy the button opens the privacy page instead of closing.
    static engine::RefPtr<DialogMessage> create(const std::string& title, const std::string& text,
                                                const std::string& dpadScreen, stateFishing returnState,
                                                Button button);
    /// create() and, when it succeeds, showDialod(0). Returns the dialog shown (owned by the scene) or null.
    static DialogMessage* messageBox(const std::string& title, const std::string& text,
                                     const std::string& dpadScreen, stateFishing returnState, Button button);

    /// Sets the return state, then closes as the base does.
    void onButtonCancel(engine::Ref* sender) override;
    void onButtonYes(engine::Ref* sender) override;
    /// Back (key code 6) closes the dialog as the cross does; every key is stopped.
    void onKeyReleased(KeyCode key, engine::Event* event) override;

    const char* getDialogClassName() const override { return "DialogMessage"; }

    /// The texts and the return state as given at creation.
    const std::string& getTitle() const { return title_; }
    const std::string& getText() const { return text_; }
    stateFishing getReturnState() const { return returnState_; }
    /// The labels; borrowed, null before init.
    engine::LabelTTF* getTitleLabel() const { return titleLabel_.get(); }
    engine::LabelTTF* getTextLabel() const { return textLabel_.get(); }

  protected:
    DialogMessage(const std::string& title, const std::string& text, const std::string& dpadScreen,
                  stateFishing returnState);
    friend struct engine::Creator;

    /// Builds the dialog for a screen of the director's size.
    bool init(Button button);
    using LayerDialog::init;
    /// Adds the title and body labels for the current content size; false when a label cannot be made.
    bool initTexts();
    /// Puts the scene into the return state (when the scene exists).
    void restoreState();

    std::string title_;
    std::string text_;
    stateFishing returnState_;
    engine::RefPtr<engine::LabelTTF> titleLabel_;
    engine::RefPtr<engine::LabelTTF> textLabel_;
};
