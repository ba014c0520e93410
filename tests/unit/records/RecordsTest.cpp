/*
 * Checks the table of caught fish, from the texts and star counts of a single row up to the whole
 * screen, and the rule for when side screens may open. Rows are tested on their own with data
 * filled in by hand, while the screen tests log a catch and read the rows the screen builds from
 * the profile. The fake screen keeps the state and the calls made to it, so the tests can tell a
 * refused opening, a failed one and a normal open and close apart.
 */
#include <functional>

#include "game/records/LayerVCollections.h"
#include "game/records/LayerVRecords.h"
#include "game/records/RecordsTableViewCell.h"
#include "game/ui/DialogOptions.h"
#include "game/ui/LayerQuest.h"
#include "game/ui/LevelInfoDialog.h"
#include "tests/unit/records/ScreensTestEnvironment.h"

namespace {

class RecordsTest : public ScreensTest {
  protected:
    // The screen is opened through the base class and found again by its tag. The cast gives null
    // if nothing was added, so callers assert the result.
    LayerVRecords* open() {
        EXPECT_TRUE(LayerRecords::showRecords(RECORDS_BEST_FISH));
        run(0.6f);
        return dynamic_cast<LayerVRecords*>(scene_->getChildByTag(LayerRecords::kTag));
    }
};

TEST_F(RecordsTest, WeightsAndLengthsAreWrittenInTheirUnits) {
    struct Case {
        int grams;
        int centimetres;
        const char* text;
    };
    // The larger unit starts above 1000 g and above 100 cm, not at them. The rest is padded with
    // zeros: 12050 g is 12 kg and 50 g, written 12.050, and 105 cm becomes 1.05.
    const Case cases[] = {{1000, 100, "\nWeight: 1000g\nLength: 100cm"},
                          {1001, 105, "\nWeight: 1.001kg\nLength: 1.05m"},
                          {12050, 99, "\nWeight: 12.050kg\nLength: 99cm"},
                          {950, 1230, "\nWeight: 950g\nLength: 12.30m"}};
    for (const Case& c : cases) {
        EXPECT_EQ(RecordsTableViewCell::makeFishInfo(c.grams, c.centimetres), c.text) << c.grams;
    }
    // The width is a minimum: shorter numbers get leading zeros, longer ones are kept whole.
    EXPECT_EQ(RecordsTableViewCell::toStringWidth(5, 3), "005");
    EXPECT_EQ(RecordsTableViewCell::toStringWidth(1234, 3), "1234");
}

TEST_F(RecordsTest, ShareOfTheSpeciesRangeGivesPercentAndStars) {
    struct Case {
        int weight;
        const char* percent;
        int stars;
    };
    // The species weighs 1000 to 2000 g.
    const Case cases[] = {{1000, "0%", 0},   {1750, "75%", 2}, {1760, "76%", 3}, {2000, "100%", 3},
                          {2600, "100%", 3}, {1260, "26%", 1}, {1510, "51%", 2}};
    // The share is counted from the species' minimum: 1750 g is 750 of the 1000 g range, or 75 %.
    // That still gives two stars and 76 % gives three, while 2600 g, beyond the range, is held at
    // 100 %.
    for (const Case& c : cases) {
        RecordsCellData data;
        data.idFish = 5;
        data.fishName = "Carp";
        data.fishImgFile = "fish_carp.png";
        data.locIcon = "loc_1.png";
        data.weightMin = 1000;
        data.weightMax = 2000;
        data.weightCatched = c.weight;
        data.lengthCatched = 50;
        // No table owns this cell, so the reference keeps it alive during the checks.
        engine::RefPtr<RecordsTableViewCell> cell =
            RecordsTableViewCell::create(data, RecordsFrame::rowSize(720.0f));
        ASSERT_TRUE(cell);
        ASSERT_NE(cell->getPercentLabel(), nullptr);
        EXPECT_EQ(cell->getPercentLabel()->getString(), c.percent) << c.weight;
        EXPECT_EQ(cell->getLitStars(), c.stars) << c.weight;
    }
}

TEST_F(RecordsTest, EverySpeciesIsListedAndOnlyCaughtOnesShowTheirCatch) {
    // Logged before the screen is opened, so that the list it builds includes the catch: species
    // 3, 6000 g, 90 cm.
    data_->addLogFish(3, 6000, 90, 1);
    LayerVRecords* records = open();
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(screen_->state, ST_RECORDS);
    // The list has a row for each of the five species although one has been caught.
    ASSERT_EQ(records->getList().size(), 5u);
    RecordsTableViewCell* pike = records->cellAt(0);
    ASSERT_NE(pike, nullptr);
    EXPECT_EQ(pike->getData().fishName, "Pike");
    ASSERT_NE(pike->getInfoLabel(), nullptr);
    EXPECT_EQ(pike->getInfoLabel()->getString(), "\nWeight: 6.000kg\nLength: 90cm");
    EXPECT_EQ(pike->getFishPicture()->getOpacity(), 255);

    RecordsTableViewCell* never = records->cellAt(1);
    ASSERT_NE(never, nullptr);
    // A fish id of 0 marks a species not yet caught. Such a row has no labels for percent and
    // catch, and its picture is a half-transparent dark shape, so code using these labels has to
    // expect null.
    EXPECT_EQ(never->getData().idFish, 0);
    EXPECT_EQ(never->getPercentLabel(), nullptr);
    EXPECT_EQ(never->getInfoLabel(), nullptr);
    EXPECT_EQ(never->getLitStars(), 0);
    EXPECT_EQ(never->getFishPicture()->getOpacity(), 140);
    EXPECT_EQ(never->getFishPicture()->getColor().r, 0);
    EXPECT_EQ(never->getLocationIcon()->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("empty_item.png"));
}

TEST_F(RecordsTest, RowsOnANarrowScreenAreTallerAndTheirIconSmaller) {
    // Rows take 95 % of the width and half of it as height, cut to whole pixels: 241 gives 228 x
    // 120. At 240 the narrow rule applies and the height is 0.6 of the width, 144.
    const std::pair<float, engine::Size> sizes[] = {
        {720.0f, {684, 360}}, {1080.0f, {1026, 540}}, {241.0f, {228, 120}}, {240.0f, {228, 144}}};
    for (const auto& [width, size] : sizes) {
        EXPECT_EQ(RecordsFrame::rowSize(width).width, size.width) << width;
        EXPECT_EQ(RecordsFrame::rowSize(width).height, size.height) << width;
    }
    engine::Director::getInstance()->setFrameSize(engine::Size(240.0f, 427.0f));
    // Only name and picture are filled in, so the row is also built without a catch or a location.
    RecordsCellData data;
    data.fishName = "Roach";
    data.fishImgFile = "fish_roach.png";
    engine::RefPtr<RecordsTableViewCell> cell =
        RecordsTableViewCell::create(data, RecordsFrame::rowSize(240.0f));
    ASSERT_TRUE(cell);
    const engine::Sprite* icon = cell->getLocationIcon();
    // The drawn height is the picture's own height times its scale: 0.3 * 144 = 43.2 pixels. The
    // font sizes below are halved at this width.
    EXPECT_NEAR(icon->getContentSize().height * icon->getScaleY(), 0.3f * 144.0f, 0.01f);
    EXPECT_FLOAT_EQ(cell->getNameLabel()->getFontSize(), 35.0f * 0.5f);
    LayerVRecords* records = open();
    ASSERT_NE(records, nullptr);
    EXPECT_FLOAT_EQ(records->getFrame().getTitle()->getFontSize(), 40.0f * 0.5f);
}

TEST_F(RecordsTest, BackPressedTwiceClosesTheScreenOnce) {
    LayerVRecords* records = open();
    ASSERT_NE(records, nullptr);
    back();
    back();
    // A third request, this time through the button's handler, comes before any time has passed;
    // all three together must close the screen once.
    records->onButtonBack(nullptr);
    run(0.6f);
    EXPECT_EQ(scene_->getChildByTag(LayerRecords::kTag), nullptr);
    EXPECT_EQ(LayerRecords::getInstance(), nullptr);
    EXPECT_EQ(screen_->calls, (std::vector<std::string>{"open ST_RECORDS", "close ST_START"}));
    EXPECT_FALSE(data_->getBoolForKey(LayerRecords::kKeyGameServices));
}

TEST_F(RecordsTest, AMissingPictureShowsNothingAndLeavesTheSceneIdle) {
    for (const char* picture : {"zagl_verh.png", "gplus_achievements.png"}) {
        dropPicture(picture);
        // Both pictures are tried in one scene, so the call list is emptied for each pass.
        screen_->calls.clear();
        EXPECT_FALSE(LayerRecords::showRecords(RECORDS_BEST_FISH)) << picture;
        EXPECT_EQ(screen_->calls, (std::vector<std::string>{"close ST_START"})) << picture;
        EXPECT_EQ(scene_->getChildByTag(LayerRecords::kTag), nullptr);
        EXPECT_TRUE(logged(picture));
        // Puts the picture back, so that the next pass fails because of its own picture and not
        // this one.
        addFrame(picture, {150, 150});
    }
    EXPECT_TRUE(logged("sprGooglePlusAchievements = null"));
}

TEST_F(RecordsTest, TheSideMenuScreensOpenOnlyBetweenCasts) {
    // Each entry pairs a name for the failure message with a call that tries to open the screen.
    // Some take the fishing screen as an argument, hence the captured fixture.
    const std::pair<const char*, std::function<bool()>> screens[] = {
        {"records", [] { return LayerRecords::showRecords(RECORDS_BEST_FISH); }},
        {"collections", [] { return LayerVCollections::showCollections(); }},
        {"quest", [this] { return LayerQuest::showQuest(*screen_); }},
        {"options", [this] { return DialogOptions::showOptions(*screen_); }},
        {"level", [this] { return LevelInfoDialog::showLevelInfo(*screen_); }}};
    for (const auto& [name, open] : screens) {
        // The state is set again for every attempt and must come back unchanged, even when a
        // screen is asked for while the records are already open.
        for (stateFishing busy : {ST_WAIT, ST_SHOP, ST_RECORDS}) {
            screen_->state = busy;
            EXPECT_FALSE(open()) << name << " in " << getStateFishingName(busy);
            EXPECT_EQ(screen_->state, busy);
        }
    }
    // A refusal leaves no trace at all: no layer was added, and unlike a missing picture it does
    // not report a close.
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    EXPECT_TRUE(screen_->calls.empty());
}

}  // namespace
