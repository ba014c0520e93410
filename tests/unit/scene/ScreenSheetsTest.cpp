#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/TextureCache.h"
#include "engine/scene/Director.h"
#include "game/data/DataModel.h"
#include "game/fishing/SceneFishing.h"
#include "game/shell/Helpers.h"
#include "game/shell/ScreenSheets.h"
#include "game/shell/SplashScreen.h"
#include "game/shop/LayerShopVList.h"
#include "game/ui/ScreenOpeners.h"
#include "tests/unit/scene/SceneTestEnvironment.h"

namespace {

constexpr const char* kRays = "daily_bonus_dialog_rays.png";

class ScreenSheetsTest : public SceneTest {
  protected:
    void TearDown() override {
        ScreenSheets::get().reset();
        SceneTest::TearDown();
    }

    // Frames without game time until `done` or a generous wall-clock bound (the decode is on a worker).
    template <typename Done>
    bool waitFor(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            engine::Director::getInstance()->mainLoop(0.0f);
        }
        return done();
    }

    static bool raysIn() {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(kRays) != nullptr;
    }
};

TEST_F(ScreenSheetsTest, TheLakeStartsWithoutTheDailyBonusSheetAndItsDialogOpensOnceTheSheetIsIn) {
    const auto start = SplashScreen::startTextures();
    EXPECT_EQ(std::count(start.begin(), start.end(), std::string("daily_bonus/daily_bonus.webp")), 0);
    EXPECT_EQ(std::count(start.begin(), start.end(), std::string("fish/fish_list.webp")), 1);

    openData();
    startScene();
    ASSERT_TRUE(runUntil(ST_START, 5.0f));
    EXPECT_FALSE(raysIn()) << "the fishing scene loaded the daily-bonus sheet";

    ASSERT_TRUE(ScreenOpeners::open(ST_BONUS));
    EXPECT_NE(scene_->getState(), ST_BONUS) << "the dialog opened before its sheet was in";
    ASSERT_TRUE(waitFor([&] { return scene_->getState() == ST_BONUS; }));
    EXPECT_TRUE(raysIn());
    EXPECT_TRUE(ScreenSheets::get().isLoaded(ScreenSheets::kDailyBonusSheet));
}

TEST_F(ScreenSheetsTest, ASheetNoPictureUsesIsReleasedAfterAMinuteAndLoadedAgainOnTheNextOpening) {
    openData();
    startScene();
    ScreenSheets& sheets = ScreenSheets::get();
    bool ready = false;
    sheets.use({ScreenSheets::kDailyBonusSheet}, [&] { ready = raysIn(); });
    EXPECT_FALSE(ready) << "never inside the request";
    ASSERT_TRUE(waitFor([&] { return ready; }));

    // A picture on the screen keeps the sheet however long it stays.
    engine::RefPtr<engine::Sprite> picture = createSprite(kRays);
    runFor(ScreenSheets::kReleaseAfter + 5.0f);
    EXPECT_TRUE(sheets.isLoaded(ScreenSheets::kDailyBonusSheet));

    picture = nullptr;
    runFor(ScreenSheets::kReleaseAfter - 3.0f);
    EXPECT_TRUE(sheets.isLoaded(ScreenSheets::kDailyBonusSheet)) << "released before its time";
    runFor(5.0f);
    EXPECT_FALSE(sheets.isLoaded(ScreenSheets::kDailyBonusSheet));
    EXPECT_FALSE(raysIn());
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey("daily_bonus/daily_bonus.webp"), nullptr);

    bool again = false;
    sheets.use({ScreenSheets::kDailyBonusSheet}, [&] { again = raysIn(); });
    ASSERT_TRUE(waitFor([&] { return again; }));
    EXPECT_TRUE(sheets.isLoaded(ScreenSheets::kDailyBonusSheet));
}

TEST_F(ScreenSheetsTest, TheLakeShowsItsTackleFromItsOwnSheetAndTheShopIsBuiltOnceItsSheetsAreIn) {
    const auto start = SplashScreen::startTextures();
    for (const char* screens :
         {"shop/shop_list.webp", "shop/store_list.webp", "collections/collections.webp"}) {
        EXPECT_EQ(std::count(start.begin(), start.end(), std::string(screens)), 0) << screens;
    }
    EXPECT_EQ(std::count(start.begin(), start.end(), std::string("common/common_list.webp")), 1);

    DataModel* data = openData();
    startScene();
    ASSERT_TRUE(runUntil(ST_START, 5.0f));
    ScreenSheets& sheets = ScreenSheets::get();
    for (const std::string& plist : ScreenSheets::shopSheets()) {
        EXPECT_FALSE(sheets.isLoaded(plist)) << plist << " came with the lake";
    }
    EXPECT_FALSE(sheets.isLoaded(ScreenSheets::kCollectionsSheet));
    // The bottom menu's bait is drawn from the lake's own sheet.
    BaitRecord bait;
    ASSERT_GT(data->getCurrentBait(bait), 0);
    const engine::SpriteFrame* baitFrame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(bait.imgFile);
    ASSERT_NE(baitFrame, nullptr) << bait.imgFile;
    EXPECT_EQ(baitFrame->getTexture(),
              engine::TextureCache::getInstance()->getTextureForKey("common/common_list.webp").get());

    ASSERT_TRUE(scene_->openShop(SHOP_BAIT));
    EXPECT_EQ(scene_->getState(), ST_SHOP);
    EXPECT_EQ(LayerShopList::getInstance(), nullptr) << "the shop was built before its sheets were in";
    EXPECT_FALSE(scene_->openShop(SHOP_BAIT)) << "a second shop was asked for while the first waits";
    ASSERT_TRUE(waitFor([] { return LayerShopList::getInstance() != nullptr; }));
    EXPECT_TRUE(sheets.areLoaded(ScreenSheets::shopSheets()));

    // Closed and unused for a while, the shop's sheets go; the lake's tackle stays.
    LayerShopVList::closeShop();
    runFor(ScreenSheets::kReleaseAfter + 5.0f);
    for (const std::string& plist : ScreenSheets::shopSheets()) {
        EXPECT_FALSE(sheets.isLoaded(plist)) << plist << " outlived the shop";
    }
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(bait.imgFile), nullptr);
}

}  // namespace
