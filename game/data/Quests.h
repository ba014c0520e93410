#pragma once

#include "game/data/Profile.h"
#include "game/data/QuestRecord.h"
#include "game/data/SqlDatabase.h"

/// The running quest of the player: its countdown of fish, its reward and the order of quests. Owned
/// by DataModel; borrows its connection and profile.
class Quests {
  public:
    /// `db` and `profile` must outlive the quests.
    Quests(SqlDatabase& db, Profile& profile) : db_(db), profile_(profile) {}
    Quests(const Quests&) = delete;
    Quests& operator=(const Quests&) = delete;

    /// True when a quest is running (current quest id > 0).
    bool isOpenQuest();
    /// Starts quest `id` with its full count and makes it current.
    void createQuest(int id);
    /// Fills `quest` with the running quest.
    void readQuest(QuestRecord* quest);
    /// Counts one landed fish of species `idFish` for the running quest.
    void updateQuest(int idFish);
    /// Pays the reward (experience, gold, bonus item) and starts the next quest when the running one is
    /// complete.
    void completeQuest();
    /// Replaces the running quest with the next one (the first after the last).
    void nextQuest();
    /// Recreates the running quest when its progress row is missing, negative or of another quest.
    void repairQuestAfterBug();

  private:
    SqlDatabase& db_;
    Profile& profile_;
};
