#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/data/DataModel.h"
#include "game/fishing/LayerCatching.h"
#include "game/fishing/SceneFishing.h"
#include "game/tutorial/LessonBase.h"
#include "game/tutorial/TutorBase.h"
#include "game/ui/LayerBotMenu.h"
#include "game/ui/LayerDialog.h"
#include "game/ui/StateFishing.h"

namespace app {

namespace {

constexpr int kNoScene = -100;
constexpr double kPi = 3.14159265358979323846;

// How a person plays, in game seconds.
constexpr double kSplashTapEvery = 0.5;
constexpr double kSplashFirstTap = 1.0;
constexpr double kAimAfter = 0.6;    // looks at the lake, then aims
constexpr double kFlickAfter = 1.0;  // flicks a moment after aiming
constexpr double kFlickAgainAfter = 2.0;
constexpr double kStrikeAfter = 0.35;  // reaction time when the float goes under
constexpr double kStrikeAgainAfter = 1.5;
constexpr double kPullOutAfterFishLeft = 1.0;
constexpr double kPullOutAfter = 75.0;  // longer than any bite wait with every penalty
constexpr double kDialogReadFor = 1.1;  // the dialog has slid in (0.2 s + 0.3 s) and been read
constexpr double kDialogRetryAfter = 2.0;
constexpr double kTutorialKeyEvery = 0.25;  // Back, then Back again on the skip question
constexpr double kBoxOpensWithin = 2.0;     // after a press of the lid, or the errand is given up

// The reel: the finger circles the reel's centre at this share of its drawn width.
constexpr double kFingerRadius = 0.3;
// The tension the player aims for (the working range is 0.05 .. 1.05) and how hard the reel is turned.
constexpr double kTargetTension = 0.75;
constexpr double kReelGain = 1.5;          // radians per frame per unit of tension off the target
constexpr double kMaxReelPerFrame = 0.25;  // radians
constexpr double kLetOutPerFrame = 0.2;    // radians, backwards, when losing a fish on purpose

// The longest a person would wait in each phase of play before taking the game as stuck, in game seconds.
struct PhaseLimit {
    Autoplay::Phase phase;
    const char* name;
    double seconds;
};
constexpr PhaseLimit kPhaseLimits[] = {
    {Autoplay::Phase::Splash, "splash", 60.0},  // the splash's pictures load and it goes to the lake
    {Autoplay::Phase::Lake, "lake", 45.0},      // the tackle check, equipping the next bait
    {Autoplay::Phase::Aim, "aim", 45.0},
    {Autoplay::Phase::Cast, "cast", 45.0},                  // the swing and the float's flight
    {Autoplay::Phase::Wait, "wait", kPullOutAfter + 30.0},  // the longest bite wait, then pulled out
    {Autoplay::Phase::Bite, "bite", 60.0},
    {Autoplay::Phase::Fight, "fight", 300.0},
    {Autoplay::Phase::Dialog, "dialog", 30.0},  // every dialog is closed within a few seconds
};
// The whole run: a start, then at most this long for each cast (every phase of a cast at its longest).
constexpr double kRunStartLimit = 120.0;
constexpr double kRunLimitPerCast = 600.0;

const PhaseLimit& limitOf(Autoplay::Phase phase) {
    for (const PhaseLimit& limit : kPhaseLimits) {
        if (limit.phase == phase) {
            return limit;
        }
    }
    return kPhaseLimits[0];
}

// The dialog on top of the scene that is open (shown and not closing), or null.
LayerDialog* openDialog(engine::Scene* scene) {
    const auto& children = scene->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* dialog = dynamic_cast<LayerDialog*>(it->get());
        if (dialog && dialog->isShown() && !dialog->isClosing()) {
            return dialog;
        }
    }
    return nullptr;
}

// True while any dialog is on the scene, closing ones included.
bool hasDialog(engine::Scene& scene) {
    for (const auto& child : scene.getChildren()) {
        if (dynamic_cast<LayerDialog*>(child.get())) {
            return true;
        }
    }
    return false;
}

// A node's centre as fractions of the window.
bool centreFraction(const engine::Node* node, float& fx, float& fy) {
    if (!node) {
        return false;
    }
    const engine::Size size = node->getContentSize();
    const engine::Vec2 world = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (win.width <= 0 || win.height <= 0) {
        return false;
    }
    fx = world.x / win.width;
    fy = world.y / win.height;
    return fx >= 0 && fx <= 1 && fy >= 0 && fy <= 1;
}

}  // namespace

Autoplay::Autoplay(const Config& config, InputDriver& input)
    : config_(config),
      input_(input),
      skill_(config.skill, config.skillSeed),
      shopping_(input, config.screenshots) {
    state_ = kNoScene;
}

Autoplay::Phase Autoplay::phaseOf(int state) {
    switch (state) {
        case kNoScene:
        case ST_LOADING:
            return Phase::Splash;
        case ST_START:
            return Phase::Lake;
        case ST_TARGET:
            return Phase::Aim;
        case ST_SWING:
        case ST_CAST:
        case ST_PULL:
            return Phase::Cast;
        case ST_WAIT:
            return Phase::Wait;
        case ST_NIBBLE:
            return Phase::Bite;
        case ST_ANGLING:
            return Phase::Fight;
        default:
            return Phase::Dialog;  // the catch, the loss and the screens show a dialog or a screen
    }
}

double Autoplay::getPhaseLimit(Phase phase) {
    return limitOf(phase).seconds;
}

double Autoplay::getRunLimit() const {
    return kRunStartLimit + kRunLimitPerCast * config_.casts;
}

bool Autoplay::checkTime(Phase phase, double since, double now) {
    if (now - runStart_ > getRunLimit()) {
        giveUp("stuck: " + std::to_string(casts_) + " of " + std::to_string(config_.casts) +
               " casts played after " + std::to_string(int(now - runStart_)) + " s");
        return false;
    }
    const PhaseLimit& limit = limitOf(phase);
    if (now - since > limit.seconds) {
        std::string where = limit.name;
        if (state_ != kNoScene) {
            where += std::string(", ") + getStateFishingName(stateFishing(state_));
        }
        giveUp("stuck: waited " + std::to_string(int(now - since)) + " s in the " + where + " phase");
        return false;
    }
    return true;
}

void Autoplay::onDialog(const std::string&, bool shown) {
    if (!shown) {
        dialogShownAt_ = -1.0;
    }
}

void Autoplay::onCatch(const GameEvents::Catch&) {
    ++catches_;
}

void Autoplay::onLost(const GameEvents::Loss&) {
    ++lost_;
}

void Autoplay::requestShot(const char* name) {
    if (!config_.screenshots) {
        return;
    }
    if (std::find(shotsTaken_.begin(), shotsTaken_.end(), name) != shotsTaken_.end()) {
        return;
    }
    shotsTaken_.push_back(name);
    shots_.push_back(name);
}

std::vector<std::string> Autoplay::takeScreenshotRequests() {
    std::vector<std::string> shots;
    shots.swap(shots_);
    for (std::string& shot : shopping_.takeScreenshotRequests()) {
        shots.push_back(std::move(shot));
    }
    return shots;
}

void Autoplay::giveUp(const std::string& why) {
    if (input_.isTouching()) {
        input_.up(0.5f, 0.5f);
    }
    failure_ = why;
    finished_ = true;
}

std::string Autoplay::summary() const {
    int silver = 0, gold = 0, level = 0;
    if (SceneFishing::getInstance()) {
        const FisherRecord* fisher = DataModel::getDataModel()->getCurrentFisher();
        silver = fisher->silver;
        gold = fisher->gold;
        level = fisher->idFisherLevel;
    }
    char line[224];
    const std::vector<std::string>& givenUp = upgrades_.getGivenUp();
    std::snprintf(line, sizeof line,
                  "autoplay: casts=%d catches=%d lost=%d silver=%d gold=%d level=%d upgrades=%d waters=%d "
                  "gaveup=%d",
                  casts_, catches_, lost_, silver, gold, level, upgrades_.getUpgrades(), upgrades_.getMoves(),
                  static_cast<int>(givenUp.size()));
    std::string summary = line;
    for (std::size_t i = 0; i < givenUp.size(); ++i) {
        summary += (i == 0 ? " gaveup-items=" : ",") + givenUp[i];
    }
    return summary;
}

void Autoplay::update(double now) {
    if (finished_) {
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    SceneFishing* scene = SceneFishing::getInstance();
    if (runStart_ < 0) {
        runStart_ = now;
    }
    if (!scene || director->getRunningScene() != scene || director->isInTransition()) {
        if (state_ != kNoScene) {
            giveUp("the fishing scene left the stage");
            return;
        }
        if (checkTime(Phase::Splash, runStart_, now)) {
            playSplash(now);
        }
        return;
    }
    const int state = scene->getState();
    if (state != state_) {
        enterState(state, now);
    }
    // A finger dragging the shop's list moves on and lifts, whatever came onto the screen meanwhile.
    if (shopping_.moveDrag()) {
        return;
    }
    if (skipTutorial(*scene, now)) {
        return;
    }
    if (LayerDialog* dialog = openDialog(scene)) {
        if (checkTime(Phase::Dialog, dialogShownAt_ < 0 ? now : dialogShownAt_, now)) {
            closeDialog(*dialog, now);
        }
        return;
    }
    if (!checkTime(phaseOf(state), stateSince_, now)) {
        return;
    }
    dialogShownAt_ = -1.0;
    playState(state, now);
}

bool Autoplay::skipTutorial(SceneFishing& scene, double now) {
    const TutorBase* tutor = scene.getTutor();
    const LessonBase* lesson = tutor ? tutor->getLesson() : nullptr;
    if (!lesson || tutor->isLessonFinished() || !lesson->isSkippable()) {
        return false;
    }
    // A player who knows the game skips the lessons as a person would: Back, and Back on the question.
    if (now - lastTutorialKey_ >= kTutorialKeyEvery) {
        input_.key("back");
        lastTutorialKey_ = now;
    }
    return true;
}

void Autoplay::playSplash(double now) {
    if (now >= kSplashFirstTap - 0.2) {
        requestShot("splash");
    }
    // The splash waits for a touch once its pictures are loaded; touching earlier does nothing.
    if (now >= kSplashFirstTap && now - lastAction_ >= kSplashTapEvery) {
        input_.tap(0.5f, 0.5f);
        lastAction_ = now;
    }
}

void Autoplay::enterState(int state, double now) {
    const int previous = state_;
    if (previous == ST_ANGLING && input_.isTouching()) {
        input_.up(0.5f, 0.1f);
    }
    reeling_ = false;
    state_ = state;
    stateSince_ = now;
    lastAction_ = -1e9;
    actionsInState_ = 0;
    switch (state) {
        case ST_SWING:
            ++casts_;
            castEnded_ = false;
            waitsThisCast_ = 0;
            break;
        case ST_WAIT:
            ++waitsThisCast_;
            break;
        case ST_NIBBLE:
            strikeAfter_ = skill_.drawReaction();
            break;
        case ST_ANGLING:
            skill_.beginFight();
            ++fights_;
            loseThisFight_ = config_.loseEvery > 0 && fights_ % config_.loseEvery == 0;
            break;
        case ST_START:
            castEnded_ = true;
            break;
        default:
            break;
    }
}

void Autoplay::playState(int state, double now) {
    const double inState = now - stateSince_;
    const double sinceAction = now - lastAction_;
    auto act = [&] {
        lastAction_ = now;
        ++actionsInState_;
    };
    switch (state) {
        case ST_START:
            if (casts_ >= config_.casts && castEnded_) {
                finished_ = true;
                return;
            }
            equipMissingTackle(now);
            return;
        case ST_TARGET:
            tackleTries_ = 0;
            if (casts_ >= config_.casts) {
                finished_ = true;
                return;
            }
            if (actionsInState_ == 0 && inState >= kAimAfter &&
                (shopping_.lookAround(now) || shopForUpgrade(now))) {
                return;
            }
            if (actionsInState_ == 0 && inState >= kAimAfter - 0.2 &&
                !hasDialog(*SceneFishing::getInstance())) {
                requestShot("idle");
            }
            if (actionsInState_ == 0 && inState >= kAimAfter) {
                // Each cast lands somewhere else across the water, inside the band the aim may take.
                const float x = 0.35f + 0.3f * float((casts_ * 7) % 10) / 10.f;
                input_.tap(x, 0.3f);
                act();
            } else if (actionsInState_ == 1 && inState >= kFlickAfter) {
                requestShot("aim");
                input_.flick();
                act();
            } else if (actionsInState_ >= 2 && sinceAction >= kFlickAgainAfter &&
                       !input_.isGestureRunning()) {
                input_.flick();
                act();
            }
            return;
        case ST_WAIT:
            if (inState >= 2.0) {
                requestShot("float");
            }
            // After the fish left the float nothing bites again this cast: reel in and cast anew.
            if ((waitsThisCast_ > 1 && inState >= kPullOutAfterFishLeft) || inState >= kPullOutAfter) {
                if (sinceAction >= 3.0) {
                    input_.key("back");
                    act();
                }
            }
            return;
        case ST_NIBBLE:
            if (inState >= kStrikeAfter - 0.15) {
                requestShot("bite");
            }
            if (inState >= strikeAfter_ && sinceAction >= kStrikeAgainAfter && !input_.isGestureRunning()) {
                input_.strike();
                act();
            }
            return;
        case ST_ANGLING:
            playFight(now);
            return;
        case ST_OPEN_BOX:
        case ST_SHOP:
            shopping_.play(state, inState, now);
            if (!shopping_.getCannotAfford().empty()) {
                stoppedEarly_ = "out of money: " + shopping_.getCannotAfford();
                finished_ = true;
            }
            return;
        default:
            return;
    }
}

void Autoplay::equipMissingTackle(double now) {
    SceneFishing* scene = SceneFishing::getInstance();
    const int missing = scene->getMissingTackle();
    if (missing < 0 || !scene->isToolsChecked() || now - stateSince_ < 1.0 || now - lastAction_ < 1.0) {
        return;
    }
    static const char* const kNames[] = {"rod", "reel", "line", "float", "hook", "bait"};
    if (tackleTries_ >= 3 || !shopping_.askFor(missing)) {
        giveUp(std::string("stuck: no ") + kNames[missing] + " could be equipped or bought");
        return;
    }
    lastAction_ = now;
    ++tackleTries_;
}

bool Autoplay::shopForUpgrade(double now) {
    if (upgrading_) {
        if (shopping_.isOnErrand()) {
            if (now - upgradeSince_ < kBoxOpensWithin) {
                return true;
            }
            shopping_.cancelErrand();
        }
        // Back at the lake: the errand bought the item or it is given up, so no errand runs twice.
        upgrades_.record(*upgrading_, shopping_.getBought() > boughtBeforeUpgrade_);
        upgrading_.reset();
    }
    const std::optional<Upgrade> next = upgrades_.next(config_.upgrade);
    if (!next) {
        return false;
    }
    if (!shopping_.fetch(next->category, next->id)) {
        upgrades_.record(*next, false);
        return false;
    }
    upgrading_ = next;
    upgradeSince_ = now;
    boughtBeforeUpgrade_ = shopping_.getBought();
    return true;
}

void Autoplay::playFight(double now) {
    SceneFishing* scene = SceneFishing::getInstance();
    LayerCatching* controls = scene ? scene->getLayerCatching() : nullptr;
    if (!controls || !controls->getReel()) {
        return;
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 centre = controls->getReelCentre();
    const engine::Sprite* reel = controls->getReel();
    const double radius = kFingerRadius * reel->getContentSize().width * std::fabs(reel->getScaleX());
    auto finger = [&](double angle, float& fx, float& fy) {
        fx = float((centre.x + radius * std::cos(angle)) / win.width);
        fy = float((centre.y + radius * std::sin(angle)) / win.height);
    };
    if (now - stateSince_ >= 1.5) {
        requestShot("fight");
    }
    float fx = 0, fy = 0;
    if (!reeling_) {
        if (now - stateSince_ < 0.2) {
            return;
        }
        fingerAngle_ = kPi / 2;
        finger(fingerAngle_, fx, fy);
        input_.down(fx, fy);
        reeling_ = true;
        return;
    }
    // The needle shows 2 * (tension - 0.5), capped at 1.
    const double tension = 0.5 + 0.5 * controls->getTensionValue();
    double turn = 0.0;  // radians clockwise this frame; clockwise winds the line in
    if (loseThisFight_) {
        turn = -kLetOutPerFrame;
    } else {
        turn = skill_.turnReel(now, tension, kTargetTension, kReelGain, kMaxReelPerFrame);
    }
    // Clockwise on the screen (y up) is a falling angle.
    fingerAngle_ = std::fmod(fingerAngle_ - turn + 2 * kPi, 2 * kPi);
    finger(fingerAngle_, fx, fy);
    input_.move(fx, fy);
}

void Autoplay::closeDialog(LayerDialog& dialog, double now) {
    if (input_.isTouching()) {
        input_.up(0.5f, 0.1f);
        reeling_ = false;
    }
    if (dialogShownAt_ < 0) {
        dialogShownAt_ = now;
        lastAction_ = -1e9;
    }
    const double shownFor = now - dialogShownAt_;
    const std::string name = dialog.getDialogClassName();
    if (shownFor >= kDialogReadFor - 0.2) {
        if (name == "DialogCatch") {
            requestShot("catch");
        } else if (name == "DialogLost") {
            requestShot("lost");
        }
    }
    if (shownFor < kDialogReadFor || now - lastAction_ < kDialogRetryAfter) {
        return;
    }
    lastAction_ = now;
    // The exit question is answered "no"; every other dialog with its first button (the silver of a
    // catch, OK of a message). A dialog whose button cannot be found is closed with Back.
    engine::Sprite* button = name == "DialogExitConfirm" ? dialog.getButtonNo() : dialog.getButtonYes();
    if (!button) {
        button = dialog.getButtonNo();
    }
    float fx = 0, fy = 0;
    if (button && centreFraction(button, fx, fy) && ++actionsInState_ < 3) {
        input_.tap(fx, fy);
    } else {
        input_.key("back");
    }
}

}  // namespace app
