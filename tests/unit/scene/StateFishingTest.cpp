/*
 * Checks the fishing states against a table of numbers and names, converting each row from state
 * to number, state to name and name back to state. It also covers a number without a state and
 * names that are unknown or null.
 */
#include <gtest/gtest.h>

#include "game/ui/StateFishing.h"

namespace {

TEST(StateFishingTest, EveryStateHasItsNumberAndName) {
    struct Case {
        stateFishing state;
        int value;
        const char* name;
    };
    // The numbers are written out because they are not continuous: they start at -1 and skip 20,
    // so inserting or reordering a state shows up here.
    const Case cases[] = {
        {ST_LOADING, -1, "ST_LOADING"},
        {ST_START, 0, "ST_START"},
        {ST_TARGET, 1, "ST_TARGET"},
        {ST_SWING, 2, "ST_SWING"},
        {ST_CAST, 3, "ST_CAST"},
        {ST_PULL, 4, "ST_PULL"},
        {ST_WAIT, 5, "ST_WAIT"},
        {ST_NIBBLE, 6, "ST_NIBBLE"},
        {ST_ANGLING, 7, "ST_ANGLING"},
        {ST_CATCH, 8, "ST_CATCH"},
        {ST_LOST, 9, "ST_LOST"},
        {ST_ACHIEVEMENT, 10, "ST_ACHIEVEMENT"},
        {ST_OPEN_BOX, 11, "ST_OPEN_BOX"},
        {ST_SHOP, 12, "ST_SHOP"},
        {ST_RECORDS, 13, "ST_RECORDS"},
        {ST_OPTIONS, 14, "ST_OPTIONS"},
        {ST_ABOUT, 15, "ST_ABOUT"},
        {ST_QUEST, 16, "ST_QUEST"},
        {ST_OPEN_LEVEL, 17, "ST_OPEN_LEVEL"},
        {ST_WARNING, 18, "ST_WARNING"},
        {ST_CHECK_TOOLS, 19, "ST_CHECK_TOOLS"},
        {ST_ECHO_DIALOG, 21, "ST_ECHO_DIALOG"},
        {ST_COLLECTIONS, 22, "ST_COLLECTIONS"},
        {ST_BONUS, 23, "ST_BONUS"},
        {ST_PROBABILITY, 24, "ST_PROBABILITY"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(c.state), c.value);
        EXPECT_STREQ(getStateFishingName(c.state), c.name);
        stateFishing parsed = ST_LOADING;
        ASSERT_TRUE(getStateFishingByName(c.name, parsed)) << c.name;
        EXPECT_EQ(parsed, c.state);
    }
    EXPECT_STREQ(getStateFishingName(static_cast<stateFishing>(20)), "ST_UNKNOWN");
    // Starts from a value other than the default ST_LOADING, so a failed lookup that wrote to its
    // output would be noticed.
    stateFishing untouched = ST_CAST;
    EXPECT_FALSE(getStateFishingByName("ST_FISHING", untouched));
    EXPECT_FALSE(getStateFishingByName(nullptr, untouched));
    EXPECT_EQ(untouched, ST_CAST);
}

}  // namespace
