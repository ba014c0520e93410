// brookvane_profile: prepares a player's profile at a chosen level for the balance run, through the game's
// own data calls, as a player who got there would have it: the experience of that level's start, the
// newest water open at that level with its fee paid, the strongest rod, reel, line, hook, float and boat
// sold for silver at that level bought and in use (of the hooks and floats those that still let every
// fish of that water bite), and packs for --baits bites (default 300) of the bait that pays best there.
// Every purchase goes through the game's shop operations (level, price and ownership rules), so
// the silver for each one is added first and paid again. The purse ends at --silver. --tackle-level L
// (at most N) takes the rod, reel, line and hook that were the strongest at level L instead, for a player
// who has not kept up his tackle.
//
//   brookvane_profile --resources DIR --data DIR --level N [--silver N] [--baits N] [--tackle-level L]
//
// DIR for --data is the game's writable folder (as --data of the game); a profile there is replaced.
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "game/data/DataModel.h"
#include "game/data/DataPaths.h"
#include "game/shell/GameLifetime.h"
#include "game/tutorial/TutorBase.h"

namespace {

// The content database, read to choose what to buy (the choice is the player's; the buying is the game's).
class Content {
  public:
    explicit Content(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }
    ~Content() { sqlite3_close(db_); }
    Content(const Content&) = delete;
    Content& operator=(const Content&) = delete;
    bool ok() const { return db_ != nullptr; }

    // The first column of the first row as an integer, `fallback` when there is none.
    long long scalar(const std::string& sql, long long fallback = -1) const {
        sqlite3_stmt* statement = nullptr;
        long long value = fallback;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) != SQLITE_NULL) {
            value = sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
        return value;
    }

  private:
    sqlite3* db_ = nullptr;
};

int fail(const std::string& why) {
    std::cerr << "brookvane_profile: " << why << "\n";
    return 1;
}

// Buys item `id` of a kind with silver: adds its price to the purse, then the game's buyer takes it again.
bool buyWithSilver(DataModel& data, const Content& content, const char* table, const char* key, int id,
                   bool (DataModel::*buy)(int, bool)) {
    const long long price = content.scalar(std::string("SELECT PRICE_SILVER FROM ") + table + " WHERE " +
                                           key + " = " + std::to_string(id));
    if (price < 0) {
        return false;
    }
    data.addSilver(static_cast<int>(price));
    return (data.*buy)(id, false);
}

}  // namespace

int main(int argc, char** argv) {
    std::string resources, dataDir;
    int level = 0;
    long long silver = -1;
    long long baits = 300;
    int tackleLevel = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) {
            return fail(option + " needs a value");
        }
        const std::string value = argv[++i];
        if (option == "--resources") {
            resources = value;
        } else if (option == "--data") {
            dataDir = value;
        } else if (option == "--level") {
            level = std::atoi(value.c_str());
        } else if (option == "--silver") {
            silver = std::atoll(value.c_str());
        } else if (option == "--baits") {
            baits = std::atoll(value.c_str());
        } else if (option == "--tackle-level") {
            tackleLevel = std::atoi(value.c_str());
        } else {
            return fail("unknown option " + option);
        }
    }
    if (resources.empty() || dataDir.empty() || level < 1 || tackleLevel < 0 || tackleLevel > level) {
        std::cerr << "usage: brookvane_profile --resources DIR --data DIR --level N [--silver N] [--baits N] "
                     "[--tackle-level L (1..N)]\n";
        return 2;
    }
    const Content content(resources + "/" + gszFileFirstInEN);
    if (!content.ok()) {
        return fail("no content database in " + resources);
    }
    const long long maxLevel = content.scalar("SELECT MAX(ID_FISHER_LEVEL) FROM FISHER_LEVEL");
    if (level > maxLevel) {
        return fail("the highest level is " + std::to_string(maxLevel));
    }
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    std::filesystem::remove(std::filesystem::path(dataDir) / gszFileSecond, error);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(resources + "/");
    files->setWritablePath(dataDir + "/");

    DataModel* data = DataModel::getDataModel();
    if (!data->isOpen()) {
        data->ForceFinishRestore();  // a new folder has no progress file to restore: start a new one
    }
    if (!data->isOpen() || data->getCurrentFisher() == nullptr) {
        return fail("the game data did not open in " + dataDir);
    }
    FisherRecord* fisher = data->getCurrentFisher();
    data->setFisherTutorState(TutorBase::kStateSkipped);

    // The start of the level: every level below it completed (each takes its own EXPERIENCE, and a level-up
    // needs one point more), one point into it.
    if (level > 1) {
        const long long needed = content.scalar(
            "SELECT SUM(EXPERIENCE) FROM FISHER_LEVEL WHERE ID_FISHER_LEVEL < " + std::to_string(level), 0);
        data->addExperience(static_cast<int>(needed + 1 - fisher->levelPoint));
    }
    if (fisher->idFisherLevel != level) {
        return fail("the profile reached level " + std::to_string(fisher->idFisherLevel) + ", not " +
                    std::to_string(level));
    }
    const std::string at = std::to_string(level);

    // The newest water open at this level.
    const int water = static_cast<int>(
        content.scalar("SELECT ID_LOC FROM LOCATION WHERE PRICE_GOLD = 0 AND FISHER_LEVEL <= " + at +
                       " ORDER BY FISHER_LEVEL DESC, ID_LOC DESC LIMIT 1"));
    if (water > 1 && !buyWithSilver(*data, content, "LOCATION", "ID_LOC", water, &DataModel::buyLocation)) {
        return fail("could not buy water " + std::to_string(water));
    }
    data->selectLocation(water);

    // The strongest piece of each kind sold for silver at this level.
    struct Kind {
        const char* table;
        const char* key;
        bool (DataModel::*buy)(int, bool);
        bool (DataModel::*select)(int);
    };
    const Kind kinds[] = {
        {"ROD", "ID_ROD", &DataModel::buyRod, &DataModel::selectRod},
        {"REEL", "ID_REEL", &DataModel::buyReel, &DataModel::selectReel},
        {"LINE", "ID_LINE", &DataModel::buyLine, &DataModel::selectLine},
        {"HOOK", "ID_HOOK", &DataModel::buyHook, &DataModel::selectHook},
        {"FLOAT", "ID_FLOAT", &DataModel::buyFloat, &DataModel::selectFloat},
        {"BOAT", "ID_BOAT", &DataModel::buyBoat, &DataModel::selectBoat},
    };
    // The hook lets a fish bite only when the fish can weigh its WEIGHT_MIN, and a float outside its range
    // makes the fish bite later: the player keeps every fish of this water and level within both (the
    // float by the weight a fish of this level typically has there). The line's range is only advice.
    const std::string local =
        " FROM FISH f JOIN POPULATION p ON p.ID_FISH = f.ID_FISH WHERE p.ID_LOC = " + std::to_string(water) +
        " AND f.FISHER_LEVEL <= " + at;
    const long long lightestMax = content.scalar("SELECT MIN(f.WEIGHT_MAX)" + local, 0);
    const long long lightestTypical = content.scalar(
        "SELECT MIN(f.WEIGHT_MIN + (f.WEIGHT_MAX * p.WEIGHT_MAX_PERCENT / 100 - f.WEIGHT_MIN) * (" + at +
            " - 0.5) / (SELECT MAX(ID_FISHER_LEVEL) FROM FISHER_LEVEL))" + local,
        0);
    for (const Kind& kind : kinds) {
        const std::string table = kind.table;
        const bool strike = table != "FLOAT" && table != "BOAT";
        const std::string sold = strike && tackleLevel > 0 ? std::to_string(tackleLevel) : at;
        const std::string within = table == "HOOK" ? " AND WEIGHT_MIN <= " + std::to_string(lightestMax)
                                   : table == "FLOAT"
                                       ? " AND WEIGHT_MIN <= " + std::to_string(lightestTypical)
                                       : "";
        const int id = static_cast<int>(content.scalar("SELECT " + std::string(kind.key) + " FROM " + table +
                                                       " WHERE PRICE_GOLD = 0 AND PRICE_SILVER > 0 AND " +
                                                       "FISHER_LEVEL <= " + sold + within +
                                                       " ORDER BY WEIGHT_MAX DESC, PRICE_SILVER LIMIT 1"));
        if (id < 0) {
            continue;
        }
        if (!buyWithSilver(*data, content, kind.table, kind.key, id, kind.buy)) {
            return fail("could not buy " + table + " " + std::to_string(id));
        }
        (data->*kind.select)(id);
    }

    // The bait that pays best per bite at this water: of the fish of this level that take it (and that the
    // hook lets bite), the mean price weighted by their share of bites; packs enough for `baits` bites.
    const int bait = static_cast<int>(content.scalar(
        "SELECT b.ID_BAIT FROM BAIT b JOIN FISH_BAIT fb ON fb.ID_BAIT = b.ID_BAIT JOIN FISH f ON f.ID_FISH = "
        "fb.ID_FISH JOIN POPULATION p ON p.ID_FISH = f.ID_FISH AND p.ID_LOC = " +
        std::to_string(water) + " WHERE b.PRICE_GOLD = 0 AND b.FISHER_LEVEL <= " + at +
        " AND f.FISHER_LEVEL <= " + at +
        " AND f.WEIGHT_MAX >= (SELECT WEIGHT_MIN FROM HOOK WHERE ID_HOOK = " +
        std::to_string(fisher->idHook) +
        ") GROUP BY b.ID_BAIT ORDER BY SUM(p.OCCURRENCE * f.PRICE_SILVER) / SUM(p.OCCURRENCE) DESC, "
        "b.PRICE_SILVER * 1.0 / b.QUANTITY LIMIT 1"));
    if (bait > 0) {
        const long long pack = std::max(
            1LL, content.scalar("SELECT QUANTITY FROM BAIT WHERE ID_BAIT = " + std::to_string(bait), 1));
        for (long long held = 0; held < baits; held += pack) {
            if (!buyWithSilver(*data, content, "BAIT", "ID_BAIT", bait, &DataModel::buyBait)) {
                return fail("could not buy bait " + std::to_string(bait));
            }
        }
        data->selectBait(bait);
    }

    if (silver >= 0) {
        data->addSilver(static_cast<int>(silver - fisher->silver));
    }
    std::cout << "profile at level " << fisher->idFisherLevel << " (" << fisher->levelPoint
              << " experience), water " << fisher->idLoc << ", rod " << fisher->idRod << ", reel "
              << fisher->idReel << ", line " << fisher->idLine << ", hook " << fisher->idHook << ", float "
              << fisher->idFloat << ", boat " << fisher->idBoat << ", bait " << fisher->idBait << ", "
              << fisher->silver << " silver\n";
    GameLifetime::resetAll();
    return 0;
}
