#include <gtest/gtest.h>

#include <string>

#include "engine/ui/MenuItem.h"
#include "game/fishing/Echo.h"
#include "game/fishing/EchoDialog.h"
#include "game/fishing/LayerEcho.h"
#include "tests/unit/scene/SceneTestEnvironment.h"

namespace {

// The echo sounder in the real fishing scene over the built resources: its panel's button and its dialog.
class EchoSceneTest : public SceneTest {
  protected:
    /// The scene aiming, with sounder 1 equipped and the panel in view.
    LayerEcho* aimWithSounder() {
        openData();
        data_->selectEcho(1);
        startScene();
        EXPECT_TRUE(runUntil(ST_TARGET, 2.0f));
        runFor(0.3f);
        LayerEcho* panel = scene_->getLayers().echo;
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    /// A point of the panel's button that is on the screen, in window points.
    static engine::Vec2 buttonPoint(const LayerEcho& panel) {
        const engine::Node* container = panel.getContainer();
        const engine::Vec2 centre = container->convertToWorldSpace(engine::Vec2());
        // A tucked panel leaves only a strip at the window's right edge.
        return panel.isTucked() ? engine::Vec2(centre.x - 0.45f * panel.getPanelWidth(), centre.y) : centre;
    }
    EchoDialog* shownDialog() const {
        for (const auto& child : scene_->getChildren()) {
            if (auto* dialog = dynamic_cast<EchoDialog*>(child.get())) {
                return dialog->isClosing() ? nullptr : dialog;
            }
        }
        return nullptr;
    }
    int dialogEvents(const std::string& value) const {
        int count = 0;
        for (const SceneEvent& e : events("dialog")) {
            count += e.value == value ? 1 : 0;
        }
        return count;
    }
};

TEST_F(EchoSceneTest, TheButtonOpensTheDialogBetweenCastsAndItsCrossGoesBackToTheStart) {
    LayerEcho* panel = aimWithSounder();
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->isHidden());

    touch(buttonPoint(*panel));
    ASSERT_TRUE(runUntil(ST_ECHO_DIALOG, 0.2f));
    step(2);
    EchoDialog* dialog = shownDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialogEvents("+EchoDialog"), 1);
    EXPECT_FALSE(Echo::getInstance()->consumeCharge);
    runFor(0.4f);
    EXPECT_TRUE(panel->isHidden());

    // After the slide-in, the cross closes it and the scene is back between casts with the panel in view.
    runFor(0.3f);
    engine::Node* cross = dialog->getButtonCross()->getParent();
    touch(cross->getParent()->convertToWorldSpace(cross->getPosition()));
    EXPECT_EQ(dialogEvents("-EchoDialog"), 1);
    ASSERT_TRUE(runUntil(ST_TARGET, 1.0f));
    runFor(0.5f);
    EXPECT_FALSE(panel->isHidden());
    EXPECT_TRUE(Echo::getInstance()->consumeCharge);
}

TEST_F(EchoSceneTest, DuringTheCastTheButtonOnlyTucksAndUntucksThePanel) {
    LayerEcho* panel = aimWithSounder();
    ASSERT_NE(panel, nullptr);
    flick();
    ASSERT_TRUE(runUntil(ST_WAIT, 4.0f));
    runFor(0.3f);
    ASSERT_TRUE(panel->isTucked());

    touch(buttonPoint(*panel));
    runFor(0.3f);
    EXPECT_FALSE(panel->isTucked());
    EXPECT_FALSE(panel->isHidden());
    touch(buttonPoint(*panel));
    runFor(0.3f);
    EXPECT_TRUE(panel->isTucked());
    EXPECT_EQ(scene_->getState(), ST_WAIT);
    EXPECT_EQ(dialogEvents("+EchoDialog"), 0);
}

}  // namespace
