#pragma once

#include "game/ui/DialogMessage.h"

/// The question whether to leave the game (Back between casts): yes ends the application, no, the cross
/// and Back close the question.
class DialogExitConfirm : public DialogMessage {
  public:
    /// The question (not shown yet; the scene shows it with tag kExitConfirmTag); null when a picture or
    /// label cannot be made.
    static engine::RefPtr<DialogExitConfirm> create();

    /// Closes the dialog and ends the application through the fishing scene.
    void onButtonYes(engine::Ref* sender) override;
    /// Close the dialog; the game goes on.
    void onButtonNo(engine::Ref* sender) override;
    void onButtonCancel(engine::Ref* sender) override;

    const char* getDialogClassName() const override { return "DialogExitConfirm"; }

  protected:
    DialogExitConfirm();
    friend struct engine::Creator;
    bool init() override;
};
