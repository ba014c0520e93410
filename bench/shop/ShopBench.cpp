// The shop's two heavy moments, headless over the built resources: opening it on the category with the
// most items, and a purchase followed by the rebuild of every row (the frame after the press).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/data/DataModel.h"
#include "game/shell/Lang.h"
#include "game/shell/ScreenSheets.h"
#include "game/shop/LayerShopVList.h"
#include "game/shop/ShopCategory.h"
#include "host/Host.h"
#include "host/common/NullHost.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A fresh player (rich, so every purchase goes through) over the built game, with a running scene.
class World {
  public:
    World() {
        char pattern[] = "/tmp/brookvane-shop-bench-XXXXXX";
        root_ = mkdtemp(pattern) != nullptr ? pattern : "/tmp";
        std::filesystem::create_directories(root_ + "/data");
        engine::setLogToStderr(false);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(std::string(BROOKVANE_RESOURCES_DIR) + "/");
        files->setWritablePath(root_ + "/data/");
        files->setSearchPaths({"BIG", "Fonts"});
        host::setHost(std::make_unique<host::NullHost>());
        engine::Director* director = engine::Director::getInstance();
        director->setFrameSize(engine::Size(720.0f, 1280.0f));
        director->setDesignSize(engine::Size(720.0f, 1280.0f));
        Lang::load("TEXT/en.lng");
        for (const char* sheet : {"ui/ui_list.plist", "common/common_list.plist", "shop/shop_list.plist",
                                  "shop/store_list.plist"}) {
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        }
        data = DataModel::getDataModel();
        if (!data->isOpen()) {
            host::nativeCallbacks().failedToRestore();
        }
        data->getCurrentFisher()->silver = 1000000000;
        data->getCurrentFisher()->gold = 1000000000;
        data->getCurrentFisher()->idFisherLevel = 60;
        data->updateFisher();
        scene = engine::Scene::create();
        director->runWithScene(scene);
        director->mainLoop(kDt);
        for (int c = 0; c < kShopCategoryCount; ++c) {
            const size_t size = (data->*shopCategory(c)->list)().size();
            if (size > longestSize) {
                longestSize = size;
                longest = static_cast<eShopList>(c);
            }
        }
    }
    ~World() {
        engine::Director::resetInstance();
        scene = nullptr;
        DataModel::destroy();
        host::setHost(nullptr);
        std::filesystem::remove_all(root_);
    }

    LayerShopVList* open() {
        ShopSetup setup;
        setup.category = longest;
        return LayerShopVList::showShop(scene.get(), setup);
    }

    DataModel* data = nullptr;
    engine::RefPtr<engine::Scene> scene;
    eShopList longest = SHOP_BAIT;
    size_t longestSize = 0;

  private:
    std::string root_;
};

World& world() {
    static World instance;
    return instance;
}

void BM_OpenLongestCategory(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) {
        LayerShopVList* shop = w.open();
        benchmark::DoNotOptimize(shop);
        engine::Director::getInstance()->mainLoop(kDt);
        state.PauseTiming();
        if (shop == nullptr) {
            state.SkipWithError("the shop could not be made (resources not built?)");
            break;
        }
        LayerShopVList::closeShop();
        engine::Director::getInstance()->mainLoop(kDt);
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(w.longestSize);
}
BENCHMARK(BM_OpenLongestCategory)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The same opening when the shop's two sheets are not in memory yet: both are read and decoded first (on
// this thread, one after the other: an upper bound of what loading them with the screen would cost).
void BM_OpenLongestCategoryWithItsSheets(benchmark::State& state) {
    World& w = world();
    const char* sheets[] = {"shop/shop_list", "shop/store_list"};
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* sheet : sheets) {
            engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(std::string(sheet) +
                                                                                ".plist");
            engine::TextureCache::getInstance()->removeTextureForKey(std::string(sheet) + ".webp");
        }
        state.ResumeTiming();
        for (const char* sheet : sheets) {
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string(sheet) + ".plist");
        }
        LayerShopVList* shop = w.open();
        benchmark::DoNotOptimize(shop);
        engine::Director::getInstance()->mainLoop(kDt);
        state.PauseTiming();
        if (shop == nullptr) {
            state.SkipWithError("the shop could not be made (resources not built?)");
            break;
        }
        LayerShopVList::closeShop();
        engine::Director::getInstance()->mainLoop(kDt);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenLongestCategoryWithItsSheets)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The shop's first opening as the player gets it: the scene's request loads its two sheets in the background
// (ScreenSheets) while frames go on, the shop is built on the frame they are in, and the time runs until the
// end of the frame after that (its first full frame). Target: under 100 ms.
void BM_FirstOpeningThroughItsSheets(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) {
        state.PauseTiming();
        for (const std::string& plist : ScreenSheets::shopSheets()) {
            engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(plist);
            engine::TextureCache::getInstance()->removeTextureForKey(plist.substr(0, plist.rfind('.')) +
                                                                     ".webp");
        }
        ScreenSheets::get().reset();
        state.ResumeTiming();
        LayerShopVList* shop = nullptr;
        ScreenSheets::get().use(ScreenSheets::shopSheets(), [&] { shop = w.open(); });
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (shop == nullptr && std::chrono::steady_clock::now() < giveUp) {
            engine::Director::getInstance()->mainLoop(kDt);
        }
        engine::Director::getInstance()->mainLoop(kDt);
        state.PauseTiming();
        if (shop == nullptr) {
            state.SkipWithError("the shop could not be made (resources not built?)");
            break;
        }
        LayerShopVList::closeShop();
        engine::Director::getInstance()->mainLoop(kDt);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstOpeningThroughItsSheets)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

// The first row of the open shop that can be bought again and again; its id and currency.
std::pair<int, bool> repeatablePurchase(LayerShopVList& shop) {
    for (size_t i = 0; i < shop.getRecords().size(); ++i) {
        const ShopCellData cell = shop.cellDataAt(i, false);
        if (cell.firstButton == ShopCellData::BUTTON_GOLD ||
            cell.firstButton == ShopCellData::BUTTON_SILVER) {
            return {cell.id, cell.firstButton == ShopCellData::BUTTON_GOLD};
        }
    }
    return {-1, false};
}

// `rebuildOnly`: time only the frame that rebuilds the rows, not the purchase (whose cost is the game
// data's profile write).
void purchaseAndRebuild(benchmark::State& state, bool rebuildOnly) {
    World& w = world();
    LayerShopVList* shop = w.open();
    if (shop == nullptr) {
        state.SkipWithError("the shop could not be made (resources not built?)");
        return;
    }
    engine::Director::getInstance()->mainLoop(kDt);
    const auto [id, gold] = repeatablePurchase(*shop);
    for (auto _ : state) {
        if (rebuildOnly) {
            state.PauseTiming();
        }
        const bool bought = shop->buyItem(id, gold);
        if (rebuildOnly) {
            state.ResumeTiming();
        }
        if (!bought) {
            state.SkipWithError("the purchase was refused");
            break;
        }
        engine::Director::getInstance()->mainLoop(kDt);  // the rebuild runs on the frame after the press
    }
    LayerShopVList::closeShop();
    engine::Director::getInstance()->mainLoop(kDt);
}

void BM_RebuildAfterPurchase(benchmark::State& state) {
    purchaseAndRebuild(state, true);
}
BENCHMARK(BM_RebuildAfterPurchase)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_PurchaseAndRebuild(benchmark::State& state) {
    purchaseAndRebuild(state, false);
}
BENCHMARK(BM_PurchaseAndRebuild)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
