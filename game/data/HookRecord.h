#pragma once

#include <string>

#include "game/data/ProductRecord.h"

/// A hook: its weight range and how many come in one pack.
class HookRecord : public ProductRecord {
  public:
    int getId() const override { return idHook; }
    /// One purchase gives a pack of QUANTITY hooks.
    int getCountBuy() const override { return quantity; }
    int idHook = 0;
    /// Heaviest fish in grams.
    int weightMax = 0;
    /// Lightest fish in grams; fish whose maximum stays below it never take the hook.
    int weightMin = 0;
    /// Hooks in one pack.
    int quantity = 0;
};
