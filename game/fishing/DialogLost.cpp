/*
 * Tells the player that a fish got away and, when a fight record is given, draws the tension over
 * the fight as a chart. The static helpers build the texts a caller can pass to create:
 * makeLostText describes the fish with slightly enlarged figures, and causeText explains what
 * ended the fight. init places the title, text and optional chart, and the record is only read
 * while create runs. The button and the back key both send the scene back to idle.
 */
#include "game/fishing/DialogLost.h"

#include <algorithm>
#include <cstdio>

#include "engine/events/Event.h"
#include "engine/scene/Director.h"
#include "game/data/FishRecord.h"
#include "game/fishing/DialogCatch.h"
#include "game/shell/FontManager.h"
#include "game/shell/Lang.h"
#include "game/shop/RigReadout.h"
#include "game/ui/ScreenHost.h"

using engine::RefPtr;

namespace {

// Language strings of the lost fish's estimated weight and length.
constexpr int kTextLengthAbout = 37;
constexpr int kTextWeightAbout = 38;

// Links a loss message to a fixed name. The names are string literals, so brokenName can hand out
// the pointer without anyone having to free it.
struct BrokenTackle {
    int messageId;
    const char* name;
};

// What each loss message says broke.
constexpr BrokenTackle kBrokenTackle[] = {
    {91, "hook"}, {92, "line"}, {93, "reel"}, {94, "rod"}, {100, "boat"},
};

// The chart's tension scale: at least up to where the line snaps, with a little room above.
constexpr float kChartTopTension = 1.3f;
// A share of the weakest link's limit, like the other tension values: 0.05 is a twentieth of the
// load it holds.
constexpr float kSlackTension = 0.05f;

// The dialog's height as a part of the window width, without and with the chart.
constexpr float kHeightPlain = 0.8f;
// On a window 400 wide the dialog is 320 high without the chart and 440 with it, before
// dialogSize.
constexpr float kHeightWithChart = 1.1f;

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that itself contains the
    // placeholder cannot loop for ever. `from` must not be empty, as an empty string would be
    // found again at each new place.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

std::string secondsText(float seconds) {
    char number[32];
    std::snprintf(number, sizeof number, "%.1f", static_cast<double>(seconds));
    std::string text = Lang::getStrUtf8(DialogLost::kTextSeconds);
    replaceAll(text, "%1", number);
    return text;
}

// The pull on the line in grams at `tension` (tension 1 is the weakest link's full load).
int pullGrams(const AnglingRecord& fight, float tension) {
    // Adding 0.5 before the cast rounds to the nearest gram, and a negative tension counts as no
    // pull. A tension of 1.2 on a 2500 g limit is 3000 g.
    return static_cast<int>(std::max(0.0f, tension) * static_cast<float>(fight.weakestLimit) + 0.5f);
}

}  // namespace

RefPtr<DialogLost> DialogLost::create(const std::string& title, const std::string& text) {
    return engine::createWithInit<DialogLost>(title, text, static_cast<const AnglingRecord*>(nullptr));
}

RefPtr<DialogLost> DialogLost::create(const std::string& title, const std::string& text,
                                      const AnglingRecord& fight) {
    // Only the address is passed on. That is enough because init draws the chart before create
    // returns, so the caller's record need not outlive the call.
    return engine::createWithInit<DialogLost>(title, text, &fight);
}

// Fills the placeholders of the text that fits the loss: %1 is the load or the time that was too
// much, %2 the limit it is set against. A fight without a loss gives an empty string.
std::string DialogLost::causeText(const AnglingRecord& fight) {
    std::string text;
    switch (fight.loss) {
        case AnglingLoss::None:
            return {};
        case AnglingLoss::Hook:
        case AnglingLoss::Line:
        case AnglingLoss::Reel:
        case AnglingLoss::Rod:
            // The text id is found by the distance of the loss from Hook, so the strings from
            // kTextHookGaveWay on must stay in the order of the enumerators. An enumerator added
            // between Hook and Rod would shift the texts behind it.
            text = Lang::getStrUtf8(kTextHookGaveWay + static_cast<int>(fight.loss) -
                                    static_cast<int>(AnglingLoss::Hook));
            replaceAll(text, "%1", rigWeightText(fight.fishWeight));
            replaceAll(text, "%2", rigWeightText(fight.brokenLimit));
            return text;
        case AnglingLoss::Boat:
            text = Lang::getStrUtf8(kTextBoatOverloaded);
            replaceAll(text, "%1", rigWeightText(fight.fishWeight));
            replaceAll(text, "%2", rigWeightText(fight.brokenLimit));
            return text;
        case AnglingLoss::Snapped:
            text = Lang::getStrUtf8(kTextSnapped);
            // The snap is told by the pull at that moment, not by the fish's weight: a fish
            // lighter than the limit can still snap the line at a tension above 1.
            replaceAll(text, "%1", rigWeightText(pullGrams(fight, fight.lossTension)));
            replaceAll(text, "%2", rigWeightText(fight.weakestLimit));
            return text;
        case AnglingLoss::TooTight:
            text = Lang::getStrUtf8(kTextTooTight);
            replaceAll(text, "%1", secondsText(fight.outOfRangeSeconds));
            replaceAll(text, "%2", rigWeightText(fight.weakestLimit));
            return text;
        case AnglingLoss::Slack:
            text = Lang::getStrUtf8(kTextSlack);
            replaceAll(text, "%1", secondsText(fight.outOfRangeSeconds));
            return text;
    }
    // Reached only for a value outside the listed enumerators, which then gives no text.
    return {};
}

// The lost fish is made to look a little bigger: a tenth of the species' range is added, capped at
// the greatest weight. In a range of 1000 to 3000 g, 2500 is shown as 2700, and 2900 stops at 3000
// instead of 3100.
int DialogLost::shownWeight(const FishRecord& fish) {
    const float grown =
        static_cast<float>(fish.weight) + 0.1f * static_cast<float>(fish.weightMax - fish.weightMin);
    return std::min(fish.weightMax, static_cast<int>(grown));
}

// The same growth for the length: 60 in a range of 40 to 90 is shown as 65.
int DialogLost::shownLength(const FishRecord& fish) {
    const float grown =
        static_cast<float>(fish.size) + 0.1f * static_cast<float>(fish.sizeMax - fish.sizeMin);
    return std::min(fish.sizeMax, static_cast<int>(grown));
}

std::string DialogLost::makeLostText(const FishRecord& fish, bool collectionItem, int messageId) {
    std::string text = fish.name + "\n";
    if (!collectionItem) {
        // The size word is chosen from the enlarged weight so that it agrees with the figure
        // beside it. In a range of 1000 to 3000 g, a fish of 2100 is medium but is shown as 2300,
        // which reads as big.
        const int weight = shownWeight(fish);
        text += Lang::getStrUtf8(DialogCatch::sizeWordId(fish, weight));
        text += "\n";
        text += Lang::getStrUtf8(kTextWeightAbout) + " " + DialogCatch::formatWeight(weight) + "\n";
        text += Lang::getStrUtf8(kTextLengthAbout) + " " + DialogCatch::formatLength(shownLength(fish));
    }
    text += "\n";
    // Message id 0 means no reason is added. A collection item's text is then just its name and
    // line breaks.
    if (messageId != 0) {
        text += Lang::getStrUtf8(messageId);
    }
    return text;
}

// An id that is not in the table gives an empty string rather than null, so the result can be used
// as text directly.
const char* DialogLost::brokenName(int messageId) {
    for (const BrokenTackle& broken : kBrokenTackle) {
        if (broken.messageId == messageId) {
            return broken.name;
        }
    }
    return "";
}

bool DialogLost::init(const std::string& title, const std::string& text, const AnglingRecord* fight) {
    title_ = title;
    text_ = text;
    dpadScreen = "lost";
    const float screenW = engine::Director::getInstance()->getWinSize().width;
    const float height = (fight != nullptr ? kHeightWithChart : kHeightPlain) * screenW;
    if (!LayerDialog::init(dialogSize(0.9f * screenW), dialogSize(height), DIALOG_TYPE_DEFAULT)) {
        return false;
    }
    const std::string caption = Lang::getStrUtf8(kTextOk);
    if (!initButtonYes(caption.c_str())) {
        return false;
    }
    const float w = static_cast<float>(contentWidth);
    const float h = static_cast<float>(contentHeight);
    const float top = static_cast<float>(getTopHeight());
    const float bot = static_cast<float>(getBotHeight());
    const char* font = FontManager::getInstance().getTrueTypeFont();
    titleLabel_ = engine::LabelTTF::create(title_, font, 60.0f * scaleTitle, engine::Size(),
                                           engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!titleLabel_) {
        return false;
    }
    titleLabel_->setTextColor(engine::Color4B(255, 255, 255, 255));
    titleLabel_->setPosition(w / 2.0f, h - top / 2.0f);
    content->addChild(titleLabel_);

    // The chart sits just above the button, the text fills the rest below the title.
    const float chartHeight = fight != nullptr ? 0.4f * w : 0.0f;
    const float boxBottom = bot + chartHeight;
    // The text gets what is left between the title and the chart, but at least a tenth of the
    // content height, so its box never turns negative.
    const float boxHeight = std::max(h - top - boxBottom, 0.1f * h);
    textLabel_ = engine::LabelTTF::create(text_, font, 30.0f * scaleText, engine::Size(0.9f * w, boxHeight),
                                          engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!textLabel_) {
        return false;
    }
    textLabel_->setTextColor(engine::Color4B(0, 0, 0, 255));
    textLabel_->setPosition(w / 2.0f, boxBottom + boxHeight / 2.0f);
    content->addChild(textLabel_);
    if (fight != nullptr) {
        // The chart leaves a tenth of its band free above and below; the duration label hangs in
        // the lower gap. For w = 360 the band is 144 high and the drawing area 288 x 115.2.
        const engine::Rect area(0.1f * w, bot + 0.1f * chartHeight, 0.8f * w, 0.8f * chartHeight);
        return initChart(*fight, area);
    }
    return true;
}

bool DialogLost::initChart(const AnglingRecord& fight, const engine::Rect& area) {
    chart_ = engine::DrawNode::create();
    if (!chart_) {
        return false;
    }
    content->addChild(chart_);
    float top = kChartTopTension;
    // The scale grows only when a sample needs it: a peak of 1.5 raises the top to 1.65, while a
    // peak of 1.1 keeps 1.3. The limit line therefore stays inside the chart in either case.
    for (float t : fight.tension) {
        top = std::max(top, 1.1f * t);
    }
    const auto yOf = [&](float tension) {
        // Maps a tension to a height in the area. With a top of 1.3 and an area 130 high, tension
        // 1 lies 100 above the lower edge. The clamp keeps negative samples on that edge.
        return area.getMinY() + std::clamp(tension, 0.0f, top) / top * area.size.height;
    };
    const engine::Color4F paper(1.0f, 0.98f, 0.92f, 1.0f);
    const engine::Color4F frame(0.35f, 0.3f, 0.25f, 1.0f);
    const engine::Color4F slack(0.55f, 0.7f, 0.95f, 0.45f);
    const engine::Color4F over(0.95f, 0.55f, 0.5f, 0.35f);
    const engine::Color4F limit(0.8f, 0.1f, 0.08f, 1.0f);
    const engine::Color4F trace(0.1f, 0.25f, 0.55f, 1.0f);
    // The shapes are added from back to front: paper, the translucent bands, the limit, the trace,
    // and the border last so that it covers the ends of the others.
    chart_->drawSolidRect(area.origin, engine::Vec2(area.getMaxX(), area.getMaxY()), paper);
    // Too slack at the bottom, over what the tackle holds at the top.
    chart_->drawSolidRect(area.origin, engine::Vec2(area.getMaxX(), yOf(kSlackTension)), slack);
    chart_->drawSolidRect(engine::Vec2(area.getMinX(), yOf(1.0f)),
                          engine::Vec2(area.getMaxX(), area.getMaxY()), over);
    const float thin = std::max(1.0f, 0.004f * area.size.width);
    // The weakest link's limit, dashed.
    const float dash = 0.03f * area.size.width;
    // Each step is two dash lengths, one drawn and one left open, and the last dash is cut at the
    // right edge.
    for (float x = area.getMinX(); x < area.getMaxX(); x += 2.0f * dash) {
        chart_->drawSegment(engine::Vec2(x, yOf(1.0f)),
                            engine::Vec2(std::min(x + dash, area.getMaxX()), yOf(1.0f)), thin, limit);
    }
    const std::size_t n = fight.tension.size();
    if (n > 0) {
        // Samples are spread evenly over the full width, however long the fight was: 11 samples on
        // a width of 300 lie 30 apart. A single sample would divide by zero, so its step is 0 and
        // only the dot is drawn.
        const float stepX = n > 1 ? area.size.width / static_cast<float>(n - 1) : 0.0f;
        engine::Vec2 previous(area.getMinX(), yOf(fight.tension[0]));
        for (std::size_t i = 1; i < n; ++i) {
            const engine::Vec2 point(area.getMinX() + stepX * static_cast<float>(i), yOf(fight.tension[i]));
            chart_->drawSegment(previous, point, 1.5f * thin, trace);
            previous = point;
        }
        // `previous` holds the last sample here, so the dot marks the tension at which the record
        // ends.
        chart_->drawDot(previous, 4.0f * thin, limit);
    }
    chart_->setLineWidth(thin);
    chart_->drawRect(area.origin, engine::Vec2(area.getMaxX(), area.getMaxY()), frame);

    const char* font = FontManager::getInstance().getTrueTypeFont();
    const float size = 22.0f * scaleText;
    // Reports failure as false, so the chain of calls below stops at the first label that cannot
    // be made and init fails with it.
    const auto addLabel = [&](const std::string& text, engine::Vec2 at, engine::TextHAlignment align,
                              engine::Vec2 anchor, const engine::Color4B& colour) {
        RefPtr<engine::LabelTTF> label =
            engine::LabelTTF::create(text, font, size, engine::Size(), align, engine::TextVAlignment::Center);
        if (!label) {
            return false;
        }
        label->setTextColor(colour);
        label->setAnchorPoint(anchor);
        label->setPosition(at);
        content->addChild(label);
        return true;
    };
    std::string limitText = Lang::getStrUtf8(kTextChartLimit);
    replaceAll(limitText, "%1", rigWeightText(fight.weakestLimit));
    const float pad = 0.02f * area.size.width;
    // The anchors decide which way each label grows. The title hangs down from the upper left
    // corner, the limit text stands on the dashed line at the right, and the duration hangs below
    // the chart's right end.
    return addLabel(Lang::getStrUtf8(kTextChartTitle),
                    engine::Vec2(area.getMinX() + pad, area.getMaxY() - pad), engine::TextHAlignment::Left,
                    engine::Vec2(0.0f, 1.0f), engine::Color4B(60, 50, 40, 255)) &&
           addLabel(limitText, engine::Vec2(area.getMaxX() - pad, yOf(1.0f) + pad),
                    engine::TextHAlignment::Right, engine::Vec2(1.0f, 0.0f),
                    engine::Color4B(170, 20, 15, 255)) &&
           addLabel(secondsText(fight.seconds), engine::Vec2(area.getMaxX(), area.getMinY() - pad),
                    engine::TextHAlignment::Right, engine::Vec2(1.0f, 1.0f),
                    engine::Color4B(60, 50, 40, 255));
}

void DialogLost::onButtonYes(engine::Ref* sender) {
    // The scene goes back to idle before the base class handles the button. Without a current host
    // only the base handling takes place.
    if (ScreenHost* host = ScreenHost::current()) {
        host->backToIdle();
    }
    LayerDialog::onButtonYes(sender);
}

void DialogLost::onKeyReleased(KeyCode key, engine::Event* event) {
    // Every key ends here while the dialog has it, and back counts as a press of the only button.
    event->stopPropagation();
    if (key == KeyCode::KEY_BACK) {
        onButtonYes(nullptr);
    }
}
