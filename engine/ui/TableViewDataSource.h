#pragma once

#include <sys/types.h>
#include <cstddef>

#include "engine/base/Ref.h"
#include "engine/math/Size.h"

namespace engine {

class TableView;
class TableViewCell;

/// What a TableView shows: how many rows, how tall each is, and the cell for a row.
class TableViewDataSource {
  public:
    virtual ~TableViewDataSource() = default;
    virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
    /// Size of row `idx` (the table uses the height for vertical lists).
    virtual Size tableCellSizeForIndex(TableView* table, ssize_t idx) { return cellSizeForTable(table); }
    /// Size of every row when tableCellSizeForIndex is not overridden.
    virtual Size cellSizeForTable(TableView* table) { return Size(); }
    /// The cell for row `idx`: typically table->dequeueCell() refilled, or a new cell. The table holds it.
    virtual RefPtr<TableViewCell> tableCellAtIndex(TableView* table, ssize_t idx) = 0;
};

}  // namespace engine
