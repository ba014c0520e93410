/*
 * Opens the quest dialog over a test scene and database and checks what it draws and what its yes
 * button does. The fish row is checked on dialogs built directly with create. The other cases go
 * through showQuest, and those that press the button first run the scene for 0.6 s. Results are
 * read from three places that must agree: the fisher record in memory, the database tables and the
 * state recorded by the screen host.
 */
#include "game/data/Profile.h"
#include "game/ui/LayerQuest.h"
#include "tests/unit/records/ScreensTestEnvironment.h"

namespace {

class LayerQuestTest : public ScreensTest {
  protected:
    /// The quest dialog on the scene, or null.
    LayerQuest* shownQuest() const {
        // A closing dialog can still be a child of the scene, so it is passed over. After a
        // payment this finds the next quest's dialog and not the one just paid.
        for (const auto& child : scene_->getChildren()) {
            auto* quest = dynamic_cast<LayerQuest*>(child.get());
            if (quest != nullptr && !quest->isClosing()) {
                return quest;
            }
        }
        return nullptr;
    }
    /// Quest 1 running with `remaining` of its fish still to catch.
    void startQuest1(int remaining) {
        // The row has to exist before the update can change it. The update has no where clause and
        // hits every row of FISHER_QUEST, so callers need quest 1 to be the only one. A remaining
        // count of 0 makes the quest finished.
        data_->createQuest(1);
        execContent("update db2.FISHER_QUEST set COUNT_FISH = " + std::to_string(remaining) + ";");
    }
    int baitsOf(int id) {
        return scalar("select COUNT from db2.FISHER_BAIT where ID_BAIT = " + std::to_string(id));
    }
};

TEST_F(LayerQuestTest, TheFishRowShowsTheCaughtFishInColourAndTheRestDark) {
    struct Case {
        int count;
        int remaining;  // -1: the player has no quest yet
        int coloured;
        const char* firstWords;
    };
    // Coloured is count minus remaining: with 5 to catch and 2 left, fish 0, 1 and 2 have opacity
    // 255 and fish 3 and 4 have 47. Without a quest nothing is caught yet, so all three are dark.
    const Case cases[] = {{3, -1, 0, "\"Three roach\"\nCatch three roach."},
                          {5, 2, 3, "\"Three roach\"\nCatch three roach."},
                          {5, 0, 5, "Quest complete!\n\"Three roach\""}};
    for (const Case& c : cases) {
        execContent("delete from db2.FISHER_QUEST; update QUEST set COUNT_FISH = " + std::to_string(c.count) +
                    " where ID_QUEST = 1;");
        // Deleting the rows is not enough: the fisher record in memory still names the quest of
        // the previous case.
        data_->getCurrentFisher()->idQuest = -1;
        if (c.remaining >= 0) {
            startQuest1(c.remaining);
        }
        engine::RefPtr<LayerQuest> dialog = LayerQuest::create();
        ASSERT_TRUE(dialog) << c.remaining;
        EXPECT_EQ(data_->getCurrentFisher()->idQuest, 1) << "a player without a quest gets quest 1";
        ASSERT_EQ(static_cast<int>(dialog->getFishSprites().size()), c.count);
        for (int i = 0; i < c.count; ++i) {
            const engine::Sprite& fish = *dialog->getFishSprites()[i];
            const bool dark = i >= c.coloured;
            EXPECT_EQ(fish.getOpacity(), dark ? 47 : 255) << c.remaining << " fish " << i;
            EXPECT_EQ(fish.getColor().r, dark ? 0 : 255) << c.remaining << " fish " << i;
        }
        EXPECT_EQ(dialog->getQuestLabel()->getString(), c.firstWords);
        EXPECT_EQ(dialog->getRewardLabel()->getString(), "Reward: +50\nGold: +15");
    }
}

TEST_F(LayerQuestTest, OkOnAFinishedQuestPaysOnceClimbsEveryLevelAndShowsTheNextQuest) {
    // A reward of 900 points takes a level-1 player through levels 1, 2 and 3 (100 + 250 + 500).
    execContent("update QUEST set EXPIRIENCE = 900 where ID_QUEST = 1;");
    startQuest1(0);
    ASSERT_TRUE(LayerQuest::showQuest(*screen_));
    run(0.6f);
    LayerQuest* dialog = shownQuest();
    ASSERT_NE(dialog, nullptr);
    dialog->onButtonYes(nullptr);
    // Pressed again before any frame runs, while the dialog is still there. The exact gold and
    // bait counts below would be too high if this press paid as well.
    dialog->onButtonYes(nullptr);
    const FisherRecord& fisher = *data_->getCurrentFisher();
    // Three levels climbed from level 1 give 4, and 900 - 100 - 250 - 500 leaves 50 points.
    EXPECT_EQ(fisher.idFisherLevel, 4);
    EXPECT_EQ(fisher.levelPoint, 50);
    EXPECT_EQ(fisher.gold, 2500 + LayerQuest::questGold(1, 4) + levelUpGold(1, 4));
    EXPECT_EQ(baitsOf(2), 11) << "the bonus bait, once";
    EXPECT_EQ(screen_->state, ST_QUEST) << "the quest screen stays for the next quest";

    run(1.0f);
    LayerQuest* next = shownQuest();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getQuest().questId, 2);
    EXPECT_EQ(next->getQuest().remaining, 10);
    back();
    EXPECT_EQ(screen_->state, ST_OPEN_LEVEL) << "the level-up is shown when the next quest closes";
    // Gold is compared again because the level-up state has been entered since: opening it must
    // not add the level-up gold a second time.
    EXPECT_EQ(fisher.gold, 2500 + LayerQuest::questGold(1, 4) + levelUpGold(1, 4));
}

TEST_F(LayerQuestTest, OkOnAnUnfinishedQuestOnlyCloses) {
    startQuest1(2);
    ASSERT_TRUE(LayerQuest::showQuest(*screen_));
    run(0.6f);
    shownQuest()->onButtonYes(nullptr);
    run(1.5f);
    EXPECT_EQ(shownQuest(), nullptr);
    EXPECT_EQ(screen_->state, ST_START);
    EXPECT_EQ(data_->getCurrentFisher()->gold, 2500);
    EXPECT_EQ(scalar("select COUNT_FISH from db2.FISHER_QUEST"), 2);
}

TEST_F(LayerQuestTest, APaymentThatFailsPaysNothingAndTakesNothing) {
    startQuest1(0);
    // Aborts the insert of a quest row, which makes the payment fail inside the database. The
    // checks then look for leftovers of a half-made payment in both the record and the tables.
    execContent(
        "create trigger db2.NO_NEXT before insert on FISHER_QUEST begin select raise(abort, 'disk full'); "
        "end;");
    ASSERT_TRUE(LayerQuest::showQuest(*screen_));
    run(0.6f);
    shownQuest()->onButtonYes(nullptr);
    run(1.5f);
    const FisherRecord& fisher = *data_->getCurrentFisher();
    EXPECT_EQ(fisher.gold, 2500);
    EXPECT_EQ(fisher.levelPoint, 0);
    EXPECT_EQ(fisher.idQuest, 1);
    EXPECT_EQ(baitsOf(2), 10);
    EXPECT_EQ(scalar("select GOLD from db2.FISHER"), 2500);
    EXPECT_EQ(scalar("select count(*) from db2.FISHER_QUEST where ID_QUEST = 1 and COUNT_FISH = 0"), 1);
    EXPECT_EQ(shownQuest(), nullptr);
    EXPECT_EQ(screen_->state, ST_START);
    EXPECT_TRUE(logged("could not be paid"));
}

TEST_F(LayerQuestTest, AMissingPictureShowsNothingAndLeavesTheSceneIdle) {
    for (const char* picture : {"quest/character.webp", "bait_2.png"}) {
        dropPicture(picture);
        screen_->calls.clear();
        EXPECT_FALSE(LayerQuest::showQuest(*screen_)) << picture;
        // The whole list is compared, so an "open" call before the failure would fail the case
        // too.
        EXPECT_EQ(screen_->calls, (std::vector<std::string>{"close ST_START"})) << picture;
        EXPECT_TRUE(logged(picture));
        EXPECT_EQ(shownQuest(), nullptr);
        // Put back so that the next pass lacks only its own picture.
        addFrame(picture, {120, 120});
    }
}

}  // namespace
