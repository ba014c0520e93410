/*
 * Checks the panel with the fisher's level, experience, silver and gold: its layout in different
 * windows, its contents and the moving float icon. The panel copies the profile when it is created
 * or when refresh is called, so a change of money shows only after a refresh. A static pointer
 * lets other code find the live panel.
 */
#include <gtest/gtest.h>

#include "game/fishing/LayerIndicators.h"
#include "tests/unit/layers/LayersTestSupport.h"

namespace {

class LayerIndicatorsTest : public LayersTest {};

TEST_F(LayerIndicatorsTest, PanelIsAFortiethOfTheWidthHighAndComesDownOnTallScreens) {
    struct Case {
        float w, h;
        float panelHeight;
        float panelY;
    };
    // The panel is 0.075 of the window's width high, so 1080 gives 81. Its centre lies two panel
    // heights below the top at 1080 x 1920 (1920 - 162 = 1758) and at 720 x 1280, but one height
    // below it in the less tall windows: 480 x 800 gives 800 - 36 = 764.
    for (const Case c : {Case{1080, 1920, 81, 1758}, Case{1920, 1080, 144, 936}, Case{720, 1280, 54, 1172},
                         Case{480, 800, 36, 764}, Case{720, 1000, 54, 946}}) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        // The window is set before the panel is created, because the layout is worked out from its
        // size.
        setWindow(c.w, c.h);
        auto panel = LayerIndicators::create();
        ASSERT_NE(panel, nullptr);
        // ind_bg.png is 80 high.
        EXPECT_NEAR(80.0f * panel->getPanelScale(), c.panelHeight, 1e-3);
        EXPECT_NEAR(panel->getPanelY(), c.panelY, 1e-3);
        EXPECT_NEAR(panel->getHeightIndicator(), 0.135f * c.w, 1e-3);
        EXPECT_NEAR(panel->getGoldIcon()->getPositionY(), c.panelY, 1e-3);
        EXPECT_NEAR(panel->getSilverIcon()->getPositionY(), c.panelY - 40.0f * panel->getPanelScale(), 1e-3);
    }
}

TEST_F(LayerIndicatorsTest, TheLivePanelIsReachableUntilItIsDestroyed) {
    EXPECT_EQ(LayerIndicators::indicators, nullptr);
    auto panel = LayerIndicators::create();
    EXPECT_EQ(LayerIndicators::indicators, panel.get());
    // The panel was not added to a scene, so this drops the last reference, and its destruction
    // clears the static pointer.
    panel = nullptr;
    EXPECT_EQ(LayerIndicators::indicators, nullptr);
}

TEST_F(LayerIndicatorsTest, RefreshShowsTheProfileAfterMoneyAndExperienceChange) {
    auto panel = LayerIndicators::create();
    scene_->addChild(panel);
    FisherRecord* fisher = data_->getCurrentFisher();
    EXPECT_EQ(panel->getSilverLabel()->getString(), std::to_string(fisher->silver));
    EXPECT_EQ(panel->getGoldLabel()->getString(), std::to_string(fisher->gold));

    data_->addSilver(1234);
    data_->addGold(7);
    fisher->levelPoint = data_->getFisherLevelExperience(fisher->idFisherLevel) / 2;
    LayerIndicators::indicators->refresh();
    EXPECT_EQ(panel->getSilverLabel()->getString(), std::to_string(fisher->silver));
    EXPECT_EQ(panel->getGoldLabel()->getString(), std::to_string(fisher->gold));
    EXPECT_EQ(panel->getLevelLabel()->getString(), std::to_string(fisher->idFisherLevel));
    // Half the level's experience: the bar shows its right half.
    EXPECT_FLOAT_EQ(panel->getExpBar()->getScaleX(), 0.5f);
    EXPECT_EQ(panel->getExpBar()->getAnchorPoint(), engine::Vec2(1.0f, 0.5f));

    // updateValues shows the given numbers without asking the profile, and the bar's scale is not
    // held at 1.
    panel->updateValues(12, 1.25f, 5, 6);
    EXPECT_EQ(panel->getLevelLabel()->getString(), "12");
    EXPECT_FLOAT_EQ(panel->getExpBar()->getScaleX(), 1.25f);
    EXPECT_EQ(panel->getSilverLabel()->getString(), "5");
    EXPECT_EQ(panel->getGoldLabel()->getString(), "6");
}

TEST_F(LayerIndicatorsTest, ALevelWithoutExperienceToGainShowsAFullBar) {
    auto panel = LayerIndicators::create();
    // With no experience to gain there is nothing to divide by, so the bar is expected to be full.
    data_->getCurrentFisher()->idFisherLevel = 999;
    panel->refresh();
    EXPECT_FLOAT_EQ(panel->getExpBar()->getScaleX(), 1.0f);
}

TEST_F(LayerIndicatorsTest, TheFloatIconBobsAndRocksForEver) {
    auto panel = LayerIndicators::create();
    scene_->addChild(panel);
    engine::Sprite* icon = panel->getFloatIcon();
    const engine::Vec2 start = icon->getPosition();
    // ind_float.png is 70 high: down 2 * 0.05 * 70 = 7 at 1.12 s, back at 2.24 s.
    step(0.02f, 40);
    EXPECT_NEAR(icon->getRotation(), 5.0f, 1e-2);
    step(0.02f, 16);
    EXPECT_NEAR(icon->getPositionY(), start.y - 7.0f, 1e-2);
    step(0.02f, 56);
    EXPECT_NEAR(icon->getPositionY(), start.y, 1e-2);
    step(0.02f, 48);
    EXPECT_NEAR(icon->getRotation(), 0.0f, 1e-2);
    // Both motions are still running after a full bob, so they repeat instead of ending.
    EXPECT_EQ(icon->getNumberOfRunningActions(), 2u);
}

}  // namespace
