/*
 * Runs one quest at a time for the current player. The state lies in two places that must agree:
 * the quest id in the profile and a FISHER_QUEST row with the fish still to catch. createQuest
 * sets both, updateQuest counts the row down, and completeQuest reads the quest, pays for it and
 * goes on through nextQuest, which clears the old row and calls createQuest again.
 * repairQuestAfterBug uses the same path when the two places disagree.
 */
#include "game/data/Quests.h"

#include "engine/base/Log.h"
#include "game/data/DataModelHooks.h"
#include "game/data/TackleTables.h"

bool Quests::isOpenQuest() {
    return profile_.fisher().idQuest > 0;
}

// The count is copied from the catalogue inside the statement, so an id without a QUEST row adds
// no progress row, though the profile still takes the id. Earlier progress rows are not removed
// here; nextQuest does that first.
void Quests::createQuest(int id) {
    db_.execDML(
        SqlDatabase::format("insert into FISHER_QUEST( ID_QUEST, ID_FISHER, COUNT_FISH ) select ID_QUEST, "
                            "%d, COUNT_FISH from QUEST "
                            "where ID_QUEST = %d;",
                            profile_.fisher().idFisher, id));
    profile_.getCurrentFisher()->idQuest = id;
    profile_.updateFisher();
}

void Quests::readQuest(QuestRecord* quest) {
    if (quest == nullptr) {
        return;
    }
    *quest = QuestRecord();
    {
        // The joins drop a quest whose fish or bonus table is not in the catalogue; the record
        // then keeps its empty defaults with questId 0, which completeQuest tests for.
        SqlQuery query = db_.execQuery(SqlDatabase::format(
            "select QUEST.ID_QUEST, QUEST.ID_FISH, QUEST.COUNT_FISH, QUEST.NAME, QUEST.INFO, "
            "QUEST.PRICE_GOLD, "
            "QUEST.EXPIRIENCE, QUEST.BONUS_ID, TABLE_NAMES.NAME as BONUS_TABLE, TABLE_NAMES.NAME_ID as "
            "BONUS_ID_COLUMN from QUEST, TABLE_NAMES, FISH where QUEST.ID_TABLE = TABLE_NAMES.ID_TABLE and "
            "QUEST.ID_FISH = FISH.ID_FISH and QUEST.ID_QUEST = %d;",
            profile_.fisher().idQuest));
        if (!query.eof()) {
            quest->questId = query.getIntField("ID_QUEST", 0);
            quest->fishId = query.getIntField("ID_FISH", 0);
            quest->count = query.getIntField("COUNT_FISH", 0);
            // Stands until the progress row, read last, replaces it; without such a row the full
            // count remains.
            quest->remaining = quest->count;
            quest->name = query.getStringField("NAME", "");
            quest->description = query.getStringField("INFO", "");
            quest->goldPrice = query.getIntField("PRICE_GOLD", 0);
            quest->experience = query.getIntField("EXPIRIENCE", 0);
            quest->bonusId = query.getIntField("BONUS_ID", 0);
            quest->bonusTable = query.getStringField("BONUS_TABLE", "");
            quest->bonusIdColumn = query.getStringField("BONUS_ID_COLUMN", "");
        }
    }
    if (!quest->bonusTable.empty()) {
        // The names stored in the catalogue are only looked up; the SQL is built from the names of
        // the entry found, since table and column names cannot be passed as quoted values.
        if (const TackleTable* kind = findTackleTable(quest->bonusTable, quest->bonusIdColumn)) {
            SqlQuery picture = db_.execQuery(SqlDatabase::format("select IMG_FILE from %s where %s = %d;",
                                                                 kind->table, kind->key, quest->bonusId));
            if (!picture.eof()) {
                quest->bonusPicture = picture.getStringField("IMG_FILE", "");
            }
        } else {
            engine::log("ERROR! table not found:%s", quest->bonusTable.c_str());
        }
    }
    SqlQuery progress = db_.execQuery(
        SqlDatabase::format("select COUNT_FISH from FISHER_QUEST where ID_FISHER = %d and ID_QUEST = %d;",
                            profile_.fisher().idFisher, profile_.fisher().idQuest));
    if (!progress.eof()) {
        quest->remaining = progress.getIntField("COUNT_FISH", 0);
    }
}

// The join on ID_FISH gives no row for another species, so such a catch changes nothing. A count
// already below 1 is left alone, which keeps it from going negative. Completion is not tested
// here; completeQuest does that.
void Quests::updateQuest(int idFish) {
    SqlQuery query = db_.execQuery(SqlDatabase::format(
        "select FISHER_QUEST.COUNT_FISH from FISHER_QUEST, QUEST where FISHER_QUEST.ID_QUEST = "
        "QUEST.ID_QUEST and "
        "FISHER_QUEST.ID_FISHER = %d and FISHER_QUEST.ID_QUEST = %d and QUEST.ID_FISH = %d;",
        profile_.fisher().idFisher, profile_.fisher().idQuest, idFish));
    if (query.eof() || query.getIntField("COUNT_FISH", 0) < 1) {
        return;
    }
    db_.execDML(SqlDatabase::format(
        "update FISHER_QUEST set COUNT_FISH = COUNT_FISH - 1 where ID_FISHER = %d and ID_QUEST = %d;",
        profile_.fisher().idFisher, profile_.fisher().idQuest));
}

void Quests::completeQuest() {
    QuestRecord quest;
    readQuest(&quest);
    // A quest id without a catalogue row reads as an empty quest, which would count as complete.
    if (quest.questId == 0 || !quest.isComplete()) {
        return;
    }
    // Experience goes first because it can raise the level, and the gold below uses the level
    // after that.
    if (quest.experience > 0) {
        profile_.addExperience(quest.experience);
    }
    // Quest 3 finished at level 4 pays 5 * 3 + 10 * 4 = 55 gold.
    const int reward = 5 * quest.questId + 10 * profile_.fisher().idFisherLevel;
    profile_.addGold(reward);
    if (dataModelHooks().questGoldEarned) {
        dataModelHooks().questGoldEarned(reward);
    }

    if (const TackleTable* kind = findTackleTable(quest.bonusTable, quest.bonusIdColumn)) {
        // An item the player has a row for is counted up; otherwise a row with COUNT 1 is made.
        const int rows = db_.execScalar(
            SqlDatabase::format("select count(*) from %s where %s = %d and ID_FISHER = %d;", kind->ownerTable,
                                kind->key, quest.bonusId, profile_.fisher().idFisher));
        if (rows == 0) {
            db_.execDML(
                SqlDatabase::format("insert into %s( %s, ID_FISHER, COUNT, STATE ) values ( %d, %d, 1, 0 );",
                                    kind->ownerTable, kind->key, quest.bonusId, profile_.fisher().idFisher));
        } else {
            db_.execDML(
                SqlDatabase::format("update %s set COUNT = COUNT + 1 where %s = %d and ID_FISHER = %d;",
                                    kind->ownerTable, kind->key, quest.bonusId, profile_.fisher().idFisher));
        }
    } else if (!quest.bonusTable.empty()) {
        engine::log("ERROR! table not found:%s", quest.bonusTable.c_str());
    }
    // Comes last, as it changes the profile's quest id and deletes the progress of the quest just
    // paid.
    nextQuest();
}

void Quests::nextQuest() {
    const int last = db_.execScalar("select MAX(ID_QUEST) from QUEST;");
    int next = profile_.fisher().idQuest + 1;
    // At or past the highest id the order starts again from the lowest: with quests 1 to 40, quest
    // 40 is followed by 1.
    if (profile_.fisher().idQuest >= last) {
        next = db_.execScalar("select MIN(ID_QUEST) from QUEST;");
    }
    // Removes the player's progress rows for every quest, so that the one made by createQuest is
    // the only one left.
    db_.execDML(
        SqlDatabase::format("delete from FISHER_QUEST where ID_FISHER = %d;", profile_.fisher().idFisher));
    createQuest(next);
}

void Quests::repairQuestAfterBug() {
    // Starts as true so that a missing progress row counts as broken.
    bool broken = true;
    {
        SqlQuery query = db_.execQuery(
            SqlDatabase::format("select ID_QUEST, COUNT_FISH from FISHER_QUEST where ID_FISHER = %d;",
                                profile_.fisher().idFisher));
        if (!query.eof()) {
            broken = query.getIntField("COUNT_FISH", 0) < 0 ||
                     query.getIntField("ID_QUEST", 0) != profile_.fisher().idQuest;
        }
    }
    if (broken) {
        // nextQuest adds one, so stepping back makes it create the same quest again with its full
        // count: 7 becomes 6, then 7.
        profile_.getCurrentFisher()->idQuest -= 1;
        nextQuest();
    }
}
