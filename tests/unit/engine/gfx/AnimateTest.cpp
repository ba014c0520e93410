/*
 * Steps sprite animations by hand and checks which frame shows at each moment, forwards and
 * reversed. The fixture cuts one 30 x 10 texture into three 10 x 10 frames and registers them in
 * the frame cache, from which both the animations and frame() fetch them by name.
 */
#include <gtest/gtest.h>

#include "GLTestSupport.h"
#include "engine/actions/ActionManager.h"
#include "engine/gfx/Animate.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/scene/Scene.h"

namespace engine::test {
namespace {

class AnimateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::resetInstance();
        texture = Texture2D::createWithImage(solidImage(30, 10, 0xFFFFFFFF));
        for (int i = 0; i < 3; ++i) {
            RefPtr<SpriteFrame> frame =
                SpriteFrame::create(texture.get(), Rect(float(i * 10), 0.f, 10.f, 10.f));
            // The local reference ends with each pass; from then on the cache keeps the frame
            // alive.
            SpriteFrameCache::getInstance()->addSpriteFrame(frame.get(), "walk" + std::to_string(i) + ".png");
        }
    }
    void TearDown() override {
        SpriteFrameCache::destroyInstance();
        Director::resetInstance();
    }
    SpriteFrame* frame(int i) {
        return SpriteFrameCache::getInstance()->getSpriteFrameByName("walk" + std::to_string(i) + ".png");
    }
    RefPtr<Texture2D> texture;
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelayAndEndsOnTheLast) {
    RefPtr<Animation> animation =
        Animation::createWithSpriteFrameNames({"walk0.png", "walk1.png", "missing.png", "walk2.png"}, 0.1f);
    ASSERT_NE(animation, nullptr);
    // The unknown name is skipped rather than failing the whole animation: three frames of 0.1 s
    // last 0.3 s.
    ASSERT_EQ(animation->getFrames().size(), 3u);
    RefPtr<Animate> animate = Animate::create(animation.get());
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);

    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrame(frame(0));
    animate->startWithTarget(sprite.get());
    struct Step {
        float dt;
        int frame;
    };
    // The steps add up to 0, 0.05, 0.11, 0.21 and 0.3 s. At 0.3 s the animation is over and must
    // stay on frame 2 instead of wrapping back to 0.
    const Step steps[] = {{0.f, 0}, {0.05f, 0}, {0.06f, 1}, {0.1f, 2}, {0.09f, 2}};
    for (const Step& s : steps) {
        animate->step(s.dt);
        EXPECT_TRUE(sprite->isFrameDisplayed(frame(s.frame))) << "after +" << s.dt;
    }
    EXPECT_TRUE(animate->isDone());
}

TEST_F(AnimateTest, ReverseAndRestoreOriginalFrame) {
    RefPtr<Animation> animation =
        Animation::createWithSpriteFrameNames({"walk0.png", "walk1.png", "walk2.png"}, 0.1f, 2);
    animation->setRestoreOriginalFrame(true);
    RefPtr<Action> backwards = Animate::create(animation.get())->reverse();
    ASSERT_NE(backwards, nullptr);
    // Three frames of 0.1 s, played twice; reversing has to keep the loop count.
    EXPECT_FLOAT_EQ(backwards->getDuration(), 0.6f);

    // Starts on frame 1, which is therefore the frame that stop() has to bring back.
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrame(frame(1));
    backwards->startWithTarget(sprite.get());
    backwards->step(0.f);
    EXPECT_TRUE(sprite->isFrameDisplayed(frame(2)));
    backwards->step(0.35f);  // second loop, first frame
    EXPECT_TRUE(sprite->isFrameDisplayed(frame(2)));
    // 0.45 s in total is 0.15 s into the second loop: the second frame of the order 2, 1, 0.
    backwards->step(0.1f);
    EXPECT_TRUE(sprite->isFrameDisplayed(frame(1)));
    backwards->stop();
    EXPECT_TRUE(sprite->isFrameDisplayed(frame(1)));  // the frame it had before
    // With no known name left the result is null, not an empty animation.
    EXPECT_EQ(Animation::createWithSpriteFrameNames({"missing.png"}, 0.1f), nullptr);
}

}  // namespace
}  // namespace engine::test
