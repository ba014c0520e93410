#pragma once

#include <string>

#include "game/data/RecordData.h"

/// The configuration row of the progress database: which profile is in use, written by which version.
/// The profile id is kept in RecordData::idFisher (column ID_FISHER).
class ConfigSystemRecord : public RecordData {
  public:
    int idConfig = 0;
    std::string version;
};
