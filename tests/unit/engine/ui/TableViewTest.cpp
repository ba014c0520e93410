/*
 * Checks a table view that holds cells for the rows in view and reuses them while scrolling. The
 * fixture is data source and delegate at once: the table asks it for the row count, sizes and
 * cells, and reports touches, highlights and recycling back into its counters. Rows hang from the
 * top of a container that grows upward, so the top of the list is at offset 300 minus the content
 * height.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/TableView.h"

namespace engine::test {
namespace {

// Rows 100 points tall in a 200 x 300 view at (100, 100): three rows in view at a time.
class TableViewTest : public UiTest, public TableViewDataSource, public TableViewDelegate {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        table = TableView::create(this, Size(200.f, 300.f));
        table->setPosition(100.f, 100.f);
        table->setDelegate(this);
        scene->addChild(table);
        table->reloadData();
        frame();
    }

    ssize_t numberOfCellsInTableView(TableView*) override { return rows; }
    Size tableCellSizeForIndex(TableView*, ssize_t) override { return Size(200.f, 100.f); }
    RefPtr<TableViewCell> tableCellAtIndex(TableView* t, ssize_t idx) override {
        // A free cell is taken first and a new one made just when there is none, which lets
        // created show how many cells the table really needed.
        RefPtr<TableViewCell> cell = t->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            ++created;
        }
        asked.push_back(idx);
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    void tableCellHighlight(TableView*, TableViewCell* cell) override { ++highlights; }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override { ++unhighlights; }
    void tableCellWillRecycle(TableView*, TableViewCell*) override { ++recycled; }
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }

    // Asks for each index below the current row count; an index that yields a cell counts as
    // shown, so the result is in rising order.
    std::vector<ssize_t> shownRows() const {
        std::vector<ssize_t> shown;
        for (ssize_t i = 0; i < rows; ++i) {
            if (table->cellAtIndex(i)) {
                shown.push_back(i);
            }
        }
        return shown;
    }

    RefPtr<TableView> table;
    ssize_t rows = 50;
    int created = 0, recycled = 0, highlights = 0, unhighlights = 0, scrolls = 0;
    std::vector<ssize_t> asked, touched;
};

TEST_F(TableViewTest, FillsTopDownWithOnlyTheRowsInView) {
    EXPECT_EQ(shownRows(), (std::vector<ssize_t>{0, 1, 2}));
    EXPECT_EQ(table->getContentOffset().y, 300.f - 5000.f);
    // Row 0 sits at the top of the container.
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0.f, 4900.f));
    EXPECT_EQ(table->cellAtIndex(2)->getPosition(), Vec2(0.f, 4700.f));
}

TEST_F(TableViewTest, ScrollingReusesCells) {
    // Steps of 50 from 0 to 4700 make 95 calls; the first one sets the offset of -4700 that the
    // table already has.
    for (float down = 0.f; down <= 4700.f; down += 50.f) {
        table->setContentOffset(Vec2(0.f, 300.f - 5000.f + down));
    }
    EXPECT_EQ(shownRows(), (std::vector<ssize_t>{47, 48, 49}));
    EXPECT_LE(created, 5);  // 50 rows shown with a handful of cells
    EXPECT_GT(recycled, 40);
    EXPECT_EQ(table->getUsedCellCount() + table->getFreeCellCount(), size_t(created));
    EXPECT_GT(scrolls, 90);

    // Half-way between rows both partly visible rows have cells.
    table->setContentOffset(Vec2(0.f, 300.f - 5000.f + 150.f));
    // The view then covers 150 to 450 below the top, which touches rows 1 to 4.
    EXPECT_EQ(shownRows(), (std::vector<ssize_t>{1, 2, 3, 4}));
}

TEST_F(TableViewTest, ReloadResetsOrKeepsTheOffset) {
    table->setContentOffset(Vec2(0.f, 300.f - 5000.f + 1000.f));  // rows 10..12 in view
    EXPECT_EQ(shownRows().front(), 10);

    // With 60 rows the same place, 1000 below the top, is offset 300 - 6000 + 1000 = -4700 and no
    // longer -3700, so an in-place reload has to move the offset to keep the rows.
    rows = 60;
    table->reloadDataInPlace();
    EXPECT_EQ(shownRows(), (std::vector<ssize_t>{10, 11, 12}));
    EXPECT_EQ(table->getContainer()->getContentSize().height, 6000.f);

    rows = 11;  // shorter than the kept place: it stops at the end
    table->reloadDataInPlace();
    EXPECT_EQ(shownRows(), (std::vector<ssize_t>{8, 9, 10}));

    rows = 40;
    table->reloadData();
    EXPECT_EQ(shownRows(), (std::vector<ssize_t>{0, 1, 2}));

    rows = 2;  // fewer rows than fit: they hang from the top
    // The content is 200 tall, so the offset becomes 300 - 200 = 100, above zero.
    table->reloadData();
    EXPECT_EQ(shownRows(), (std::vector<ssize_t>{0, 1}));
    EXPECT_EQ(table->getContentOffset().y, 100.f);
    rows = 0;
    table->reloadData();
    EXPECT_EQ(table->getUsedCellCount(), 0u);
}

TEST_F(TableViewTest, TapTouchesTheRowAndDragDoesNot) {
    // The view's top is y = 400: row 0 spans 300..400, row 1 200..300.
    tap(Vec2(200.f, 250.f));
    EXPECT_EQ(touched, (std::vector<ssize_t>{1}));
    EXPECT_EQ(highlights, 1);
    EXPECT_EQ(unhighlights, 1);

    // The press highlights row 1 as a tap would, but the drag clears the highlight without
    // reporting a touch.
    drag(Vec2(200.f, 250.f), Vec2(200.f, 350.f));
    EXPECT_EQ(touched.size(), 1u);
    EXPECT_EQ(highlights, 2);
    EXPECT_EQ(unhighlights, 2);
    EXPECT_GT(table->getContentOffset().y, 300.f - 5000.f);

    tap(Vec2(50.f, 250.f));  // outside the table
    EXPECT_EQ(touched.size(), 1u);
}

}  // namespace
}  // namespace engine::test
