/*
 * Lists the fish that can be caught now, likeliest first, each with a bar that compares its chance
 * with the best one. init() sorts the fish, works out the ratios and estimates the dialog's height
 * before the base class builds the frame, then lays the rows out downwards from 0 and lifts them
 * into a scroll container. showLevelInfo() is the way in from the scene, and onButtonCancel() puts
 * the scene back to idle as the dialog closes. Arrow keys scroll the list because the cross is the
 * sole button.
 */
#include "game/ui/LevelInfoDialog.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/gfx/LabelTTF.h"
#include "engine/scene/Director.h"
#include "game/data/DataModel.h"
#include "game/input/DPadControlManager.h"
#include "game/shell/FontManager.h"
#include "game/shell/Helpers.h"
#include "game/shell/Lang.h"
#include "game/ui/MenuState.h"
#include "game/ui/ScreenHost.h"

using engine::RefPtr;

RefPtr<LevelInfoDialog> LevelInfoDialog::create() {
    return create(DataModel::getDataModel()->getPossibleFishes());
}

RefPtr<LevelInfoDialog> LevelInfoDialog::create(std::vector<FishRecord> fish) {
    RefPtr<LevelInfoDialog> dialog = engine::createWithInit<LevelInfoDialog>(std::move(fish));
    if (!dialog) {
        engine::log("LevelInfoDialog: the dialog could not be made");
    }
    return dialog;
}

// Opens the dialog from a menu state and returns true once it is shown. When the dialog cannot be
// made the scene is sent back to idle, so it does not stay in a state that expects a dialog.
bool LevelInfoDialog::showLevelInfo(ScreenHost& host) {
    if (!isMenuState(host.getState())) {
        return false;
    }
    RefPtr<LevelInfoDialog> dialog = create();
    if (!dialog) {
        host.backToIdle();
        return false;
    }
    host.showDialog(dialog.get(), 0);
    host.openScreen(ST_PROBABILITY);
    return true;
}

// The height as a share of the screen's width, before the factor 1.8 in init(): up to 3 fish 0.17,
// 4 fish 0.21, 5 fish 0.25, more 0.285. Four fish on a 720 wide screen give 0.21 x 720 x 1.8,
// about 272.
float LevelInfoDialog::heightFactor(int fishCount) {
    if (fishCount < 4) {
        return 0.17f;
    }
    if (fishCount <= 5) {
        return 0.17f + 0.04f * static_cast<float>(fishCount - 3);
    }
    return 0.285f;
}

// The limits are strict: a ratio of exactly 0.8 is orange and one of exactly 0.35 is red.
LevelInfoDialog::BarColor LevelInfoDialog::barColor(float ratio) {
    if (ratio > 0.8f) {
        return BarColor::Green;
    }
    return ratio > 0.35f ? BarColor::Orange : BarColor::Red;
}

bool LevelInfoDialog::init(std::vector<FishRecord> fish) {
    // Likeliest first; every bar is measured against that fish, so none runs past its frame.
    fish_ = std::move(fish);
    // Stable, so fish with equal chances keep the order they came in.
    std::stable_sort(fish_.begin(), fish_.end(),
                     [](const FishRecord& a, const FishRecord& b) { return a.occurrence > b.occurrence; });
    const double best = fish_.empty() ? 0.0 : fish_.front().occurrence;
    for (const FishRecord& one : fish_) {
        // Keeps ratios_ parallel to fish_, as the rows below read both by one index. A chance of
        // 0.2 against a best of 0.5 gives 0.4, an orange bar. When no fish has a positive chance
        // all bars are empty.
        ratios_.push_back(best > 0.0 ? std::clamp(static_cast<float>(one.occurrence / best), 0.0f, 1.0f)
                                     : 0.0f);
    }

    const float screenW = engine::Director::getInstance()->getWinSize().width;
    const int width = static_cast<int>(screenW * 0.85f);
    int height = static_cast<int>(heightFactor(static_cast<int>(fish_.size())) * screenW * 1.8f);
    // The height of the table is too small for its rows and note on most phones: the dialog grows to show
    // them all (up to most of the screen; beyond that they scroll).
    RefPtr<engine::Sprite> topPiece = createSprite("dialog_top.png");
    RefPtr<engine::Sprite> botPiece = createSprite("dialog_bot.png");
    // Made just to learn how tall the note gets once wrapped. Its width, 0.9 x 0.94 of the dialog,
    // must match that of the real note below, or the estimate is off.
    RefPtr<engine::LabelTTF> measure =
        engine::LabelTTF::create(Lang::getStrUtf8(kTextNote), FontManager::getInstance().getTrueTypeFont(),
                                 40.0f * std::max(screenW / 720.0f, 0.5f),
                                 engine::Size(0.9f * 0.94f * static_cast<float>(width), 0.0f),
                                 engine::TextHAlignment::Center, engine::TextVAlignment::Top);
    // If a piece or the label is missing, the height from heightFactor() stands.
    if (isPictureLoaded(topPiece.get()) && isPictureLoaded(botPiece.get()) && measure) {
        const float frameScale = 0.8f * static_cast<float>(width) / topPiece->getContentSize().width;
        const float bands =
            (topPiece->getContentSize().height + botPiece->getContentSize().height) * frameScale;
        // The same row height as in the layout below, worked out here because LayerDialog::init()
        // needs the final height first.
        const float rowHeight = 1.5f * 30.0f * std::max(screenW / 720.0f, 0.5f);
        // 0.7 is the sum of the gaps in the layout: 0.2 of a row above the list, 0.3 before the
        // note and 0.2 after it. Five fish with 45 high rows and an 80 high note need 5.7 x 45 +
        // 80 = 336.5. Change these gaps together with those below.
        const float rows =
            (0.7f + static_cast<float>(fish_.size())) * rowHeight + measure->getContentSize().height;
        // Dividing by 0.96 undoes the view's share of the body; 0.98 adds a little slack.
        const float wanted = bands + rows / 0.96f / 0.98f;
        const float most = 0.85f * engine::Director::getInstance()->getWinSize().height;
        // The cap limits the growth alone; a larger height from heightFactor() is kept.
        height = std::max(height, static_cast<int>(std::min(wanted, most)));
    }
    // From here on the base class's content node and frame pieces can be used.
    if (!LayerDialog::init(width, height, DIALOG_TYPE_DEFAULT)) {
        return false;
    }
    dpadScreen = kDpadScreen;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const char* font = FontManager::getInstance().getTrueTypeFont();
    RefPtr<engine::LabelTTF> title =
        engine::LabelTTF::create(Lang::getStrUtf8(kTextTitle), font, scaleTitle * 58.0f, engine::Size(),
                                 engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!title || !initButtonCancel()) {
        return false;
    }
    DPadControlManager::getInstance()->setDefault(dpadScreen, kCloseTag);
    title->setTextColor(engine::Color4B(255, 255, 255, 255));
    title->setPosition(w / 2.0f, h - static_cast<float>(getTopHeight()) / 2.0f);
    content->addChild(title);

    const float top = static_cast<float>(getTopHeight());
    const float bottom = spriteBot->getContentSize().height * scaleFrame;
    // What remains between the top and bottom bands; the view takes 0.96 of it, with 0.02 left
    // free below and above.
    const float body = h - top - bottom;
    const engine::Size view(0.94f * w, 0.96f * body);
    scroll_ = engine::ScrollView::create(view);
    if (!scroll_) {
        return false;
    }
    scroll_->setDirection(engine::ScrollView::Direction::Vertical);
    scroll_->setBounceable(true);
    scroll_->setScrollBarEnabled(true);
    scroll_->setSwallowTouches(false);
    scroll_->setPosition(0.03f * w, bottom + 0.02f * body);
    content->addChild(scroll_);
    engine::Node* rows = scroll_->getContainer();

    // One node draws all bars, so the lift at the end moves them together.
    bars_ = engine::DrawNode::create();
    bars_->setLineWidth(2.0f);
    rows->addChild(bars_, 1);
    const float fontSize = 30.0f * scaleText;
    const float rowHeight = 1.5f * fontSize;
    const float barLeft = 0.5f * view.width;
    const float barRight = 0.96f * view.width;
    // The top edge of the next row. It runs downwards into negative values because the total
    // height is not known yet.
    float y = -0.2f * rowHeight;
    for (std::size_t i = 0; i < fish_.size(); ++i) {
        // The name ends at 0.02 + 0.46 = 0.48 of the view's width, short of the bars at 0.5.
        RefPtr<engine::LabelTTF> name = engine::LabelTTF::create(
            fish_[i].name, font, fontSize, engine::Size(0.46f * view.width, rowHeight),
            engine::TextHAlignment::Left, engine::TextVAlignment::Center);
        if (!name) {
            return false;
        }
        name->setTextColor(engine::Color4B(0, 0, 0, 255));
        name->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
        name->setPosition(0.02f * view.width, y);
        rows->addChild(name);
        // The bar takes the middle 60 percent of its row: 27 of 45.
        const float barTop = y - 0.2f * rowHeight;
        const float barBottom = y - 0.8f * rowHeight;
        const engine::Color4F fill =
            barColor(ratios_[i]) == BarColor::Green
                ? engine::Color4F(1.0f / 255.0f, 150.0f / 255.0f, 1.0f / 255.0f, 1.0f)
            : barColor(ratios_[i]) == BarColor::Orange ? engine::Color4F(0.8f, 131.0f / 255.0f, 0.0f, 1.0f)
                                                       : engine::Color4F(1.0f, 0.0f, 0.0f, 1.0f);
        const float inset = 2.0f;
        // The fill stays 2 inside the frame on all sides, so a ratio of 1 ends at barRight - 2. In
        // a 250 wide frame a ratio of 0.5 fills 123.
        bars_->drawSolidRect(
            engine::Vec2(barLeft + inset, barBottom + inset),
            engine::Vec2(barLeft + inset + ratios_[i] * (barRight - barLeft - 2.0f * inset), barTop - inset),
            fill);
        bars_->drawRect(engine::Vec2(barLeft, barBottom), engine::Vec2(barRight, barTop),
                        engine::Color4F(1.0f, 1.0f, 1.0f, 1.0f));
        y -= rowHeight;
    }
    RefPtr<engine::LabelTTF> note = engine::LabelTTF::create(
        Lang::getStrUtf8(kTextNote), font, 40.0f * scaleText, engine::Size(0.9f * view.width, 0.0f),
        engine::TextHAlignment::Center, engine::TextVAlignment::Top);
    if (!note) {
        return false;
    }
    note->setTextColor(engine::Color4B(0, 0, 0, 255));
    note->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    y -= 0.3f * rowHeight;
    note->setPosition(view.width / 2.0f, y);
    rows->addChild(note);
    y -= note->getContentSize().height + 0.2f * rowHeight;

    // The rows were laid out below 0: lift them to the top of a container at least as tall as the view.
    const float containerHeight = std::max(-y, view.height);
    rows->setContentSize(engine::Size(view.width, containerHeight));
    // Includes the bars' node, whose drawings move with its position, so names and bars stay
    // aligned.
    for (const auto& child : rows->getChildren()) {
        child->setPosition(child->getPosition() + engine::Vec2(0.0f, containerHeight));
    }
    // Shows the top of the list first: a 400 high container in a 300 high view starts at -100.
    // When everything fits the offset is 0.
    scroll_->setContentOffset(engine::Vec2(0.0f, view.height - containerHeight));
    return true;
}

void LevelInfoDialog::onButtonCancel(engine::Ref* sender) {
    // A second press during the closing must not send the scene to idle again, as it may have
    // moved on.
    if (isClosing()) {
        return;
    }
    if (ScreenHost* host = ScreenHost::current()) {
        host->backToIdle();
    }
    LayerDialog::onButtonCancel(sender);
}

void LevelInfoDialog::onKeyPressed(KeyCode key, engine::Event* event) {
    event->stopPropagation();
    DPadControlManager* dpad = DPadControlManager::getInstance();
    // Keys are left alone while closing or while another screen has the key focus; a key that the
    // manager has used must not scroll as well.
    if (isClosing() || dpad->getCurrentScreen() != dpadScreen || dpad->applyKey(key, event)) {
        return;
    }
    // The cross is the one button: up and down read a long list instead.
    const bool up = key == KeyCode::KEY_UP_ARROW || key == KeyCode::KEY_DPAD_UP || key == KeyCode::KEY_W;
    const bool down =
        key == KeyCode::KEY_DOWN_ARROW || key == KeyCode::KEY_DPAD_DOWN || key == KeyCode::KEY_S;
    if (!up && !down) {
        return;
    }
    // One row per press.
    const float step = 1.5f * 30.0f * scaleText;
    engine::Vec2 offset = scroll_->getContentOffset();
    const float lowest = scroll_->minContainerOffset().y;
    // Keeps the upper limit from falling below the lower one, which std::clamp requires.
    const float highest = std::max(lowest, scroll_->maxContainerOffset().y);
    // The lowest offset shows the top of the list, so up subtracts a row and down adds one.
    offset.y = std::clamp(offset.y + (up ? -step : step), lowest, highest);
    scroll_->setContentOffset(offset);
}

void LevelInfoDialog::onKeyReleased(KeyCode key, engine::Event* event) {
    event->stopPropagation();
    if (key == KeyCode::KEY_BACK) {
        // Back takes the same path as the cross, with no sender.
        onButtonCancel(nullptr);
    }
}
