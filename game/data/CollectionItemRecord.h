#pragma once

#include "game/data/FishRecord.h"

/// An item of a collection hidden at a location. It bites like a fish (weight 1 gram, level 1); its id is
/// kept in idFish.
class CollectionItemRecord : public FishRecord {
  public:
    /// The collection the item belongs to.
    int collection = 0;
    /// Share of the draw pool at the location (0.1 = one bite in ten).
    float chance = 0.0f;
};
