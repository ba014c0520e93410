/*
 * Guides the player through the shop to two purchases and then to the lure menus, lending silver
 * for it at the start. start() builds each step, and update() presses the highlighted control once
 * its step is done, so the screen for the next step opens. The holes of steps 2 to 7 come from
 * shopHole(), which update() also consults to follow controls that are still moving.
 * grantedSilver_ holds the part of the loan not yet written off by purchases, and beforeSkip()
 * takes that part back.
 */
#include "game/tutorial/LessonShopping.h"

#include <cmath>

#include "game/data/DataModel.h"
#include "game/data/FisherRecord.h"
#include "game/fishing/LayerIndicators.h"
#include "game/tutorial/CoordinateCollector.h"
#include "game/tutorial/EventAreaTouch.h"

namespace {

using engine::Size;
using engine::Vec2;

constexpr const char* R = EventAreaTouch::kStencilRounded;
constexpr const char* kPanel = "ShopPageViewInfo::item0info";

void refreshPurse() {
    if (LayerIndicators::indicators != nullptr) {
        LayerIndicators::indicators->refresh();
    }
}

/// A hole on a part of the first item's panel, whose entry is relative to the panel's lower-left corner.
AreaLook panelPart(const char* part, float factor, bool buttons) {
    CoordinateCollector* coords = CoordinateCollector::getInstance();
    const CoordinateCollector::Entry panel = coords->getEntry(kPanel);
    const CoordinateCollector::Entry entry = coords->getEntry(part);
    AreaLook look;
    // The panel's position is its centre, so half its size is subtracted to reach the corner that
    // the part's entry counts from. For a 200 x 100 panel at (400, 300) and a part at (50, 20),
    // the hole is centred at (350, 270).
    look.centre = Vec2(panel.position.x - panel.size.width / 2.0f + entry.position.x,
                       panel.position.y - panel.size.height / 2.0f + entry.position.y);
    look.size = Size(entry.size.width * factor, entry.size.height * factor);
    look.stencil = R;
    look.buttons = buttons;
    return look;
}

}  // namespace

// Covers each way the lesson can end, completed or skipped. The data model must therefore still be
// usable when the lesson is destroyed.
LessonShopping::~LessonShopping() {
    beforeSkip();
}

void LessonShopping::checkForTools() {
    grantedSilver_ = 0;
    FisherRecord* fisher = DataModel::getDataModel()->getCurrentFisher();
    // A player who already has enough gets no loan. Anyone below the limit gets the full amount,
    // not just the difference.
    if (fisher == nullptr || fisher->silver >= kLentSilver) {
        return;
    }
    DataModel::getDataModel()->addSilver(kLentSilver);
    grantedSilver_ = kLentSilver;
    refreshPurse();
}

void LessonShopping::beforeSkip() {
    // Purchases are deducted even when nothing was lent, so the value can be negative here; such a
    // player must not be charged or credited. If 100 were lent and two purchases counted 30 each,
    // 40 would be taken back.
    if (grantedSilver_ <= 0) {
        return;
    }
    DataModel::getDataModel()->addSilver(-grantedSilver_);
    // Cleared so that a second call, such as the destructor's after an explicit one, takes nothing
    // more.
    grantedSilver_ = 0;
    refreshPurse();
}

void LessonShopping::start() {
    CoordinateCollector* coords = CoordinateCollector::getInstance();
    switch (step_) {
        case 0:
            checkForTools();
            showArea(noHole(R));
            speak(speech(129, -1, Vec2(0.65f, 0.4f), Size(0.6f, 0.5f), Vec2(0.2f, 0.5f)));
            break;
        case 1: {
            focus("main", "box");
            const CoordinateCollector::Entry box = coords->getEntry("LayerBox::box");
            AreaLook look = noHole(R, false);
            look.centre = box.position;
            // Wider than the box but lower: a box of 200 x 100 gives a hole of 240 x 66. The
            // buttons are off, so the player goes on by touching the hole.
            look.size = Size(1.2f * box.size.width, 0.66f * box.size.height);
            showArea(look);
            speak(speech(130, 165, Vec2(0.35f, 0.3f), Size(0.6f, 0.5f), Vec2(0.8f, 0.4f), true));
            break;
        }
        case 2: {
            focus("box_menu", "lure");
            AreaLook look;
            // The result can be ignored here and in the steps below, because shopHole() knows
            // every step from 2 to 7.
            shopHole(step_, look);
            showArea(look);
            speak(speech(131, 166, Vec2(0.6f, 0.4f), Size(0.65f, 0.5f), Vec2(0.2f, 0.6f)));
            break;
        }
        case 3:
        case 4:
        case 5:
        case 6:
        case 7: {
            if (step_ == 5 || step_ == 6) {
                focus("item0info", "button");
            }
            AreaLook look;
            shopHole(step_, look);
            showArea(look);
            if (step_ == 3) {
                speak(speech(132, 167, Vec2(0.35f, 0.3f), Size(0.6f, 0.5f), Vec2(0.8f, 0.4f), true));
            } else if (step_ == 4) {
                speak(speech(133, -1, Vec2(0.62f, 0.2f), Size(0.6f, 0.4f), Vec2(0.2f, 0.3f)));
            } else if (step_ == 7) {
                speak(speech(136, -1, Vec2(0.5f, 0.35f), Size(0.9f, 0.65f), Vec2(0.6f, 0.7f), true));
            } else {
                speak(speech(step_ == 5 ? 134 : 135, 168, Vec2(0.65f, 0.2f), Size(0.6f, 0.5f),
                             Vec2(0.2f, 0.3f)));
            }
            break;
        }
        case 8:
            showArea(noHole(R));
            speak(speech(137, -1, Vec2(0.65f, 0.4f), Size(0.6f, 0.5f), Vec2(0.2f, 0.5f)));
            break;
        case 9:
            // With no highlight to catch touches, the player can leave the shop with the game's
            // own controls, and the lesson goes on when this moment is reported.
            waitFor("ST_START");
            speak(banner(149, Vec2(0.5f, 0.7f), Size(0.7f, 0.15f)));
            break;
        case 10:
            focus("main", "lure");
            showArea(holeOf("LayerBotMenu::lure", 1.2f, 1.2f, R, false));
            speak(speech(139, 169, Vec2(0.35f, 0.5f), Size(0.6f, 0.5f), Vec2(0.8f, 0.6f), true));
            break;
        case 11:
            showArea(holeOf("LayerRightMenu::lure", 1.0f, 1.0f, R, true));
            speak(speech(140, -1, Vec2(0.65f, 0.4f), Size(0.6f, 0.5f), Vec2(0.2f, 0.5f)));
            break;
        case 12: {
            AreaLook look = noHole(R);
            look.centre = Vec2(0.0f, 0.0f);
            showArea(look);
            speak(speech(141, -1, Vec2(0.35f, 0.3f), Size(0.6f, 0.5f), Vec2(0.8f, 0.4f), true));
            break;
        }
        default:
            complete();
            break;
    }
}

// The single source for these holes: start() shows what it returns and holeMoved() compares
// against it, so both must use the same factors. Steps that need an action from the player hide
// the buttons, while steps 4 and 7 only explain and keep them. For other steps it returns false
// and leaves look untouched.
bool LessonShopping::shopHole(int step, AreaLook& look) {
    switch (step) {
        case 2:
            look = holeOf("LayerBoxMenu::BM_LURE", 1.2f, 1.2f, R, false);
            return true;
        case 3:
            look = holeOf("LayerShopHList::item0", 1.2f, 1.2f, R, false);
            return true;
        case 4:
            look = holeOf(kPanel, 1.0f, 1.0f, R, true);
            return true;
        case 5:
        case 6:
            look = panelPart("ShopPageViewInfo::item0info::buy", 1.2f, false);
            return true;
        case 7:
            look = panelPart("ShopPageViewInfo::item0info::icon", 1.4f, true);
            return true;
        default:
            return false;
    }
}

bool LessonShopping::holeMoved() const {
    const auto* area = dynamic_cast<const EventAreaTouch*>(event_.get());
    AreaLook look;
    // During the skip question step_ still names the interrupted step, but the highlight on show
    // belongs to the question. Comparing it would replace the question with the step.
    if (area == nullptr || skipConfirmation_ || !shopHole(step_, look)) {
        return false;
    }
    // Smaller shifts are ignored, so rounding does not rebuild the step: a move of 0.4 is
    // tolerated, one of 0.6 is not.
    constexpr float kStill = 0.5f;  // points
    const Vec2 centre = area->getAreaCentre();
    const Size size = area->getAreaSize();
    return std::abs(centre.x - look.centre.x) > kStill || std::abs(centre.y - look.centre.y) > kStill ||
           std::abs(size.width - look.size.width) > kStill ||
           std::abs(size.height - look.size.height) > kStill;
}

void LessonShopping::update(float dt) {
    // Checked on every update, so the highlight is rebuilt as often as needed while the controls
    // are still sliding. A finished step is left alone, as it is about to give way to the next.
    if (!stepDone_ && holeMoved()) {
        // The slots or the shop's rows had not come to rest when the step was shown: show it again where
        // they stand.
        clearStep();
        start();
    }
    // The press comes before LessonBase::update(), which raises step_ and builds the next step.
    // That step looks up controls on the screen opened here: after step 1, for instance, the entry
    // in the box menu.
    if (stepDone_ && !isResumed()) {
        switch (step_) {
            case 1:
                press("main", "box");
                break;
            case 2:
                press("box_menu", "lure");
                break;
            case 3:
                press("shop", "item0");
                break;
            case 5:
            case 6:
                press("item0info", "button");
                // Writes the spent silver off the loan, so beforeSkip() does not take it from the
                // player a second time.
                grantedSilver_ -= kSilverPerPurchase;
                break;
            case 10:
                press("main", "lure");
                break;
            default:
                break;
        }
    }
    LessonBase::update(dt);
}
