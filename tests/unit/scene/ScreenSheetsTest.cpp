#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/TextureCache.h"
#include "engine/scene/Director.h"
#include "game/data/CollectionItemRecord.h"
#include "game/data/DataModel.h"
#include "game/fishing/DialogCatch.h"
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

    /// The first item of the first collection, landed on the next frame while the items' sheet is not in;
    /// 0 when the content has none.
    int landCollectionItem() {
        const ListCollections collections = data_->getListCollections();
        if (collections.empty() || collections.front()->items.empty()) {
            ADD_FAILURE() << "no collection item in the content";
            return 0;
        }
        const CollectionItemRecord item = collections.front()->items.front();
        EXPECT_FALSE(ScreenSheets::get().isLoaded(ScreenSheets::kCollectionsSheet));
        scene_->getCast().setFish(std::make_unique<CollectionItemRecord>(item));
        scene_->getCast().setState(ST_CATCH);
        return item.idFish;
    }
    /// The catch dialog on the scene, or null.
    DialogCatch* catchDialog() const {
        for (const auto& child : scene_->getChildren()) {
            if (auto* dialog = dynamic_cast<DialogCatch*>(child.get())) {
                return dialog;
            }
        }
        return nullptr;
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

// The collection item's picture is on the collections' sheet, which the lake does not keep: the catch is
// logged at once and its dialog waits, the scene in ST_CATCH, until the sheet is in.
TEST_F(ScreenSheetsTest, TheCatchOfACollectionItemShowsItsDialogOnceTheItemsSheetIsIn) {
    openData();
    startScene();
    ASSERT_TRUE(runUntil(ST_START, 5.0f));
    const int item = landCollectionItem();
    ASSERT_GT(item, 0);
    step();
    EXPECT_EQ(data_->getCollectionItemsCounts()[item], 1) << "logged at once";
    EXPECT_EQ(scene_->getState(), ST_CATCH);
    EXPECT_EQ(catchDialog(), nullptr) << "the dialog came before its pictures";
    EXPECT_TRUE(events("dialog").empty());

    ASSERT_TRUE(waitFor([&] { return catchDialog() != nullptr; }));
    EXPECT_TRUE(ScreenSheets::get().isLoaded(ScreenSheets::kCollectionsSheet));
    DialogCatch* dialog = catchDialog();
    EXPECT_TRUE(dialog->isCollectionItem());
    EXPECT_EQ(dialog->getFishId(), item);
    ASSERT_NE(dialog->getFishPicture(), nullptr);
    EXPECT_EQ(dialog->getFishPicture()->getTexture(),
              engine::TextureCache::getInstance()->getTextureForKey("collections/collections.webp").get())
        << "the item is drawn from its sheet";
    EXPECT_EQ(scene_->getState(), ST_CATCH);
    ASSERT_EQ(events("dialog").size(), 1u) << "one dialog, once";
    EXPECT_EQ(events("dialog").front().value, "+DialogCatch");
}

// A scene that goes while the sheet is on its way is not called back: the load ends with no dialog and
// nothing touched (under the sanitizers a call into the freed scene would be reported).
TEST_F(ScreenSheetsTest, ASceneGoneBeforeTheItemsSheetIsInGetsNoCatchDialog) {
    openData();
    startScene();
    ASSERT_TRUE(runUntil(ST_START, 5.0f));
    const int item = landCollectionItem();
    ASSERT_GT(item, 0);
    // In one frame the item lands, asking for the sheet, and the scene is replaced: no load can come in
    // between, as loads come in only at the start of a frame.
    engine::RefPtr<SceneFishing> gone(scene_);
    scene_ = nullptr;
    engine::RefPtr<engine::Scene> next = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(next);
    step();
    ASSERT_EQ(engine::Director::getInstance()->getRunningScene(), next.get());
    ASSERT_EQ(data_->getCollectionItemsCounts()[item], 1) << "the item has landed";
    ASSERT_FALSE(ScreenSheets::get().isLoaded(ScreenSheets::kCollectionsSheet));
    EXPECT_TRUE(gone->getReferenceCount() == 1) << "nothing else keeps the scene";
    gone = nullptr;

    ASSERT_TRUE(waitFor([] { return ScreenSheets::get().isLoaded(ScreenSheets::kCollectionsSheet); }));
    step(3);
    EXPECT_TRUE(events("dialog").empty());
    EXPECT_EQ(next->getChildrenCount(), 0u);
}

}  // namespace
