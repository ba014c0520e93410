/*
 * Shows the collections in a table and serves as its data source and delegate. Setup reads counts
 * and collections from the data model, builds the frame around the table, links the buttons for
 * key navigation and only then slides the screen in. Rows are made on demand and point into the
 * layer's own collections and counts, so those must stay in place while the rows live. Leaving
 * runs the other way: the slide out finishes first, and its callback removes the screen.
 */
#include "game/records/LayerVCollections.h"

#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/data/DataModel.h"
#include "game/input/DPadControlManager.h"
#include "game/records/LayerVRecords.h"
#include "game/shell/Lang.h"
#include "game/shell/TarvoSound.h"
#include "game/ui/MenuState.h"
#include "game/ui/ScreenHost.h"

using engine::RefPtr;

LayerVCollections* LayerVCollections::instance_ = nullptr;

RefPtr<LayerVCollections> LayerVCollections::create(float topInset) {
    RefPtr<LayerVCollections> layer = engine::createWithInit<LayerVCollections>(topInset);
    if (!layer) {
        engine::log("LayerVCollections: the collections could not be made");
    }
    return layer;
}

bool LayerVCollections::showCollections() {
    return RecordsFrame::openOnHost(kTag, ST_COLLECTIONS,
                                    []() -> RefPtr<engine::Layer> { return create(recordsTopInset()); });
}

void LayerVCollections::closeCollections() {
    // Cleared before the removal, so getInstance stops returning this screen even if the layer
    // object lives on for a while. The type test below keeps another kind of node with the same
    // tag from being taken for it.
    instance_ = nullptr;
    RecordsFrame::closeOnHost(
        kTag, [](engine::Node* layer) { return dynamic_cast<LayerVCollections*>(layer) != nullptr; });
}

LayerVCollections* LayerVCollections::getInstance() {
    return instance_;
}

LayerVCollections::~LayerVCollections() {
    if (instance_ == this) {
        instance_ = nullptr;
    }
    // The table holds plain pointers to this layer as source and delegate. Clearing them keeps a
    // table that outlives the layer from calling into it; the table is null when the build never
    // got that far.
    if (frame_.getTable() != nullptr) {
        frame_.getTable()->setDataSource(nullptr);
        frame_.getTable()->setDelegate(nullptr);
    }
}

bool LayerVCollections::init(float topInset) {
    if (!engine::Layer::init()) {
        return false;
    }
    DataModel* data = DataModel::getDataModel();
    // Both are filled before the frame is built, because the table gets this layer as its data
    // source there and its rows come from these members.
    counts_ = data->getCollectionItemsCounts();
    collections_ = data->getListCollections();
    if (!frame_.build(*this, Lang::getStrUtf8(kTextTitle), topInset, this, this, kDpadScreen,
                      [this] { onButtonBack(nullptr); })) {
        return false;
    }
    // The rows' exchange buttons stand in one column above the back button; a row's button registers when
    // the table builds the row.
    DPadControlManager* dpad = DPadControlManager::getInstance();
    const int rows = static_cast<int>(numberOfCellsInTableView(frame_.getTable()));
    // With three rows the chain is item0, item1, item2, then the back button. Tags are linked for
    // all rows, including those not built yet.
    for (int i = 0; i < rows; ++i) {
        dpad->setTopToBottom(kDpadScreen, rowTag(i), i + 1 < rows ? rowTag(i + 1) : RecordsFrame::kBackTag);
    }
    // Without rows the back button takes the first focus, so the keys still have somewhere to
    // start.
    dpad->setDefault(kDpadScreen, rows > 0 ? rowTag(0) : RecordsFrame::kBackTag);
    dpad->activateScreen(kDpadScreen);
    frame_.listenForKeys(*this, *this, [this](engine::EventKeyboard::KeyCode key) { walkTo(key); });
    // Set only once everything has succeeded, so a failed setup does not replace the current
    // instance.
    instance_ = this;
    show();
    return true;
}

std::string LayerVCollections::rowTag(int index) {
    return "item" + std::to_string(index);
}

void LayerVCollections::walkTo(engine::EventKeyboard::KeyCode key) {
    // The row the focus goes to may be scrolled out of view, and so not built: bring it in first.
    DPadControlManager* dpad = DPadControlManager::getInstance();
    // Asks where the key would lead without moving the focus itself. When the answer is the back
    // button, no row tag matches and the table does not scroll.
    const std::string next = dpad->findNext(dpad->getActiveTag(), kDpadScreen, key);
    const int rows = static_cast<int>(collections_.size());
    for (int i = 0; i < rows; ++i) {
        if (next == rowTag(i)) {
            frame_.scrollToRow(i);
            return;
        }
    }
}

void LayerVCollections::show() {
    frame_.show();
}

void LayerVCollections::hide(std::function<void()> done) {
    frame_.hideScreen(*this, std::move(done));
}

void LayerVCollections::refresh() {
    engine::TableView* table = frame_.getTable();
    // The offset is taken before the reload and put back after it, since rebuilding the table may
    // move the view.
    const engine::Vec2 offset = table->getContentOffset();
    DataModel* data = DataModel::getDataModel();
    counts_ = data->getCollectionItemsCounts();
    // Existing rows keep plain pointers to the old records, which this assignment may release, so
    // the reload must follow directly. Their pointer to the counts stays good, because that map is
    // assigned in place.
    collections_ = data->getListCollections();
    table->reloadData();
    table->setContentOffset(offset);
}

void LayerVCollections::onButtonBack(engine::Ref*) {
    if (!frame_.beginLeave() || ScreenHost::current() == nullptr) {
        return;
    }
    // The callback captures nothing and goes through the static close, so it does not rely on this
    // layer's pointer when the slide ends.
    hide([] { LayerVCollections::closeCollections(); });
}

const CollectionData* LayerVCollections::findCollection(int id) const {
    for (const auto& collection : collections_) {
        if (collection->idCollection == id) {
            return collection.get();
        }
    }
    return nullptr;
}

// The cast gives null for the plain cell that stands in for a missing collection, as well as for a
// row out of view.
CollectionTableViewCell* LayerVCollections::cellAt(int index) const {
    return dynamic_cast<CollectionTableViewCell*>(frame_.getTable()->cellAtIndex(index));
}

ssize_t LayerVCollections::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<ssize_t>(collections_.size());
}

engine::Size LayerVCollections::tableCellSizeForIndex(engine::TableView*, ssize_t) {
    return RecordsFrame::rowSize(engine::Director::getInstance()->getWinSize().width);
}

RefPtr<engine::TableViewCell> LayerVCollections::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    table->dequeueCell();
    // Row i shows collection i + 1; a row without one (a gap in the numbering) stays empty.
    const CollectionData* collection = findCollection(static_cast<int>(idx) + 1);
    RefPtr<CollectionTableViewCell> cell;
    if (collection != nullptr) {
        // Every row gets the address of the same map, so an exchange in one row changes the
        // numbers another row uses at its next reload or press.
        cell = CollectionTableViewCell::create(
            collection, &counts_, RecordsFrame::rowSize(engine::Director::getInstance()->getWinSize().width));
    }
    if (cell) {
        cell->setKeys(kDpadScreen, rowTag(static_cast<int>(idx)));
    }
    if (!cell) {
        // The table gets a plain cell both for a gap and for a row that could not be made, which
        // keeps the other rows at their places.
        return engine::TableViewCell::create();
    }
    return cell;
}

// A touch on the row itself does nothing; the exchange is reached through the row's button.
void LayerVCollections::tableCellTouched(engine::TableView*, engine::TableViewCell*) {}
