/*
 * Leads the player through one real catch, alternating explanations under a highlight with waits
 * for moments that the running game reports by name. start() builds the step for step_, and
 * update() performs the follow-up of a finished step before the base class moves on. Steps that
 * only wait show no highlight, leaving touches to the game's own controls. Missing tackle is
 * supplied in step 0, because the later steps need a cast that can really be made.
 */
#include "game/tutorial/LessonFishing.h"

#include "engine/scene/Director.h"
#include "game/data/DataModel.h"
#include "game/fishing/LayerIndicators.h"
#include "game/tutorial/CoordinateCollector.h"
#include "game/tutorial/EventAreaTouch.h"
#include "game/tutorial/EventManual.h"
#include "game/ui/ScreenHost.h"

namespace {

using engine::Size;
using engine::Vec2;

constexpr const char* C = EventAreaTouch::kStencilCircle;
constexpr const char* R = EventAreaTouch::kStencilRounded;
constexpr const char* RH = EventAreaTouch::kStencilRoundedH;

/// The first bait of the shop, the one a new player fishes with.
constexpr int kFirstBait = 33;

}  // namespace

// A getter result below 1 means that piece is lacking. Silver is added before each purchase so
// that the purchase can be paid for; a player lacking all six pieces receives 700 in total, and
// one who lacks nothing receives none.
void LessonFishing::checkForTools() {
    DataModel* data = DataModel::getDataModel();
    bool bought = false;
    if (RodRecord rod; data->getCurrentRod(rod) < 1) {
        data->addSilver(100);
        data->buyRod(1, false);
        bought = true;
    }
    if (ReelRecord reel; data->getCurrentReel(reel) < 1) {
        data->addSilver(100);
        data->buyReel(1, false);
        data->selectReel(1);
        bought = true;
    }
    if (LineRecord line; data->getCurrentLine(line) < 1) {
        data->addSilver(100);
        data->buyLine(1, false);
        data->selectLine(1);
        bought = true;
    }
    if (FloatRecord bobber; data->getCurrentFloat(bobber) < 1) {
        data->addSilver(50);
        data->buyFloat(1, false);
        data->selectFloat(1);
        bought = true;
    }
    if (HookRecord hook; data->getCurrentHook(hook) < 1) {
        data->addSilver(250);
        data->buyHook(1, false);
        data->selectHook(1);
        bought = true;
    }
    if (BaitRecord bait; data->getCurrentBait(bait) < 1) {
        data->addSilver(100);
        data->buyBait(kFirstBait, false);
        data->selectBait(kFirstBait);
        bought = true;
    }
    // One refresh after all purchases is enough, and the indicators may not exist at this point.
    if (bought && LayerIndicators::indicators != nullptr) {
        LayerIndicators::indicators->refresh();
    }
}

void LessonFishing::start() {
    CoordinateCollector* coords = CoordinateCollector::getInstance();
    // Step 3 has no case of its own. Without this jump it would reach the default branch and end
    // the lesson right after the target was explained.
    if (step_ == 3) {
        step_ = 4;
    }
    switch (step_) {
        case 0: {
            checkForTools();
            AreaLook look = noHole(C);
            look.buttonsBaseHeight = 0.325f * engine::Director::getInstance()->getWinSize().height;
            look.dim = false;
            showArea(look);
            speak(banner(110, Vec2(0.5f, 0.5f), Size(0.9f, 0.35f)));
            break;
        }
        case 1:
            showArea(noHole(C));
            speak(speech(111, -1, Vec2(0.6f, 0.4f), Size(0.6f, 0.5f), Vec2(0.2f, 0.5f)));
            break;
        case 2: {
            focus("main", "target");
            const CoordinateCollector::Entry target = coords->getEntry("LayerTarget::target");
            AreaLook look = noHole(R);
            // The hole is larger than the target and shifted upwards. For a target of 100 x 100 at
            // (200, 300) the centre is (200, 325) and the size 156 x 144, so it covers y 253 to
            // 397.
            look.centre = Vec2(target.position.x, target.position.y + target.size.height / 4.0f);
            look.size = Size(1.3f * target.size.width * 1.2f, 1.2f * target.size.height * 1.2f);
            showArea(look);
            speak(speech(144, -1, Vec2(0.5f, 0.7f), Size(0.8f, 0.6f), Vec2(0.8f, 0.3f), true));
            break;
        }
        case 4:
            waitFor("TARGET_MOVED");
            speak(banner(145, Vec2(0.5f, 0.7f), Size(0.9f, 0.15f)));
            break;
        case 5:
            focus("main", "cinema_cast");
            showArea(holeOf("LayerMovie::cast", 1.3f, 1.3f, C, false));
            // The step can end by the player's touch on the highlight or by this moment. update()
            // has to tell the two apart, or the float would be cast twice.
            waitFor("ST_CAST");
            speak(speech(115, 163, Vec2(0.65f, 0.3f), Size(0.6f, 0.5f), Vec2(0.25f, 0.4f)));
            break;
        case 6:
            // The float is in the water from here on. No later step sets this back, so the rest of
            // the lesson cannot be skipped either.
            skippable_ = false;
            waitFor("ST_WAIT");
            break;
        case 7:
            waitFor("WAITING_PAUSE");
            showArea(noHole(R));
            speak(speech(146, -1, Vec2(0.35f, 0.45f), Size(0.6f, 0.75f), Vec2(0.8f, 0.5f), true));
            break;
        case 8:
            waitFor("ST_NIBBLE");
            speak(banner(117, Vec2(0.5f, 0.7f), Size(0.9f, 0.15f)));
            break;
        case 9:
            focus("nibble", "cinema_hook");
            showArea(holeOf("LayerMovie::hook", 1.3f, 1.3f, C, false));
            waitFor("NIBBLE_PAUSE");
            speak(speech(118, 164, Vec2(0.65f, 0.45f), Size(0.6f, 0.5f), Vec2(0.2f, 0.5f)));
            break;
        case 10: {
            waitFor("ANGLING_PAUSE");
            const CoordinateCollector::Entry scale = coords->getEntry("LayerCatching::ReelScale");
            AreaLook look = noHole(R);
            // Frames the upper third of the scale with a small margin. For a scale 300 high
            // centred at y 400, the hole is centred at 500 and 130 high, covering 435 to 565
            // around the third from 450 to 550.
            look.centre = Vec2(scale.position.x, scale.position.y + scale.size.height / 3.0f);
            look.size = Size(scale.size.width, 1.3f * scale.size.height / 3.0f);
            showArea(look);
            speak(speech(119, -1, Vec2(0.35f, 0.65f), Size(0.6f, 0.75f), Vec2(0.8f, 0.75f), true));
            break;
        }
        case 11:
            showArea(holeOf("LayerCatching::DistanceScale", 1.3f, 1.3f, RH, true));
            speak(speech(120, -1, Vec2(0.45f, 0.7f), Size(0.7f, 0.5f), Vec2(0.5f, 0.4f)));
            break;
        case 12:
            showArea(holeOf("LayerCatching::Reel", 1.0f, 1.0f, C, true));
            speak(speech(121, -1, Vec2(0.35f, 0.55f), Size(0.6f, 0.75f), Vec2(0.8f, 0.65f), true));
            break;
        case 13:
            waitFor("CATCH_OR_LOST");
            speak(banner(147, Vec2(0.5f, 0.85f), Size(0.9f, 0.15f)));
            break;
        case 14: {
            const ScreenHost* host = ScreenHost::current();
            // The outcome is read from the screen's state, since CATCH_OR_LOST covers both
            // results. Without a current screen the catch text is used.
            const bool lost = host != nullptr && host->getState() == ST_LOST;
            showArea(noHole(C));
            speak(speech(lost ? 123 : 124, -1, Vec2(0.65f, 0.45f), Size(0.6f, 0.5f), Vec2(0.2f, 0.55f)));
            break;
        }
        case 15:
            waitFor("ST_START");
            break;
        default:
            complete();
            break;
    }
}

void LessonFishing::update(float dt) {
    // This must run before LessonBase::update(), while step_ still names the finished step and its
    // event still exists. A step that is merely being resumed after the skip question gets no
    // follow-up.
    if (stepDone_ && !isResumed()) {
        switch (step_) {
            case 5:
                // Cast by the scene's own control: the float is already flying.
                if (!isDoneByMoment()) {
                    press("main", "cinema_cast");
                }
                break;
            case 7:
                EventManual::trigger("WAITING_PAUSE");
                break;
            case 9:
                if (!isDoneByMoment()) {
                    press("nibble", "cinema_hook");
                }
                break;
            case 12:
                // Step 10 waited for this moment, but it is triggered here only after step 12, so
                // the explanations in steps 10 to 12 are over by then.
                EventManual::trigger("ANGLING_PAUSE");
                break;
            default:
                break;
        }
    }
    LessonBase::update(dt);
}
