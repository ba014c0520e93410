#pragma once

#include "engine/ui/ScrollViewDelegate.h"

namespace engine {

class TableView;
class TableViewCell;

/// Told about touches on a TableView's rows and about cells going for reuse (besides scrolling).
class TableViewDelegate : public ScrollViewDelegate {
  public:
    /// A row was tapped (touch lifted on it without dragging the list).
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    /// A finger went down on a row / left it (or started dragging).
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell) {}
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) {}
    /// The cell is about to be put in the reuse queue.
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) {}
};

}  // namespace engine
