#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/scene/Layer.h"
#include "engine/ui/TableView.h"
#include "game/data/CollectionData.h"
#include "game/input/KeyboardInterface.h"
#include "game/records/CollectionTableViewCell.h"
#include "game/records/RecordsFrame.h"

/// The collections screen: every collection as a CollectionTableViewCell row (row i shows collection
/// i + 1) between the header with the title and the bottom banner with the back button, over the item
/// counts that the rows share and change. It slides in when made; Back (button or key code 6) slides it
/// out and removes it, once, and the scene returns to ST_START. Keys walk the rows' exchange buttons
/// (D-pad tags "item0", "item1", ... from the top, scrolling a row into view) down to the back button.
class LayerVCollections : public engine::Layer,
                          public KeyboardInterface,
                          public engine::TableViewDataSource,
                          public engine::TableViewDelegate {
  public:
    /// Tag of the screen on the scene.
    static constexpr int kTag = 242;
    /// Language string of the title.
    static constexpr int kTextTitle = 215;
    /// D-pad screen of the exchange and back buttons.
    static constexpr const char* kDpadScreen = "collections";
    /// D-pad tag of row `index`'s exchange button.
    static std::string rowTag(int index);

    /// The screen, sliding in, with the header below `topInset` points of status panel; null (logged) when
    /// a picture or the title is missing.
    static engine::RefPtr<LayerVCollections> create(float topInset = 0.0f);
    /// The collections button: opens the screen over the current screen host (z 0, tag kTag) in
    /// ST_COLLECTIONS. When it cannot be made the failure is logged and the scene goes back to ST_START.
    /// False when nothing was shown (only between casts: ST_START or ST_TARGET).
    static bool showCollections();
    /// Removes the open screen and sends the scene to ST_START.
    static void closeCollections();
    /// The open screen, or null; borrowed.
    static LayerVCollections* getInstance();

    void show();
    void hide(std::function<void()> done);
    bool isHidden() const { return frame_.isHidden(); }
    /// Reads the counts and the collections again and redraws the rows, keeping the scroll position.
    void refresh();
    /// Back: slides out, then closeCollections. Runs once.
    virtual void onButtonBack(engine::Ref* sender);

    const ListCollections& getCollections() const { return collections_; }
    const std::map<int, int>& getCounts() const { return counts_; }
    const RecordsFrame& getFrame() const { return frame_; }
    engine::TableView* getTable() const { return frame_.getTable(); }
    /// The row of index `index` in view, or null; borrowed.
    CollectionTableViewCell* cellAt(int index) const;

    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, ssize_t idx) override;
    engine::RefPtr<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

  protected:
    LayerVCollections() = default;
    ~LayerVCollections() override;
    friend struct engine::Creator;
    bool init(float topInset);

  private:
    const CollectionData* findCollection(int id) const;
    /// Brings the row an up or down key goes to into view.
    void walkTo(engine::EventKeyboard::KeyCode key);

    RecordsFrame frame_;
    ListCollections collections_;
    std::map<int, int> counts_;
    static LayerVCollections* instance_;
};
