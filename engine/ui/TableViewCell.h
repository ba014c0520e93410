#pragma once

#include <sys/types.h>
#include <cstddef>

#include "engine/scene/Node.h"

namespace engine {

/// One row of a TableView. The table places it and sets its index; subclasses add their content as
/// children. Cells scrolled out of view are kept for reuse (TableView::dequeueCell).
class TableViewCell : public Node {
  public:
    static constexpr ptrdiff_t INVALID_INDEX = -1;

    static RefPtr<TableViewCell> create();
    /// The row shown, or INVALID_INDEX while waiting for reuse.
    ptrdiff_t getIdx() const { return idx_; }
    void setIdx(ptrdiff_t idx) { idx_ = idx; }
    /// Called when the cell goes to the reuse queue.
    virtual void reset() { idx_ = INVALID_INDEX; }

  protected:
    TableViewCell() = default;
    friend struct Creator;

  private:
    ptrdiff_t idx_ = INVALID_INDEX;
};

}  // namespace engine
