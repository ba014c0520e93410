#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "GLTestSupport.h"
#include "engine/gfx/TextureCache.h"

namespace engine::test {
namespace {

class TextureCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::resetInstance();
        ASSERT_TRUE(solidImage(6, 4, 0x336699FF).savePng(folder.file("a.png")));
        ASSERT_TRUE(solidImage(3, 5, 0xFFFFFFFF).savePng(folder.file("b.png")));
    }
    void TearDown() override {
        TextureCache::destroyInstance();
        Director::resetInstance();
    }
    // Runs frames until `done` or five seconds pass.
    template <class Done>
    void runFramesUntil(Done done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Director::getInstance()->mainLoop(1.f / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    TempFolder folder;
};

TEST_F(TextureCacheTest, SyncLoadsAreSharedAndRemovableByKey) {
    TextureCache* cache = TextureCache::getInstance();
    RefPtr<Texture2D> a = cache->addImage(folder.file("a.png"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getPixelsWide(), 6);
    EXPECT_EQ(a->getPixelsHigh(), 4);
    // Without a GL context the picture is decoded but not uploaded.
    EXPECT_EQ(a->getName(), 0u);
    EXPECT_EQ(cache->addImage(folder.file("a.png")), a);
    EXPECT_EQ(cache->getTextureForKey(folder.file("a.png")), a);

    cache->removeTextureForKey(folder.file("a.png"));
    EXPECT_EQ(cache->getTextureForKey(folder.file("a.png")), nullptr);
    RefPtr<Texture2D> again = cache->addImage(folder.file("a.png"));
    EXPECT_NE(again, a);
    EXPECT_EQ(cache->addImage(folder.file("missing.png")), nullptr);

    cache->removeTexture(again.get());
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, AsyncLoadsCompleteOnTheMainThreadInLaterFrames) {
    TextureCache* cache = TextureCache::getInstance();
    const std::thread::id mainThread = std::this_thread::get_id();
    struct Result {
        bool called = false;
        bool onMainThread = false;
        Texture2D* texture = nullptr;
    };
    Result first, second, other, missing;
    auto recorder = [&](Result& result) {
        return [&result, mainThread](Texture2D* texture) {
            result.called = true;
            result.onMainThread = std::this_thread::get_id() == mainThread;
            result.texture = texture;
        };
    };
    cache->addImageAsync(folder.file("a.png"), recorder(first));
    cache->addImageAsync(folder.file("a.png"), recorder(second));
    cache->addImageAsync(folder.file("b.png"), recorder(other));
    cache->addImageAsync(folder.file("missing.png"), recorder(missing));
    EXPECT_FALSE(first.called);  // never inside the request
    EXPECT_EQ(cache->getPendingAsyncCount(), 4u);

    runFramesUntil([&] { return first.called && second.called && other.called && missing.called; });
    ASSERT_TRUE(first.called && second.called && other.called && missing.called);
    EXPECT_TRUE(first.onMainThread && second.onMainThread && other.onMainThread && missing.onMainThread);
    ASSERT_NE(first.texture, nullptr);
    EXPECT_EQ(first.texture, second.texture);  // one decode for both requests
    EXPECT_EQ(first.texture->getPixelsWide(), 6);
    ASSERT_NE(other.texture, nullptr);
    EXPECT_EQ(other.texture->getPixelsHigh(), 5);
    EXPECT_EQ(missing.texture, nullptr);
    EXPECT_EQ(cache->getTextureForKey(folder.file("a.png")).get(), first.texture);
    EXPECT_EQ(cache->getPendingAsyncCount(), 0u);

    // A cached picture still answers on a later frame, never at once.
    Result cached;
    cache->addImageAsync(folder.file("a.png"), recorder(cached));
    EXPECT_FALSE(cached.called);
    runFramesUntil([&] { return cached.called; });
    EXPECT_EQ(cached.texture, first.texture);
}

TEST_F(TextureCacheTest, DestroyingTheCacheDropsPendingCallbacks) {
    bool called = false;
    TextureCache::getInstance()->addImageAsync(folder.file("a.png"), [&](Texture2D*) { called = true; });
    TextureCache::destroyInstance();
    for (int i = 0; i < 30; ++i) {
        Director::getInstance()->mainLoop(1.f / 60.f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace engine::test
