/*
 * Keeps a sounder's charge and last-run stamp in the key-value store, and its phase, bonus and
 * recharge flag in one shared instance. Each sweep enters through onPhaseChanged, which spends
 * charge, renews the stamp and, between casts, counts down a phase that flips between waiting and
 * showing; entering a show draws a bonus. The same stamp feeds both the idle credit given at
 * construction and the one-hour recharge of an empty sounder. So charge() has to look at it before
 * checkOfflineCharging() overwrites it.
 */
#include "game/fishing/Echo.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/base/Log.h"
#include "game/data/DataModel.h"
#include "game/shell/GameClock.h"
#include "game/shell/GameRandom.h"

namespace {

constexpr const char* kKeyCharge = "echo_charge";
constexpr const char* kKeyCapacity = "echo_capacity";
constexpr const char* kKeyStartCharging = "start_charging";
// The number of std::tm members the stamp carries; getStartChargingTime checks it before indexing
// the fields.
constexpr int kCalendarFields = 9;

// The chances of each bonus by the sounder's model; 0 never succeeds (and costs no draw).
struct BonusChances {
    int type;
    float treasure;
    float bigFish;
    float smallFish;
    float manyFish;
};
// The chances are tested from left to right, each with its own draw, so a later one counts only
// when the earlier ones failed. For type 1 that makes big fish 0.25, small fish 0.75 * 0.40 =
// 0.30, many fish 0.45 * 0.78 = 0.351, and the remaining 0.099 a mystery.
constexpr BonusChances kBonusChances[] = {
    {1, 0.0f, 0.25f, 0.40f, 0.78f},
    {2, 0.05f, 0.21f, 0.40f, 0.78f},
};
// With this row every test fails, so generateBonus(true) ends in a mystery that hides the
// many-fish bonus.
constexpr BonusChances kNoChances = {0, 0.0f, 0.0f, 0.0f, 0.0f};

const BonusChances& chancesFor(int type) {
    for (const BonusChances& chances : kBonusChances) {
        if (chances.type == type) {
            return chances;
        }
    }
    return kNoChances;
}

std::tm nowLocal() {
    const GameClock& clock = GameClock::get();
    return clock.localTime(clock.now());
}

// Empty fields are kept: "1::2" gives "1", "" and "2", and an empty text gives one empty field.
std::vector<std::string> splitFields(const std::string& text) {
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    while (true) {
        const std::string::size_type end = text.find(':', start);
        // For the last field `end` is npos, and substr cuts the oversized count at the end of the
        // text.
        fields.push_back(text.substr(start, end - start));
        if (end == std::string::npos) {
            return fields;
        }
        start = end + 1;
    }
}

}  // namespace

std::unique_ptr<Echo> Echo::instance_;

Echo* Echo::getInstance() {
    if (!instance_) {
        instance_.reset(new Echo());
    }
    return instance_.get();
}

void Echo::destroyInstance() {
    instance_.reset();
}

void Echo::installHooks() {
    // The hook looks the instance up when it fires and captures no pointer, so it stays valid
    // after destroyInstance.
    DataModel::hooks().echoSelected = [] { Echo::getInstance()->reset(true); };
}

Echo::Echo() {
    installHooks();
    DataModel* data = DataModel::getDataModel();
    data->setFloatForKey(kKeyCapacity, kFullCharge);
    // Called for its side effect of storing a full charge over a missing or unreadable one.
    readCharge();
    // A sounder that ran empty 20 minutes ago resumes its hour here with 40 minutes left. Were the
    // idle credit given first, it would add charge and renew the stamp, and the hour would be
    // lost.
    charge();
    EchoRecord echo;
    phaseCounter_ = getEquippedEcho(echo) ? echo.startPhase : kDefaultStartPhase;
    GameRandom::seedFromClock();
    checkOfflineCharging();
}

bool Echo::getEquippedEcho(EchoRecord& record) const {
    record = EchoRecord();
    DataModel::getDataModel()->getCurrentEcho(record);
    return record.idEcho > 0;
}

float Echo::readCharge() const {
    DataModel* data = DataModel::getDataModel();
    const std::string text = data->getValueForKey(kKeyCharge);
    if (!text.empty()) {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        // The whole text must be one finite number: "500x" and "nan" are refused, while "1200" is
        // accepted and clamped to 1000.
        if (end != text.c_str() && *end == '\0' && std::isfinite(value)) {
            return std::clamp(static_cast<float>(value), 0.0f, kFullCharge);
        }
        engine::log("Echo: unreadable %s \"%s\", the sounder starts full", kKeyCharge, text.c_str());
    }
    storeCharge(kFullCharge);
    return kFullCharge;
}

void Echo::storeCharge(float value) const {
    DataModel::getDataModel()->setFloatForKey(kKeyCharge, std::clamp(value, 0.0f, kFullCharge));
}

double Echo::secondsSince(const std::tm& since) const {
    // Copied because mktime normalises the structure it is given.
    std::tm then = since;
    std::tm now = nowLocal();
    // mktime answers -1 both for an error and for one second before the epoch; the game's times are
    // never that moment, so -1 means the stamp cannot be read.
    const std::time_t thenSeconds = std::mktime(&then);
    const std::time_t nowSeconds = std::mktime(&now);
    if (thenSeconds == static_cast<std::time_t>(-1) || nowSeconds == static_cast<std::time_t>(-1)) {
        // Infinity passes every time limit, so an unreadable stamp ends a recharge and earns the
        // full idle credit.
        return std::numeric_limits<double>::infinity();
    }
    return std::difftime(nowSeconds, thenSeconds);
}

double Echo::secondsSinceStartCharging() const {
    return secondsSince(getStartChargingTime());
}

void Echo::charge() {
    // Only the first call on an empty sounder sets the start; later calls keep it. There is no
    // return here, so a stamp already an hour old starts and ends the recharge in the same call.
    if (!charging_ && readCharge() < kEmptyCharge) {
        charging_ = true;
        chargeStart_ = getStartChargingTime();
    }
    if (!charging_) {
        return;
    }
    const double elapsed = secondsSince(chargeStart_);
    if (elapsed < 0.0) {
        // The clock went back (or the player travelled west): count the hour from now, not from a moment
        // that may lie many hours ahead.
        chargeStart_ = nowLocal();
        // The countdown and the charging part read the stored stamp, not chargeStart_, so both
        // have to move together.
        DataModel::getDataModel()->setValueForKey(kKeyStartCharging, formatChargingTime(chargeStart_));
        return;
    }
    if (elapsed >= kRechargeSeconds) {
        charging_ = false;
        storeCharge(kFullCharge);
    }
}

void Echo::checkOfflineCharging() {
    if (charging_) {
        return;
    }
    // A stamp ahead of the clock gives nothing rather than taking charge away.
    const double elapsed = std::max(0.0, secondsSinceStartCharging());
    if (elapsed >= kIdleFullChargeSeconds) {
        storeCharge(kFullCharge);
    } else {
        // Charge 250 after 1800 idle seconds becomes 250 + 1800 * 1000 / 7200 = 500; after 6000
        // seconds the sum passes 1000 and is capped.
        const double gained =
            static_cast<double>(readCharge()) + elapsed * kFullCharge / kIdleFullChargeSeconds;
        storeCharge(static_cast<float>(std::min(static_cast<double>(kFullCharge), gained)));
    }
    // Renewing the stamp keeps the same idle time from being credited twice.
    startCharging(false);
}

void Echo::startCharging(bool resetPhase) {
    // phaseCounter_ is left alone, so the wait phase begins with whatever count remained.
    if (resetPhase) {
        bonus_ = ECHO_BONUS_NONE;
        showing_ = 0;
    }
    DataModel::getDataModel()->setValueForKey(kKeyStartCharging, formatChargingTime(nowLocal()));
}

void Echo::reset(bool byUser) {
    // hiddenBonus_ may keep its old value, since getRealCurrentBonus reads it only while bonus_ is
    // a mystery.
    bonus_ = ECHO_BONUS_NONE;
    showing_ = 0;
    EchoRecord echo;
    if (getEquippedEcho(echo)) {
        phaseCounter_ = echo.startPhase;
    }
    if (byUser) {
        skipTick_ = true;
    }
}

void Echo::onPhaseChanged(float seconds) {
    EchoRecord echo;
    if (!getEquippedEcho(echo)) {
        return;
    }
    // Tested before consumeCharge, so the flag is used up even by a sweep that arrives while the
    // sounder is paused.
    if (skipTick_) {
        skipTick_ = false;
        return;
    }
    if (!consumeCharge) {
        return;
    }
    // An empty sounder is not running: its stamp must keep the moment the charge ran out, which the
    // recharge hour, its countdown and the price of a recharge are measured from.
    const float current = readCharge();
    if (current < kEmptyCharge) {
        // Each sweep on an empty sounder polls the recharge here; the sweep that completes it
        // spends nothing.
        charge();
        return;
    }
    startCharging(false);
    // Consumption is in charge units per second: at 0.5, a sweep of 4 s takes 2 units.
    const float left = current - echo.consumption * seconds;
    if (left < kEmptyCharge) {
        storeCharge(0.0f);
        // The stamp must be written before charge(), which copies it as the start of the hour.
        startCharging(true);
        charge();
        return;
    }
    storeCharge(left);

    // Charge is already spent at this point; a cast freezes only the phase and the bonus.
    if (castInProgress) {
        return;
    }
    --phaseCounter_;
    // A phase length of 0 in the catalogue must not stop the cycle for good.
    if (phaseCounter_ > 0) {
        return;
    }
    if (showing_ != 0) {
        showing_ = 0;
        phaseCounter_ = getRandomBetween(echo.waitPhaseFrom, echo.waitPhaseTo);
        bonus_ = ECHO_BONUS_NONE;
    } else {
        showing_ = 1;
        phaseCounter_ = getRandomBetween(echo.showPhaseFrom, echo.showPhaseTo);
        bonus_ = ECHO_BONUS_NONE;
        generateBonus(true);
    }
}

void Echo::generateBonus(bool mysteryAllowed) {
    bonus_ = ECHO_BONUS_NONE;
    EchoRecord echo;
    if (!getEquippedEcho(echo)) {
        return;
    }
    const BonusChances& chances = chancesFor(echo.type);
    if (randomTestFunc(chances.treasure, true)) {
        bonus_ = ECHO_BONUS_TREASURE;
    } else if (randomTestFunc(chances.bigFish, false)) {
        bonus_ = ECHO_BONUS_BIG_FISH;
    } else if (randomTestFunc(chances.smallFish, false)) {
        bonus_ = ECHO_BONUS_SMALL_FISH;
    } else if (randomTestFunc(chances.manyFish, false) || !mysteryAllowed) {
        // With mysteryAllowed false this branch takes everything left over, so the nested call
        // below goes one level deep and cannot give a mystery.
        bonus_ = ECHO_BONUS_MANY_FISH;
    } else {
        generateBonus(false);
        // The nested call leaves its result in bonus_, which has to be saved before the mystery
        // replaces it.
        hiddenBonus_ = bonus_;
        bonus_ = ECHO_BONUS_MYSTERY;
    }
}

void Echo::chargeFull() {
    charging_ = false;
    storeCharge(kFullCharge);
}

float Echo::getChargePart() {
    return readCharge() / kFullCharge;
}

float Echo::getChargingPart() {
    if (!charging_) {
        return getChargePart();
    }
    const double part = secondsSinceStartCharging() / kRechargeSeconds;
    return static_cast<float>(std::clamp(part, 0.0, 1.0));
}

int Echo::getChargeChangeTime() {
    if (charging_) {
        const double elapsed = secondsSinceStartCharging();
        if (elapsed <= 0.0) {
            // Covers a stamp equal to or ahead of the clock, where the division below would give
            // 60 or more.
            return 59;
        }
        // An hour already over waits only for the next sweep to refill the sounder.
        return static_cast<int>(std::max(0.0, (kRechargeSeconds - elapsed) / 60.0));
    }
    EchoRecord echo;
    if (!getEquippedEcho(echo) || echo.consumption <= 0.0f) {
        return 0;
    }
    // A charge of 1000 at 0.5 per second lasts 2000 s, which is returned as 33 minutes.
    const double minutes = static_cast<double>(readCharge()) / echo.consumption / 60.0;
    return static_cast<int>(std::min(minutes, static_cast<double>(INT_MAX)));
}

EchoBonus Echo::getCurrentBonus() {
    EchoRecord echo;
    return getEquippedEcho(echo) ? bonus_ : ECHO_BONUS_NONE;
}

EchoBonus Echo::getRealCurrentBonus() {
    const EchoBonus bonus = getCurrentBonus();
    return bonus == ECHO_BONUS_MYSTERY ? hiddenBonus_ : bonus;
}

std::tm getStartChargingTime() {
    std::string text = DataModel::getDataModel()->getValueForKey(kKeyStartCharging);
    if (text.empty()) {
        // All zeros denote a day before 1900, so the elapsed time exceeds both recharge limits
        // whether or not mktime can convert it.
        text = Echo::kNeverCharged;
    }
    std::vector<std::string> fields = splitFields(text);
    // Fields beyond the ninth are ignored.
    if (static_cast<int>(fields.size()) < kCalendarFields) {
        engine::log("Echo: %s \"%s\" has %d of %d fields, counted as never charged", kKeyStartCharging,
                    text.c_str(), static_cast<int>(fields.size()), kCalendarFields);
        fields = splitFields(Echo::kNeverCharged);
    }
    std::tm time{};
    // The order must match the one in formatChargingTime, or stored stamps would be read into the
    // wrong members.
    int* const targets[kCalendarFields] = {&time.tm_sec,  &time.tm_min,  &time.tm_hour,
                                           &time.tm_mday, &time.tm_mon,  &time.tm_year,
                                           &time.tm_wday, &time.tm_yday, &time.tm_isdst};
    for (int i = 0; i < kCalendarFields; ++i) {
        *targets[i] = fromString(fields[i]);
    }
    return time;
}

std::string formatChargingTime(const std::tm& time) {
    // These are raw std::tm values, with January as 0 and years counted from 1900; 14:30:05 begins
    // the text as "5:30:14".
    const int values[kCalendarFields] = {time.tm_sec,  time.tm_min,  time.tm_hour, time.tm_mday, time.tm_mon,
                                         time.tm_year, time.tm_wday, time.tm_yday, time.tm_isdst};
    std::string text;
    for (int i = 0; i < kCalendarFields; ++i) {
        if (i > 0) {
            text += ':';
        }
        text += std::to_string(values[i]);
    }
    return text;
}

int fromString(const std::string& text) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str()) {
        return 0;
    }
    // strtol saturates at the limits of long, and the clamp then brings the value into int: "12ab"
    // gives 12.
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

bool randomTestFunc(float p, bool centred) {
    if (p <= 0.0f) {
        return false;
    }
    // The divisor is 2 to the power 31, which scales the draw to a fraction of one.
    const double r = static_cast<double>(GameRandom::next()) / 2147483648.0;
    if (centred) {
        // For p = 0.05 the draw must fall between 0.475 and 0.525; uncentred, p = 0.25 needs a
        // draw above 0.75.
        return 0.5 - p / 2.0 < r && r < 0.5 + p / 2.0;
    }
    return r > 1.0 - p;
}

int getRandomBetween(int a, int b) {
    if (b < a) {
        engine::log("Echo: phase length from %d to %d is empty, using %d", a, b, a);
        return a;
    }
    // From 3 to 5 the span is 3, so the remainder 0 to 2 gives 3, 4 or 5.
    const long span = static_cast<long>(b) - a + 1;
    return static_cast<int>(a + GameRandom::next() % span);
}
