/*
 * Covers the key-value store that DataModel keeps in FISHER_KEYVALUE. Typed setters store text and
 * typed getters parse it, so the tests often write in one form and read in another. Each test
 * begins with a fresh start.
 */
#include "tests/unit/data/DataTestEnvironment.h"

namespace {

class KeyValueTest : public DataTest {
  protected:
    void SetUp() override {
        DataTest::SetUp();
        startFresh();
    }
};

TEST_F(KeyValueTest, TextWithQuotesIsStoredAndReadBackUnchanged) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "value"},      {"it's", "O'Brien"},
        {"k\"ey", "say \"hi\""}, {"x' OR '1'='1", "'); delete from FISHER; --"},
        {"unicode", "Лещ 鲤鱼"},
    };
    for (const auto& [key, value] : cases) {
        data_->setValueForKey(key, value);
        EXPECT_EQ(data_->getValueForKey(key), value) << key;
    }
    // The profile row is still there, so the delete inside one of the values was stored as text
    // and not run.
    EXPECT_EQ(scalar("select count(*) from FISHER"), 1);
    data_->setValueForKey("it's", "changed");
    EXPECT_EQ(data_->getValueForKey("it's"), "changed");
    // Writing a key again must replace its row, not add a second; the doubled quote is SQL's
    // escape for a single one.
    EXPECT_EQ(scalar("select count(*) from db2.FISHER_KEYVALUE where KEY_NAME = 'it''s'"), 1);
}

TEST_F(KeyValueTest, MissingKeysReadAsEmptyAndZero) {
    EXPECT_EQ(data_->getValueForKey("never"), "");
    EXPECT_EQ(data_->getIntForKey("never"), 0);
    EXPECT_FLOAT_EQ(data_->getFloatForKey("never"), 0.0f);
    EXPECT_FALSE(data_->getBoolForKey("never"));
}

TEST_F(KeyValueTest, NumbersAndFlagsUseTheirTextForms) {
    data_->setFloatForKey("f", 0.1f);
    EXPECT_EQ(data_->getValueForKey("f"), "0.1");
    EXPECT_FLOAT_EQ(data_->getFloatForKey("f"), 0.1f);
    // Six significant digits are kept, so 1234.5678 becomes 1234.57 and the rest is lost.
    data_->setFloatForKey("g", 1234.5678f);
    EXPECT_EQ(data_->getValueForKey("g"), "1234.57");
    data_->setIntForKey("i", -42);
    EXPECT_EQ(data_->getValueForKey("i"), "-42");
    EXPECT_EQ(data_->getIntForKey("i"), -42);
    data_->setBoolForKey("b", true);
    EXPECT_EQ(data_->getValueForKey("b"), "1");
    EXPECT_TRUE(data_->getBoolForKey("b"));
    // Parsing stops at the first character that is not part of a number: "17 fish" gives 17, and
    // "fish" gives 0.
    data_->setValueForKey("t", "17 fish");
    EXPECT_EQ(data_->getIntForKey("t"), 17);
    data_->setValueForKey("u", "fish");
    EXPECT_EQ(data_->getIntForKey("u"), 0);
}

TEST_F(KeyValueTest, ValuesSurviveARestart) {
    data_->setValueForKey("start_charging", "1:2:3:4:5:124:2:64:0");
    restart();
    EXPECT_EQ(data_->getValueForKey("start_charging"), "1:2:3:4:5:124:2:64:0");
    EXPECT_EQ(data_->getIntForKey("keySound"), 50);
}

}  // namespace
