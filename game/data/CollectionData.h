#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/data/CollectionItemRecord.h"

/// A collection and its items (id in idFish, collection, name and picture filled). Trading one of each
/// item pays PRICE_GOLD.
class CollectionData {
  public:
    int idCollection = 0;
    std::string name;
    /// Gold reward for a complete collection.
    int priceGold = 0;
    /// The items in catalogue order.
    std::vector<CollectionItemRecord> items;
};

/// The collections returned by DataModel::getListCollections; the caller owns them.
using ListCollections = std::vector<std::unique_ptr<CollectionData>>;
