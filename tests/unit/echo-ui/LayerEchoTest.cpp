/*
 * Checks the sounder's panel: its scanline, charge cells, bonus icons, charging picture and its
 * sliding in and out of view. Running frames moves the scanline; a finished sweep takes charge
 * from the stored data and moves the sounder to its next phase, and the panel then shows what the
 * sounder reports. Tests steer this through the stored charge, the fixture's clock and direct
 * calls on echo(), and read the outcome from the panel's nodes. The choice of what the panel's
 * button does is tested apart, without a scene.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/fishing/LayerEcho.h"
#include "tests/unit/echo-ui/EchoUiTestEnvironment.h"

namespace {

// Adds helpers that turn the panel's visible parts into values easy to compare: a row of digits
// for the cells, a count for the icons, a position in the container's space.
class LayerEchoTest : public EchoUiTest {
  protected:
    /// The panel on the running scene.
    LayerEcho* makePanel() {
        engine::RefPtr<LayerEcho> panel = LayerEcho::create();
        EXPECT_NE(panel, nullptr);
        if (!panel) {
            return nullptr;
        }
        // The scene takes over ownership here, so the raw pointer returned stays valid after the
        // local reference is gone.
        scene_->addChild(panel);
        return panel.get();
    }
    /// The visible cells as a row of digits, cell 1 first ("11111" when all five show).
    static std::string cellRow(const LayerEcho& panel) {
        std::string row;
        // Cells are numbered from 1, not 0.
        for (int i = 1; i <= 5; ++i) {
            row += panel.getCell(i)->isVisible() ? '1' : '0';
        }
        return row;
    }
    static int visibleIcons(const LayerEcho& panel) {
        int count = 0;
        // Walks the enum by number, so it relies on the bonuses from SMALL_FISH to MYSTERY being
        // consecutive and having an icon each. A bonus added outside this range would not be
        // counted.
        for (int b = ECHO_BONUS_SMALL_FISH; b <= ECHO_BONUS_MYSTERY; ++b) {
            count += panel.getBonusIconFor(static_cast<EchoBonus>(b))->isVisible() ? 1 : 0;
        }
        return count;
    }
    /// Where `node` stands in the panel's container.
    static engine::Vec2 inContainer(const LayerEcho& panel, const engine::Node& node) {
        // Goes through world space because a node's position is relative to its own parent. The
        // icon's parent can move, and this still gives the place where the icon is seen.
        return panel.getContainer()->convertToNodeSpace(
            node.getParent()->convertToWorldSpace(node.getPosition()));
    }
};

TEST_F(LayerEchoTest, SweepsDriveTheSounderThroughItsPhasesAndRevealTheBonus) {
    // Two sweeps of waiting after a reset, show phases of two sweeps, wait phases of three.
    addSounder(1, 1.0f, 2, 3, 3, 2, 2);
    LayerEcho* panel = makePanel();
    ASSERT_NE(panel, nullptr);
    betweenCasts();
    // Indexed by sweep - 1. The show phase begins as sweep 2 ends and covers the checks after
    // sweeps 2 and 3; three waiting sweeps follow (4, 5, 6), and the next show phase begins as
    // sweep 7 ends.
    const bool expectedShowing[] = {false, true, true, false, false, false, true, true};

    double clock = 0.0;
    // Takes a time counted from the start of the test and runs just the frames since the last
    // call, so the times passed must not go backwards.
    auto runUntil = [&](double t) {
        run(static_cast<float>(t - clock));
        clock = t;
    };
    for (int sweep = 1; sweep <= 8; ++sweep) {
        SCOPED_TRACE("sweep " + std::to_string(sweep));
        const double sweepEnd = 4.0 * sweep;
        // A sweep lasts 4 seconds. Half a second into the next one the scanline has gone 0.75 *
        // 200 * 0.5 = 75 points from the left edge at -100, so it stands near -25. It moves 2.5
        // points a frame, and the tolerance of 3 allows for about one frame.
        runUntil(sweepEnd + 0.5);
        // Half a second after the sweep ended: the scanline runs again from the left edge.
        EXPECT_NEAR(panel->getScanline()->getPositionX(), -0.5f * kFrameWidth + 0.75f * kFrameWidth * 0.5f,
                    3.0f);
        // Charge is taken once per finished sweep, 4 units at 1 unit a second: 996 after the
        // first, 968 after the eighth. The half second already run of the next sweep is not yet
        // charged.
        EXPECT_FLOAT_EQ(storedCharge(), 1000.0f - 4.0f * sweep);
        EXPECT_EQ(echo()->isShowing(), expectedShowing[sweep - 1]);
        engine::Sprite* icon = panel->getBonusIcon();
        if (!expectedShowing[sweep - 1]) {
            EXPECT_EQ(icon, nullptr);
            EXPECT_EQ(visibleIcons(*panel), 0);
            continue;
        }
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon, panel->getBonusIconFor(echo()->getCurrentBonus()));
        EXPECT_EQ(visibleIcons(*panel), 1);
        // The window uncovers the icon, which stands still at the panel's centre, then it fades.
        EXPECT_NEAR(inContainer(*panel, *icon).x, 0.0f, 1.0f);
        EXPECT_EQ(icon->getOpacity(), 255);
        runUntil(sweepEnd + 1.5);
        EXPECT_NEAR(inContainer(*panel, *icon).x, 0.0f, 1.0f);
        // At 150 points a second the 200 point frame is crossed in about 1.33 seconds, so after
        // 1.5 the window rests at the right edge, 100, while the icon has kept its place.
        EXPECT_NEAR(panel->getIconWindow()->getPositionX(), 0.5f * kFrameWidth, 0.01f);
        // Shortly before the sweep ends at 4 seconds. The icon must have faded out fully by then.
        runUntil(sweepEnd + 3.8);
        EXPECT_EQ(icon->getOpacity(), 0);
    }
}

TEST_F(LayerEchoTest, AnEmptySounderShowsTheChargingPictureUntilTheHourIsOver) {
    addSounder(1, 1.0f, 2, 3, 3, 2, 2);
    LayerEcho* panel = makePanel();
    ASSERT_NE(panel, nullptr);
    // Exactly one sweep's worth of charge, so the first sweep empties the sounder and recharging
    // begins by itself.
    setCharge(4.0f);
    run(4.5f);
    EXPECT_TRUE(echo()->isCharging());
    EXPECT_TRUE(panel->getChargingPicture()->isVisible());
    EXPECT_FALSE(panel->getScanline()->isVisible());
    EXPECT_EQ(cellRow(*panel), "00000");

    // Twelve seconds of frames do not end the recharge, as it follows the fixture's clock and not
    // the game time.
    run(8.0f);
    EXPECT_TRUE(panel->getChargingPicture()->isVisible());
    // One second past the hour. The panel does not change at this call: frames have to run before
    // it notices that the recharge is over.
    setClock(3601);
    run(4.0f);
    EXPECT_FALSE(echo()->isCharging());
    EXPECT_FALSE(panel->getChargingPicture()->isVisible());
    EXPECT_TRUE(panel->getScanline()->isVisible());
    EXPECT_EQ(cellRow(*panel), "11111");
}

TEST_F(LayerEchoTest, CellsFollowTheCharge) {
    LayerEcho* panel = makePanel();
    ASSERT_NE(panel, nullptr);
    // Cells go out from cell 1 on, at 900, 750, 500 and 250. The limit itself belongs to the lower
    // step: 901 shows five cells, 900 shows four. The last cell stays lit for any charge left,
    // even 0.5.
    const struct {
        float charge;
        const char* cells;
    } cases[] = {{1000.0f, "11111"}, {901.0f, "11111"}, {900.0f, "01111"}, {751.0f, "01111"},
                 {750.0f, "00111"},  {501.0f, "00111"}, {500.0f, "00011"}, {251.0f, "00011"},
                 {250.0f, "00001"},  {0.5f, "00001"}};
    for (const auto& c : cases) {
        setCharge(c.charge);
        // Called directly, so the cells are checked without running frames, which could use up
        // charge.
        panel->checkCharge();
        EXPECT_EQ(cellRow(*panel), c.cells) << "charge " << c.charge;
    }
}

TEST_F(LayerEchoTest, ShowsTucksAndHidesOnlyWithASounder) {
    LayerEcho* panel = makePanel();
    ASSERT_NE(panel, nullptr);
    // The frame takes at most a quarter of the width and 15 % of the height: 0.9 here.
    EXPECT_FLOAT_EQ(panel->getPanelWidth(), 180.0f);
    // The container's centre stands 0.45 of the width from the right edge, at 720 - 81 = 639, so 9
    // of the panel's 180 points lie outside the window. The top edge is at 86 % of the height.
    const engine::Vec2 shown = panel->getShownPosition();
    EXPECT_FLOAT_EQ(shown.x, 720.0f - 0.45f * 180.0f);
    EXPECT_FLOAT_EQ(shown.y, 0.86f * 1280.0f - 0.5f * 0.9f * kFrameHeight);
    // One full panel width further right: centre 819, left edge 729, past the window's 720.
    const engine::Vec2 hidden = shown + engine::Vec2(180.0f, 0.0f);
    auto at = [&](engine::Vec2 expected) {
        EXPECT_NEAR(panel->getContainer()->getPositionX(), expected.x, 0.01f);
        EXPECT_NEAR(panel->getContainer()->getPositionY(), expected.y, 0.01f);
    };
    EXPECT_TRUE(panel->isHidden());
    at(hidden);

    // Without a sounder the panel stays out of view.
    panel->show();
    // The runs of 0.3 seconds after showing and 0.2 after hiding are long enough for the slide to
    // end. Checked sooner, the container could still be on its way.
    run(0.3f);
    EXPECT_TRUE(panel->isHidden());
    at(hidden);

    addSounder(1, 1.0f, 2, 3, 3, 2, 2);
    panel->show();
    run(0.3f);
    EXPECT_FALSE(panel->isHidden());
    at(shown);
    panel->hide(true);
    run(0.2f);
    EXPECT_TRUE(panel->isTucked());
    // Tucked means moved by 0.8 of the width, to 783, which leaves a strip of 27 points in the
    // window.
    at(shown + engine::Vec2(0.8f * 180.0f, 0.0f));
    // Tucking a panel that is already tucked must not push it a second step to the right.
    panel->hide(true);
    run(0.2f);
    at(shown + engine::Vec2(0.8f * 180.0f, 0.0f));
    panel->changePartHide();
    run(0.3f);
    EXPECT_FALSE(panel->isTucked());
    at(shown);
    panel->changePartHide();
    run(0.2f);
    EXPECT_TRUE(panel->isTucked());
    // Brings the panel fully into view again, so that the complete hide below starts from the
    // shown position and not from the strip.
    panel->changePartHide();
    run(0.3f);
    panel->hide(false);
    run(0.2f);
    EXPECT_TRUE(panel->isHidden());
    at(hidden);
    panel->hide(false);
    // Asking a fully hidden panel to tuck must not pull its strip back into view.
    panel->hide(true);
    run(0.2f);
    at(hidden);
}

TEST_F(LayerEchoTest, ShowsTheIconOfEachBonus) {
    addSounder(2, 1.0f, 2, 3, 3, 2, 2);
    LayerEcho* panel = makePanel();
    ASSERT_NE(panel, nullptr);
    // Indexed by the bonus value, so the order must follow the enum. Entry 0 stands for no bonus;
    // the range checks in the loop keep it and anything past the end from being read.
    const char* expected[] = {nullptr,
                              "echo_single_fish.png",
                              "echo_multiple_fish.png",
                              "echo_big_fish.png",
                              "echo_crystal.png",
                              "echo_question.png"};
    std::set<int> seen;
    // Bonuses are drawn until all five kinds have come up. The limit of 5000 draws ends the loop
    // if one kind does not appear, and the size check after it then fails.
    for (int draw = 0; draw < 5000 && seen.size() < 5; ++draw) {
        echo()->generateBonus(true);
        // Read straight after the draw with no frame between, so the panel has to reflect the
        // sounder's bonus at once, with the right picture and one visible icon.
        const EchoBonus bonus = panel->getCurrentBonus();
        ASSERT_EQ(bonus, echo()->getCurrentBonus());
        ASSERT_GE(bonus, ECHO_BONUS_SMALL_FISH);
        ASSERT_LE(bonus, ECHO_BONUS_MYSTERY);
        ASSERT_TRUE(shows(panel->getBonusIcon(), expected[bonus])) << "bonus " << bonus;
        ASSERT_EQ(visibleIcons(*panel), 1);
        seen.insert(bonus);
    }
    EXPECT_EQ(seen.size(), 5u);

    // A reset drops the bonus: no icon.
    echo()->reset(false);
    EXPECT_EQ(panel->getCurrentBonus(), ECHO_BONUS_NONE);
    EXPECT_EQ(panel->getBonusIcon(), nullptr);
    EXPECT_EQ(visibleIcons(*panel), 0);
}

// Needs no scene, since getButtonAction() is called on the class with just the state and the cast
// flag.
TEST(LayerEchoButtonTest, OpensTheDialogOnlyBetweenCastsAndTucksDuringTheCast) {
    using Action = LayerEcho::ButtonAction;
    // The flag matters for ST_START and ST_TARGET: the same state opens the dialog without a cast
    // and does nothing with one. From swing to nibble the button tucks the panel; from the pull to
    // the catch or loss, and in the other listed screens, it does nothing.
    const struct {
        stateFishing state;
        bool castInProgress;
        Action action;
    } cases[] = {
        {ST_START, false, Action::OpenDialog}, {ST_TARGET, false, Action::OpenDialog},
        {ST_START, true, Action::None},        {ST_TARGET, true, Action::None},
        {ST_SWING, true, Action::TuckToggle},  {ST_CAST, true, Action::TuckToggle},
        {ST_WAIT, true, Action::TuckToggle},   {ST_NIBBLE, true, Action::TuckToggle},
        {ST_PULL, true, Action::None},         {ST_ANGLING, true, Action::None},
        {ST_CATCH, true, Action::None},        {ST_LOST, true, Action::None},
        {ST_ECHO_DIALOG, false, Action::None}, {ST_SHOP, false, Action::None},
        {ST_WARNING, false, Action::None},     {ST_LOADING, false, Action::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LayerEcho::getButtonAction(c.state, c.castInProgress), c.action)
            << getStateFishingName(c.state) << " castInProgress " << c.castInProgress;
    }
}

}  // namespace
