#pragma once

#include <string>

#include "engine/events/EventKeyboard.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "game/input/KeyboardInterface.h"
#include "game/input/TouchInterfaceOneByOne.h"

namespace engine {
class Event;
class LabelTTF;
class Scene;
}  // namespace engine

/// The kind of a dialog; only the default kind exists.
enum eDialogType : int {
    DIALOG_TYPE_DEFAULT = 0,
};

/// The base of every modal dialog over the fishing scene: a frame of three stretched pictures
/// ("dialog_top.png", "dialog_mid.png", "dialog_bot.png"), an optional close cross in the upper right corner
/// and up to two big buttons at the bottom. Shown over a darkened shade, it slides in from the right 0.2 s
/// after it is shown (over 0.3 s), claims and swallows every touch and stops every key while it is open, and
/// slides out to the left when it closes; 0.7 s after closing the scene removes it with its shade.
///
/// Ownership: create() hands the caller a new dialog; after showDialod() the fishing scene owns it until the
/// delayed removal. A dialog is shown once and closed once. Main thread only.
class LayerDialog : public engine::Layer, public TouchInterfaceOneByOne, public KeyboardInterface {
  public:
    using KeyCode = engine::EventKeyboard::KeyCode;

    /// Seconds of the shade's fade in and fade out.
    static constexpr float fade_time = 0.3f;
    /// Tag of the shade layer on the scene (the bit pattern 0xCCCCCCCC).
    static constexpr int kShadeTag = -858993460;
    /// Alpha the shade fades to.
    static constexpr int kShadeAlpha = 153;
    /// Tag under which the scene shows the exit confirmation.
    static constexpr int kExitConfirmTag = 32167;
    /// Prefix of the scene timer that removes a closed dialog; each dialog adds its own address, so two
    /// dialogs closed within the same 0.7 s are both removed.
    static constexpr const char* kRemoveKey = "LayerDialog::removeSelf";
    /// Seconds between closing and removal beyond the slide-out and the show delay.
    static constexpr float kRemoveExtra = 0.2f;
    /// Language string of the "OK" caption of a single button.
    static constexpr int kTextOk = 24;
    /// D-pad tag of the close cross (on dpadScreen; the big buttons are "yes" and "no").
    static constexpr const char* kCloseTag = "close";

    /// A bare dialog of content size width x height (no buttons); null when a frame picture is missing.
    static engine::RefPtr<LayerDialog> create(int width, int height, eDialogType kind);
    ~LayerDialog() override;

    /// Key handlers; the base stops every key from reaching the listeners below.
    virtual void onKeyPressed(KeyCode key, engine::Event* event);
    virtual void onKeyReleased(KeyCode key, engine::Event* event);
    /// Builds frame and slide-in for a content of width x height; false when a frame picture is missing.
    /// The kind is not used.
    virtual bool init(int width, int height, eDialogType kind);
    using engine::Layer::init;

    /// Button callbacks. The base cancel, yes and no play the click and close the dialog; the base PP asks
    /// the host to open the privacy page and keeps the dialog open. `sender` is the pressed item or null.
    virtual void onButtonCancel(engine::Ref* sender);
    virtual void onButtonYes(engine::Ref* sender);
    virtual void onButtonPP(engine::Ref* sender);
    virtual void onButtonNo(engine::Ref* sender);

    /// Height of the frame's top band in points (top picture height x its vertical scale, truncated).
    int getTopHeight() const;
    /// Height of the bottom band with the button row in points; 0 when the dialog has no button picture.
    int getBotHeight() const;

    /// Creates the button menu inside the content once; true when it exists.
    bool initMenu();
    /// The button builders. Each returns false when a picture or item cannot be made (the half-made
    /// picture is then dropped and its field cleared). A null caption makes no caption label. The first
    /// (or only) button's picture goes to buttonYes, the second's to buttonNo (initButtonNo alone uses
    /// buttonNo). A missing cross picture leaves the dialog without a cross and is not a failure.
    bool initButtonCancel();
    bool initButtonYes(const char* caption);
    bool initButtonYesCancel();
    bool initButtonNo(const char* caption);
    bool initButtonYesNo();
    bool initButtonYesNoCancel();
    bool initButtonPP(const char* caption);
    bool initButtonSilver(int price);
    bool initButtonGold(int price);
    bool initButtonSilverGold(int silver, int gold);
    /// One yes button captioned with text 24 (the collection item's dialog).
    bool initButtonNotFish();
    /// General builders: the cross first when `withCross`, then one button of `picture` calling onButtonYes.
    bool initButton1(const char* picture, bool withCross, const char* caption);
    bool initButton1(const char* picture, const char* caption);
    /// General builders: two buttons calling onButtonYes and onButtonNo, the cross first when `withCross`.
    bool initButton2(const char* firstPicture, const char* secondPicture, bool withCross);
    bool initButton2(const char* firstPicture, const char* secondPicture);

    /// Shows the dialog centred in the fishing scene above a new shade, under `tag` (0, or kExitConfirmTag
    /// for the exit confirmation). Does nothing when there is no fishing scene or the dialog was shown.
    void showDialod(int tag);
    /// Shows the dialog in `scene` (what showDialod does with the fishing scene); tests and screens that
    /// run over another scene use it. Does nothing for a null scene or a dialog already shown.
    void showDialodIn(engine::Scene* scene, int tag);
    /// Closes the dialog: slides it out, fades its shade and schedules both for removal 0.7 s later on the
    /// scene. The buttons stop acting at once; input stays swallowed until the removal. A second call does
    /// nothing.
    void removeSelf();

    /// The class name reported to the game's event hooks when the dialog is shown and closed.
    virtual const char* getDialogClassName() const { return "LayerDialog"; }
    /// True after removeSelf.
    bool isClosing() const { return closing_; }
    /// True after showDialod added the dialog to a scene.
    bool isShown() const { return shown_; }
    /// The scene timer key of this dialog's removal (kRemoveKey and the dialog's address).
    std::string getRemoveKey() const;

    /// The parts (borrowed; valid while the dialog lives). Any button may be null.
    engine::Node* getContent() const { return content.get(); }
    engine::Menu* getMenu() const { return menu.get(); }
    engine::Sprite* getButtonYes() const { return buttonYes.get(); }
    engine::Sprite* getButtonNo() const { return buttonNo.get(); }
    engine::Sprite* getButtonCross() const { return buttonCross.get(); }
    engine::Sprite* getSpriteTop() const { return spriteTop.get(); }
    engine::Sprite* getSpriteMid() const { return spriteMid.get(); }
    engine::Sprite* getSpriteBot() const { return spriteBot.get(); }
    /// The shade this dialog put on the scene, or null before showDialod; borrowed.
    engine::LayerColor* getShade() const { return shade_.get(); }
    float getScaleFrame() const { return scaleFrame; }
    float getScaleText() const { return scaleText; }
    float getScaleTitle() const { return scaleTitle; }
    float getScaleButtonLabel() const { return scaleButtonLabel; }
    float getDelayShow() const { return delayShow; }
    float getTimeMove() const { return timeMove; }

    void onEnter() override;
    void onExit() override;

  protected:
    LayerDialog();
    friend struct engine::Creator;

    /// The D-pad screen of the buttons; empty means they are not registered.
    std::string dpadScreen;
    /// Registers the button pictures' buttons on dpadScreen: "yes" (and "no", linked to its right, when
    /// there are two; otherwise "no" is passed over). Nothing without a screen.
    void registerButtons(engine::Sprite* first, engine::Sprite* second);
    /// Links the cross above the big buttons that have nothing above them (done when the dialog is shown,
    /// once every control is built).
    void linkCross();
    engine::RefPtr<engine::Node> content;
    engine::RefPtr<engine::Sprite> spriteTop;
    engine::RefPtr<engine::Sprite> spriteMid;
    engine::RefPtr<engine::Sprite> spriteBot;
    engine::RefPtr<engine::Menu> menu;
    engine::RefPtr<engine::Sprite> buttonYes;
    engine::RefPtr<engine::Sprite> buttonNo;
    engine::RefPtr<engine::Sprite> buttonCross;
    float delayShow = 0.2f;
    float timeMove = 0.3f;
    float scaleText = 1.0f;
    float scaleTitle = 1.0f;
    float scaleButtonLabel = 0.495f;
    float scaleFrame = 1.0f;

    /// What a button does when pressed.
    enum class ButtonAction { Yes, No, PP };
    /// One big button: its picture, its caption (null for none), what it calls, the caption's x as a share
    /// of the picture's width, and whether the caption is named "label".
    struct ButtonDef {
        const char* picture;
        const char* caption;
        ButtonAction action;
        float captionX;
        bool namedCaption;
    };
    /// Whether a button is named "button_yes" in the menu.
    enum class ButtonName { None, ButtonYes };
    /// How the buttons of a dialog are laid out: with or without the cross, and for a single button the
    /// field its picture goes to (buttonYes, or buttonNo when `singleToNo`) and its name in the menu.
    struct ButtonRow {
        bool withCross = false;
        bool singleToNo = false;
        ButtonName singleName = ButtonName::None;
    };
    /// Builds the cross and one or two buttons as `row` says; the one builder behind all the others.
    bool buildButtons(const ButtonDef* defs, int count, const ButtonRow& row);
    /// A caption label for a button picture (size picture height x scaleButtonLabel, white, centred at
    /// captionX / 0.45 of the picture); null when the label cannot be made.
    engine::RefPtr<engine::Node> makeCaption(engine::Sprite* picture, const char* caption, float captionX);
    /// Width and height of the content (the numbers given to init).
    int contentWidth = 0;
    int contentHeight = 0;

  private:
    bool addCross();
    engine::RefPtr<engine::Sprite> makeButton(const ButtonDef& def, ButtonName name, float x);
    void handleKeyPressed(KeyCode key, engine::Event* event);
    void handleKeyReleased(KeyCode key, engine::Event* event);

    engine::RefPtr<engine::LayerColor> shade_;
    bool closing_ = false;
    bool shown_ = false;
    // The D-pad screen active when the dialog came; it is active again when the dialog goes.
    std::string screenBelow_;
};

/// A dialog's size in whole points from a share of the window (rounded, so 1.3 x 720 gives 936, not 935).
int dialogSize(float points);
/// The smallest share of its first size that fitLabel shrinks a text to.
inline constexpr float kTextFloor = 0.6f;
/// Fits the text of `label` into `box` (in the label's own points, before its scale): while the text is
/// wider or taller than the box the font steps down by a tenth, to no less than `floor` of the size it had;
/// a text without a box of its own that is still too wide then wraps at the box's width. A label with a box
/// wraps inside it already and is measured by its laid-out lines. True when the text fits in the end.
bool fitLabel(engine::LabelTTF* label, engine::Size box, float floor = kTextFloor);
/// True when `picture` shows a loaded picture (createSprite gives an empty sprite for a missing one).
bool isPictureLoaded(const engine::Sprite* picture);
