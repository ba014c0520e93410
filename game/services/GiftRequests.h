#pragma once

#include <string>

class DataModel;

/// Gifts between players applied to the current player's tackle in the progress database (schema db2).
/// The table and key column must be one of the owned-tackle tables (kTackleTables); anything else is
/// refused with a logged message, so no name from outside ever reaches a statement.
class GiftRequests {
  public:
    /// A gift was received: the item's row gets one more (a new row with COUNT 1 and STATE 0 when the
    /// player had none); marks the item lists changed.
    static void OnRequestGiftAccepted(DataModel& data, const std::string& table, const std::string& field,
                                      int id);
    /// A gift was sent away: one fewer of the item, never below 0; marks the item lists changed.
    static void OnRequestGiftSent(DataModel& data, const std::string& table, const std::string& field,
                                  int id);
    /// 1 when the number of rows the player has for the item (0 or 1) is at least `n`, else 0.
    static int OnRequestGiftAvaible(DataModel& data, const std::string& table, const std::string& field,
                                    int id, int n);
};
