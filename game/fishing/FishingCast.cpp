/*
 * Runs one fishing cycle as a state machine: update passes each frame to the handler of the
 * current state, and handlers move on through setState. stateTicks_ is 0 on a state's first frame,
 * which is where a handler does its one-time work before counting on or marking that work done.
 * The wait picks the fish and draws the times, the nibble opens the strike window, and the fight
 * hands its result to the catch or the loss. Decisions about timing and order live here, while the
 * stage performs what is seen and heard and the tackle supplies the equipment, the fish and the
 * limits.
 */
#include "game/fishing/FishingCast.h"

#include <utility>

#include "engine/base/Log.h"
#include "game/data/FishRecord.h"

FishingCast::FishingCast(const CastSetup& setup, CastTackle& tackle, CastStage& stage)
    : setup_(setup), tackle_(tackle), stage_(stage) {}

// Entering the current state again also restarts it, since the ticks go back to 0. The callback
// runs last, so it already sees the new state.
void FishingCast::setState(stateFishing state) {
    state_ = state;
    stateTicks_ = 0;
    if (setup_.stateChanged) {
        setup_.stateChanged(state);
    }
}

bool FishingCast::update(float dt) {
    switch (state_) {
        case ST_START:
            updateStart(dt);
            return true;
        case ST_TARGET:
            updateTarget(dt);
            return true;
        case ST_SWING:
            updateSwing(dt);
            return true;
        case ST_CAST:
            updateCast(dt);
            return true;
        case ST_PULL:
            updatePull(dt);
            return true;
        case ST_WAIT:
            updateWait(dt);
            return true;
        case ST_NIBBLE:
            updateNibble(dt);
            return true;
        case ST_ANGLING:
            updateAngling(dt);
            return true;
        case ST_CATCH:
            updateCatch();
            return true;
        case ST_LOST:
            updateLost();
            return true;
        case ST_CHECK_TOOLS:
            updateCheckTools();
            return true;
        default:
            return false;
    }
}

// An empty missing_ means the tackle is complete. The rod is hidden only when the rod itself is
// missing, not when another item is.
bool FishingCast::checkTackle() {
    missing_ = tackle_.findMissingTackle();
    stage_.showRod(missing_ != CastTackleItem::Rod);
    return !missing_;
}

// Ticks give the phase: 0 sets up the idle scene, 1 brings the rod to rest, and from 2 on they
// count held frames. Until the world is loaded the handler stays at tick 1 with input off.
void FishingCast::updateStart(float dt) {
    if (checkTackle() && setup_.moment) {
        setup_.moment("ST_START");
    }
    const bool loaded = stage_.isWorldLoaded();
    if (stateTicks_ == 0) {
        // Cleared here and not in the wait, because the wait is entered again after a missed bite
        // and must still know that the fish has left.
        fishGone_ = false;
        stage_.enterIdle();
        if (!loaded) {
            stage_.setInputEnabled(false);
        }
        stateTicks_ = 1;
        return;
    }
    if (!loaded) {
        return;
    }
    stage_.setInputEnabled(true);
    if (stateTicks_ == 1) {
        if (stage_.returnRodToRest(dt)) {
            stateTicks_ = 2;
        }
        return;
    }
    stage_.holdRod(dt);
    // The tick is advanced before any setState below, so that the new state's 0 is not
    // overwritten. After a cast, counts 2, 3 and 4 return early and count 5 goes on to the check.
    const int counted = stateTicks_++;
    if (!toolsChecked_ && counted < kToolsCheckFrame) {
        return;
    }
    // A complete tackle goes straight to aiming, without the check.
    if (checkTackle()) {
        setState(ST_TARGET);
        return;
    }
    if (!toolsChecked_) {
        setState(ST_CHECK_TOOLS);
    }
    stage_.showTackleSelector(true);
}

void FishingCast::updateCheckTools() {
    if (toolsChecked_) {
        setState(ST_START);
        return;
    }
    // Set before the check, so the next ST_START neither waits for the frame count nor comes back
    // here with another warning.
    toolsChecked_ = true;
    if (checkTackle()) {
        setState(ST_START);
        return;
    }
    setState(ST_WARNING);
    // missing_ has a value here because checkTackle has just returned false.
    stage_.warnMissingTackle(*missing_);
}

void FishingCast::updateTarget(float dt) {
    // Asked on every frame before aiming. While a reward is being offered the ticks stand still,
    // so enterAim can still come afterwards.
    if (stage_.offerReward()) {
        return;
    }
    if (stateTicks_ == 0) {
        stage_.enterAim();
        stateTicks_ = 1;
        return;
    }
    if (stage_.aim(dt)) {
        stage_.leaveAim();
        setState(ST_SWING);
    }
}

void FishingCast::updateSwing(float dt) {
    if (stateTicks_ == 0) {
        // A new cast makes the next ST_START check the tackle again.
        toolsChecked_ = false;
        stateTicks_ = 1;
        // Advanced before use, so the sounds go 1, 2, 0, 1 from the first swing on.
        whoosh_ = (whoosh_ + 1) % kWhooshCount;
        stage_.beginSwing(whoosh_);
    }
    if (stage_.swing(dt)) {
        setState(ST_CAST);
    }
}

void FishingCast::updateCast(float dt) {
    if (stateTicks_ == 0) {
        stage_.beginFlight();
        if (setup_.moment) {
            setup_.moment("ST_CAST");
        }
        stateTicks_ = 1;
    }
    if (stage_.flyFloat(dt)) {
        stage_.splashFloat();
        setState(ST_WAIT);
    }
}

// Tick 1 means the float is out; ST_START follows one frame later.
void FishingCast::updatePull(float dt) {
    if (stateTicks_ == 0) {
        if (stage_.pullOutFloat(dt)) {
            stateTicks_ = 1;
        }
        return;
    }
    setState(ST_START);
}

// Runs on each entry to ST_WAIT, including the one after a fish has left, so a fish from the
// earlier wait is destroyed and pointers to it end here.
void FishingCast::beginWait() {
    stage_.beginWait();
    fish_.reset();
    fish_ = tackle_.chooseFish(tackle_.getEchoBonus());
    stage_.fishChosen(fish_.get());
    const long r1 = setup_.random();
    const long r2 = setup_.random();
    const long r3 = setup_.random();
    const long r4 = setup_.random();
    // With r1 = 13 and r2 = 250 the wait is 12 + 5 + 0.50 = 17.5 s, or 7.5 s with the many-fish
    // bonus. Penalties go only into biteCountdown_, so waitTime_ keeps the base value.
    waitTime_ = kWaitBase + static_cast<float>(r1 % kWaitSpread) + 0.01f * static_cast<float>(r2 % 100);
    nibbleTime_ = kNibbleBase + static_cast<float>(r3 % kNibbleSpread) + 0.01f * static_cast<float>(r4 % 100);
    if (tackle_.getEchoBonus() == ECHO_BONUS_MANY_FISH) {
        waitTime_ -= kManyFishShortening;
    }
    biteCountdown_ = waitTime_;
    if (fish_) {
        biteCountdown_ += calculatePenaltyTime();
    }
    // Comes last so that it overrides the drawn time and the penalties.
    if (fishGone_) {
        biteCountdown_ = kNoBiteCountdown;
    }
}

void FishingCast::updateWait(float dt) {
    if (stateTicks_ == 0) {
        beginWait();
        if (setup_.moment) {
            setup_.moment("ST_WAIT");
        }
        stateTicks_ = 1;
    }
    // A hold stops the stage's wait animation as well as the countdown.
    if (setup_.held && setup_.held("WAITING_PAUSE")) {
        return;
    }
    stage_.waitFrame(dt);
    // Without a fish the scene keeps playing but the countdown stands still, so the wait does not
    // end by itself.
    if (!fish_) {
        return;
    }
    biteCountdown_ -= dt;
    if (biteCountdown_ <= kDipBefore) {
        // Repeated on every frame from 0.6 s before the bite, not just once.
        stage_.dipFloat(kDipDuration);
    }
    if (biteCountdown_ <= 0.0f) {
        setState(ST_NIBBLE);
    }
}

void FishingCast::updateNibble(float dt) {
    if (stateTicks_ == 0) {
        nibbleCountdown_ = nibbleTime_;
        stage_.beginBite();
        stage_.ringBell(BellRing::First);
        bellTimer_ = kBellPeriod;
        // The bait is used up by the bite itself, whether or not a strike follows.
        tackle_.spendBait();
        stage_.baitSpent();
        if (setup_.moment) {
            setup_.moment("ST_NIBBLE");
        }
        stateTicks_ = 1;
        return;
    }
    bellTimer_ -= dt;
    if (bellTimer_ < 0.0f) {
        stage_.ringBell(BellRing::Again);
        bellTimer_ = kBellPeriod;
    }
    if (stage_.detectStrike(dt)) {
        if (setup_.moment) {
            setup_.moment("NIBBLE_PAUSE");
        }
        setState(ST_ANGLING);
    }
    // The tutorial's hold stops only this countdown; the bell and the strike detection go on.
    if (!setup_.held || !setup_.held("NIBBLE_PAUSE")) {
        nibbleCountdown_ -= dt;
    }
    if (nibbleCountdown_ <= 0.0f) {
        stage_.fishLeft();
        // Set before the wait begins again, because beginWait reads it to rule out another bite.
        fishGone_ = true;
        setState(ST_WAIT);
    }
}

void FishingCast::beginFight() {
    stage_.enterFight();
    AnglingSetup fight = tackle_.makeAnglingSetup();
    // The fish's weight is the one left after calculatePenaltyTime, so a fish lowered for the
    // tackle also fights at the lower weight. Without a fish the tackle's own values stay.
    if (fish_) {
        fight.weight = static_cast<float>(fish_->weight);
        fight.aggressiveness = static_cast<float>(fish_->aggressive);
    }
    fight.vibrate = setup_.vibrate;
    angling_ = Angling::create(fight);
    stage_.connectFight(*angling_);
}

void FishingCast::updateAngling(float dt) {
    if (stateTicks_ == 0) {
        beginFight();
        stateTicks_ = 1;
    }
    if (!angling_) {
        return;
    }
    if (!setup_.held || !setup_.held("ANGLING_PAUSE")) {
        angling_->update(dt);
    }
    if (angling_->isComplete()) {
        // The gauges are detached before the fight is destroyed.
        angling_->setIndicatorAngling(nullptr);
        angling_.reset();
        stage_.endFight(FightEnd::Landed);
        setState(ST_CATCH);
        if (setup_.moment) {
            setup_.moment("CATCH_OR_LOST");
        }
    } else if (angling_->isFail()) {
        angling_->setIndicatorAngling(nullptr);
        // Unlike after a catch, the fight is kept, because updateLost still reads its message and
        // record.
        stage_.endFight(FightEnd::Lost);
        setState(ST_LOST);
        if (setup_.moment) {
            setup_.moment("CATCH_OR_LOST");
        }
    }
}

// Lands the fish once and then idles in ST_CATCH until setState is called from outside.
void FishingCast::updateCatch() {
    if (stateTicks_ != 0) {
        return;
    }
    stateTicks_ = 1;
    if (!fish_) {
        engine::log("SceneFishing: a catch without a fish");
        setState(ST_START);
        return;
    }
    stage_.landFish(*fish_);
}

void FishingCast::updateLost() {
    if (stateTicks_ != 0) {
        return;
    }
    stateTicks_ = 1;
    const int messageId = angling_ ? angling_->getMessageId() : 0;
    // The record is copied out before the fight is destroyed. Without a fight, the message is 0
    // and the record is a default one.
    const AnglingRecord fight = angling_ ? angling_->getRecord() : AnglingRecord();
    angling_.reset();
    stage_.loseFish(fish_.get(), messageId, fight);
}

// Changes the fish as well as adding up seconds, so a second call for the same fish can lower it
// again.
float FishingCast::calculatePenaltyTime() {
    if (!fish_) {
        return 0.0f;
    }
    const CastTackleLimits limits = tackle_.getTackleLimits();
    float penalty = 0.0f;
    const int weight = fish_->weight;
    for (int minimum : {limits.hookMin, limits.lineMin, limits.floatMin}) {
        if (weight < minimum) {
            penalty += kPenaltySeconds;
        }
    }
    // These two checks read the current weight, so the float's reduction can spare the boat's.
    // With a minimum of 100, a weight of 600 and a float limit of 500, the fish drops to 500 and
    // costs 5 s; a boat limit of 450 then lowers it to 300 for another 5 s, while a limit of 500
    // adds nothing.
    if (fish_->weight > limits.floatMax) {
        penaltyWeight(kFloatWeightShare);
        penalty += kPenaltySeconds;
    }
    if (limits.boatMax && fish_->weight > *limits.boatMax) {
        penaltyWeight(kBoatWeightShare);
        penalty += kPenaltySeconds;
    }
    return penalty;
}

// Share 0 keeps the fish as it is and 1 brings it to the minimum. Fractions are cut off: minimum
// 100, weight 201 and share 0.5 give 150.
void FishingCast::penaltyWeight(float share) {
    if (share < 0.0f || share > 1.0f) {
        engine::log("Error. Invalid value penalty!");
    }
    if (!fish_) {
        return;
    }
    FishRecord& fish = *fish_;
    fish.weight = static_cast<int>(static_cast<float>(fish.weightMin) +
                                   (1.0f - share) * static_cast<float>(fish.weight - fish.weightMin));
    fish.size = static_cast<int>(static_cast<float>(fish.sizeMin) +
                                 (1.0f - share) * static_cast<float>(fish.size - fish.sizeMin));
}

// Frees the previous fish and leaves the countdown alone. A fish set before the wait's first frame
// is replaced by beginWait.
void FishingCast::setFish(std::unique_ptr<FishRecord> fish) {
    fish_ = std::move(fish);
}
