#pragma once

#include <string>

#include "game/data/FisherRecord.h"
#include "game/data/ListRecords.h"
#include "game/data/SqlDatabase.h"

/// Gold a level-up pays: ten per level number of every level above `oldLevel` up to `newLevel`.
int levelUpGold(int oldLevel, int newLevel);

/// Name given to the first profile.
inline constexpr const char* DEFAULT_FISHER_NAME = "Vurar Adozoz";

/// The player profile and purse: the FISHER row of the current player, its money, experience and level.
/// Every change is written at once (updateFisher), which also asks the host to back up the progress
/// file. Owned by DataModel; borrows its connection. Main thread only.
class Profile {
  public:
    /// Silver and gold a new profile starts with.
    static constexpr int kStartingSilver = 25000;
    static constexpr int kStartingGold = 2500;

    /// `db` must outlive the profile.
    explicit Profile(SqlDatabase& db) : db_(db) {}
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    /// The current profile (borrowed; lives as long as this object). Change it, then updateFisher.
    FisherRecord* getCurrentFisher() { return &fisher_; }
    const FisherRecord& fisher() const { return fisher_; }
    /// Loads profile `id` into the current profile when it exists; returns the current profile's id.
    int getFisher(int id);
    /// Every profile (FisherRecord), in id order; owned by the caller.
    ListRecords getListFisher();
    /// Creates a profile with the starting tackle and money and makes it current; returns its id. The
    /// profile is written whole or not at all: when a statement fails nothing is left behind, the
    /// current profile is emptied and -1 is returned.
    int createFisher(const std::string& name);
    /// Writes every column of `record` to its row and asks the host for a backup; returns the record's
    /// id. A write that fails keeps the values in memory and is made again by the next write or by
    /// writePending().
    int updateFisher(FisherRecord* record);
    /// updateFisher of the current profile.
    int updateFisher() { return updateFisher(&fisher_); }
    /// True while a profile write has failed and waits for the next write.
    bool isProfileWritePending() const { return profileWritePending_; }
    /// Makes a write that failed before (called when the databases close).
    void writePending();

    /// Adds a signed amount of gold (silver) and writes the profile; true.
    bool addGold(int amount);
    bool addSilver(int amount);
    /// Adds experience points; while they exceed the level's EXPERIENCE (and a next level exists) that
    /// amount is taken and the level rises by one, each level-up reported through the hooks once; true.
    bool addExperience(int points);
    /// Adds seconds of play to LEVEL_UP_TIME and writes the profile.
    void addLevelUpTime(float seconds);
    /// Stores the tutorial state and writes the profile.
    void setFisherTutorState(int state);
    /// Stores the vibration switch and writes the profile.
    void updateVibration(int on);
    /// Experience points that complete `level`.
    int getFisherLevelExperience(int level);
    /// The lowest level whose EXPERIENCE is at least `points` (0 when none is).
    int getMaxFisherLevel(int points);
    /// The level reached by `total` points counted from level 1 (1 for 0 or less).
    int getFisherLevelByFullScore(int total);

  private:
    bool writeFisherRow(const FisherRecord& record);

    SqlDatabase& db_;
    FisherRecord fisher_;
    bool profileWritePending_ = false;
};
