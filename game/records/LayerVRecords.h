#pragma once

#include <functional>

#include "engine/ui/TableView.h"
#include "game/records/LayerRecords.h"
#include "game/records/RecordsFrame.h"
#include "game/records/RecordsTableViewCell.h"

/// The records screen: every species with its best catch (RecordsTableViewCell rows) between the header
/// with the title and the bottom banner with the back button and the achievements and leaderboards buttons.
/// It slides in when made; Back (button or key code 6) slides it out and then removes it, once however often
/// it is pressed, and the scene returns to ST_START. Keys walk the footer's buttons (back, achievements,
/// leaderboards) and browse the list up and down.
class LayerVRecords : public LayerRecords,
                      public engine::TableViewDataSource,
                      public engine::TableViewDelegate {
  public:
    /// D-pad screen of the back, achievements and leaderboards buttons.
    static constexpr const char* kDpadScreen = "records";

    /// The screen of `kind`, sliding in, with the header below `topInset` points of status panel; null
    /// (logged) when the list or a picture is missing.
    static engine::RefPtr<LayerVRecords> create(eRecords kind, float topInset = 0.0f);
    /// Opens the screen over the current screen host (z 0, tag kTag) in ST_RECORDS; see
    /// LayerRecords::showRecords.
    static bool showRecords(eRecords kind);
    static void closeRecords();

    void show();
    /// Slides out and runs `done` 0.4 s later (ignored while hidden).
    void hide(std::function<void()> done);
    bool isHidden() const { return frame_.isHidden(); }
    /// Reloads the list and the title, keeping the scroll position.
    void refreshList();

    /// Back: stores the game-services flag, slides out, then closeRecords. Runs once.
    virtual void onButtonBack(engine::Ref* sender);
    /// Not attached to a control; a click only.
    virtual void onButtonLeft(engine::Ref* sender);
    virtual void onButtonRight(engine::Ref* sender);
    virtual void onButtonInfo(engine::Ref* sender);
    virtual void onButtonHeyZap(engine::Ref* sender);

    const RecordsFrame& getFrame() const { return frame_; }
    engine::TableView* getTable() const { return frame_.getTable(); }
    /// The row of index `index` in view, or null; borrowed.
    RecordsTableViewCell* cellAt(int index) const;

    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, ssize_t idx) override;
    engine::RefPtr<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

  protected:
    LayerVRecords() = default;
    ~LayerVRecords() override;
    friend struct engine::Creator;
    bool init(eRecords kind, float topInset);

  private:
    RecordsFrame frame_;
};

/// Points the status panel takes at the top of the screen (0 without one).
float recordsTopInset();
