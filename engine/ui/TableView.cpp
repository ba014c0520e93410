/*
 * Lists rows from a data source while holding cells only for the rows that cross the view.
 * reloadData measures the rows into rowStarts_, and scrolling leads through onScroll to fill,
 * which recycles cells that left the visible band and asks the data source for the missing ones.
 * Recycled cells wait in free_ until the data source takes them with dequeueCell. Touches also go
 * to the base class for scrolling, while touchedCell_ holds the row that may still become a tap.
 * No rows show before the first reload.
 */
#include "engine/ui/TableView.h"

#include <algorithm>

#include "engine/events/Touch.h"

namespace engine {

namespace {
// A touch that moves farther than this is a drag, not a tap on a row.
constexpr float kTapSlop = 8.f;
}  // namespace

RefPtr<TableView> TableView::create(TableViewDataSource* dataSource, Size viewSize) {
    return createWithInit<TableView>(dataSource, viewSize);
}

bool TableView::init(TableViewDataSource* dataSource, Size viewSize) {
    if (!ScrollView::init(viewSize, nullptr)) {
        return false;
    }
    dataSource_ = dataSource;
    setDirection(Direction::Vertical);
    return true;
}

// The pointer is stored twice, here for row events and in the base for scroll events, so passing
// null clears both.
void TableView::setDelegate(TableViewDelegate* delegate) {
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (order != fillOrder_) {
        fillOrder_ = order;
        if (!used_.empty()) {
            reloadData();
        }
    }
}

// Heights of 40 and 60 give rowStarts_ = {0, 40, 100}: row i spans entries i to i + 1 and the last
// entry is the total. No data source or a negative count leaves just {0}, which fill treats as no
// rows.
void TableView::updateContentSize() {
    rowStarts_.assign(1, 0.f);
    ssize_t count = dataSource_ ? std::max<ssize_t>(0, dataSource_->numberOfCellsInTableView(this)) : 0;
    for (ssize_t i = 0; i < count; ++i) {
        rowStarts_.push_back(rowStarts_.back() + dataSource_->tableCellSizeForIndex(this, i).height);
    }
    getContainer()->setContentSize(Size(getViewSize().width, rowStarts_.back()));
}

// With rowStarts_ = {0, 40, 100}, row 0 sits at y = 100 - 40 = 60 top-down and at 0 bottom-up. An
// index outside the measured rows gives the zero vector.
Vec2 TableView::offsetFromIndex(ssize_t idx) const {
    if (idx < 0 || size_t(idx) + 1 >= rowStarts_.size()) {
        return Vec2();
    }
    float total = rowStarts_.back();
    float y = fillOrder_ == VerticalFillOrder::TopDown ? total - rowStarts_[size_t(idx) + 1]
                                                       : rowStarts_[size_t(idx)];
    return Vec2(0.f, y);
}

// The caller takes the cell out of used_ first. Both delegate calls come before reset(), so the
// delegate can still read the row index.
void TableView::recycle(TableViewCell* cell) {
    RefPtr<TableViewCell> keep(cell);
    if (tableDelegate_) {
        tableDelegate_->tableCellWillRecycle(this, cell);
    }
    if (touchedCell_.get() == cell) {
        clearTouchedCell();
    }
    getContainer()->removeChild(cell, true);
    cell->reset();
    free_.push_back(keep);
}

void TableView::recycleAll() {
    // Swapping the list out first means delegate calls made during the loop find used_ already
    // empty and cannot disturb the iteration.
    std::vector<RefPtr<TableViewCell>> cells;
    cells.swap(used_);
    for (const RefPtr<TableViewCell>& cell : cells) {
        recycle(cell.get());
    }
}

void TableView::reloadData() {
    recycleAll();
    updateContentSize();
    Vec2 start = fillOrder_ == VerticalFillOrder::TopDown ? minContainerOffset() : maxContainerOffset();
    setContentOffset(Vec2(0.f, start.y));
}

// Top-down, an offset of -500 with the total growing from 1000 to 1200 becomes -700, so the view's
// top edge stays equally far from row 0. Bottom-up offsets already count from row 0 and need no
// change.
void TableView::reloadDataInPlace() {
    float oldTotal = rowStarts_.empty() ? 0.f : rowStarts_.back();
    float offset = getContentOffset().y;
    float viewHeight = getViewSize().height;
    recycleAll();
    updateContentSize();
    float newTotal = rowStarts_.back();
    // Keep the same rows at the top of the view for top-down lists (their distance from the top).
    float kept = fillOrder_ == VerticalFillOrder::TopDown ? offset + oldTotal - newTotal : offset;
    // With no earlier rows there is no place to keep, so the list starts with row 0 at the view's
    // top.
    if (oldTotal == 0.f && fillOrder_ == VerticalFillOrder::TopDown) {
        kept = viewHeight - newTotal;
    }
    setContentOffset(Vec2(0.f, kept));
}

RefPtr<TableViewCell> TableView::dequeueCell() {
    if (free_.empty()) {
        return nullptr;
    }
    RefPtr<TableViewCell> cell = free_.front();
    free_.pop_front();
    return cell;
}

TableViewCell* TableView::cellAtIndex(ssize_t idx) const {
    for (const RefPtr<TableViewCell>& cell : used_) {
        if (cell->getIdx() == idx) {
            return cell.get();
        }
    }
    return nullptr;
}

// The row's height is not measured again, so a changed height needs a reload. Removing the cell
// leaves a gap that fill closes with a fresh one.
void TableView::updateCellAtIndex(ssize_t idx) {
    if (TableViewCell* old = cellAtIndex(idx)) {
        used_.erase(std::find(used_.begin(), used_.end(), RefPtr<TableViewCell>(old)));
        recycle(old);
    }
    fill();
}

void TableView::onScroll() {
    fill();
}

// The filling_ flag stops a data source or delegate call that moves the view from entering again
// while used_ is being changed.
void TableView::fill() {
    if (filling_ || !dataSource_ || rowStarts_.size() < 2) {
        if (!filling_ && rowStarts_.size() < 2) {
            recycleAll();
        }
        return;
    }
    filling_ = true;
    float total = rowStarts_.back();
    float viewHeight = getViewSize().height;
    float bottom = -getContentOffset().y;  // container y at the view's bottom edge
    // The visible band measured from the first row.
    float lo = 0.f, hi = 0.f;
    if (fillOrder_ == VerticalFillOrder::TopDown) {
        lo = total - (bottom + viewHeight);
        hi = total - bottom;
    } else {
        lo = bottom;
        hi = bottom + viewHeight;
    }
    ssize_t rows = ssize_t(rowStarts_.size()) - 1;
    // Rows that only touch the band's edge are left out. With 100-point rows and a band of 100 to
    // 300, first is 1 and last is 2.
    ssize_t first =
        ssize_t(std::upper_bound(rowStarts_.begin() + 1, rowStarts_.end(), lo) - rowStarts_.begin()) - 1;
    ssize_t last =
        ssize_t(std::lower_bound(rowStarts_.begin(), rowStarts_.end(), hi) - rowStarts_.begin()) - 1;
    // Dragging past an end can put the band outside the rows, which would give indexes such as -1
    // or rows.
    first = std::clamp<ssize_t>(first, 0, rows - 1);
    last = std::clamp<ssize_t>(last, 0, rows - 1);

    // Recycling comes before filling so that the cells freed here can be reused in the same pass.
    for (size_t i = 0; i < used_.size();) {
        ssize_t idx = used_[i]->getIdx();
        if (idx < first || idx > last) {
            RefPtr<TableViewCell> cell = used_[i];
            used_.erase(used_.begin() + ptrdiff_t(i));
            recycle(cell.get());
        } else {
            ++i;
        }
    }
    for (ssize_t idx = first; idx <= last && hi > lo; ++idx) {
        if (cellAtIndex(idx)) {
            continue;
        }
        RefPtr<TableViewCell> cell = dataSource_->tableCellAtIndex(this, idx);
        // A null cell leaves the row empty, and the next fill asks for it again.
        if (!cell) {
            continue;
        }
        cell->setIdx(idx);
        cell->setAnchorPoint(Vec2(0.f, 0.f));
        cell->setPosition(offsetFromIndex(idx));
        if (cell->getParent() != getContainer()) {
            if (cell->getParent()) {
                cell->removeFromParent(false);
            }
            getContainer()->addChild(cell);
        }
        used_.push_back(cell);
    }
    filling_ = false;
}

// The hit area is the full view width and the measured row height, whatever size the cell itself
// has.
TableViewCell* TableView::cellAtWorldPoint(Vec2 point) const {
    Vec2 local = getContainer()->convertToNodeSpace(point);
    for (const RefPtr<TableViewCell>& cell : used_) {
        ssize_t idx = cell->getIdx();
        Vec2 origin = offsetFromIndex(idx);
        float height = rowStarts_[size_t(idx) + 1] - rowStarts_[size_t(idx)];
        if (Rect(origin.x, origin.y, getViewSize().width, height).containsPoint(local)) {
            return cell.get();
        }
    }
    return nullptr;
}

void TableView::clearTouchedCell() {
    if (RefPtr<TableViewCell> cell = std::move(touchedCell_)) {
        if (tableDelegate_) {
            tableDelegate_->tableCellUnhighlight(this, cell.get());
        }
    }
}

bool TableView::onTouchBegan(Touch* touch) {
    if (!ScrollView::onTouchBegan(touch)) {
        return false;
    }
    if (TableViewCell* cell = cellAtWorldPoint(touch->getLocation())) {
        touchedCell_ = RefPtr<TableViewCell>(cell);
        if (tableDelegate_) {
            tableDelegate_->tableCellHighlight(this, cell);
        }
    }
    return true;
}

// Once the slop is passed the row is dropped for good, so moving the finger back does not make it
// a tap again.
void TableView::onTouchMoved(Touch* touch) {
    ScrollView::onTouchMoved(touch);
    if (touchedCell_ && getTouchMovedDistance() > kTapSlop) {
        clearTouchedCell();
    }
}

void TableView::onTouchEnded(Touch* touch) {
    RefPtr<TableViewCell> tapped;
    // The tapped cell is remembered before clearTouchedCell empties the member, and the delegate
    // hears of the tap last, after the scrolling has ended.
    if (touchedCell_ && cellAtWorldPoint(touch->getLocation()) == touchedCell_.get()) {
        tapped = touchedCell_;
    }
    clearTouchedCell();
    ScrollView::onTouchEnded(touch);
    if (tapped && tableDelegate_) {
        tableDelegate_->tableCellTouched(this, tapped.get());
    }
}

void TableView::onTouchCancelled(Touch* touch) {
    clearTouchedCell();
    ScrollView::onTouchCancelled(touch);
}

}  // namespace engine
