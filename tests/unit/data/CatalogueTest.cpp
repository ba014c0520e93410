/*
 * Reads the shop lists, equipped items, locations, fish and collections through data_ and compares
 * them with the rows of the test content. Each test starts from a fresh game and, where ownership
 * or level matters, changes the fisher's rows or record before it reads. The lists hold records of
 * a common base type, so the tests reach the concrete fields by a cast or by getAs. Many checks
 * are on composed texts, where description, weight lines and fish names are joined by newlines.
 */
#include "tests/unit/data/DataTestEnvironment.h"

namespace {

class CatalogueTest : public DataTest {
  protected:
    void SetUp() override {
        DataTest::SetUp();
        startFresh();
    }
};

TEST_F(CatalogueTest, OwnedItemsComeBeforeOthersOfTheSameLevel) {
    execContent("delete from FISHER_ROD; insert into FISHER_ROD values (1, 3, 2, 0);");
    ListRecords rods = data_->getListRod();
    ASSERT_EQ(rods.size(), 4u);
    std::vector<int> ids;
    for (const auto& record : rods) {
        ids.push_back(static_cast<const RodRecord&>(*record).idRod);
    }
    // Rod 3 is the owned one and moves ahead of rods 1 and 2; the others follow in the order of
    // their numbers.
    EXPECT_EQ(ids, (std::vector<int>{3, 1, 2, 4}));
    const auto* owned = rods.getAs<RodRecord>(0);
    EXPECT_EQ(owned->idFisher, 1);
    EXPECT_EQ(owned->count, 2);
    EXPECT_TRUE(owned->spinning);
    // An item the fisher does not own is still listed, marked by idFisher -1 and count 0, while
    // getId gives the item's own number.
    const auto* notOwned = rods.getAs<RodRecord>(1);
    EXPECT_EQ(notOwned->idFisher, -1);
    EXPECT_EQ(notOwned->count, 0);
    EXPECT_EQ(notOwned->getId(), 1);
    // getAs checks the type and gives null for a record of another kind, unlike the static_cast
    // above, which relies on the list holding rods.
    EXPECT_EQ(rods.getAs<HookRecord>(0), nullptr);
}

TEST_F(CatalogueTest, TackleCarriesItsWeightLines) {
    ListRecords rods = data_->getListRod();
    const auto* rod = rods.getAs<RodRecord>(0);
    EXPECT_EQ(rod->info, "A start.\nMax. weight 3 kg");
    // The weight text is stored twice: after the description in info, and alone in weightInfo.
    EXPECT_EQ(rod->weightInfo, "Max. weight 3 kg");

    HookRecord hook;
    data_->getCurrentFisher()->idHook = 2;
    EXPECT_EQ(data_->getCurrentHook(hook), 0);
    EXPECT_EQ(hook.info, "Medium.\nMin. weight 600 g\nMax. weight 8 kg");
    EXPECT_EQ(hook.weightInfo, "Min. weight 600 g\nMax. weight 8 kg");
    EXPECT_EQ(hook.getCountBuy(), 10);

    BoatRecord boat;
    EXPECT_EQ(data_->getCurrentBoat(boat), 1);
    // A boat's weight line goes into info alone; its weightInfo stays empty.
    EXPECT_EQ(boat.info, "Standing.\nMax. weight 50 kg");
    EXPECT_EQ(boat.imgBigFile, "boat_big_1.png");
    EXPECT_TRUE(boat.weightInfo.empty());
}

TEST_F(CatalogueTest, MissingEquippedItemLeavesTheRecordUntouched) {
    data_->getCurrentFisher()->idHook = 99;
    HookRecord hook;
    hook.name = "kept";
    hook.count = 7;
    // Hook 99 has no row, so nothing is written and a reused record keeps its earlier values. The
    // result 0 is also what the existing hook 2 gives above, so it does not tell the two apart.
    EXPECT_EQ(data_->getCurrentHook(hook), 0);
    EXPECT_EQ(hook.name, "kept");
    EXPECT_EQ(hook.count, 7);
}

TEST_F(CatalogueTest, WeightTextsSwitchToKilogramsAt1000Grams) {
    const std::pair<int, const char*> cases[] = {
        {0, "0 g"}, {950, "950 g"}, {999, "999 g"}, {1000, "1 kg"}, {2500, "2.5 kg"}, {1234567, "1234.57 kg"},
    };
    // From 1000 g on the value is divided by 1000, rounded and shown without trailing zeros: 1000
    // gives 1, 2500 gives 2.5 and 1234.567 gives 1234.57.
    for (const auto& [grams, text] : cases) {
        EXPECT_EQ(data_->makeWeightInfo(grams), text) << grams;
    }
}

TEST_F(CatalogueTest, FishListsNameLevelsAboveThePlayer) {
    ListRecords baits = data_->getListBait();
    // Points into a record held by baits, so the list has to outlive it.
    const BaitRecord* bread = nullptr;
    for (const auto& record : baits) {
        if (static_cast<const BaitRecord&>(*record).idBait == 3) {
            bread = static_cast<const BaitRecord*>(record.get());
        }
    }
    ASSERT_NE(bread, nullptr);
    EXPECT_EQ(bread->info, "Soft.\nBream(2), Pike(3), Carp(4).");
    EXPECT_EQ(bread->getCountBuy(), 20);

    EXPECT_EQ(data_->getLocationFishesInfo(2), "\nBream(2), Carp(4).");
    // The level is shown only while it is above the fisher's: at level 4 Carp(4) becomes plain
    // Carp, since equal is enough.
    data_->getCurrentFisher()->idFisherLevel = 4;
    EXPECT_EQ(data_->getLocationFishesInfo(2), "\nBream, Carp.");
    // A location without fish still gives the frame of the text, the newline and the full stop.
    EXPECT_EQ(data_->getLocationFishesInfo(9), "\n.");
}

TEST_F(CatalogueTest, LocationsListOwnershipAndFish) {
    ListRecords locations = data_->getListLocation();
    ASSERT_EQ(locations.size(), 2u);
    const auto* lake = locations.getAs<LocationRecord>(0);
    EXPECT_EQ(lake->idLoc, 1);
    EXPECT_EQ(lake->count, 1);
    EXPECT_EQ(lake->imgDir, "location/1");
    EXPECT_NE(lake->info.find("Pike(3)."), std::string::npos);
    const auto* river = locations.getAs<LocationRecord>(1);
    EXPECT_EQ(river->idFisher, -1);
    EXPECT_EQ(river->count, 0);
    // The fish text brings its own leading newline, so it follows the description directly.
    EXPECT_EQ(river->info, "Fast water.\nBream(2), Carp(4).");
}

TEST_F(CatalogueTest, FishOfALocationCarryPopulationValues) {
    ListRecords fish = data_->getListFishInLocation(1);
    ASSERT_EQ(fish.size(), 3u);
    // Looks fish up by number so that the test does not depend on the list's order. The map holds
    // pointers into fish, which must stay alive while it is used.
    std::map<int, const FishRecord*> byId;
    for (const auto& record : fish) {
        byId[static_cast<const FishRecord&>(*record).idFish] = static_cast<const FishRecord*>(record.get());
    }
    EXPECT_DOUBLE_EQ(byId.at(1)->occurrence, 0.5);
    EXPECT_EQ(byId.at(2)->weightMaxPercent, 100);
    EXPECT_EQ(byId.at(3)->weightMaxPercent, 80);
    EXPECT_DOUBLE_EQ(byId.at(3)->aggressive, 1.5);
    ListRecords river = data_->getListFishInLocation(2);
    const auto* bream = river.getAs<FishRecord>(0);
    ASSERT_NE(bream, nullptr);
    EXPECT_EQ(bream->idFish, 4);
    EXPECT_DOUBLE_EQ(bream->aggressive, 1.0);
}

TEST_F(CatalogueTest, CollectionItemsBiteAsOneGramLevelOneFish) {
    ListCollections collections = data_->getListCollections();
    ASSERT_EQ(collections.size(), 2u);
    ASSERT_EQ(collections[0]->items.size(), 2u);
    const CollectionItemRecord& coin = collections[0]->items[1];
    EXPECT_EQ(coin.idFish, 2);
    EXPECT_EQ(coin.collection, 1);
    EXPECT_EQ(coin.imgFile, "coin_2.png");
    // Equal minimum and maximum leave the weight draw no choice, so a coin that bites weighs 1 g.
    EXPECT_EQ(coin.weightMin, 1);
    EXPECT_EQ(coin.weightMax, 1);
    EXPECT_EQ(coin.sizeMin, 1);
    EXPECT_EQ(coin.fisherLevel, 1);
    EXPECT_DOUBLE_EQ(coin.aggressive, 0.2);
    EXPECT_EQ(collections[0]->priceGold, 100);
}

TEST_F(CatalogueTest, DefaultPicturesAndFishPictures) {
    EXPECT_EQ(data_->getDefaultNameSpriteRod(), "rod_1.png");
    EXPECT_EQ(data_->getDefaultNameSpriteMap(), "map_1.png");
    EXPECT_EQ(data_->getDefaultNameSpriteBoat(), "boat_1.png");
    EXPECT_EQ(data_->getDefaultNameSpriteEcho(), "echo1.png");
    // The argument has to match a known table name as a whole; other text gives an empty string
    // and a log entry with the text in it.
    EXPECT_EQ(data_->getDefaultNameSprite("FISHER where 1; --"), "");
    EXPECT_TRUE(logged("ERROR! table not found:FISHER where 1; --"));
    EXPECT_EQ(data_->getFishImgFileName(3), "fish_pike.png");
    EXPECT_EQ(data_->getFishImgFileName(99), "");
}

TEST_F(CatalogueTest, LastBookIsTheOwnedOneWithTheHighestId) {
    BookRecord book;
    EXPECT_EQ(data_->getLastBook(book), 0);
    execContent("insert into FISHER_BOOK values (1, 1, 0, 1); insert into FISHER_BOOK values (1, 2, 0, 3);");
    // The result is the 3 from the last column of the owned row, not the number of the book, which
    // is 2.
    EXPECT_EQ(data_->getLastBook(book), 3);
    EXPECT_EQ(book.idBook, 2);
    // The book's levels are bounded on both sides: 3 fits, 2 is too low and 6 too high.
    EXPECT_TRUE(book.checkFisherLevel(3));
    EXPECT_FALSE(book.checkFisherLevel(2));
    EXPECT_FALSE(book.checkFisherLevel(6));
}

TEST_F(CatalogueTest, EveryKindHasItsList) {
    // The sizes are row counts of the test content, so a row added there changes the numbers here.
    EXPECT_EQ(data_->getListReel().size(), 2u);
    EXPECT_EQ(data_->getListLine().size(), 3u);
    EXPECT_EQ(data_->getListHook().size(), 4u);
    EXPECT_EQ(data_->getListFloat().size(), 2u);
    EXPECT_EQ(data_->getListLure().size(), 2u);
    EXPECT_EQ(data_->getListBoat().size(), 2u);
    EXPECT_EQ(data_->getListBook().size(), 2u);
    ListRecords echoes = data_->getListEcho();
    ASSERT_EQ(echoes.size(), 2u);
    const auto* echo = echoes.getAs<EchoRecord>(0);
    EXPECT_EQ(echo->startPhase, 3);
    EXPECT_FLOAT_EQ(echo->consumption, 0.5f);
    EXPECT_EQ(data_->getListConfigSystem().size(), 1u);
    EXPECT_EQ(data_->getListFisher().size(), 1u);
}

}  // namespace
