/*
 * Checks what a caught or lost fish is worth, how it is described, and what the two dialogs do
 * with it. The reward, text and record rules are static functions tried with plain numbers first;
 * the dialogs are then built from their results and their buttons pressed. perch() makes the fish
 * and catchDialog() carries it through catchReward and makeCatchText into DialogCatch::create.
 * Pressing a button credits the current fisher held by data_, so those tests note the balances
 * beforehand and compare the differences.
 */
#include "game/data/FishRecord.h"
#include "game/fishing/DialogCatch.h"
#include "game/fishing/DialogLost.h"
#include "tests/unit/ui/UiTestEnvironment.h"

using engine::RefPtr;

namespace {

// A species of 200 g to 1200 g, 10 to 130 cm, paying 40 silver.
FishRecord perch(int weight, int size) {
    FishRecord fish;
    fish.idFish = 1;
    fish.name = "Perch";
    fish.info = "A striped fish.";
    fish.imgFile = "fish_1.png";
    // The range spans 1000 g, so 10 g is one hundredth of it, and 120 cm, so a tenth is 12 cm. The
    // expected values below rest on these spans.
    fish.weightMin = 200;
    fish.weightMax = 1200;
    fish.sizeMin = 10;
    fish.sizeMax = 130;
    fish.priceSilver = 40;
    fish.weight = weight;
    fish.size = size;
    return fish;
}

// A best of 0 means that nothing has been recorded yet, so with the defaults the dialog announces
// the first of its kind.
RefPtr<DialogCatch> catchDialog(const FishRecord& fish, int bestOfSpecies = 0, int bestOverall = 0) {
    const DialogCatch::Reward reward = DialogCatch::catchReward(fish, false);
    return DialogCatch::create(fish.idFish, fish.imgFile, reward.pictureScale, reward.experience,
                               reward.silver, fish.name, DialogCatch::makeCatchText(fish, reward.silver),
                               fish.info, reward.stars, false, fish.weight, bestOfSpecies, bestOverall);
}

}  // namespace

class DialogCatchTest : public UiTest {};

TEST_F(DialogCatchTest, RewardFollowsWhereTheWeightLiesInTheRange) {
    struct Case {
        int weight;
        int silver;
        int experience;
        int stars;
        int sizeWord;
    };
    // t = (weight - 200) / 1000; a quarter, a half and three quarters exactly earn no further star.
    const Case cases[] = {
        {200, 40, 40, 0, 26}, {450, 50, 45, 0, 26}, {460, 50, 45, 1, 26}, {499, 51, 45, 1, 26},
        {500, 52, 46, 1, 27}, {700, 60, 50, 1, 27}, {710, 60, 50, 2, 27}, {799, 63, 51, 2, 27},
        {800, 64, 52, 2, 29}, {950, 70, 55, 2, 29}, {960, 70, 55, 3, 29}, {1200, 80, 60, 3, 29},
    };
    for (const Case& c : cases) {
        const FishRecord fish = perch(c.weight, 50);
        const DialogCatch::Reward reward = DialogCatch::catchReward(fish, false);
        EXPECT_EQ(reward.silver, c.silver) << c.weight;
        EXPECT_EQ(reward.experience, c.experience) << c.weight;
        EXPECT_EQ(reward.stars, c.stars) << c.weight;
        EXPECT_EQ(DialogCatch::sizeWordId(fish, c.weight), c.sizeWord) << c.weight;
    }
    // The scale is the weight's share of the maximum but not less than 0.6: 200 / 1200 is about
    // 0.17 and is raised to 0.6, while 960 / 1200 gives 0.8.
    EXPECT_FLOAT_EQ(DialogCatch::catchReward(perch(200, 50), false).pictureScale, 0.6f);
    EXPECT_FLOAT_EQ(DialogCatch::catchReward(perch(960, 50), false).pictureScale, 0.8f);
    EXPECT_FLOAT_EQ(DialogCatch::catchReward(perch(1200, 50), false).pictureScale, 1.0f);
}

TEST_F(DialogCatchTest, CollectionItemPaysItsPriceWithThreeStarsAndNoExperience) {
    // A weight of 1 g lies far below the species' minimum, which shows that an item's reward does
    // not depend on its weight.
    FishRecord item = perch(1, 1);
    item.priceSilver = 25;
    const DialogCatch::Reward reward = DialogCatch::catchReward(item, true);
    EXPECT_EQ(reward.silver, 25);
    EXPECT_EQ(reward.experience, 0);
    EXPECT_EQ(reward.stars, 3);
    EXPECT_FLOAT_EQ(reward.pictureScale, 0.75f);
}

TEST_F(DialogCatchTest, GoldOfferedIsATwentiethButAtLeastOne) {
    // Whole-number division by 20: 39 still gives 1 and 40 gives 2. Silver of 0 to 19 would give 0
    // and is raised to 1.
    const std::pair<int, int> cases[] = {{0, 1}, {19, 1}, {39, 1}, {40, 2}, {59, 2}, {60, 3}, {1000, 50}};
    for (const auto& [silver, gold] : cases) {
        EXPECT_EQ(DialogCatch::goldFor(silver), gold) << silver;
    }
}

TEST_F(DialogCatchTest, WeightsAndLengthsAreWrittenInTheirUnits) {
    EXPECT_EQ(DialogCatch::formatWeight(950), "950g");
    // The larger unit starts only above 1000 g, and above 100 cm for lengths. The fraction keeps
    // its zeros, three digits for kilograms and two for metres: 1050 g is 1.050kg and 230 cm is
    // 2.30m.
    EXPECT_EQ(DialogCatch::formatWeight(1000), "1000g");
    EXPECT_EQ(DialogCatch::formatWeight(1001), "1.001kg");
    EXPECT_EQ(DialogCatch::formatWeight(1050), "1.050kg");
    EXPECT_EQ(DialogCatch::formatWeight(12345), "12.345kg");
    EXPECT_EQ(DialogCatch::formatLength(100), "100cm");
    EXPECT_EQ(DialogCatch::formatLength(105), "1.05m");
    EXPECT_EQ(DialogCatch::formatLength(230), "2.30m");
}

TEST_F(DialogCatchTest, CatchTextListsSizeWeightLengthAndSilver) {
    // The silver is printed as passed in. This fish would earn 74 by its weight (t = 0.85), so 57
    // proves that the text does not work it out again.
    EXPECT_EQ(DialogCatch::makeCatchText(perch(1050, 105), 57),
              "\nA big one!\nWeight: 1.050kg\nLength: 1.05m\nReward: +57\n");
}

TEST_F(DialogCatchTest, RecordLinePicksTheBestItBeats) {
    struct Case {
        int weight, bestOfSpecies, bestOverall, text;
    };
    // A species never caught before wins over the other records, even when the overall best is
    // heavier. Otherwise the overall record goes before the species record, and equalling a best
    // (400 against 400) is no record, which gives 0.
    const Case cases[] = {{500, 0, 0, 233},     {500, 0, 900, 233}, {500, 400, 900, 234},
                          {950, 400, 900, 235}, {300, 400, 900, 0}, {400, 400, 900, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(DialogCatch::recordTextId(c.weight, c.bestOfSpecies, c.bestOverall), c.text) << c.weight;
    }

    RefPtr<DialogCatch> species = catchDialog(perch(500, 40), 430, 900);
    ASSERT_TRUE(species);
    ASSERT_NE(species->getRecordLabel(), nullptr);
    EXPECT_EQ(species->getRecordLabel()->getString(), "Species record!");
    EXPECT_EQ(species->getRecordLabel()->getTextColor(), engine::Color4B(148, 0, 0, 255));
    EXPECT_EQ(species->getRecordLabel()->getOutlineWidth(), 3);
    // The difference is counted from the best that the line names: 500 - 430 = 70 here, and 1000 -
    // 900 = 100 for the personal record below, not 570 from the species' best.
    ASSERT_NE(species->getRecordDiffLabel(), nullptr);
    EXPECT_EQ(species->getRecordDiffLabel()->getString(), "+70");

    RefPtr<DialogCatch> overall = catchDialog(perch(1000, 40), 430, 900);
    EXPECT_EQ(overall->getRecordLabel()->getString(), "Personal record!");
    EXPECT_EQ(overall->getRecordDiffLabel()->getString(), "+100");

    RefPtr<DialogCatch> first = catchDialog(perch(300, 20));
    EXPECT_EQ(first->getRecordLabel()->getString(), "First of its kind!");
    // With no earlier catch there is nothing to subtract, so the difference label is not made at
    // all.
    EXPECT_EQ(first->getRecordDiffLabel(), nullptr);

    RefPtr<DialogCatch> none = catchDialog(perch(300, 20), 430, 900);
    EXPECT_EQ(none->getRecordLabel(), nullptr);
}

TEST_F(DialogCatchTest, DialogShowsNameTextStarsAndBothRewards) {
    // 760 g gives t = 0.56: silver 62 (from 62.4), 62 / 20 = 3 gold, two stars and the middle size
    // word.
    RefPtr<DialogCatch> dialog = catchDialog(perch(760, 70));
    ASSERT_TRUE(dialog);
    EXPECT_FLOAT_EQ(dialog->getContentSize().width, 0.9f * 720.0f);
    EXPECT_FLOAT_EQ(dialog->getContentSize().height, 1.3f * 720.0f);
    EXPECT_EQ(dialog->getTitleLabel()->getString(), "Perch");
    EXPECT_EQ(dialog->getTextLabel()->getString(),
              "\nA good one\nWeight: 760g\nLength: 70cm\nReward: +62\nA striped fish.");
    auto captions = [](engine::Sprite* button) {
        // The cast relies on the caption being the button's first child.
        return static_cast<engine::LabelTTF*>(button->getChildren()[0].get())->getString();
    };
    EXPECT_EQ(captions(dialog->getButtonYes()), "62");
    EXPECT_EQ(captions(dialog->getButtonNo()), "3");

    dialog->showDialodIn(scene_.get(), 0);
    // The stars light one after another, so their scales are compared only once the animation has
    // had time to end.
    run(2.5f);
    const auto& stars = dialog->getStarPictures();
    ASSERT_EQ(stars.size(), 3u);
    const float lit = stars[0]->getScale();
    EXPECT_GT(lit, 0.0f);
    EXPECT_FLOAT_EQ(stars[1]->getScale(), lit) << "the second star lit after the first";
    EXPECT_EQ(stars[1]->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(stars[2]->getColor(), (engine::Color3B{50, 50, 100}));
    EXPECT_EQ(stars[2]->getOpacity(), 100);
    // Fitted into 0.8 W x 0.3 H, then scaled by the weight's share of the maximum.
    const float fit = std::min(0.8f * 648.0f / 300.0f, 0.3f * 936.0f / 120.0f);
    // The dialog is 648 x 936 and the picture 300 x 120, so the width decides: min(1.728, 2.34) =
    // 1.728, and times 760 / 1200 this is about 1.094.
    EXPECT_NEAR(dialog->getFishPicture()->getScale(), fit * 760.0f / 1200.0f, 1e-4);
}

TEST_F(DialogCatchTest, TakingSilverCreditsItAndTheExperienceOnce) {
    const int silver = data_->getCurrentFisher()->silver;
    const int gold = data_->getCurrentFisher()->gold;
    const int points = data_->getCurrentFisher()->levelPoint;
    RefPtr<DialogCatch> dialog = catchDialog(perch(760, 70));
    dialog->showDialodIn(scene_.get(), 0);
    // The first choice counts. Back and the gold button come after it and must change nothing, or
    // the fish would be paid twice.
    dialog->onButtonYes(nullptr);
    back();
    dialog->onButtonNo(nullptr);
    EXPECT_TRUE(dialog->isPressed());
    EXPECT_EQ(data_->getCurrentFisher()->silver, silver + 62);
    EXPECT_EQ(data_->getCurrentFisher()->gold, gold);
    EXPECT_EQ(data_->getCurrentFisher()->levelPoint, points + 51);
    EXPECT_EQ(scalar("select SILVER from FISHER"), silver + 62) << "written to the progress database";
    EXPECT_FALSE(dialog->isLevelUp());
}

TEST_F(DialogCatchTest, TakingGoldCreditsTheTwentieth) {
    const int silver = data_->getCurrentFisher()->silver;
    const int gold = data_->getCurrentFisher()->gold;
    RefPtr<DialogCatch> dialog = catchDialog(perch(1200, 130));
    // The button works without the dialog being shown. 1200 g is worth 80 silver, so 80 / 20 = 4
    // gold is paid in its place.
    dialog->onButtonNo(nullptr);
    EXPECT_EQ(data_->getCurrentFisher()->gold, gold + 4);
    EXPECT_EQ(data_->getCurrentFisher()->silver, silver);
}

TEST_F(DialogCatchTest, EveryLevelPassedPaysTenGoldPerItsNumber) {
    // A reference to the live record, so the checks below see what the dialog credits without
    // fetching it again.
    FisherRecord& fisher = *data_->getCurrentFisher();
    const int level = fisher.idFisherLevel;
    const int toNext = data_->getFisherLevelExperience(level) - fisher.levelPoint;
    // levelPoint counts within the current level, so reaching the second level takes what is left
    // of this one plus the whole of the next.
    const int toSecond = toNext + data_->getFisherLevelExperience(level + 1);
    ASSERT_GT(toNext, 0);
    ASSERT_GT(data_->getFisherLevelExperience(level + 2), 0) << "the fixture has three levels above";
    // One point past the next level, and one point past the level after it.
    const struct {
        int experience;
        int levelsPassed;
        int gold;
    } cases[] = {{toNext + 1, 1, 10 * (level + 1)}, {toSecond + 1, 2, 10 * (level + 1) + 10 * (level + 2)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levelsPassed);
        // Every case starts again from the same level with no points, since the case before has
        // moved the fisher up.
        fisher.idFisherLevel = level;
        fisher.levelPoint = 0;
        data_->updateFisher();
        // Built directly with the experience the case needs, as a perch earns at most 60 through
        // catchReward.
        RefPtr<DialogCatch> dialog = DialogCatch::create(1, "fish_1.png", 1.0f, c.experience, 40, "Perch", "",
                                                         "", 0, false, 200, 0, 0);
        ASSERT_TRUE(dialog);
        const int gold = fisher.gold;
        dialog->onButtonYes(nullptr);
        EXPECT_EQ(fisher.idFisherLevel, level + c.levelsPassed);
        EXPECT_TRUE(dialog->isLevelUp());
        // The silver button was pressed, so any gold gained is the level bonus alone. It goes by
        // the level reached, not the one left: from level 1, one level pays 20 and two pay 20 + 30
        // = 50.
        EXPECT_EQ(fisher.gold, gold + c.gold);
    }
}

TEST_F(DialogCatchTest, LostTextNamesWhatBroke) {
    struct Case {
        int message;
        const char* broken;
        const char* line;
    };
    // Message 0 names nothing broken: the last line stays empty, but the line break before it
    // remains.
    const Case cases[] = {{91, "hook", "The hook has been lost."},
                          {92, "line", "The line has snapped."},
                          {93, "reel", "The reel has broken."},
                          {94, "rod", "The rod has broken."},
                          {100, "boat", "The fish is too heavy for your boat!"},
                          {0, "", ""}};
    // Shown a tenth of the range larger: 650 + 100 g and 50 + 12 cm.
    const FishRecord fish = perch(650, 50);
    for (const Case& c : cases) {
        EXPECT_EQ(DialogLost::makeLostText(fish, false, c.message),
                  std::string("Perch\nA good one\nWeight, about 750g\nLength, about 62cm\n") + c.line)
            << c.message;
        EXPECT_STREQ(DialogLost::brokenName(c.message), c.broken);
    }
    // 1150 + 100 would be 1250 g and 129 + 12 would be 141 cm; both are held at the species'
    // maximum.
    EXPECT_EQ(DialogLost::shownWeight(perch(1150, 129)), 1200) << "never above the species' maximum";
    EXPECT_EQ(DialogLost::shownLength(perch(1150, 129)), 130);
    // A collection item has no size word, weight or length, only its name, an empty line and what
    // broke.
    EXPECT_EQ(DialogLost::makeLostText(fish, true, 92), "Perch\n\nThe line has snapped.");
}

TEST_F(DialogCatchTest, LostDialogClosesByItsButtonAndByBack) {
    const FishRecord fish = perch(700, 50);
    // The reference keeps the dialog alive after the scene lets go of it, so its parent can still
    // be asked for at the end.
    RefPtr<DialogLost> dialog =
        DialogLost::create("The fish got away", DialogLost::makeLostText(fish, false, 92));
    ASSERT_TRUE(dialog);
    EXPECT_FLOAT_EQ(dialog->getContentSize().width, 0.9f * 720.0f);
    EXPECT_FLOAT_EQ(dialog->getContentSize().height, 0.8f * 720.0f);
    EXPECT_EQ(dialog->getTitleLabel()->getString(), "The fish got away");
    EXPECT_NE(dialog->getTextLabel()->getString().find("The line has snapped."), std::string::npos);
    dialog->showDialodIn(scene_.get(), 0);
    frame();
    back();
    EXPECT_TRUE(dialog->isClosing());
    // The closing event comes as soon as closing begins, while the dialog leaves the scene only
    // after the time run below.
    EXPECT_EQ(dialogEvents, (std::vector<std::string>{"+DialogLost", "-DialogLost"}));
    run(0.75f);
    EXPECT_EQ(dialog->getParent(), nullptr);
}
