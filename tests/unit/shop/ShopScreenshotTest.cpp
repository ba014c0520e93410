// The tackle shop over the real fishing scene at two phone sizes, drawn offscreen into build/screenshots/
// for a person to look at: four categories, an expanded row with buy and use buttons, a locked row and a
// row the player cannot afford.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/gfx/GLRenderer.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "game/fishing/LayerIndicators.h"
#include "game/shop/LayerShopVList.h"
#include "tests/unit/engine/gfx/GLTestSupport.h"
#include "tests/unit/scene/SceneTestEnvironment.h"

namespace {

class ShopScreenshots : public SceneTest, public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        view_ = engine::test::sharedView();
        ASSERT_NE(view_, nullptr) << "no GL context: run under scripts/lib/display-env";
        const auto [w, h] = GetParam();
        size_ = std::to_string(w) + "x" + std::to_string(h);
        engine::Director* director = engine::Director::getInstance();
        director->setFrameSize(engine::Size(float(w), float(h)));
        director->setDesignSize(engine::Size(float(w), float(h)));
        director->setRenderer(std::make_unique<engine::GLRenderer>());
        ASSERT_NE(startScene(), nullptr);
        ASSERT_TRUE(runUntil(ST_START, 5.0f));
        scene_->setState(ST_SHOP);
        step(30);
        shots_ = std::filesystem::path(BROOKVANE_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(shots_);
    }

    LayerShopVList* open(eShopList category) {
        LayerShopVList::closeShop();
        if (LayerIndicators::indicators != nullptr) {
            LayerIndicators::indicators->refresh();
        }
        ShopSetup setup;
        setup.category = category;
        // The header goes below the money counters of the status panel, so the purse stays in sight.
        const float h = engine::Director::getInstance()->getWinSize().height;
        if (LayerIndicators* panel = LayerIndicators::indicators) {
            engine::Sprite* silver = panel->getSilverIcon();
            const float bottom = silver->getParent()->convertToWorldSpace(silver->getBoundingBox().origin).y;
            setup.topInset = std::max(panel->getHeightIndicator(), h - bottom + 0.005f * h);
        }
        LayerShopVList* shop = LayerShopVList::showShop(scene_, setup);
        EXPECT_NE(shop, nullptr);
        step(40);
        return shop;
    }

    /// Draws the scene into `shop-<name>-<size>.png` and checks the picture's size.
    void shoot(const std::string& name) {
        const auto [w, h] = GetParam();
        shootScene(shots_ / ("shop-" + name + "-" + size_ + ".png"), w, h);
    }

    /// Expands the row of item `id` (scrolled into view first).
    void expand(LayerShopVList* shop, int id) {
        for (size_t i = 0; i < shop->getRecords().size(); ++i) {
            if (shop->cellDataAt(i, false).id == id) {
                engine::TableView* table = shop->getTable();
                float top = 0.0f;
                for (size_t j = 0; j < i; ++j) {
                    top += shop->tableCellSizeForIndex(table, ssize_t(j)).height;
                }
                table->setContentOffset(engine::Vec2(0, table->minContainerOffset().y + top));
                ShopTableViewCell* cell = shop->cellAt(int(i));
                ASSERT_NE(cell, nullptr);
                shop->tableCellTouched(table, cell);
                step(2);
                return;
            }
        }
        FAIL() << "no item " << id;
    }

    engine::GLView* view_ = nullptr;
    std::string size_;
    std::filesystem::path shots_;
};

}  // namespace

TEST_P(ShopScreenshots, CategoriesAndRowStates) {
    for (const auto& [category, name] :
         {std::pair{SHOP_ROD, "rods"}, std::pair{SHOP_BAIT, "baits"}, std::pair{SHOP_LOCATION, "locations"},
          std::pair{SHOP_ECHO, "echo"}}) {
        ASSERT_NE(open(category), nullptr);
        shoot(name);
    }

    // The tallest rows: a bait and a location, whose descriptions list their fish.
    LayerShopVList* tall = open(SHOP_BAIT);
    ASSERT_NE(tall, nullptr);
    expand(tall, tall->cellDataAt(0, false).id);
    shoot("expanded-bait");
    tall = open(SHOP_LOCATION);
    ASSERT_NE(tall, nullptr);
    expand(tall, tall->cellDataAt(0, false).id);
    shoot("expanded-location");

    // A player of level 5 with a second line owned but not in use: buy more and use, with the rig
    // read-out.
    data_->getCurrentFisher()->idFisherLevel = 5;
    data_->updateFisher();
    ASSERT_TRUE(data_->buyLine(2, false));
    LayerShopVList* shop = open(SHOP_LINE);
    ASSERT_NE(shop, nullptr);
    expand(shop, 2);
    ASSERT_NE(shop->cellAt(shop->getExpandedIndex())->getSecondButton(), nullptr);
    shoot("expanded-buy-select");

    // The first locked rod, expanded.
    data_->getCurrentFisher()->idFisherLevel = 1;
    data_->updateFisher();
    shop = open(SHOP_ROD);
    int locked = -1;
    for (size_t i = 0; i < shop->getRecords().size() && locked < 0; ++i) {
        if (shop->cellDataAt(i, false).locked) {
            locked = shop->cellDataAt(i, false).id;
        }
    }
    ASSERT_GE(locked, 0);
    expand(shop, locked);
    shoot("locked");

    // Nearly broke: every price is out of reach.
    data_->getCurrentFisher()->gold = 0;
    data_->getCurrentFisher()->silver = 5;
    data_->updateFisher();
    shop = open(SHOP_HOOK);
    ASSERT_NE(shop, nullptr);
    bool shortOfMoney = false;
    for (size_t i = 0; i < shop->getRecords().size(); ++i) {
        shortOfMoney = shortOfMoney || shop->cellDataAt(i, false).notEnough;
    }
    EXPECT_TRUE(shortOfMoney);
    shoot("not-enough");
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, ShopScreenshots,
                         ::testing::Values(std::pair{720, 1280}, std::pair{1080, 1920}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });
