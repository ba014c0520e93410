#pragma once

#include <string>

#include "game/data/Profile.h"
#include "game/data/SqlDatabase.h"

/// Small named values of the current profile (FISHER_KEYVALUE in the progress database): sound levels,
/// the echo sounder's charge, records. Owned by DataModel; borrows its connection and profile.
class KeyValueStore {
  public:
    /// `db` and `profile` must outlive the store.
    KeyValueStore(SqlDatabase& db, const Profile& profile) : db_(db), profile_(profile) {}
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// Stores `value` under `key`; both may hold any text.
    void setValueForKey(const std::string& key, const std::string& value);
    /// The text stored under `key`; empty when there is none.
    std::string getValueForKey(const std::string& key);
    /// Stores the decimal text of `value`.
    void setIntForKey(const std::string& key, int value);
    /// The leading decimal digits of the stored text; 0 when there is none.
    int getIntForKey(const std::string& key);
    /// Stores `value` with six significant digits ("0.1").
    void setFloatForKey(const std::string& key, float value);
    /// The stored text as a number; 0 when there is none.
    float getFloatForKey(const std::string& key);
    /// Stores 1 or 0.
    void setBoolForKey(const std::string& key, bool value);
    /// getIntForKey is not 0.
    bool getBoolForKey(const std::string& key);

  private:
    SqlDatabase& db_;
    const Profile& profile_;
};
