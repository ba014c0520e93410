#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/gfx/LabelTTF.h"
#include "engine/gfx/Sprite.h"
#include "game/ui/LayerDialog.h"

/// The timed bonus: a row of five boxes (one cycle of the series) under a big reward picture. It opens
/// loading, then shows the error text, or the bonus just credited (coins, and for the fifth step of a
/// cycle the chest on the next tap), or a live countdown to the next one. Once a bonus is shown a tap
/// closes it; before that only the close button does. Keys: D-pad screen "daily_bonus" with the close
/// button ("close", while loading or after an error) above the reward ("take", once a bonus is shown),
/// where Enter does what a tap does. Scene ownership as for every dialog.
class DailyBonusDialog : public LayerDialog {
  public:
    /// Name of the countdown's repeating timer on the scene; it outlives the dialog and stops at zero.
    static constexpr const char* kCountdownKey = "LabelWaitRefresher";
    /// D-pad screen of the dialog and the tag of the reward's spot.
    static constexpr const char* kDpadScreen = "daily_bonus";
    static constexpr const char* kTakeTag = "take";

    /// Called when the dialog closes (the scene then returns to ST_START).
    using Closed = std::function<void()>;
    /// Called when the countdown reaches zero.
    using CountdownOver = std::function<void()>;

    /// The dialog laid out for the window, loading; null when a picture or label cannot be made.
    static engine::RefPtr<DailyBonusDialog> create(Closed closed, CountdownOver countdownOver);

    /// The error text replaces whatever the text label shows.
    void SetErrorMessage();
    /// Shows the stored bonus (DailyBonusManager's number, availability and grant) with the next bonus at
    /// `deadline` (monotonic clock, nanoseconds).
    void BonusLoaded(std::int64_t deadline);
    /// The text label's text.
    void setWaitLabel(const std::string& text);
    /// Plays the click, slides the dialog out and reports it closed. A second call does nothing.
    void closeDialog();

    /// The picture of box `k` (1..5) for step `n` of the series (stored bonus number + 1).
    static std::string GetBonusIconName(int k, int n, bool available);
    /// The big picture for step `n`: coins (gold or silver as last granted); for the fifth step of a cycle
    /// the coins first and the cycle's chest on the following call.
    std::string GetBonusBoxName(int n);
    /// "HH:MM:SS"-style time left from `seconds`: whole hours mod 24, then minutes and seconds with two
    /// digits.
    static std::string formatTimeLeft(std::int64_t seconds);

    void onButtonCancel(engine::Ref* sender) override;
    void onKeyReleased(KeyCode key, engine::Event* event) override;
    const char* getDialogClassName() const override { return "DailyBonusDialog"; }

    /// Parts for tests (borrowed).
    engine::Sprite* getBox(int k) const { return boxes_[k - 1].get(); }
    engine::LabelTTF* getBoxLabel(int k) const { return boxLabels_[k - 1].get(); }
    engine::LabelTTF* getTextLabel() const { return textLabel_.get(); }
    engine::Sprite* getBigPicture() const { return bigPicture_.get(); }
    engine::LabelTTF* getAmountLabel() const { return amountLabel_.get(); }
    engine::Sprite* getPointer() const { return pointer_.get(); }
    /// The picture names last set on the boxes and the big picture.
    const std::string& getBoxPictureName(int k) const { return boxNames_[k - 1]; }
    const std::string& getBigPictureName() const { return bigName_; }
    bool isLoaded() const { return loaded_; }
    bool isChestPending() const { return chestPending_; }

  protected:
    DailyBonusDialog() = default;
    friend struct engine::Creator;
    bool init(Closed closed, CountdownOver countdownOver);
    using LayerDialog::init;

  private:
    void setBoxPicture(int k, const std::string& name);
    void setBigPicture(const std::string& name);
    void growBigPicture();
    void showText(const std::string& text);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    /// A tap (or Enter on the reward): the pending chest, else closing once a bonus is shown.
    void tap();

    Closed closed_;
    CountdownOver countdownOver_;
    engine::RefPtr<engine::Sprite> top_;
    engine::RefPtr<engine::Sprite> middle_;
    engine::RefPtr<engine::Sprite> rays_;
    engine::RefPtr<engine::Sprite> bigPicture_;
    engine::RefPtr<engine::LabelTTF> amountLabel_;
    engine::RefPtr<engine::Sprite> closePicture_;
    engine::RefPtr<engine::Sprite> pointer_;
    engine::RefPtr<engine::Node> takeSpot_;
    engine::RefPtr<engine::LabelTTF> textLabel_;
    std::array<engine::RefPtr<engine::Sprite>, 5> boxes_;
    std::array<engine::RefPtr<engine::LabelTTF>, 5> boxLabels_;
    std::array<std::string, 5> boxNames_;
    std::array<float, 5> boxX_{};
    std::string bigName_;
    float dialogScale_ = 1.0f;
    float bigScale_ = 1.0f;
    float rowBase_ = 0.0f;
    float rowHeight_ = 0.0f;
    float boxHeight_ = 0.0f;
    int step_ = 0;
    bool available_ = false;
    bool loaded_ = false;
    bool chestPending_ = false;
};
