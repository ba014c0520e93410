#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/gfx/LabelTTF.h"
#include "engine/gfx/Sprite.h"
#include "game/data/EchoBonus.h"
#include "game/ui/LayerDialog.h"

/// The echo sounder's dialog, opened from the radar panel between casts: the current state (recharging,
/// the announced bonus, or scanning) with its picture and text, the charge in percent, the minutes until
/// the charge changes, and the price in gold of a full recharge with its gold button. Buying the recharge
/// spends the gold, fills the sounder and closes the dialog; closing it puts the scene back to ST_START.
class EchoDialog : public LayerDialog {
  public:
    /// The dialog laid out for the window and the sounder's state now; null when a picture, label or
    /// button cannot be made.
    static engine::RefPtr<EchoDialog> create();

    /// The dialog picture of `bonus` ("echo_bonus_*.png"); empty for none or a value out of range.
    static std::string getBonusTextureName(EchoBonus bonus);
    /// The localized text explaining `bonus`; empty for none or a value out of range.
    static std::string getBonusText(EchoBonus bonus);

    /// The gold button: with enough gold, spends the price, fills the sounder and closes the dialog;
    /// otherwise nothing happens.
    void onButtonYes(engine::Ref* sender) override;
    /// The cross: the scene goes back to ST_START and the dialog closes.
    void onButtonCancel(engine::Ref* sender) override;
    /// Back (key code 6) closes the dialog as the cross does; every key is stopped.
    void onKeyReleased(KeyCode key, engine::Event* event) override;

    const char* getDialogClassName() const override { return "EchoDialog"; }

    /// Gold for a full recharge (0 when the sounder is full or was just recharged).
    int getPrice() const { return price; }
    /// The labels (borrowed; valid while the dialog lives).
    engine::LabelTTF* getInfoLabel() const { return infoLabel.get(); }
    engine::LabelTTF* getPriceLabel() const { return priceLabel.get(); }
    /// The state picture (charging, bonus or scanning); borrowed.
    engine::Sprite* getStatePicture() const { return statePicture.get(); }

  protected:
    EchoDialog() = default;
    friend struct engine::Creator;
    bool init() override;
    using LayerDialog::init;

  private:
    // The charge, time and first-text block of infoLabel; `firstText` leads it.
    std::string buildInfoText(const std::string& firstText) const;
    std::string buildPriceText() const;
    // Puts the scene back to ST_START and slides the dialog out (the click has been played).
    void close();

    int price = 0;
    engine::RefPtr<engine::LabelTTF> infoLabel;
    engine::RefPtr<engine::LabelTTF> priceLabel;
    engine::RefPtr<engine::Sprite> statePicture;
};
