#include "game/records/LayerVCollections.h"

#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/data/DataModel.h"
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
    ScreenHost* host = ScreenHost::current();
    if (host == nullptr || !isMenuState(host->getState())) {
        return false;
    }
    RefPtr<LayerVCollections> layer = create(recordsTopInset());
    if (!layer) {
        host->backToIdle();
        return false;
    }
    host->getScreenScene()->addChild(layer, 0, kTag);
    host->openScreen(ST_COLLECTIONS);
    return true;
}

void LayerVCollections::closeCollections() {
    instance_ = nullptr;
    ScreenHost* host = ScreenHost::current();
    if (host == nullptr) {
        return;
    }
    if (auto* layer = dynamic_cast<LayerVCollections*>(host->getScreenScene()->getChildByTag(kTag))) {
        layer->removeFromParent(true);
        host->backToIdle();
    }
}

LayerVCollections* LayerVCollections::getInstance() {
    return instance_;
}

LayerVCollections::~LayerVCollections() {
    if (instance_ == this) {
        instance_ = nullptr;
    }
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
    counts_ = data->getCollectionItemsCounts();
    collections_ = data->getListCollections();
    if (!frame_.build(*this, Lang::getStrUtf8(kTextTitle), topInset, this, this,
                      [this] { onButtonBack(nullptr); })) {
        return false;
    }
    setKeyReleased([this](engine::EventKeyboard::KeyCode key, engine::Event* event) {
        if (key == engine::EventKeyboard::KeyCode::KEY_BACK) {
            event->stopPropagation();
            onButtonBack(nullptr);
        }
    });
    addKeyboardToEventDispatcher(this);
    instance_ = this;
    show();
    return true;
}

void LayerVCollections::show() {
    frame_.show();
}

void LayerVCollections::hide(std::function<void()> done) {
    engine::Node* timerHost = getParent() != nullptr ? getParent() : this;
    RefPtr<LayerVCollections> keep(this);
    frame_.hide(timerHost, [keep, done = std::move(done)] {
        if (done) {
            done();
        }
    });
}

void LayerVCollections::refresh() {
    engine::TableView* table = frame_.getTable();
    const engine::Vec2 offset = table->getContentOffset();
    DataModel* data = DataModel::getDataModel();
    counts_ = data->getCollectionItemsCounts();
    collections_ = data->getListCollections();
    table->reloadData();
    table->setContentOffset(offset);
}

void LayerVCollections::onButtonBack(engine::Ref*) {
    if (closing_ || isHidden()) {
        return;
    }
    closing_ = true;
    TarvoSound::play_effect(EFFECT_TAP, false);
    if (ScreenHost::current() == nullptr) {
        return;
    }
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
        cell = CollectionTableViewCell::create(
            collection, &counts_, RecordsFrame::rowSize(engine::Director::getInstance()->getWinSize().width));
    }
    if (!cell) {
        return engine::TableViewCell::create();
    }
    return cell;
}

void LayerVCollections::tableCellTouched(engine::TableView*, engine::TableViewCell*) {}
