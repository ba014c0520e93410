/*
 * Checks how dialogs reach the game through the installed ScreenHost. A recording host stands in
 * for the scene: it keeps the last state it was sent to and logs the calls that change or show
 * something, in order. The fixture installs it before each case and removes it afterwards, because
 * the current host is shared by the whole program.
 */
#include <string>
#include <vector>

#include "game/ui/DialogExitConfirm.h"
#include "game/ui/DialogMessage.h"
#include "game/ui/MenuState.h"
#include "game/ui/ScreenHost.h"
#include "tests/unit/ui/UiTestEnvironment.h"

namespace {

// A host over the test's plain scene that keeps the state it is sent to and what it was asked.
class RecordingHost : public ScreenHost {
  public:
    explicit RecordingHost(engine::Scene* scene) : scene_(scene) {}

    stateFishing getState() const override { return state; }
    void openScreen(stateFishing screen) override {
        state = screen;
        calls.push_back(std::string("open ") + getStateFishingName(screen));
    }
    void closeScreen(stateFishing next) override {
        state = next;
        calls.push_back(std::string("close ") + getStateFishingName(next));
    }
    engine::Scene* getScreenScene() override { return scene_; }
    // Logged first, then really put on the scene, so that the dialog has a parent and can receive
    // Back.
    void showDialog(LayerDialog* dialog, int tag) override {
        calls.push_back("dialog " + std::to_string(tag));
        dialog->showDialodIn(scene_, tag);
    }
    void showWarning(const std::string& text) override { calls.push_back("warning " + text); }
    void reloadRightMenu() override { calls.push_back("right menu"); }
    void closeApp() override { calls.push_back("close app"); }

    stateFishing state = ST_START;
    std::vector<std::string> calls;

  private:
    engine::Scene* scene_;
};

class ScreenHostTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // The base SetUp comes first because the host is given its scene.
        host_ = std::make_unique<RecordingHost>(scene_.get());
        ScreenHost::install(host_.get());
    }
    void TearDown() override {
        // Uninstalled while host_ still owns the object, so the shared pointer is not left on a
        // destroyed host.
        ScreenHost::uninstall(host_.get());
        UiTest::TearDown();
    }
    std::unique_ptr<RecordingHost> host_;
};

TEST_F(ScreenHostTest, AMessageGoesOnTheHostsSceneAndSendsItToItsReturnStateWhenClosed) {
    // Starts from a state that is not a menu state, so the change to ST_START can only come from
    // closing the message.
    host_->openScreen(ST_OPEN_LEVEL);
    EXPECT_FALSE(isMenuState());
    DialogMessage* message =
        DialogMessage::messageBox("Level", "Well done", "levelup", ST_START, DialogMessage::Button::Close);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getParent(), scene_.get());
    frame();
    back();
    EXPECT_EQ(host_->state, ST_START);
    EXPECT_TRUE(isMenuState());
    // The full order is checked: opened, shown under tag 0, then closed once into the return
    // state.
    EXPECT_EQ(host_->calls, (std::vector<std::string>{"open ST_OPEN_LEVEL", "dialog 0", "close ST_START"}));
}

TEST_F(ScreenHostTest, TheExitConfirmationsYesEndsTheGameThroughTheHost) {
    engine::RefPtr<DialogExitConfirm> dialog = DialogExitConfirm::create();
    ASSERT_TRUE(dialog);
    dialog->showDialod(LayerDialog::kExitConfirmTag);
    EXPECT_EQ(scene_->getChildByTag(LayerDialog::kExitConfirmTag), dialog.get());
    dialog->onButtonYes(nullptr);
    EXPECT_EQ(host_->calls.back(), "close app");
}

TEST_F(ScreenHostTest, AHostThatIsNotCurrentIsNotRemoved) {
    RecordingHost other(scene_.get());
    // This host was never installed, so removing it must leave the current one in place.
    ScreenHost::uninstall(&other);
    EXPECT_EQ(ScreenHost::current(), host_.get());
    ScreenHost::uninstall(host_.get());
    EXPECT_EQ(ScreenHost::current(), nullptr);
    // With no host to ask for a state, the answer is false.
    EXPECT_FALSE(isMenuState());
}

}  // namespace
