// The tackle box and the shop opened from it, in the real fishing scene at two phone sizes, drawn offscreen
// into build/screenshots/ for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "engine/gfx/GLRenderer.h"
#include "engine/scene/Director.h"
#include "game/shell/ScreenSheets.h"
#include "game/shop/LayerShopVList.h"
#include "game/ui/LayerBox.h"
#include "tests/unit/engine/gfx/GLTestSupport.h"
#include "tests/unit/scene/SceneTestEnvironment.h"

namespace {

// The parameter is the frame's width and height. It sizes the director, ends each file name and
// gives the picture size to check, so the two sizes never overwrite each other's pictures.
class BoxScreenshots : public SceneTest, public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it must be asked for here
        // before the scene is touched.
        if (IsSkipped()) {
            return;
        }
        ASSERT_NE(engine::test::sharedView(), nullptr) << "no GL context: run under scripts/lib/display-env";
        const auto [w, h] = GetParam();
        size_ = std::to_string(w) + "x" + std::to_string(h);
        engine::Director* director = engine::Director::getInstance();
        // Frame and design are set alike, so one design point is one pixel, and both are set
        // before startScene so that the scene is built at this size.
        director->setFrameSize(engine::Size(float(w), float(h)));
        director->setDesignSize(engine::Size(float(w), float(h)));
        director->setRenderer(std::make_unique<engine::GLRenderer>());
        ASSERT_NE(startScene(), nullptr);
        ASSERT_TRUE(runUntil(ST_TARGET, 10.0f));
        // The box and the shop show their tackle from the shop's sheets, loaded when they first open.
        for (const std::string& plist : ScreenSheets::shopSheets()) {
            ASSERT_TRUE(ScreenSheets::get().loadNow(plist));
        }
        shots_ = std::filesystem::path(BROOKVANE_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(shots_);
    }

    void TearDown() override {
        // The sheets belong to a singleton that outlives the test, so they are let go here, before
        // the base takes the scene's surroundings down.
        ScreenSheets::get().reset();
        SceneTest::TearDown();
    }

    engine::Vec2 win() const {
        const engine::Size size = engine::Director::getInstance()->getWinSize();
        return engine::Vec2(size.width, size.height);
    }

    /// Opens the box with a touch on its lid.
    void openBox() {
        LayerBox* box = scene_->getLayerBox();
        ASSERT_NE(box, nullptr);
        const engine::Size lid = box->getClosedPicture()->getBoundingBox().size;
        // A point 30% in from the left and bottom edges, e.g. (60, 30) for a lid of 200 x 100. It
        // hits the lid only because the closed box stands in the scene's bottom left corner.
        touch(engine::Vec2(0.3f * lid.width, 0.3f * lid.height));
        step(40);
        ASSERT_EQ(scene_->getState(), ST_OPEN_BOX);
    }

    /// Touches slot `index` of the open box.
    void touchSlot(int index) {
        LayerBoxMenu* grid = scene_->getLayerBox()->getBoxMenu();
        ASSERT_NE(grid, nullptr);
        engine::MenuItemSprite* slot = grid->getSlot(index);
        const engine::Size size = slot->getContentSize();
        // The slot's middle is taken in its own coordinates and then converted, so the touch
        // follows the grid at either size. The box must already be open.
        touch(slot->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        step(40);
    }

    /// Draws the scene into `<name>-<size>.png` and checks the picture's size.
    void shoot(const std::string& name) {
        const auto [w, h] = GetParam();
        shootScene(shots_ / (name + "-" + size_ + ".png"), w, h);
    }

    std::string size_;
    std::filesystem::path shots_;
};

}  // namespace

TEST_P(BoxScreenshots, TheOpenBoxAndTheShopOpenedFromIt) {
    shoot("box-closed");
    openBox();
    shoot("box-open");
    // Each pass starts and ends with the open box: the slot opens the shop at its own category,
    // and back must return to ST_OPEN_BOX before the next slot can be touched.
    for (const auto& [slot, name] : {std::pair{2, "box-shop-rods"}, std::pair{7, "box-shop-baits"},
                                     std::pair{0, "box-shop-locations"}, std::pair{10, "box-shop-echo"}}) {
        touchSlot(slot);
        ASSERT_EQ(scene_->getState(), ST_SHOP) << name;
        auto* shop = dynamic_cast<LayerShopVList*>(LayerShopList::getInstance());
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->getCategory(), LayerBoxMenu::slotCategory(slot));
        shoot(name);
        back();
        step(40);
        ASSERT_EQ(scene_->getState(), ST_OPEN_BOX) << name;
    }
    // Taken in the same state as box-open, so the two pictures can be compared for anything the
    // shop left behind.
    shoot("box-after-shop");
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, BoxScreenshots,
                         ::testing::Values(std::pair{720, 1280}, std::pair{1080, 1920}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });
