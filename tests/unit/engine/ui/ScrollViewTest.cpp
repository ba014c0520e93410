/*
 * Checks a vertical scroll view on a live scene: clamping of the content offset, animated moves,
 * dragging with spring-back, and touches it has to ignore. The fixture is itself the scroll
 * delegate and counts the callbacks. Tests set an offset, send touches in scene coordinates, run
 * frames to let the motion play out and then read the offset back.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/ScrollView.h"

namespace engine::test {
namespace {

class ScrollViewTest : public UiTest, public ScrollViewDelegate {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        view = ScrollView::create(Size(200.f, 300.f));
        view->setPosition(100.f, 100.f);
        // The container is 900 tall in a view 300 tall, so the offset runs from 300 - 900 = -600
        // to 0; equal widths leave no sideways travel.
        view->getContainer()->setContentSize(Size(200.f, 900.f));
        view->setDelegate(this);
        scene->addChild(view);
        frame();
    }
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
    RefPtr<ScrollView> view;
    int scrolls = 0;
};

TEST_F(ScrollViewTest, OffsetsStayBetweenTheEnds) {
    EXPECT_EQ(view->minContainerOffset(), Vec2(0.f, -600.f));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0.f, 0.f));
    view->setContentOffset(Vec2(0.f, -250.f));
    EXPECT_EQ(view->getContentOffset(), Vec2(0.f, -250.f));
    EXPECT_GT(scrolls, 0);
    view->setContentOffset(Vec2(50.f, -5000.f));
    EXPECT_EQ(view->getContentOffset(), Vec2(0.f, -600.f));

    view->setContentOffset(Vec2(0.f, -100.f), true);
    EXPECT_EQ(view->getContentOffset(), Vec2(0.f, -600.f));  // animated: not yet
    frames(3);
    float midway = view->getContentOffset().y;
    EXPECT_GT(midway, -600.f);
    EXPECT_LT(midway, -100.f);
    frames(20);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -100.f);
    EXPECT_FALSE(view->isMoving());
}

TEST_F(ScrollViewTest, DraggingScrollsVerticallyAndBouncesBack) {
    view->setContentOffset(Vec2(0.f, -600.f));
    drag(Vec2(200.f, 200.f), Vec2(260.f, 300.f));  // 100 up, 60 sideways (ignored)
    EXPECT_EQ(view->getContentOffset().x, 0.f);
    // The full drag would give -600 + 100 = -500; the bound leaves 20 points of slack.
    EXPECT_GT(view->getContentOffset().y, -520.f);
    frames(120);
    float rest = view->getContentOffset().y;
    EXPECT_GE(rest, -600.f);
    EXPECT_LE(rest, 0.f);

    // Pulled past the top end: it goes past while held, then springs back to the end.
    view->setContentOffset(Vec2(0.f, 0.f));
    touchDown(Vec2(200.f, 300.f));
    touchMove(Vec2(200.f, 350.f));
    EXPECT_GT(view->getContentOffset().y, 0.f);
    touchUp(Vec2(200.f, 350.f));
    frames(120);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 0.f);

    view->setBounceable(false);
    touchDown(Vec2(200.f, 300.f));
    touchMove(Vec2(200.f, 350.f));
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 0.f);
    touchUp(Vec2(200.f, 350.f));
}

TEST_F(ScrollViewTest, TouchesOutsideOrWhenDisabledDoNotScroll) {
    view->setContentOffset(Vec2(0.f, -300.f));
    // The view covers x from 100 to 300, so a touch at x 20 misses it.
    drag(Vec2(20.f, 200.f), Vec2(20.f, 300.f));
    EXPECT_EQ(view->getContentOffset().y, -300.f);
    view->setTouchEnabled(false);
    // This drag starts inside the view, so only the disabled flag can stop it.
    drag(Vec2(200.f, 200.f), Vec2(200.f, 300.f));
    EXPECT_EQ(view->getContentOffset().y, -300.f);
}

}  // namespace
}  // namespace engine::test
