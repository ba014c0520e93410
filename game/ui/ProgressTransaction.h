#pragma once

#include "game/data/FisherRecord.h"

class DataModel;

/// One change of the player's progress made whole or not at all: begin() opens a savepoint and remembers
/// the profile; commit() keeps every change when no statement failed since begin(), and otherwise rolls
/// the databases back and puts the remembered profile back in memory, so a failure pays nothing and takes
/// nothing. Destroying an open transaction rolls it back. Main thread only; `data` must outlive it.
class ProgressTransaction {
  public:
    explicit ProgressTransaction(DataModel& data);
    ~ProgressTransaction();
    ProgressTransaction(const ProgressTransaction&) = delete;
    ProgressTransaction& operator=(const ProgressTransaction&) = delete;

    /// True when every statement since the start ran and the changes are kept; false (logged) when they
    /// were all undone.
    bool commit();

  private:
    void rollBack();

    DataModel& data_;
    FisherRecord before_;
    long failuresBefore_ = 0;
    bool open_ = true;
};
