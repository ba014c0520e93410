#pragma once

#include "game/data/LureRecord.h"

/// The lure placed at the current location, with the seconds until it starts and stops working.
class LureRecordLoc : public LureRecord {
  public:
    /// Seconds until the lure starts to work; negative once it works.
    int waitStart = 0;
    /// Seconds until it stops working; 0 or less once it is over.
    int waitEnd = 0;
    /// STATE of the LOC_LURE row.
    int locState = 0;
};
