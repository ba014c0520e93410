#pragma once

#include <deque>
#include <vector>

#include "engine/ui/ScrollView.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {

/// A scrolling list of rows from a data source. Only the rows in view (or partly in view) have cells;
/// cells that scroll out go to a reuse queue that the data source draws from with dequeueCell(). Rows are
/// vertical; with the top-down fill order row 0 is at the top. A tap (a touch that lifts without dragging
/// more than a few points) on a row tells the delegate.
class TableView : public ScrollView {
  public:
    enum class VerticalFillOrder { TopDown, BottomUp };

    /// A table of `viewSize` showing `dataSource` (borrowed; must outlive the table or be reset).
    static RefPtr<TableView> create(TableViewDataSource* dataSource, Size viewSize);
    virtual bool init(TableViewDataSource* dataSource, Size viewSize);

    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    /// The delegate (borrowed); it also receives the scroll notifications.
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getTableDelegate() const { return tableDelegate_; }
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

    /// Asks the data source again and shows the list from its start (row 0 in view).
    void reloadData();
    /// Asks the data source again and keeps the list where it was (limited to the new length).
    void reloadDataInPlace();
    /// A cell from the reuse queue (the table no longer holds it), or null when the queue is empty.
    RefPtr<TableViewCell> dequeueCell();
    /// The cell showing row `idx`, or null when that row is not in view; borrowed.
    TableViewCell* cellAtIndex(ssize_t idx) const;
    /// Rebuilds the cell of row `idx` if it is in view.
    void updateCellAtIndex(ssize_t idx);
    /// Cells showing rows now / waiting for reuse (for tests and diagnostics).
    size_t getUsedCellCount() const { return used_.size(); }
    size_t getFreeCellCount() const { return free_.size(); }
    /// Where row `idx` starts in the container (its lower-left corner).
    Vec2 offsetFromIndex(ssize_t idx) const;

  protected:
    TableView() = default;
    friend struct Creator;

    void onScroll() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

  private:
    void updateContentSize();
    void recycle(TableViewCell* cell);
    void recycleAll();
    void fill();
    ssize_t indexAtContainerY(float y) const;
    TableViewCell* cellAtWorldPoint(Vec2 point) const;
    void clearTouchedCell();

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::TopDown;
    std::vector<float> rowStarts_;  // cumulative heights from the first row, one more than rows
    std::vector<RefPtr<TableViewCell>> used_;
    std::deque<RefPtr<TableViewCell>> free_;
    RefPtr<TableViewCell> touchedCell_;
    bool filling_ = false;
};

}  // namespace engine
