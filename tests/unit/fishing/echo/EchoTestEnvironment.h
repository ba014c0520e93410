#pragma once

#include <memory>
#include <string>

#include "game/fishing/Echo.h"
#include "game/shell/GameClock.h"
#include "game/shell/GameLifetime.h"
#include "tests/unit/data/DataTestEnvironment.h"

/// Echo sounder tests: an opened fresh profile (no sounder equipped, no echo keys stored), the clock fixed
/// at DataTest::kNow, and no sounder instance until a test asks for one.
class EchoTest : public DataTest {
  protected:
    /// Id of the sounder that addSounder puts in the catalogue.
    static constexpr int kTestSounder = 9;

    void SetUp() override {
        DataTest::SetUp();
        startFresh();
        Echo::destroyInstance();
    }
    void TearDown() override {
        GameLifetime::resetAll();
        DataTest::TearDown();
    }

    /// The sounder (made on first call).
    Echo* echo() { return Echo::getInstance(); }
    /// Puts the clock at kNow + `offset` seconds.
    static void setClock(std::time_t offset) { GameClock::set(std::make_unique<FixedClock>(kNow + offset)); }
    /// The "start_charging" text of the moment kNow + `offset`.
    static std::string stampAt(std::time_t offset) {
        const std::time_t t = kNow + offset;
        return formatChargingTime(FixedClock(t).localTime(t));
    }
    /// Adds a sounder with these numbers to the catalogue (until the next open) and equips it.
    void addSounder(int type, float consumption, int startPhase, int waitFrom, int waitTo, int showFrom,
                    int showTo) {
        execContent("INSERT INTO ECHO VALUES (" + std::to_string(kTestSounder) +
                    ", 'Test', 'Test.', 'echo1.png', 0, 0, 1, " + std::to_string(type) + ", " +
                    std::to_string(consumption) + ", " + std::to_string(startPhase) + ", " +
                    std::to_string(waitFrom) + ", " + std::to_string(waitTo) + ", " +
                    std::to_string(showFrom) + ", " + std::to_string(showTo) + ");");
        data_->selectEcho(kTestSounder);
    }
    std::string stored(const std::string& key) { return data_->getValueForKey(key); }
    float storedCharge() { return data_->getFloatForKey("echo_charge"); }
    /// Brings the sounder out of the start wait: not in a cast, and the next sweep counts.
    void betweenCasts() { echo()->castInProgress = false; }
};
