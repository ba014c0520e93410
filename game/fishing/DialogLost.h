#pragma once

#include <string>

#include "engine/gfx/LabelTTF.h"
#include "game/ui/LayerDialog.h"

class FishRecord;

/// The fish that got away: a title, the fish shown a little larger than it was, and what broke. Its button
/// and Back return the scene to ST_START.
class DialogLost : public LayerDialog {
  public:
    /// The dialog (not shown yet); null when a picture or label cannot be made.
    static engine::RefPtr<DialogLost> create(const std::string& title, const std::string& text);

    /// The loss text: the name, and for a fish the size word, the weight and the length as shown (a tenth
    /// of the species' range more, at most its maximum), then the language string `messageId` of what
    /// broke (nothing for 0).
    static std::string makeLostText(const FishRecord& fish, bool collectionItem, int messageId);
    /// The weight and length shown for a lost fish.
    static int shownWeight(const FishRecord& fish);
    static int shownLength(const FishRecord& fish);
    /// The tackle named by a broken-tackle message (91 "hook", 92 "line", 93 "reel", 94 "rod", 100 "boat"),
    /// "" for 0 or any other number; a static string.
    static const char* brokenName(int messageId);

    /// Puts the scene into ST_START and closes the dialog.
    void onButtonYes(engine::Ref* sender) override;
    /// Back acts as the button; every key is stopped.
    void onKeyReleased(KeyCode key, engine::Event* event) override;

    const char* getDialogClassName() const override { return "DialogLost"; }

    /// The labels; borrowed.
    engine::LabelTTF* getTitleLabel() const { return titleLabel_.get(); }
    engine::LabelTTF* getTextLabel() const { return textLabel_.get(); }

  protected:
    DialogLost() = default;
    friend struct engine::Creator;

  private:
    bool init(const std::string& title, const std::string& text);
    using LayerDialog::init;

    std::string title_;
    std::string text_;
    engine::RefPtr<engine::LabelTTF> titleLabel_;
    engine::RefPtr<engine::LabelTTF> textLabel_;
};
