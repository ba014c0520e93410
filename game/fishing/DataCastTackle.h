#pragma once

#include "game/fishing/CastTackle.h"

/// The cast's tackle as the game data and the echo sounder have it: the equipped items of the profile,
/// DataModel::biteFish for the fish, the spend calls for bait and broken tackle. Stateless; reads the game
/// data singletons at every call.
class DataCastTackle : public CastTackle {
  public:
    std::optional<CastTackleItem> findMissingTackle() override;
    EchoBonus getEchoBonus() override;
    std::unique_ptr<FishRecord> chooseFish(EchoBonus bonus) override;
    CastTackleLimits getTackleLimits() override;
    void spendBait() override;
    AnglingSetup makeAnglingSetup() override;
};
