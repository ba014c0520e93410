#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/gfx/SpriteFrame.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/Texture2D.h"
#include "game/services/GooglePlayGameServices.h"
#include "game/shop/LayerShopVList.h"
#include "tests/unit/ui/UiTestEnvironment.h"

/// The shop over the dialog test world (fresh profile of the data fixture: level 1, 2500 gold, 25000
/// silver, the starting tackle; null renderer, 720 x 1280). Every picture the shop and the fixture's items
/// name is a blank frame of a known size; the texts are the shop's English ones. `closes` collects the
/// listener's close reports, `changes` its tackle-changed reports.
class ShopTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        texture_ = engine::Texture2D::createWithImage(engine::Image(1100, 1100));
        const std::pair<const char*, engine::Size> frames[] = {
            {"zagl_verh.png", {1080, 150}},
            {"zagl_niz.png", {1080, 190}},
            {"arr_left.png", {120, 120}},
            {"arr_right.png", {120, 120}},
            {"back.png", {150, 150}},
            {"blue_top.png", {1000, 80}},
            {"blue_mid.png", {1000, 40}},
            {"blue_bot.png", {1000, 40}},
            {"shop_button_gold.png", {340, 120}},
            {"shop_button_silver.png", {340, 120}},
            {"shop_button_yes.png", {340, 120}},
            {"shop_button_gifts.png", {110, 110}},
            {"shop_button_wish.png", {110, 110}},
            {"galka.png", {90, 90}},
            {"empty_item_frame.png", {180, 180}},
        };
        for (const auto& [name, size] : frames) {
            addFrame(name, size);
        }
        for (const char* kind :
             {"rod", "reel", "line", "hook", "bait", "float", "lure", "boat", "loc", "book"}) {
            for (int id : {1, 2, 3, 4, 5, 30, 31, 32}) {
                addFrame(std::string(kind) + "_" + std::to_string(id) + ".png", {120, 120});
            }
        }
        addFrame("echo1.png", {120, 120});
        // The digit font of the owned counts: ten 8 x 10 glyphs on one page.
        std::string font =
            "info face=\"digits\" size=10\ncommon lineHeight=10 base=8 scaleW=80 scaleH=10 pages=1\n"
            "page id=0 file=\"digits.png\"\nchars count=10\n";
        for (int d = 0; d < 10; ++d) {
            font += "char id=" + std::to_string(48 + d) + " x=" + std::to_string(8 * d) +
                    " y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=8 page=0 chnl=15\n";
        }
        writeFile(resources_ + "Fonts/digitWhiteFont.fnt", font);
        ASSERT_TRUE(engine::Image(80, 10).savePng(resources_ + "Fonts/digits.png"));
        Lang::loadFromData(test_support::languageData(shopTexts()));
    }
    void TearDown() override {
        shop_ = nullptr;
        GooglePlayGameServices::reset();
        UiTest::TearDown();
    }

    /// Opens the shop on `category` over the scene and lets it slide in.
    LayerShopVList* open(eShopList category) {
        ShopSetup setup;
        setup.category = category;
        setup.topInset = 60.0f;
        setup.listener.closed = [this](bool location) { closes.push_back(location); };
        setup.listener.tackleChanged = [this] { ++changes; };
        shop_ = LayerShopVList::showShop(scene_.get(), setup);
        run(0.5f);
        return shop_;
    }
    /// The row of item `id` in view, or null.
    ShopTableViewCell* rowOf(int id) const {
        for (size_t i = 0; i < shop_->getRecords().size(); ++i) {
            ShopTableViewCell* cell = shop_->cellAt(static_cast<int>(i));
            if (cell != nullptr && cell->getData().id == id) {
                return cell;
            }
        }
        return nullptr;
    }
    FisherRecord& fisher() { return *data_->getCurrentFisher(); }
    /// How many of item `id` the player owns according to ownership table `table`.
    int owned(const std::string& table, const std::string& key, int id) {
        return scalar("select coalesce(sum(COUNT), 0) from db2." + table + " where " + key + " = " +
                      std::to_string(id));
    }

    static const std::map<int, std::string>& shopTexts() {
        static const std::map<int, std::string> strings = {
            {7, "Baits"},
            {8, "Hooks"},
            {9, "Lines"},
            {10, "Floats"},
            {11, "Reels"},
            {12, "Rods"},
            {13, "Groundbait"},
            {14, "Boats"},
            {15, "Locations"},
            {16, "Books"},
            {22, "Use"},
            {25, "Needs level "},
            {32, "kg"},
            {33, "g"},
            {207, "Echo sounders"},
            {240, "With this the rig holds %1: %2 of %3 fish here can break it."},
            {241, "With this the rig holds %1: no fish here can break it."}};
        return strings;
    }

    std::vector<bool> closes;
    int changes = 0;
    LayerShopVList* shop_ = nullptr;

  private:
    void addFrame(const std::string& name, engine::Size size) {
        auto frame = engine::SpriteFrame::create(texture_.get(), engine::Rect(0, 0, size.width, size.height));
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame.get(), name);
    }

    engine::RefPtr<engine::Texture2D> texture_;
};
