// What the record filler does with a column that is NULL or missing from the result.
#include <functional>

#include "tests/unit/data/DataTestEnvironment.h"

namespace {

// The members whose rules differ between record types, read after filling a record whose members were
// preset to 42 / 7 / 9 / "kept".
struct Seen {
    int idFisher;
    int count;
    int state;
    std::string imgFile;
    bool operator==(const Seen& other) const {
        return idFisher == other.idFisher && count == other.count && state == other.state &&
               imgFile == other.imgFile;
    }
};

std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    return out << "{" << seen.idFisher << ", " << seen.count << ", " << seen.state << ", " << seen.imgFile
               << "}";
}

template <class R>
Seen fillPreset(const SqlQuery& query) {
    R record;
    record.idFisher = 42;
    record.count = 7;
    record.state = 9;
    record.imgFile = "kept";
    fillRecord(query, record);
    return {record.idFisher, record.count, record.state, record.imgFile};
}

class RecordColumnsTest : public DataTest {};

TEST_F(RecordColumnsTest, NullAndMissingColumnsFollowEachRecordTypesRules) {
    startFresh();
    struct Case {
        const char* sql;
        std::function<Seen(const SqlQuery&)> fill;
        Seen expected;
    };
    const Case cases[] = {
        // Without the ownership join an item reads as not owned; a NULL join reads the same.
        {"select * from ROD where ID_ROD = 2", fillPreset<RodRecord>, {-1, 0, 0, "rod_2.png"}},
        {"select ROD.*, NULL as ID_FISHER, NULL as COUNT, NULL as STATE from ROD where ID_ROD = 2",
         fillPreset<RodRecord>,
         {-1, 0, 0, "rod_2.png"}},
        {"select ROD.*, FISHER_ROD.ID_FISHER, FISHER_ROD.COUNT, FISHER_ROD.STATE from ROD, FISHER_ROD where "
         "ROD.ID_ROD = FISHER_ROD.ID_ROD",
         fillPreset<RodRecord>,
         {1, 1, 0, "rod_1.png"}},
        // A shop item's picture is read only when the result has it.
        {"select ID_ROD, NAME, INFO, PRICE_GOLD, PRICE_SILVER, FISHER_LEVEL, SPINNING, WEIGHT_MAX from ROD "
         "where ID_ROD = 2",
         fillPreset<RodRecord>,
         {-1, 0, 0, "kept"}},
        // Boats keep their count and locations their state when there is no join; a location then has no
        // owner (0), not -1.
        {"select * from BOAT where ID_BOAT = 2", fillPreset<BoatRecord>, {-1, 7, 0, "boat_2.png"}},
        {"select * from LOCATION where ID_LOC = 2", fillPreset<LocationRecord>, {0, 0, 9, "loc_2.png"}},
        {"select LOCATION.*, NULL as ID_FISHER, NULL as COUNT, NULL as STATE from LOCATION where ID_LOC = 2",
         fillPreset<LocationRecord>,
         {-1, 0, 0, "loc_2.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        SqlQuery query = data_->getDatabase().execQuery(c.sql);
        ASSERT_FALSE(query.eof());
        EXPECT_EQ(c.fill(query), c.expected);
    }

    FishRecord plain;
    SqlQuery fish = data_->getDatabase().execQuery("select * from FISH order by ID_FISH limit 1");
    fillRecord(fish, plain);
    EXPECT_EQ(plain.idFisher, -1);
    EXPECT_EQ(plain.occurrence, 0.0);
    EXPECT_EQ(plain.weightMaxPercent, 100);
    EXPECT_EQ(plain.aggressive, 0.5);
    FishRecord nulls;
    SqlQuery nullFish = data_->getDatabase().execQuery(
        "select ID_FISH, NAME, INFO, IMG_FILE, WEIGHT_MIN, WEIGHT_MAX, SIZE_MIN, SIZE_MAX, ACTIVITY, "
        "FISHER_LEVEL, PRICE_SILVER, NULL as AGGRESSIVE, NULL as WEIGHT_MAX_PERCENT from FISH order by "
        "ID_FISH "
        "limit 1");
    fillRecord(nullFish, nulls);
    EXPECT_EQ(nulls.weightMaxPercent, 100);
    EXPECT_EQ(nulls.aggressive, 1.0);
    EXPECT_FALSE(logged("Invalid field name requested"));
}

}  // namespace
