#pragma once

#include <string>

#include "game/data/ProductRecord.h"

/// An echo sounder: model, charge use and the lengths of its phases in sweeps.
class EchoRecord : public ProductRecord {
  public:
    int getId() const override { return idEcho; }

    int idEcho = 0;
    /// Model: 1 or 2 announce bonuses.
    int type = 0;
    /// Charge units used per second of running.
    float consumption = 0.0f;
    /// Sweeps before the first bonus after a reset.
    int startPhase = 0;
    int waitPhaseFrom = 0;
    int waitPhaseTo = 0;
    int showPhaseFrom = 0;
    int showPhaseTo = 0;
};
