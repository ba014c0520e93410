#pragma once

#include <functional>
#include <string>

#include "engine/gfx/LabelTTF.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/EditBoxDelegate.h"
#include "engine/ui/MenuItemSprite.h"
#include "game/ui/LayerDialog.h"

/// Asks for the e-mail address and password of the player's account on the account server, with a box
/// to remember them and a link to the privacy policy. The e-mail is kept in lower case, the password as
/// typed and shown masked. Where no protected store exists the remember box is off, cannot be ticked and
/// says why.
/// Keys (D-pad screen "login"): the cross, the e-mail and password boxes, the remember box, confirm ("yes")
/// and the privacy link in one column; Enter on a box starts typing into it, Enter in a box goes on to the
/// next, and while a box is typed into only the up and down arrows leave it.
class DialogServerLogin : public LayerDialog, public engine::EditBoxDelegate {
  public:
    /// Called on a confirm with valid input, after the dialog started closing.
    using Confirm = std::function<void(const std::string& email, const std::string& password, bool remember)>;
    /// Called when the dialog closes, by confirm or cancel (the scene returns to ST_START).
    using Back = std::function<void()>;

    /// Text numbers of the dialog beyond the shared ones.
    static constexpr int kTextNoKeyring = 270;
    /// D-pad screen and tags of the dialog's controls beyond "close" and "yes".
    static constexpr const char* kDpadScreen = "login";
    static constexpr const char* kEmailTag = "email";
    static constexpr const char* kPasswordTag = "password";
    static constexpr const char* kRememberTag = "remember";
    static constexpr const char* kPrivacyTag = "privacy";

    /// The dialog laid out for the window; null when a picture or label cannot be made.
    static engine::RefPtr<DialogServerLogin> create(Confirm confirm, Back back, bool canRemember);
    ~DialogServerLogin() override;

    /// Confirm: empty boxes turn their placeholders red; an invalid e-mail turns red; otherwise the dialog
    /// closes and hands the input on.
    void onButtonYes(engine::Ref* sender) override;
    /// Cancel (the cross and Back): the dialog closes.
    void onButtonCancel(engine::Ref* sender) override;
    /// The privacy link: click, then the host opens the privacy policy; the dialog stays.
    void onButtonDetails(engine::Ref* sender);
    /// The remember box.
    void onCheckBox(engine::Ref* sender);
    void onKeyPressed(KeyCode key, engine::Event* event) override;
    void onKeyReleased(KeyCode key, engine::Event* event) override;

    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;

    const char* getDialogClassName() const override { return "DialogServerLogin"; }

    /// State and parts for tests (borrowed).
    const std::string& getEmail() const { return email_; }
    const std::string& getPassword() const { return password_; }
    bool getRemember() const { return remember_; }
    engine::EditBox* getEmailBox() const { return emailBox_.get(); }
    engine::EditBox* getPasswordBox() const { return passwordBox_.get(); }
    engine::MenuItemSprite* getCheckBox() const { return checkBox_.get(); }
    engine::LabelTTF* getNoKeyringLabel() const { return noKeyringLabel_.get(); }

  protected:
    DialogServerLogin() = default;
    friend struct engine::Creator;
    bool init(Confirm confirm, Back back, bool canRemember);
    using LayerDialog::init;

  private:
    void showRemember();
    void registerKeys(engine::MenuItem* details);
    void close();

    Confirm confirm_;
    Back back_;
    std::string email_;
    std::string password_;
    bool remember_ = true;
    bool canRemember_ = true;
    engine::RefPtr<engine::EditBox> emailBox_;
    engine::RefPtr<engine::EditBox> passwordBox_;
    engine::RefPtr<engine::MenuItemSprite> checkBox_;
    engine::RefPtr<engine::Sprite> checkNormal_;
    engine::RefPtr<engine::Sprite> checkActive_;
    engine::RefPtr<engine::LabelTTF> noKeyringLabel_;
};
