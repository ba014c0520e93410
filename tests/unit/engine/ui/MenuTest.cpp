/*
 * Drives a one-item menu with simulated touches and checks which touches activate the item and
 * which reach a listener behind it. The fixture builds the scene afresh for each test and counts
 * activations and the touches that get past the menu. Tests send touches at scene points, then
 * compare both counters and the visibility of the item's pictures.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

namespace engine::test {
namespace {

RefPtr<Sprite> picture(int w, int h) {
    Image image(w, h);
    return Sprite::createWithTexture(Texture2D::createWithImage(std::move(image)).get());
}

class MenuTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        normal = picture(100, 50);
        pressed = picture(100, 50);
        disabled = picture(100, 50);
        item = MenuItemSprite::create(normal.get(), pressed.get(), disabled.get(), [this](Ref* sender) {
            ++activations;
            lastSender = sender;
        });
        item->setPosition(200.f, 300.f);  // touch area 150..250 x 275..325
        menu = Menu::createWithItems({item.get()});
        scene->addChild(menu);
        // A listener below the menu, to see what the menu lets through.
        auto below = EventListenerTouchOneByOne::create();
        below->onTouchBegan = [this](Touch*, Event*) {
            // Only touch beginnings are counted, so a tap adds at most one however it ends.
            ++belowTouches;
            return true;
        };
        events().addEventListenerWithFixedPriority(below, 10);
        frame();
    }
    RefPtr<Sprite> normal, pressed, disabled;
    RefPtr<MenuItemSprite> item;
    RefPtr<Menu> menu;
    int activations = 0;
    int belowTouches = 0;
    Ref* lastSender = nullptr;
};

TEST_F(MenuTest, TapActivatesWithTheSenderAndSwallows) {
    // Off centre but inside the area: 10 from the left edge and 5 from the bottom.
    touchDown(Vec2(160.f, 280.f));
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(normal->isVisible());
    touchUp(Vec2(160.f, 280.f));
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(lastSender, item.get());
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(normal->isVisible());
    EXPECT_EQ(belowTouches, 0);

    // Lifting off the item cancels the press; a touch outside goes through to the listener below.
    touchDown(Vec2(200.f, 300.f));
    touchMove(Vec2(400.f, 300.f));
    EXPECT_FALSE(item->isSelected());
    touchUp(Vec2(400.f, 300.f));
    EXPECT_EQ(activations, 1);
    tap(Vec2(10.f, 10.f));
    // Only the outside tap counts; the cancelled press began on the item and stayed swallowed.
    EXPECT_EQ(belowTouches, 1);

    menu->setSwallowTouches(false);
    tap(Vec2(200.f, 300.f));
    // Without swallowing, one tap raises both counters.
    EXPECT_EQ(activations, 2);
    EXPECT_EQ(belowTouches, 2);
}

TEST_F(MenuTest, DisabledHiddenAndResizedItems) {
    item->setEnabled(false);
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(normal->isVisible());
    tap(Vec2(200.f, 300.f));
    EXPECT_EQ(activations, 0);
    // A disabled item does not claim the touch, so it falls through although the menu still
    // swallows.
    EXPECT_EQ(belowTouches, 1);
    item->setEnabled(true);

    menu->setVisible(false);
    tap(Vec2(200.f, 300.f));
    EXPECT_EQ(activations, 0);
    menu->setVisible(true);

    // A larger touch area than the picture.
    item->setContentSize(Size(300.f, 50.f));
    // Width 300 centred on x = 200 covers 50..350, so 330 hits; the earlier area ended at 250.
    tap(Vec2(330.f, 300.f));
    EXPECT_EQ(activations, 1);
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu) {
    // The scene holds the last reference, so the menu dies inside its own touch handling.
    Menu* raw = menu.get();
    // The raw pointer is captured because the member is null by the time this runs, and a counted
    // reference here would keep the menu alive.
    item->setCallback([this, raw](Ref*) {
        ++activations;
        raw->removeFromParent();
    });
    // The fixture still holds the item, so only the menu loses its last owner during the tap.
    menu = nullptr;
    tap(Vec2(200.f, 300.f));
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace engine::test
