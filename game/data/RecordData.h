#pragma once

/// Base of every row the game reads from its databases. Records are handed out in ListRecords or filled
/// in place by DataModel; a record owns only its own values.
class RecordData {
  public:
    virtual ~RecordData() = default;

    /// The owning profile when the row was joined with an ownership table; -1 when it was not (or the
    /// join found no row).
    int idFisher = -1;
};
