/*
 * Builds the strip at the top of the window that shows the player's level, experience, gold and
 * silver, and keeps its numbers current. The layout is computed once in init from the window's
 * width and the panel picture's height. Values flow one way: refresh reads the current fisher from
 * the data model and hands the numbers to updateValues, which writes them into the labels and the
 * bar. A tap on the panel goes through the screen host, whose state decides whether the info
 * screen opens. The newest layer registers itself in a static pointer.
 */
#include "game/fishing/LayerIndicators.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItemSprite.h"
#include "game/data/DataModel.h"
#include "game/input/DPadControlNode.h"
#include "game/shell/Helpers.h"
#include "game/shell/TarvoSound.h"
#include "game/tutorial/CoordinateCollector.h"
#include "game/ui/ScreenHost.h"

// Borrowed pointer to the layer built last, null when that one is gone. The destructor clears it
// only if it still points to the dying layer, so a replacement created before the old layer is
// destroyed stays registered.
LayerIndicators* LayerIndicators::indicators = nullptr;

namespace {

// The panel picture is drawn 60 units high on an 800 units wide screen.
constexpr float kPanelDesignHeight = 60.0f;
constexpr float kPanelDesignWidth = 800.0f;
// 60 / 800 = 0.075, the panel's height as a share of the window's width.
constexpr float kPanelShare = kPanelDesignHeight / kPanelDesignWidth;
constexpr float kBobberAmplitude = 0.05f;

engine::RefPtr<engine::LabelBMFont> makeLabel(const char* text, float widthLimit = 0.0f) {
    return engine::LabelBMFont::create(text, LayerIndicators::kFontFile, widthLimit);
}

}  // namespace

LayerIndicators::LayerIndicators() {
    indicators = this;
}

LayerIndicators::~LayerIndicators() {
    if (indicators == this) {
        indicators = nullptr;
    }
}

engine::RefPtr<LayerIndicators> LayerIndicators::create() {
    return engine::createWithInit<LayerIndicators>();
}

bool LayerIndicators::init() {
    indicators = this;
    if (!engine::Layer::init()) {
        return false;
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    panel_ = createSprite("ind_bg.png");
    expBar_ = createSprite("ind_value.png");
    border_ = createSprite("ind_border.png");
    floatIcon_ = createSprite("ind_float.png");
    top_ = createSprite("ind_top.png");
    goldIcon_ = createSprite("ind_gold.png");
    silverIcon_ = createSprite("ind_silver.png");

    const engine::Size panelSize = panel_->getContentSize();
    if (panelSize.height <= 0.0f) {
        return false;
    }
    // Brings the picture to 0.075 of the window's width in height, whatever its own resolution.
    // For a window 1600 wide and a picture 120 high this is 2 * 0.5 = 1, so 120 on screen.
    panelScale_ = (win.width / kPanelDesignWidth) * (kPanelDesignHeight / panelSize.height);
    panelY_ = win.height - kPanelShare * win.width;
    // On a tall portrait screen the panel comes down by one more panel height, clear of the status bar.
    if (win.width > 480.0f && 1.5f * win.width < win.height) {
        // In a 720 x 1280 window, 1.5 * 720 = 1080 is below 1280, so the panel goes from 1280 - 54
        // = 1226 down to 1172.
        panelY_ -= kPanelShare * win.width;
    }

    // Anchored at its right end, the bar keeps that end fixed when updateValues scales it: a
    // fraction of 0.25 leaves a quarter of its length, at the right.
    expBar_->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    expBar_->setPosition(expBar_->getContentSize().width, 0.5f * panelSize.height);
    border_->setPosition(0.5f * panelSize.width, 0.5f * panelSize.height);
    floatIcon_->setPosition(0.2f * panelSize.width, 0.5f * panelSize.height);
    top_->setPosition(0.5f * panelSize.width, 0.5f * panelSize.height);
    panel_->addChild(expBar_);
    panel_->addChild(border_);
    panel_->addChild(floatIcon_);
    panel_->addChild(top_);

    // Labels sit inside pictures that are scaled by panelScale_. The two scales multiply to the
    // window's width / 800, so the text size on screen does not depend on the picture's
    // resolution.
    const float labelScale = panelSize.height / kPanelDesignHeight;
    levelLabel_ = makeLabel("00");
    if (!levelLabel_) {
        return false;
    }
    const engine::Size iconSize = floatIcon_->getContentSize();
    levelLabel_->setPosition(0.5f * iconSize.width, 0.45f * iconSize.height);
    levelLabel_->setRotation(10.0f);
    levelLabel_->setScale(labelScale);
    floatIcon_->addChild(levelLabel_);

    panel_->setPosition(0.0f, 0.0f);
    auto button = engine::MenuItemSprite::create(panel_.get(), nullptr,
                                                 [this](engine::Ref* sender) { onButtonInfo(sender); });
    if (!button) {
        return false;
    }
    // The touch area is twice the panel's height, centred on it.
    button->setContentSize(engine::Size(panelSize.width, 2.0f * panelSize.height));
    // Raised by half its height, the picture fills the middle of the touch area, from 0.5 to 1.5
    // of the doubled height.
    panel_->setPosition(0.0f, 0.5f * panelSize.height);
    button->setPosition(0.18f * win.width, panelY_);
    button->setScale(panelScale_);
    menu_ = engine::Menu::create();
    menu_->setPosition(0.0f, 0.0f);
    menu_->addItem(button.get());
    addChild(menu_);
    DPadControlNode::attach(button.get(), "main", "level", "bobber_indicator_RT");
    // Registers the size of the panel as drawn, without the doubled touch height.
    CoordinateCollector::getInstance()->registerCoords(
        "LayerIndicators::level", button->getPosition(),
        engine::Size(panelScale_ * panelSize.width, panelScale_ * panelSize.height));

    // Holds references to the members, so assigning counter.label in the loop fills goldLabel_ and
    // silverLabel_ themselves. Row 1 lies one scaled icon height below row 0.
    struct Counter {
        engine::RefPtr<engine::Sprite>& icon;
        engine::RefPtr<engine::LabelBMFont>& label;
        const char* initialText;
        int row;
    };
    for (const Counter& counter :
         {Counter{goldIcon_, goldLabel_, "000000", 0}, Counter{silverIcon_, silverLabel_, "0000000", 1}}) {
        const engine::Size size = counter.icon->getContentSize();
        counter.icon->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        counter.icon->setPosition(0.5f * win.width - 0.5f * size.width,
                                  panelY_ - static_cast<float>(counter.row) * size.height * panelScale_);
        counter.icon->setScale(panelScale_);
        addChild(counter.icon);
        // The width limit is cut to a whole number: a window 854 wide gives 512.4 and so 512.
        counter.label =
            makeLabel(counter.initialText, static_cast<float>(static_cast<int>(0.6f * win.width)));
        if (!counter.label) {
            return false;
        }
        counter.label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        counter.label->setPosition(1.1f * size.width, 0.5f * size.height);
        counter.label->setScale(labelScale);
        counter.icon->addChild(counter.label);
    }

    // Has to follow the loop, because updateValues writes to all the labels and the bar. It
    // replaces the placeholder digits at once.
    refresh();
    animateBobber(kBobberAmplitude, floatIcon_.get());
    return true;
}

// Call it again after the fisher's level, points or money change; nothing here watches the data.
// With 75 points of 300 the bar gets 0.25; the casts matter, since integer division would give 0.
void LayerIndicators::refresh() {
    DataModel* data = DataModel::getDataModel();
    const FisherRecord* fisher = data->getCurrentFisher();
    const int level = fisher->idFisherLevel;
    const int experience = data->getFisherLevelExperience(level);
    // A level without a next one (the last level) shows a full bar instead of dividing by zero.
    const float fraction =
        experience > 0 ? static_cast<float>(fisher->levelPoint) / static_cast<float>(experience) : 1.0f;
    updateValues(level, fraction, fisher->silver, fisher->gold);
}

void LayerIndicators::updateValues(int level, float fraction, int silver, int gold) {
    levelLabel_->setString(std::to_string(level));
    expBar_->setScaleX(fraction);
    silverLabel_->setString(std::to_string(silver));
    goldLabel_->setString(std::to_string(gold));
}

void LayerIndicators::animateBobber(float amplitude, engine::Node* picture) {
    using namespace engine;
    if (picture == nullptr) {
        return;
    }
    // Two steps down and two up, so an icon 40 high with amplitude 0.05 sinks by 2 * 2 = 4 units
    // and returns in 2.24 s.
    const float depth = amplitude * picture->getContentSize().height;
    auto down = Vec2(0.0f, -depth);
    auto up = Vec2(0.0f, depth);
    auto bob = Sequence::create(EaseOut::create(MoveBy::create(0.56f, down), 0.5f),
                                EaseIn::create(MoveBy::create(0.56f, down), 0.5f), DelayTime::create(0.0f),
                                EaseOut::create(MoveBy::create(0.56f, up), 0.5f),
                                EaseIn::create(MoveBy::create(0.56f, up), 0.5f), DelayTime::create(0.0f));
    // The turns of +5, -5, -5 and +5 degrees add up to zero, as the moves above do. Both run
    // forever from relative steps, so a remainder would make the picture drift. The rocking takes
    // 3.2 s, out of step with the bobbing.
    auto rock = Sequence::create(EaseIn::create(RotateBy::create(0.8f, 5.0f), 0.5f), DelayTime::create(0.0f),
                                 EaseOut::create(RotateBy::create(0.8f, -5.0f), 0.5f),
                                 EaseIn::create(RotateBy::create(0.8f, -5.0f), 0.5f), DelayTime::create(0.0f),
                                 EaseOut::create(RotateBy::create(0.8f, 5.0f), 0.5f));
    picture->runAction(RepeatForever::create(bob));
    picture->runAction(RepeatForever::create(rock));
}

// Gives 1.8 times the panel's height on screen, for example 216 for a panel 120 high, and 0 while
// there is no panel picture.
float LayerIndicators::getHeightIndicator() const {
    const float height = panel_ ? panel_->getContentSize().height : 0.0f;
    return height * panelScale_ * 1.8f;
}

void LayerIndicators::onButtonInfo(engine::Ref* /*sender*/) {
    ScreenHost* host = ScreenHost::current();
    if (host == nullptr) {
        return;
    }
    const stateFishing state = host->getState();
    // Checked before the sound, so a tap in another state is silent as well as without effect.
    if (state != ST_START && state != ST_TARGET) {
        return;
    }
    TarvoSound::play_effect(EFFECT_TAP, false);
    host->openScreen(ST_ABOUT);
}
