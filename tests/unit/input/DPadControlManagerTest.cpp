// The registry of controls by screen and tag: replacement, links, defaults and pressing by name, then the
// focus that keys move over a running scene.
#include "game/input/DPadControlManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "game/input/DPadControlElement.h"
#include "game/input/DPadControlMenuItem.h"
#include "game/input/DPadControlNode.h"
#include "game/shell/GameLifetime.h"

namespace {

using Key = engine::EventKeyboard::KeyCode;

// Runs the controls inside a real director, scene and menu, with frames advanced by hand. The
// members are public because the table in RegistryCases reaches them through a plain DPadTest
// reference, which protected access would not allow from a derived test class.
class DPadTest : public ::testing::Test {
  public:
    void SetUp() override {
        // The reset runs here as well as in TearDown, so a test does not depend on what ran
        // earlier in the process.
        GameLifetime::resetAll();
        engine::Director::getInstance()->setFrameSize(engine::Size(720.0f, 1280.0f));
        texture_ = engine::Texture2D::createWithImage(engine::Image(64, 64));
        for (const char* name : {"button.png", "indicator_0.png", "indicator_1.png", "indicator_2.png"}) {
            // Each frame is 64 x 32, the size the indicator positions and scales below are worked
            // out from. The local `frame` hides the method of that name within this loop only.
            auto frame = engine::SpriteFrame::create(texture_.get(), engine::Rect(0, 0, 64, 32));
            engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame.get(), name);
        }
        scene_ = engine::Scene::create();
        menu_ = engine::Menu::create();
        scene_->addChild(menu_);
        engine::Director::getInstance()->runWithScene(scene_);
        // One pass of the main loop runs before the test body, so the scene has been through a
        // frame when the first control is added.
        frame();
    }
    void TearDown() override {
        // The fixture lets go of its nodes before the reset, so that it does not keep controls
        // alive past the singletons they are registered with.
        buttons_.clear();
        menu_ = nullptr;
        scene_ = nullptr;
        GameLifetime::resetAll();
    }
    void frame() { engine::Director::getInstance()->mainLoop(1.0f / 60.0f); }
    DPadControlManager& manager() { return *DPadControlManager::getInstance(); }

    /// A button of `screen` named `tag` at (x, y) that records its presses in `pressed`.
    DPadControlMenuItem* button(const std::string& screen, const std::string& tag, float x = 100,
                                float y = 100, const std::string& indicator = "std") {
        auto item =
            DPadControlMenuItem::create(engine::Sprite::createWithSpriteFrameName("button.png").get(),
                                        nullptr, [this, tag](engine::Ref*) { pressed.push_back(tag); });
        item->setPosition(x, y);
        // Registers the item with the manager under screen and tag; a later item with the same
        // pair takes the place of this one.
        item->setParams(screen, tag, indicator);
        menu_->addChild(item);
        // This second reference keeps the item alive after it leaves the menu. A test that wants
        // it destroyed has to drop both, and the returned raw pointer is dangling from then on.
        buttons_.push_back(item);
        return item.get();
    }
    /// A key pressed as the scene forwards it; true when it was used.
    bool key(Key code) { return manager().applyKey(code, nullptr); }
    void touch(engine::Vec2 at) {
        auto& dispatcher = engine::Director::getInstance()->getEventDispatcher();
        // Began and ended share the touch id 1 and the position, which makes a tap without
        // movement.
        dispatcher.dispatchTouch(engine::EventTouch::EventCode::BEGAN, 1, at);
        dispatcher.dispatchTouch(engine::EventTouch::EventCode::ENDED, 1, at);
    }

    std::vector<std::string> pressed;
    engine::RefPtr<engine::Scene> scene_;
    engine::RefPtr<engine::Menu> menu_;
    std::vector<engine::RefPtr<DPadControlMenuItem>> buttons_;

  private:
    engine::RefPtr<engine::Texture2D> texture_;
};

TEST_F(DPadTest, RegistryCases) {
    // Each case runs on a fresh registry; `check` says what must hold after `act`.
    struct Case {
        const char* name;
        // Plain function pointers take only lambdas without captures, so a case gets all its state
        // through the fixture reference.
        void (*act)(DPadTest&);
        void (*check)(DPadTest&);
    };
    const Case cases[] = {
        {"trigger on a missing element does nothing",
         [](DPadTest& t) { t.manager().trigger("main", "nothing"); },
         [](DPadTest& t) { EXPECT_TRUE(t.pressed.empty()); }},
        {"trigger presses a disabled element",
         [](DPadTest& t) {
             t.button("main", "records");
             t.manager().setEnableElement("main", "records", false);
             // trigger() goes past the manager's enabled flag, whereas the Enter key respects it,
             // as the test for that key shows.
             t.manager().trigger("main", "records");
         },
         [](DPadTest& t) { EXPECT_EQ(t.pressed, std::vector<std::string>{"records"}); }},
        {"a second element replaces the first, which leaves it in place when it goes",
         [](DPadTest& t) {
             t.button("main", "box");
             auto second =
                 DPadControlMenuItem::create(engine::Sprite::createWithSpriteFrameName("button.png").get(),
                                             nullptr, [&t](engine::Ref*) { t.pressed.push_back("second"); });
             // The second item is never added to the menu, so `buttons_` alone keeps it alive.
             // When the first one is destroyed it must not take away the entry that now belongs to
             // the second.
             second->setParams("main", "box", "std");
             t.buttons_.push_back(second);
             t.menu_->removeChild(t.buttons_.front().get());
             t.buttons_.front() = nullptr;  // the first button is destroyed
             t.manager().trigger("main", "box");
         },
         [](DPadTest& t) {
             EXPECT_TRUE(t.manager().isExists("main", "box"));
             EXPECT_EQ(t.pressed, std::vector<std::string>{"second"});
         }},
        {"a destroyed element leaves the registry",
         [](DPadTest& t) {
             t.button("main", "box");
             // The menu and `buttons_` each hold a reference, so both have to be emptied before
             // the item is destroyed and leaves the registry.
             t.menu_->removeAllChildren();
             t.buttons_.clear();
         },
         [](DPadTest& t) { EXPECT_FALSE(t.manager().isExists("main", "box")); }},
        {"two links through b give b both neighbours",
         [](DPadTest& t) {
             // A link is written on both ends: a-b gives b its left side and b-c its right side.
             // The second call must add to the entry of b and not start it afresh. No control is
             // registered here, since links work on tags alone.
             t.manager().setLeftToRight("main", "a", "b");
             t.manager().setLeftToRight("main", "b", "c");
         },
         [](DPadTest& t) {
             const ControlElementTree* b = t.manager().getLinks("main", "b");
             ASSERT_NE(b, nullptr);
             EXPECT_EQ(b->left, "a");
             EXPECT_EQ(b->right, "c");
             // The letter and pad keys act as directions too: D goes right from a to b, and the
             // pad's left goes from c back to b.
             EXPECT_EQ(t.manager().findNext("a", "main", Key::KEY_D), "b");
             EXPECT_EQ(t.manager().findNext("c", "main", Key::KEY_DPAD_LEFT), "b");
             EXPECT_EQ(t.manager().findNext("b", "main", Key::KEY_UP_ARROW), "");
         }},
        {"a vertical link keeps the horizontal ones and an empty side is skipped",
         [](DPadTest& t) {
             t.manager().setLeftToRight("main", "a", "b");
             t.manager().setTopToBottom("main", "a", "");
             t.manager().setTopToBottom("main", "top", "a");
         },
         [](DPadTest& t) {
             const ControlElementTree* a = t.manager().getLinks("main", "a");
             ASSERT_NE(a, nullptr);
             EXPECT_EQ(a->right, "b");
             EXPECT_EQ(a->up, "top");
             EXPECT_EQ(a->down, "");
             EXPECT_EQ(t.manager().getLinks("main", ""), nullptr);
             EXPECT_EQ(t.manager().findNext("top", "main", Key::KEY_S), "a");
         }},
        {"queries of unknown names create nothing",
         [](DPadTest& t) {
             // Looking up or switching an unknown name must not insert an entry as a side effect,
             // which the check sees through getLinks().
             t.manager().setEnableElement("ghost", "x", true);
             EXPECT_FALSE(t.manager().isElementEnabled("ghost", "x"));
             EXPECT_EQ(t.manager().findNext("x", "ghost", Key::KEY_W), "");
         },
         [](DPadTest& t) { EXPECT_EQ(t.manager().getLinks("ghost", "x"), nullptr); }},
        {"deleting the default moves it to the smallest remaining tag",
         [](DPadTest& t) {
             t.button("shop", "item2");
             t.button("shop", "item0");
             t.button("shop", "item1");
             t.manager().setDefault("shop", "item2");
             // Only the registration goes; the button itself still lives in the menu. Of the
             // remaining item0 and item1, item0 sorts first and becomes the default.
             t.manager().deleteIfExist("shop", "item2");
         },
         [](DPadTest& t) {
             EXPECT_EQ(t.manager().getDefault("shop"), "item0");
             EXPECT_FALSE(t.manager().isExists("shop", "item2"));
         }},
        {"clearing a screen forgets its elements, links and default",
         [](DPadTest& t) {
             t.button("box_menu", "lure");
             t.manager().setDefault("box_menu", "lure");
             // The link names a tag that was never registered, so clearing has to drop links
             // separately from elements.
             t.manager().setLeftToRight("box_menu", "lure", "bait");
             t.manager().clearScreen("box_menu");
         },
         [](DPadTest& t) {
             EXPECT_FALSE(t.manager().isExists("box_menu", "lure"));
             EXPECT_EQ(t.manager().getLinks("box_menu", "lure"), nullptr);
             EXPECT_EQ(t.manager().getDefault("box_menu"), "");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: the buttons of the previous case are destroyed while their manager
        // still exists, and only then is the manager dropped. The other way round, they would
        // unregister after their registry had gone.
        menu_->removeAllChildren();
        buttons_.clear();
        DPadControlManager::destroyInstance();
        pressed.clear();
        c.act(*this);
        // A failed ASSERT inside a check leaves only that lambda, so the remaining cases still
        // run; the trace above tells which case failed.
        c.check(*this);
    }
}

TEST_F(DPadTest, ActivatingAScreenFocusesItsLastFocusedElseItsDefault) {
    button("main", "records");
    button("main", "quest");
    // The column is listed from top to bottom, so Up from records leads to quest.
    manager().linkColumn("main", {"quest", "records"});
    manager().setDefault("main", "records");
    manager().activateScreen("main");
    EXPECT_EQ(manager().getActiveTag(), "records");
    key(Key::KEY_UP_ARROW);  // shows the indicator
    key(Key::KEY_UP_ARROW);
    EXPECT_EQ(manager().getActiveTag(), "quest");
    // Nothing is registered for this screen, so no screen is active afterwards. What main last
    // focused survives this, and coming back lands on quest rather than on the default.
    manager().activateScreen("empty");
    EXPECT_EQ(manager().getActiveScreen(), "");
    manager().activateScreen("main");
    EXPECT_EQ(manager().getActiveTag(), "quest");
    // With the memory cleared, the default decides again.
    manager().clearLastActive("main");
    manager().activateScreen("main");
    EXPECT_EQ(manager().getActiveTag(), "records");
}

TEST_F(DPadTest, KeysPassOverMissingAndDisabledElementsAndALoopOfThemEnds) {
    button("shop", "a");
    button("shop", "c");
    button("shop", "d");
    // a -> b (never registered) -> c (disabled) -> d; and d -> e -> f -> e (a loop with nothing to stop on).
    manager().linkRow("shop", {"a", "b", "c", "d", "e", "f"});
    // Gives f a right neighbour and also turns the left side of e from d to f. A search to the
    // right from d then runs e, f, e and would go on forever without a check for tags already
    // visited.
    manager().setLeftToRight("shop", "f", "e");
    button("shop", "e");
    button("shop", "f");
    // Switching comes after the buttons are made, because it has no effect on a tag that is not
    // registered.
    manager().setEnableElement("shop", "c", false);
    manager().setEnableElement("shop", "e", false);
    manager().setEnableElement("shop", "f", false);
    manager().activateControl("shop", "a");
    EXPECT_TRUE(key(Key::KEY_RIGHT_ARROW));  // the first key shows the indicator only
    EXPECT_EQ(manager().getActiveTag(), "a");
    EXPECT_TRUE(key(Key::KEY_RIGHT_ARROW));
    // One key press crosses both gaps: b is missing and c is disabled, so the focus goes from a
    // straight to d.
    EXPECT_EQ(manager().getActiveTag(), "d");
    EXPECT_FALSE(key(Key::KEY_DPAD_RIGHT));  // the search ends in the loop e <-> f
    EXPECT_EQ(manager().getActiveTag(), "d");
    // A acts as left, and the way back passes over c and b in the same manner.
    EXPECT_TRUE(key(Key::KEY_A));
    EXPECT_EQ(manager().getActiveTag(), "a");
    manager().setEnabled(false);
    // A switched-off manager reports the key as unused, which leaves it to others, and keeps the
    // focus where it was.
    EXPECT_FALSE(key(Key::KEY_RIGHT_ARROW));
    EXPECT_EQ(manager().getActiveTag(), "a");
}

TEST_F(DPadTest, AScreenBuildsAnElementScrolledOutOfViewBeforeTheFocusMovesOnIt) {
    // A list of rows a..d linked top to bottom of which only a and b are built; the screen builds what it
    // is asked to show (c), and d cannot be built (it stays missing and is passed over).
    button("list", "a");
    button("list", "b");
    manager().linkColumn("list", {"a", "b", "c", "d"});
    std::vector<std::string> revealed;
    // The handler holds a reference to the local `revealed`, so it has to be taken off again
    // before the test ends, as happens further down.
    manager().setRevealHandler("list", [&](const std::string& tag) {
        revealed.push_back(tag);
        // The handler is called for c twice, and without this test the second call would build
        // another c in place of the first.
        if (tag == "c" && !manager().isExists("list", "c")) {
            button("list", "c");
        }
    });
    manager().activateControl("list", "a");
    key(Key::KEY_DOWN_ARROW);  // shows the indicator
    EXPECT_TRUE(key(Key::KEY_DOWN_ARROW));
    EXPECT_EQ(manager().getActiveTag(), "b");
    EXPECT_EQ(revealed, std::vector<std::string>{"b"}) << "a shown element is still scrolled fully in";
    revealed.clear();
    EXPECT_TRUE(key(Key::KEY_DOWN_ARROW));
    EXPECT_EQ(manager().getActiveTag(), "c");
    // Asked once because c is missing and once more when it is there to be scrolled in, while b,
    // which existed, was asked for once.
    EXPECT_EQ(revealed, (std::vector<std::string>{"c", "c"}));
    revealed.clear();
    // The handler is asked for d but builds nothing, and d has no link further down, so the key
    // goes unused and the focus stays.
    EXPECT_FALSE(key(Key::KEY_DOWN_ARROW));
    EXPECT_EQ(manager().getActiveTag(), "c");
    EXPECT_EQ(revealed, std::vector<std::string>{"d"});
    // Without a handler a missing element is passed over as before.
    manager().setRevealHandler("list", nullptr);
    EXPECT_TRUE(key(Key::KEY_UP_ARROW));
    EXPECT_EQ(manager().getActiveTag(), "b");
}

TEST_F(DPadTest, ARebuiltElementTakesOverTheFocusAndTheOldOneLeavesNothingBehind) {
    button("list", "row");
    manager().activateControl("list", "row");
    {
        // The row is built again under the same name while the old one still lives, then the old one
        // goes: the focus is on the new one and never on the destroyed one.
        engine::RefPtr<engine::Sprite> picture = engine::Sprite::createWithSpriteFrameName("button.png");
        scene_->addChild(picture);
        // Registering under the same screen and tag moves the focus to this element while the old
        // button is still alive.
        DPadControlElement rebuilt(
            "list", "row", "std", [this](engine::Ref*) { pressed.push_back("new"); }, picture.get());
        // Takes away the menu's reference; clearing `buttons_` then drops the last one and
        // destroys the old button.
        buttons_.back()->removeFromParent();
        buttons_.clear();
        EXPECT_EQ(manager().getFocused(), &rebuilt);
        key(Key::KEY_ENTER);  // shows the indicator
        key(Key::KEY_ENTER);
        EXPECT_EQ(pressed, std::vector<std::string>{"new"});
    }
    // `rebuilt` was destroyed at the end of the block, ahead of `picture`, which was declared
    // before it. No other element has the name this time, so the focus is empty and the tag is
    // remembered as removed.
    EXPECT_EQ(manager().getFocused(), nullptr);
    EXPECT_EQ(manager().getLastRemovedTag(), "row");
    EXPECT_FALSE(manager().isExists("list", "row"));
}

TEST_F(DPadTest, EnterPressesTheFocusedEnabledButtonOnly) {
    button("exit", "yes");
    button("exit", "no");
    manager().linkRow("exit", {"yes", "no"});
    manager().setDefault("exit", "yes");
    manager().activateScreen("exit");
    // The first key after activation is spent on showing the indicator, so Enter presses nothing
    // yet.
    key(Key::KEY_ENTER);  // shows the indicator
    EXPECT_TRUE(pressed.empty());
    key(Key::KEY_RIGHT_ARROW);
    EXPECT_TRUE(key(Key::KEY_ENTER));
    EXPECT_EQ(pressed, std::vector<std::string>{"no"});
    manager().setEnableElement("exit", "no", false);
    // The key counts as used although the disabled button is not pressed: the list still holds the
    // single earlier press.
    EXPECT_TRUE(key(Key::KEY_DPAD_CENTER));
    EXPECT_EQ(pressed, std::vector<std::string>{"no"});
}

TEST_F(DPadTest, TheStdIndicatorPulsesAndATouchHidesItUntilTheNextKey) {
    DPadControlMenuItem* records = button("main", "records", 300, 300);
    // A scale other than 1 shows that the pulse multiplies the element's own scale: 2.0 x 1.3 =
    // 2.6.
    records->setScale(2.0f);
    manager().setDefault("main", "records");
    manager().activateScreen("main");
    EXPECT_FALSE(manager().isIndicatorShown());
    // Records has no neighbour below, yet the key is enough to show the indicator.
    key(Key::KEY_DOWN_ARROW);
    EXPECT_TRUE(manager().isIndicatorShown());
    // 90 frames of 1/60 s make 1.5 s.
    for (int i = 0; i < 90; ++i) {
        frame();
    }
    // 1.5 s into the pulse: grown to 1.3 x its own scale and tinted yellow.
    EXPECT_NEAR(records->getScale(), 2.6f, 0.05f);
    EXPECT_LT(records->getColor().b, 30);
    // The point lies far from the button at (300, 300), so a touch anywhere hides the indicator,
    // not just one on the control.
    touch(engine::Vec2(700, 1200));
    EXPECT_FALSE(manager().isIndicatorShown());
    // 40 frames, about 0.67 s, leave time for the element to return to its own scale and colour.
    for (int i = 0; i < 40; ++i) {
        frame();
    }
    EXPECT_FLOAT_EQ(records->getScale(), 2.0f);
    EXPECT_EQ(records->getColor().b, 255);
}

TEST_F(DPadTest, FloatIndicatorsStandBesideTheElementAndGoWithTheFocus) {
    DPadControlMenuItem* yes = button("warning", "yes", 200, 100, "bobber_indicator_buttons");
    DPadControlMenuItem* no = button("warning", "no", 500, 100, "bobber_indicator_buttons_flip");
    manager().linkRow("warning", {"yes", "no"});
    manager().activateControl("warning", "yes");
    // There is nothing to the left of yes, so this key just shows the indicator.
    key(Key::KEY_LEFT_ARROW);
    engine::Node* selector = scene_->getChildByName("visual_selector");
    ASSERT_NE(selector, nullptr);
    // At (0.85, 0.1) of the 64 x 32 button, one eighth of the window high.
    const engine::Vec2 expected = yes->convertToWorldSpace(engine::Vec2(0.85f * 64, 0.1f * 32));
    EXPECT_NEAR(selector->getPositionX(), expected.x, 0.01f);
    EXPECT_NEAR(selector->getPositionY(), expected.y, 0.01f);
    // The window is 1280 high and an eighth of it is 160, so the 32 high picture is scaled by 5.
    EXPECT_NEAR(selector->getScaleY() * 32, 160.0f, 0.01f);
    EXPECT_GT(selector->getScaleX(), 0.0f);
    key(Key::KEY_RIGHT_ARROW);
    // Looked up again, because the earlier pointer may not outlive the change of focus.
    selector = scene_->getChildByName("visual_selector");
    ASSERT_NE(selector, nullptr);
    EXPECT_LT(selector->getScaleX(), 0.0f);  // mirrored for the "_flip" kind
    // The flipped kind stands near the left edge, at 0.1 x 64 = 6.4 from it.
    EXPECT_NEAR(selector->getPositionX(), no->convertToWorldSpace(engine::Vec2(0.1f * 64, 0)).x, 0.01f);
    // The focused button is destroyed: its indicator and the focus go, and the loss is remembered.
    menu_->removeChild(no);
    // The last entry is the no button, made second, so this drops the final reference and destroys
    // it.
    buttons_.pop_back();
    EXPECT_EQ(scene_->getChildByName("visual_selector"), nullptr);
    EXPECT_EQ(manager().getActiveTag(), "");
    EXPECT_EQ(manager().getLastRemovedTag(), "no");
}

}  // namespace

namespace {

TEST_F(DPadTest, AButtonAScreenBuiltIsRegisteredInOneLineAndLeavesWithIt) {
    int presses = 0;
    // This local hides the fixture's button() helper; it is a plain menu item that knows nothing
    // of the manager.
    auto button =
        engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName("button.png").get(), nullptr,
                                       [&](engine::Ref*) { ++presses; });
    menu_->addChild(button);
    ASSERT_NE(DPadControlNode::attach(button.get(), "options", "music", "bobber_indicator_option"), nullptr);
    manager().trigger("options", "music");
    EXPECT_EQ(presses, 1);
    manager().activateScreen("options");
    // Attaching registers the button but does not make it the default, so activating the screen
    // finds nothing to focus.
    EXPECT_EQ(manager().getActiveTag(), "");  // no default yet
    manager().activateControl("options", "music");
    key(Key::KEY_ENTER);  // shows the indicator
    EXPECT_NE(scene_->getChildByName("visual_selector"), nullptr);
    key(Key::KEY_ENTER);
    EXPECT_EQ(presses, 2);
    button->setEnabled(false);
    manager().trigger("options", "music");
    // Here the button's own enabled state stops trigger(), unlike the manager's flag in the
    // registry cases.
    EXPECT_EQ(presses, 2);
    // The screen closes: the button and its registration go, and so does the indicator.
    menu_->removeChild(button.get());
    // The local reference was the last one after the menu let go, so the button is destroyed here
    // and its registration goes with it.
    button = nullptr;
    EXPECT_FALSE(manager().isExists("options", "music"));
    EXPECT_EQ(scene_->getChildByName("visual_selector"), nullptr);
    EXPECT_EQ(manager().getLastRemovedTag(), "music");
}

}  // namespace
