#pragma once

#include <functional>

#include "engine/gfx/LabelTTF.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ScrollView.h"
#include "game/ui/LayerDialog.h"

class ScreenHost;

/// What the options dialog needs from the scene it opens over.
struct OptionsSetup {
    /// Asks the scene to play the tutorial again at the next ST_START (true) or not (false). Empty when no
    /// tutorial exists for the language: the tutorial row is then hidden.
    std::function<void(bool again)> tutorialAgain;
    /// Whether the tutorial row starts ticked (the scene's flag as it stands).
    bool tutorialTicked = false;
};

/// One tick box of the options: the box picture ("check_box_normal.png" / "check_box_active.png") and its
/// label to the right, in a menu of its own. A press flips it and reports the new state.
class OptionsCheckBox : public engine::Node {
  public:
    /// A box of `height` points captioned `text` (font size `fontSize`, black); null when a picture or the
    /// label is missing.
    static engine::RefPtr<OptionsCheckBox> create(const std::string& text, float height, float fontSize,
                                                  bool ticked, std::function<void(bool)> changed);
    bool isTicked() const { return ticked_; }
    /// Flips the box as a press does (click, picture, report).
    void toggle();
    engine::MenuItemSprite* getItem() const { return item_.get(); }
    engine::LabelTTF* getLabel() const { return label_.get(); }

  protected:
    OptionsCheckBox() = default;
    friend struct engine::Creator;
    bool init(const std::string& text, float height, float fontSize, bool ticked,
              std::function<void(bool)> changed);

  private:
    engine::RefPtr<engine::MenuItemSprite> item_;
    engine::RefPtr<engine::LabelTTF> label_;
    std::function<void(bool)> changed_;
    float boxScale_ = 1.0f;
    bool ticked_ = false;
};

/// The options: music and sound-effect volumes on two sliders (dragged by touch, or moved by the D-pad
/// through setMoveMode), a tick box that plays the tutorial again, and a vibration tick box on devices
/// that can vibrate. A slider changes the volume at once; OK keeps the volumes, the cross and Back give back
/// the volumes stored before the dialog opened. Either way the scene returns to ST_START. One options
/// dialog exists at a time (instance).
class DialogOptions : public LayerDialog {
  public:
    /// The open options dialog, or null; borrowed.
    static DialogOptions* instance;
    /// Language strings.
    static constexpr int kTextTitle = 4;
    static constexpr int kTextMusic = 48;
    static constexpr int kTextEffects = 49;
    static constexpr int kTextTutorial = 174;
    static constexpr int kTextVibration = 183;
    /// D-pad tags of the slider marks.
    static constexpr const char* kMusicTag = "music";
    static constexpr const char* kEffectsTag = "effects";

    /// The dialog, not shown yet; null (logged) when a picture or label is missing or one is open.
    static engine::RefPtr<DialogOptions> create(const OptionsSetup& setup = OptionsSetup());
    /// The options button: opens the dialog over `host` in ST_OPTIONS. When it cannot be made the failure
    /// is logged and the scene goes back to ST_START. Only between casts (ST_START, ST_TARGET); false when
    /// nothing was shown (another screen is open, or the options are open already).
    static bool showOptions(ScreenHost& host, const OptionsSetup& setup = OptionsSetup());

    ~DialogOptions() override;

    /// OK: stores the volumes, ST_START, closes.
    void onButtonYes(engine::Ref* sender) override;
    /// Cross and Back: the stored volumes come back, ST_START, closes.
    void onButtonCancel(engine::Ref* sender) override;
    /// Keys: up and down walk the cross, the sliders, the tick boxes and OK (D-pad screen "options"); left
    /// or right held on a focused slider moves it until let go.
    void onKeyPressed(KeyCode key, engine::Event* event) override;
    void onKeyReleased(KeyCode key, engine::Event* event) override;
    const char* getDialogClassName() const override { return "DialogOptions"; }

    /// D-pad control of the sliders: while `music` or `effects` is set, each frame moves that slider by
    /// `direction` x seconds x a quarter of the bar (direction -1 left, 1 right); both clear stops.
    void setMoveMode(bool music, bool effects, int direction);
    /// Moves the music / effects slider by `delta` of its bar (clamped to 0..1) and applies the volume.
    void moveMusic(float delta);
    void moveEffects(float delta);
    /// Puts the music / effects slider at `level` (clamped to 0..1) and applies the volume.
    void setMusicLevel(float level);
    void setEffectsLevel(float level);
    /// The tutorial tick box's change: tells the scene.
    void selectedEvent(bool ticked);

    /// Parts; borrowed, null when absent (the vibration box on a device that cannot vibrate).
    engine::Sprite* getMusicBar() const { return bars_[0].bar.get(); }
    engine::Sprite* getMusicMark() const { return bars_[0].mark.get(); }
    engine::Sprite* getEffectsBar() const { return bars_[1].bar.get(); }
    engine::Sprite* getEffectsMark() const { return bars_[1].mark.get(); }
    OptionsCheckBox* getTutorialBox() const { return tutorialBox_.get(); }
    OptionsCheckBox* getVibrationBox() const { return vibrationBox_.get(); }
    engine::ScrollView* getScrollView() const { return scroll_.get(); }
    float getSliderScale() const { return sliderScale_; }

    void update(float dt) override;

  protected:
    DialogOptions() = default;
    friend struct engine::Creator;
    bool init(const OptionsSetup& setup);

  private:
    struct Slider {
        engine::RefPtr<engine::Sprite> bar;
        engine::RefPtr<engine::Sprite> mark;
        float level = 0.0f;
    };
    bool buildSlider(int index, int textId, float level, float& y);
    float leftEnd(int index) const;
    float rightEnd(int index) const;
    void setLevel(int index, float level);
    int sliderAt(engine::Vec2 containerPoint) const;
    void closeAndIdle();
    /// -1 for a left key, 1 for a right key, 0 for any other.
    static int sliderDirection(KeyCode key);

    OptionsSetup setup_;
    Slider bars_[2];
    engine::RefPtr<engine::ScrollView> scroll_;
    engine::RefPtr<OptionsCheckBox> tutorialBox_;
    engine::RefPtr<OptionsCheckBox> vibrationBox_;
    float sliderScale_ = 1.0f;
    int dragging_ = -1;
    bool moveMusic_ = false;
    bool moveEffects_ = false;
    int moveDirection_ = 0;
};
