/*
 * Checks the small looping movie shown over a button for the cast and on-hook moments. Creation
 * takes a kind and gives null for an unknown one; stepping the scene changes the visible frame,
 * and a tap sets a flag that stays until resetTouched.
 */
#include <gtest/gtest.h>

#include "game/fishing/LayerMovie.h"
#include "tests/unit/layers/LayersTestSupport.h"

namespace {

class LayerMovieTest : public LayersTest {};

TEST_F(LayerMovieTest, OnlyTheCastAndOnHookKindsExist) {
    struct Case {
        int kind;
        bool made;
    };
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{-1, false}}) {
        EXPECT_EQ(LayerMovie::create(c.kind) != nullptr, c.made) << "kind " << c.kind;
    }
}

TEST_F(LayerMovieTest, ThreeFramesLoopAtFourPerSecondOverTheButton) {
    auto movie = LayerMovie::create(MOVIE_ON_HOOK);
    scene_->addChild(movie);
    // 300 wide pictures at 0.8 * 720 / 3 = 192 pixels: scale 0.64, at (360, 896).
    EXPECT_FLOAT_EQ(movie->getMovieFrame(0)->getScale(), 0.64f);
    EXPECT_EQ(movie->getMovieFrame(2)->getPosition(), engine::Vec2(360.0f, 896.0f));
    // Each entry is 0.125 s and a frame lasts 0.25 s, so each frame appears twice and the loop
    // returns to 0 at 0.75 s, the seventh entry.
    const int expected[] = {0, 0, 1, 1, 2, 2, 0, 0, 1};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(movie->getFrameIndex(), expected[i]);
        for (int f = 0; f < LayerMovie::kFrameCount; ++f) {
            EXPECT_EQ(movie->getMovieFrame(f)->isVisible(), f == expected[i]);
        }
        step(0.125f);
    }
}

TEST_F(LayerMovieTest, TappingTheButtonSetsTheTouchedFlagUntilReset) {
    for (int kind : {MOVIE_CAST, MOVIE_ON_HOOK}) {
        auto movie = LayerMovie::create(kind);
        scene_->addChild(movie);
        EXPECT_FALSE(movie->isTouched());
        touch(0, 100.0f, 200.0f);  // off the button
        touch(2, 100.0f, 200.0f);
        EXPECT_FALSE(movie->isTouched());
        // The picture is 192 pixels wide around x = 360, so it spans 264 to 456: 400 hits it and
        // the earlier 100 misses.
        touch(0, 400.0f, 900.0f);
        touch(2, 400.0f, 900.0f);
        EXPECT_TRUE(movie->isTouched()) << "kind " << kind;
        movie->resetTouched();
        EXPECT_FALSE(movie->isTouched());
        // Removed so that the next kind's movie is alone in receiving the touches.
        movie->removeFromParent();
    }
}

}  // namespace
