#pragma once

#include <string>

#include "game/data/ProductRecord.h"

/// A lure (groundbait) placed at a location: it starts working after TIME_WAIT and works for TIME_LIFE.
class LureRecord : public ProductRecord {
  public:
    int getId() const override { return idLure; }

    int idLure = 0;
    /// Seconds from placing until the lure starts to work.
    int timeWait = 0;
    /// Seconds the lure works once started.
    int timeLife = 0;
    /// Attraction factor of the lure (0..1 raises the weight floor of a bite).
    double attraction = 0.0;
};
