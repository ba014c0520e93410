/*
 * Builds the options dialog, with two volume sliders and up to two visible tick boxes in a scroll
 * view, and moves the sliders by touch or held keys. Slider moves end in setLevel, which clamps
 * the level, places the mark and passes the volume to TarvoSound at once. Closing therefore
 * decides what lasts: OK saves the volumes, while the cross and Back load them again. A static
 * pointer keeps a second dialog from opening and is given up as soon as closing begins.
 */
#include "game/ui/DialogOptions.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "game/data/DataModel.h"
#include "game/input/DPadControlManager.h"
#include "game/input/DPadControlNode.h"
#include "game/shell/FontManager.h"
#include "game/shell/Helpers.h"
#include "game/shell/Lang.h"
#include "game/shell/TarvoSound.h"
#include "game/shell/Vibrator.h"
#include "game/ui/MenuState.h"
#include "game/ui/ScreenHost.h"

using engine::RefPtr;

// The open dialog, not owned, or null. It is set by create once init has succeeded and cleared by
// closeAndIdle or the destructor.
DialogOptions* DialogOptions::instance = nullptr;

namespace {

constexpr const char* kBoxNormal = "check_box_normal.png";
constexpr const char* kBoxActive = "check_box_active.png";
constexpr int kMusic = 0;
constexpr int kEffects = 1;

// Turns a picture that did not load into null, so callers need to test just the pointer.
RefPtr<engine::Sprite> optionsPicture(const char* name) {
    RefPtr<engine::Sprite> sprite = createSprite(name);
    if (!isPictureLoaded(sprite.get())) {
        engine::log("DialogOptions: picture not found:%s", name);
        return nullptr;
    }
    return sprite;
}

}  // namespace

// --- Tick box ----------------------------------------------------------------------------------------------

RefPtr<OptionsCheckBox> OptionsCheckBox::create(const std::string& text, float height, float fontSize,
                                                bool ticked, std::function<void(bool)> changed) {
    return engine::createWithInit<OptionsCheckBox>(text, height, fontSize, ticked, std::move(changed));
}

bool OptionsCheckBox::init(const std::string& text, float height, float fontSize, bool ticked,
                           std::function<void(bool)> changed) {
    if (!engine::Node::init()) {
        return false;
    }
    ticked_ = ticked;
    changed_ = std::move(changed);
    RefPtr<engine::Sprite> picture = optionsPicture(ticked ? kBoxActive : kBoxNormal);
    // A box that starts unticked tries the ticked picture too, so a missing one fails the build
    // instead of showing up at the first tap.
    if (!picture || !isPictureLoaded(createSprite(kBoxActive).get())) {
        return false;
    }
    // The callback captures this without a reference; holding one would form a cycle through menu,
    // item and callback that keeps the box alive.
    item_ = engine::MenuItemSprite::create(picture.get(), nullptr, [this](engine::Ref*) { toggle(); });
    if (!item_) {
        return false;
    }
    const engine::Size box = picture->getContentSize();
    boxScale_ = height / box.height;
    item_->setScale(boxScale_);
    // Box and label are both anchored at their left middle, so y = 0 is the row's centre line and
    // the owner places the row by it.
    item_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    item_->setPosition(0.0f, 0.0f);
    RefPtr<engine::Menu> menu = engine::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    menu->addChild(item_);
    addChild(menu);

    label_ =
        engine::LabelTTF::create(text, FontManager::getInstance().getTrueTypeFont(), fontSize, engine::Size(),
                                 engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    if (!label_) {
        engine::log("DialogOptions: label failed:%s", text.c_str());
        return false;
    }
    label_->setTextColor(engine::Color4B(0, 0, 0, 255));
    label_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    // The label starts one and a half scaled box widths in: a 64 by 64 picture in a row of 96 is
    // scaled by 1.5, so the text begins at 144, 48 past the box.
    label_->setPosition(1.5f * box.width * boxScale_, 0.0f);
    addChild(label_);
    return true;
}

void OptionsCheckBox::toggle() {
    TarvoSound::play_effect(EFFECT_TAP, false);
    ticked_ = !ticked_;
    if (RefPtr<engine::Sprite> picture = createSprite(ticked_ ? kBoxActive : kBoxNormal)) {
        item_->setNormalImage(picture.get());
    }
    // The owner's callback comes last, so it sees a box already switched over, and nothing of the
    // box is touched after it.
    if (changed_) {
        changed_(ticked_);
    }
}

// --- The dialog --------------------------------------------------------------------------------------------

RefPtr<DialogOptions> DialogOptions::create(const OptionsSetup& setup) {
    if (instance != nullptr) {
        engine::log("DialogOptions: the options are open already");
        return nullptr;
    }
    RefPtr<DialogOptions> dialog = engine::createWithInit<DialogOptions>(setup);
    if (!dialog) {
        engine::log("DialogOptions: the options could not be made");
        return nullptr;
    }
    // Registered only after a successful init, so a failed build leaves the slot free for another
    // try.
    instance = dialog.get();
    return dialog;
}

bool DialogOptions::showOptions(ScreenHost& host, const OptionsSetup& setup) {
    if (instance != nullptr || !isMenuState(host.getState())) {
        return false;
    }
    RefPtr<DialogOptions> dialog = create(setup);
    if (!dialog) {
        // A failed build sends the host back to idle, unlike the refusal above, which leaves the
        // host as it was.
        host.backToIdle();
        return false;
    }
    host.showDialog(dialog.get(), 0);
    host.openScreen(ST_OPTIONS);
    return true;
}

DialogOptions::~DialogOptions() {
    // A closed dialog gives up the slot before it is destroyed, so by now the pointer may belong
    // to a newer dialog and must not be cleared.
    if (instance == this) {
        instance = nullptr;
    }
}

bool DialogOptions::init(const OptionsSetup& setup) {
    setup_ = setup;
    dpadScreen = "options";
    // Must come before the rows are built, because the sliders take their starting levels from
    // TarvoSound.
    TarvoSound::load_volumes();
    const float screenW = engine::Director::getInstance()->getWinSize().width;
    // The height follows from the width, not from the screen's height: a screen 1000 wide gives
    // 850 by 1105.
    const int width = static_cast<int>(screenW * 0.85f);
    const int height = static_cast<int>(static_cast<float>(width) * 1.3f);
    if (!LayerDialog::init(width, height, DIALOG_TYPE_DEFAULT)) {
        return false;
    }
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const char* font = FontManager::getInstance().getTrueTypeFont();
    RefPtr<engine::LabelTTF> title =
        engine::LabelTTF::create(Lang::getStrUtf8(kTextTitle), font, scaleTitle * 58.0f, engine::Size(),
                                 engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!title) {
        return false;
    }
    title->setTextColor(engine::Color4B(255, 255, 255, 255));
    title->setPosition(w / 2.0f, h - static_cast<float>(getTopHeight()) / 2.0f);
    content->addChild(title);
    const std::string ok = Lang::getStrUtf8(kTextOk);
    if (!initButtonCancel() || !initButtonYes(ok.c_str())) {
        return false;
    }

    // The rows stand in a scroll view between the top band and the button row, laid out from its top.
    const float top = static_cast<float>(getTopHeight());
    const float bottom = static_cast<float>(getBotHeight());
    const engine::Size view(0.9f * w, h - top - bottom);
    scroll_ = engine::ScrollView::create(view);
    if (!scroll_) {
        return false;
    }
    scroll_->setDirection(engine::ScrollView::Direction::Vertical);
    scroll_->setBounceable(true);
    scroll_->setScrollBarEnabled(true);
    // Touches on the view are not swallowed, so the dialog's own handlers set below also get the
    // ones that land on a slider.
    scroll_->setSwallowTouches(false);
    scroll_->setPosition(0.05f * w, bottom);
    content->addChild(scroll_);

    // A cursor that runs downward from 0 into negative values. Whoever adds a row must leave it
    // below that row, since the container's height is worked out from where it ends.
    float y = 0.0f;
    if (!buildSlider(kMusic, kTextMusic, TarvoSound::get_volume_music(), y) ||
        !buildSlider(kEffects, kTextEffects, TarvoSound::get_volume_sound(), y)) {
        return false;
    }
    const float boxHeight = 0.12f * w;
    const float fontSize = scaleText * 30.0f;
    y -= 0.6f * boxHeight;
    tutorialBox_ = OptionsCheckBox::create(Lang::getStrUtf8(kTextTutorial), boxHeight, fontSize,
                                           setup_.tutorialTicked, [this](bool on) { selectedEvent(on); });
    if (!tutorialBox_) {
        return false;
    }
    // A long caption (some languages) wraps inside the row instead of running out of the dialog.
    const float captionWidth = view.width * 0.88f - 1.5f * boxHeight;
    // The caption begins at 0.08 of the view plus 1.5 box heights for a square box, so this width
    // ends it at 0.96 of the view whatever the box height.
    tutorialBox_->getLabel()->setDimensions(engine::Size(captionWidth, 0.0f));
    tutorialBox_->setPosition(0.08f * view.width, y - boxHeight / 2.0f);
    scroll_->getContainer()->addChild(tutorialBox_);
    DPadControlManager* dpad = DPadControlManager::getInstance();
    DPadControlNode::attach(tutorialBox_->getItem(), dpadScreen, "tutorial", "bobber_indicator_buttons");
    // Without a callback the box is still built but hidden, and y stays put, so the vibration row
    // moves up into its place. Its D-pad element is disabled to keep the focus off a row that
    // cannot be seen.
    if (setup_.tutorialAgain) {
        y -= 1.3f * boxHeight;
    } else {
        tutorialBox_->setVisible(false);
        dpad->setEnableElement(dpadScreen, "tutorial", false);
    }
    // Ticking this box writes to the data model at once, and closing by the cross does not take it
    // back, unlike the volumes.
    if (Vibrator::canVibrate()) {
        const bool on = DataModel::getDataModel()->getCurrentFisher()->vibrationOn != 0;
        vibrationBox_ = OptionsCheckBox::create(
            Lang::getStrUtf8(kTextVibration), boxHeight, fontSize, on,
            [](bool ticked) { DataModel::getDataModel()->updateVibration(ticked ? 1 : 0); });
        if (!vibrationBox_) {
            return false;
        }
        vibrationBox_->getLabel()->setDimensions(engine::Size(captionWidth, 0.0f));
        vibrationBox_->setPosition(0.08f * view.width, y - boxHeight / 2.0f);
        scroll_->getContainer()->addChild(vibrationBox_);
        DPadControlNode::attach(vibrationBox_->getItem(), dpadScreen, "vibration",
                                "bobber_indicator_buttons");
        y -= 1.3f * boxHeight;
    }
    // The slider marks: left and right keys held on one move it.
    DPadControlNode::attach(bars_[kMusic].mark.get(), dpadScreen, kMusicTag, "bobber_indicator_option",
                            nullptr);
    DPadControlNode::attach(bars_[kEffects].mark.get(), dpadScreen, kEffectsTag, "bobber_indicator_option",
                            nullptr);
    // From the cross down the rows to OK; a missing or hidden row is passed over.
    dpad->linkColumn(dpadScreen, {kCloseTag, kMusicTag, kEffectsTag, "tutorial", "vibration", "yes"});
    // The rows were placed below y = 0; the container is as tall as they are (at least the view), so lift
    // them to its top.
    const float rowsHeight = -y + 0.02f * view.height;
    const float containerHeight = std::max(rowsHeight, view.height);
    scroll_->getContainer()->setContentSize(engine::Size(view.width, containerHeight));
    // All children rise by the same amount, which keeps the marks on their bars. Anything added to
    // the container after this needs positions in the lifted space.
    for (const auto& child : scroll_->getContainer()->getChildren()) {
        child->setPosition(child->getPosition() + engine::Vec2(0.0f, containerHeight));
    }
    // Puts the container's top at the view's top. With a view 905 high, rows ending at -700 need
    // 718.1, so the container stays 905 and the offset is 0; rows ending at -1000 need 1018.1 and
    // give -113.1.
    scroll_->setContentOffset(engine::Vec2(0.0f, view.height - containerHeight));

    setTouchBegan([this](engine::Touch* touch, engine::Event*) {
        if (!isClosing()) {
            // The touch is converted into the container's space, where the bars are placed, so the
            // right slider is found however far the view is scrolled.
            dragging_ = sliderAt(scroll_->getContainer()->convertToNodeSpace(touch->getLocation()));
            if (dragging_ >= 0) {
                const float x = scroll_->getContainer()->convertToNodeSpace(touch->getLocation()).x;
                // The level is the touch's share of the bar's length: with ends at 100 and 600, a
                // touch at 225 gives 0.25.
                setLevel(dragging_, (x - leftEnd(dragging_)) / (rightEnd(dragging_) - leftEnd(dragging_)));
            }
        }
        // The dialog holds every touch back from the lake below.
        return true;
    });
    setTouchMoved([this](engine::Touch* touch, engine::Event*) {
        // A drag stays with the slider it began on even when the finger strays above or below the
        // bar, because only x is read; past an end, setLevel clamps.
        if (dragging_ >= 0 && !isClosing()) {
            const float x = scroll_->getContainer()->convertToNodeSpace(touch->getLocation()).x;
            setLevel(dragging_, (x - leftEnd(dragging_)) / (rightEnd(dragging_) - leftEnd(dragging_)));
        }
    });
    setTouchEnded([this](engine::Touch*, engine::Event*) { dragging_ = -1; });
    setTouchCancelled([this](engine::Touch*, engine::Event*) { dragging_ = -1; });
    return true;
}

// Adds a caption with its bar and mark below y and moves y past them. It needs scroll_ to exist
// and leaves nothing in the container when a picture or the label fails.
bool DialogOptions::buildSlider(int index, int textId, float level, float& y) {
    const engine::Size view = scroll_->getViewSize();
    const float w = static_cast<float>(contentWidth);
    RefPtr<engine::LabelTTF> label = engine::LabelTTF::create(
        Lang::getStrUtf8(textId), FontManager::getInstance().getTrueTypeFont(), scaleText * 30.0f,
        engine::Size(), engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    Slider& slider = bars_[index];
    slider.bar = optionsPicture("options_level.png");
    slider.mark = optionsPicture("options_level_mark.png");
    if (!label || !slider.bar || !slider.mark) {
        return false;
    }
    const engine::Size bar = slider.bar->getContentSize();
    // One scale serves both sliders, which works because both rows load the same pictures. leftEnd
    // and rightEnd read it, so it must be set before the mark is placed. For content 850 wide, a
    // bar of 1000 is held to 0.68 at most.
    sliderScale_ = std::min(scaleFrame, 0.8f * w / bar.width);
    y -= 0.07f * view.height;
    label->setTextColor(engine::Color4B(0, 0, 0, 255));
    label->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    label->setPosition(view.width / 2.0f, y);
    scroll_->getContainer()->addChild(label);
    // The label is anchored at its top edge, so its full height is taken off y afterwards.
    y -= label->getContentSize().height;

    const float markHeight = slider.mark->getContentSize().height * sliderScale_;
    // Together with the same step below, this reserves 1.2 mark heights: a mark 50 high gets 60,
    // with 5 clear above and below.
    y -= 0.6f * markHeight;
    slider.bar->setScale(sliderScale_);
    slider.bar->setPosition(view.width / 2.0f, y);
    scroll_->getContainer()->addChild(slider.bar);
    slider.mark->setScale(sliderScale_);
    scroll_->getContainer()->addChild(slider.mark, 1);
    y -= 0.6f * markHeight;
    // The level is set here directly instead of through setLevel, so building the dialog does not
    // send a volume back to TarvoSound.
    slider.level = std::clamp(level, 0.0f, 1.0f);
    slider.mark->setPosition(leftEnd(index) + slider.level * (rightEnd(index) - leftEnd(index)), 0.0f);
    // The mark follows the bar when the rows are lifted into place.
    slider.mark->setPositionY(slider.bar->getPositionY());
    return true;
}

// Works in the container's space and takes the bar's position as its centre: 1000 wide at scale
// 0.68 and centred at 382.5, the bar runs from 42.5 to 722.5.
float DialogOptions::leftEnd(int index) const {
    const engine::Sprite& bar = *bars_[index].bar;
    return bar.getPositionX() - bar.getContentSize().width * sliderScale_ / 2.0f;
}

float DialogOptions::rightEnd(int index) const {
    const engine::Sprite& bar = *bars_[index].bar;
    return bar.getPositionX() + bar.getContentSize().width * sliderScale_ / 2.0f;
}

int DialogOptions::sliderAt(engine::Vec2 point) const {
    for (int index : {kMusic, kEffects}) {
        const engine::Sprite& bar = *bars_[index].bar;
        const engine::Sprite& mark = *bars_[index].mark;
        // The taller of bar and mark sets the band, so a mark that stands out from a thin bar can
        // still be grabbed: heights 20 and 60 at scale 0.5 accept 15 either side of the centre.
        const float band = std::max(bar.getContentSize().height, mark.getContentSize().height) * sliderScale_;
        if (point.x >= leftEnd(index) && point.x <= rightEnd(index) &&
            std::abs(point.y - bar.getPositionY()) <= band / 2.0f) {
            return index;
        }
    }
    return -1;
}

void DialogOptions::setLevel(int index, float level) {
    Slider& slider = bars_[index];
    // Callers may pass values outside 0 to 1 and rely on this clamp: a music level of 0.95 moved
    // by 0.1 stops at 1.
    slider.level = std::clamp(level, 0.0f, 1.0f);
    slider.mark->setPositionX(leftEnd(index) + slider.level * (rightEnd(index) - leftEnd(index)));
    if (index == kMusic) {
        TarvoSound::set_volume_music(slider.level);
    } else {
        TarvoSound::set_volume_sound(slider.level, -1);
    }
}

void DialogOptions::setMusicLevel(float level) {
    setLevel(kMusic, level);
}

void DialogOptions::setEffectsLevel(float level) {
    setLevel(kEffects, level);
}

void DialogOptions::moveMusic(float delta) {
    setLevel(kMusic, bars_[kMusic].level + delta);
}

void DialogOptions::moveEffects(float delta) {
    setLevel(kEffects, bars_[kEffects].level + delta);
}

// Chooses which slider a held key runs and which way. The frame update is scheduled just for that
// time; both flags false with direction 0 is the resting state.
void DialogOptions::setMoveMode(bool music, bool effects, int direction) {
    moveMusic_ = music;
    moveEffects_ = effects;
    moveDirection_ = direction;
    if (music || effects) {
        scheduleUpdate();
    } else {
        unscheduleUpdate();
    }
}

// The step grows with dt, so the speed does not depend on the frame rate: at 60 frames a second
// one frame moves 1/240 of the bar, and the whole bar takes four seconds.
void DialogOptions::update(float dt) {
    // A quarter of the bar per second.
    const float step = static_cast<float>(moveDirection_) * dt * 0.25f;
    if (moveMusic_) {
        moveMusic(step);
    }
    if (moveEffects_) {
        moveEffects(step);
    }
}

void DialogOptions::selectedEvent(bool ticked) {
    if (setup_.tutorialAgain) {
        setup_.tutorialAgain(ticked);
    }
}

// Runs before the base closes the dialog. Stopping the held-key movement first keeps a slider from
// changing a volume that was just saved or loaded, and freeing the slot before the host goes idle
// lets the options be opened again while this dialog is still closing.
void DialogOptions::closeAndIdle() {
    setMoveMode(false, false, 0);
    if (instance == this) {
        instance = nullptr;
    }
    if (ScreenHost* host = ScreenHost::current()) {
        host->backToIdle();
    }
}

void DialogOptions::onButtonYes(engine::Ref* sender) {
    // A further press during closing must not save the volumes or send the host to idle a second
    // time.
    if (isClosing()) {
        return;
    }
    TarvoSound::save_volumes();
    closeAndIdle();
    LayerDialog::onButtonYes(sender);
}

void DialogOptions::onButtonCancel(engine::Ref* sender) {
    if (isClosing()) {
        return;
    }
    // The slider moves have already reached TarvoSound, so dropping them means loading the volumes
    // again.
    TarvoSound::load_volumes();
    closeAndIdle();
    LayerDialog::onButtonCancel(sender);
}

// Gives the sign of the slider movement; 0 marks a key that does not move sliders, and both key
// handlers test for it.
int DialogOptions::sliderDirection(KeyCode key) {
    switch (key) {
        case KeyCode::KEY_LEFT_ARROW:
        case KeyCode::KEY_DPAD_LEFT:
        case KeyCode::KEY_A:
            return -1;
        case KeyCode::KEY_RIGHT_ARROW:
        case KeyCode::KEY_DPAD_RIGHT:
        case KeyCode::KEY_D:
            return 1;
        default:
            return 0;
    }
}

void DialogOptions::onKeyPressed(KeyCode key, engine::Event* event) {
    DPadControlManager* dpad = DPadControlManager::getInstance();
    const int direction = sliderDirection(key);
    // Left and right are taken over just while the D-pad indicator stands on one of this dialog's
    // slider marks; otherwise the key goes on to the base.
    if (direction != 0 && !isClosing() && dpad->isIndicatorShown() && dpad->getActiveScreen() == dpadScreen) {
        const std::string tag = dpad->getActiveTag();
        if (tag == kMusicTag || tag == kEffectsTag) {
            // Held left or right, the focused slider runs until the key is let go.
            event->stopPropagation();
            setMoveMode(tag == kMusicTag, tag == kEffectsTag, direction);
            return;
        }
    }
    LayerDialog::onKeyPressed(key, event);
}

void DialogOptions::onKeyReleased(KeyCode key, engine::Event* event) {
    event->stopPropagation();
    // Comparing directions keeps the newer key in charge: press left, then right, and the
    // direction is 1; letting go of left gives -1, which does not match, so the slider runs on to
    // the right.
    if (sliderDirection(key) != 0 && sliderDirection(key) == moveDirection_) {
        setMoveMode(false, false, 0);
    }
    if (key == KeyCode::KEY_BACK) {
        onButtonCancel(nullptr);
    }
}
