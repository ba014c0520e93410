/*
 * Answers a cast's questions about the player's gear by reading the current profile's records from
 * DataModel, with the echo bonus coming from Echo instead. Nothing is kept between calls, so gear
 * changed or spent after one call shows in the next. Bait and broken tackle are charged to the
 * same model the limits are read from.
 */
#include "game/fishing/DataCastTackle.h"

#include <iterator>

#include "game/data/DataModel.h"
#include "game/fishing/Echo.h"
#include "game/shop/RigReadout.h"

namespace {

// On the shore (no boat, or a boat id without a row) nothing is too heavy for a boat.
bool boatEquipped(DataModel& data, BoatRecord& boat) {
    // The id test comes first, so the lookup is skipped on the shore. Read `boat` only after a
    // true result, since only then has the lookup found a row for it.
    return data.getCurrentFisher()->idBoat > -1 && data.getCurrentBoat(boat) > 0;
}

}  // namespace

std::optional<CastTackleItem> DataCastTackle::findMissingTackle() {
    DataModel* data = DataModel::getDataModel();
    RodRecord rod;
    ReelRecord reel;
    LineRecord line;
    FloatRecord floatRecord;
    HookRecord hook;
    BaitRecord bait;
    // The index of the first gap is cast to CastTackleItem, so the order here must follow that
    // enum's values. With both line and hook missing, index 2 is returned and the hook is not
    // mentioned.
    const bool present[] = {
        data->getCurrentRod(rod) >= 1,   data->getCurrentReel(reel) >= 1,
        data->getCurrentLine(line) >= 1, data->getCurrentFloat(floatRecord) >= 1,
        data->getCurrentHook(hook) >= 1, data->getCurrentBait(bait) >= 1,
    };
    for (int i = 0; i < static_cast<int>(std::size(present)); ++i) {
        if (!present[i]) {
            return static_cast<CastTackleItem>(i);
        }
    }
    return std::nullopt;
}

EchoBonus DataCastTackle::getEchoBonus() {
    return Echo::getInstance()->getRealCurrentBonus();
}

std::unique_ptr<FishRecord> DataCastTackle::chooseFish(EchoBonus bonus) {
    return DataModel::getDataModel()->biteFish(bonus);
}

CastTackleLimits DataCastTackle::getTackleLimits() {
    DataModel* data = DataModel::getDataModel();
    HookRecord hook;
    LineRecord line;
    FloatRecord floatRecord;
    data->getCurrentHook(hook);
    data->getCurrentLine(line);
    data->getCurrentFloat(floatRecord);
    CastTackleLimits limits;
    limits.hookMin = hook.weightMin;
    limits.lineMin = line.weightMin;
    limits.floatMin = floatRecord.weightMin;
    limits.floatMax = floatRecord.weightMax;
    BoatRecord boat;
    // Without a boat, boatMax keeps the default it has in CastTackleLimits.
    if (boatEquipped(*data, boat)) {
        limits.boatMax = boat.weightMax;
    }
    return limits;
}

void DataCastTackle::spendBait() {
    DataModel::getDataModel()->spendCurrentBait();
}

AnglingSetup DataCastTackle::makeAnglingSetup() {
    DataModel* data = DataModel::getDataModel();
    AnglingSetup setup;
    // The same limits the shop's rig read-out shows, so its figures are the truth of the fight.
    const RigLimits rig = equippedRigLimits(*data);
    setup.hookLimit = rig.hook;
    setup.lineLimit = rig.line;
    setup.reelLimit = rig.reel;
    setup.rodLimit = rig.rod;
    BoatRecord boat;
    if (boatEquipped(*data, boat)) {
        setup.boatLimit = boat.weightMax;
    }
    setup.playerLevel = data->getCurrentFisher()->idFisherLevel;
    // The callback captures nothing and fetches the model when it runs, so it does not depend on
    // this object still existing when tackle breaks during the fight.
    setup.spendTackle = [](AnglingTackle item) {
        DataModel* model = DataModel::getDataModel();
        switch (item) {
            case AnglingTackle::Hook:
                model->spendCurrentHook();
                break;
            case AnglingTackle::Line:
                model->spendCurrentLine();
                break;
            case AnglingTackle::Float:
                model->spendCurrentFloat();
                break;
            case AnglingTackle::Reel:
                model->spendCurrentReel();
                break;
            case AnglingTackle::Rod:
                model->spendCurrentRod();
                break;
        }
    };
    return setup;
}
