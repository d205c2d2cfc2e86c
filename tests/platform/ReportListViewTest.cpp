/*
 * Tests ReportListView through its public calls: row height and scrolling, column widths, stable
 * text sorting, selection, check boxes, icons, tags, dropped files and shared cell text. Row
 * positions passed to the list are 1-based, while Qt model indices are 0-based, so the tests
 * subtract one when they reach the model. Marks, checks and texts set by code must raise no
 * signals, while mouse clicks must raise them. Every sort carries each row's selection, check,
 * icon and tag along with it.
 */
#include "platform/controls/ReportListView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// A shown list of 104 pixels, eight rows visible, as the playlist is laid out.
struct ShownList {
    // With 7, the list has the text column plus seven more, matching the eight widths set in
    // ZeroWidthHidesAColumn.
    ReportListView list{7};
    explicit ShownList(int rows)
    {
        list.setHeaderHidden(true);
        list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The viewport gets 104 pixels plus the frame on both sides, and 104 divided by the
        // 13-pixel row height gives eight visible rows.
        list.resize(380, 104 + 2 * list.frameWidth());
        for (int i = 1; i <= rows; ++i)
            list.AddRow(QString::number(i) + ".Title " + QString::number(i), {"0:0" + QString::number(i % 10)});
        list.show();
        // Processing events lets the layout run, so visualRect gives real geometry for the clicks.
        QApplication::processEvents();
    }
    QPoint rowCentre(int position)
    {
        return list.visualRect(list.model()->index(position - 1, 0)).center();
    }
};

}

TEST(ReportListViewTest, RowsAreThirteenPixelsAndEightShow)
{
    ShownList shown(20);
    EXPECT_EQ(shown.list.visualRect(shown.list.model()->index(0, 0)).height(), ReportListView::RowHeight);
    EXPECT_EQ(shown.list.TopIndex(), 1);
    // Minimal scrolling: a row below the view comes to its bottom...
    shown.list.EnsureVisible(12);
    // Row 12 is below an 8-row view, so it moves to the bottom: 12 - 8 + 1 = 5 becomes the top
    // row.
    EXPECT_EQ(shown.list.TopIndex(), 5);
    // ...a visible row moves nothing, a row above comes to the top.
    shown.list.EnsureVisible(8);
    EXPECT_EQ(shown.list.TopIndex(), 5);
    shown.list.EnsureVisible(2);
    // Row 2 is above the top row 5, so it becomes the top row.
    EXPECT_EQ(shown.list.TopIndex(), 2);
    ReportListView empty(7);
    // An empty list reports 0 as its top row rather than 1.
    EXPECT_EQ(empty.TopIndex(), 0);
}

TEST(ReportListViewTest, ZeroWidthHidesAColumn)
{
    ReportListView list(7);
    // A zero width reads back as zero, and the later call shows that a nonzero width brings the
    // column back.
    const int widths[] = {165, 38, 40, 47, 70, 0, 0, 0};
    for (int c = 0; c < 8; ++c)
        list.SetColumnWidth(c, widths[c]);
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(list.ColumnWidth(c), widths[c]) << c;
    list.SetColumnWidth(5, 30);
    EXPECT_EQ(list.ColumnWidth(5), 30);
}

TEST(ReportListViewTest, SortedModeResortsAsTextInEitherDirection)
{
    ReportListView list(7);
    const char* durations[] = {"2:30", "10:05", "b", "B", "a"};
    for (int i = 0; i < 5; ++i)
        list.AddRow(QString::number(i + 1) + ".x", {durations[i]});
    // Row 2 holds "10:05", which sorts first, so its mark is then expected at position 1.
    list.SetSelected(2, true);
    // The list is put in sorted mode before the key is chosen, and it re-sorts when the key
    // changes. "10:05" comes before "2:30" because the comparison is by text, not by time.
    list.SetSorted(true);
    list.SetSortKey(1);
    QStringList order;
    for (int i = 1; i <= 5; ++i)
        order << list.Cell(i, 1);
    // Text order, letter case ignored, equal keys keep their order.
    EXPECT_EQ(order, QStringList({"10:05", "2:30", "a", "b", "B"}));
    // The marks travel with their rows.
    EXPECT_TRUE(list.IsSelected(1));
    EXPECT_FALSE(list.IsSelected(2));
    // Descending keeps "b" before "B" because equal keys hold their previous order, and the marked
    // "10:05" row moves to position 5.
    list.SetSortOrder(1);
    EXPECT_EQ(list.Cell(1, 1), "b");
    EXPECT_EQ(list.Cell(5, 1), "10:05");
    EXPECT_TRUE(list.IsSelected(5));
}

// Every sort, whatever order the rows are in beforehand (already sorted,
// reversed, reversed but for equal keys, mixed), leaves them as a stable sort
// of what it found: equal keys, letter case aside, keep their order.
TEST(ReportListViewTest, EverySortIsStableWhateverTheRowsOrderBefore)
{
    const std::vector<QStringList> startingKeys = {
        {"00001", "00002", "00003", "00004"},  // in order
        {"00004", "00003", "00002", "00001"},  // reversed
        {"b", "B", "a", "A"},                  // reversed, with equal keys
        {"c", "b", "b", "a"},
        {"a", "A", "a", "a"},                  // all equal
        {"b", "a", "c", "A", "", "B", "c"},    // mixed, with an empty key
        {"x"},
    };
    for (const QStringList& keys : startingKeys) {
        ReportListView list(7);
        for (int i = 0; i < keys.size(); ++i)
            list.AddRow(QString::number(i), {keys[i]});
        // Position 1 holds the row whose text is "0", so after every sort exactly that row must
        // still be marked.
        list.SetSelected(1, true);
        list.SetSortKey(1);
        // Each sort, the first included, is checked against a stable sort of the rows it found.
        for (const int order : {-1, 0, 0, 1, 1, 0, 1, 0}) {
            // The expected order is built from the rows as they stand before each sort, because
            // each sort starts from the result of the previous one.
            QList<std::pair<QString, QString>> expected;
            for (int p = 1; p <= list.RowCount(); ++p)
                expected.append({list.Cell(p, 1), list.Text(p)});
            std::stable_sort(expected.begin(), expected.end(), [order](const auto& a, const auto& b) {
                const int c = a.first.compare(b.first, Qt::CaseInsensitive);
                // Descending uses c > 0 instead of reversing the ascending result, so equal keys
                // keep their order. An order of -1 turns sorting on and is checked as ascending.
                return order == 1 ? c > 0 : c < 0;
            });
            if (order == -1)
                list.SetSorted(true);
            else
                list.SetSortOrder(order);
            for (int p = 1; p <= list.RowCount(); ++p) {
                EXPECT_EQ(list.Text(p), expected[p - 1].second) << keys.join(',').toStdString() << " order " << order;
                // The mark travels with its row.
                EXPECT_EQ(list.IsSelected(p), list.Text(p) == "0");
            }
        }
    }
}

TEST(ReportListViewTest, MarksSetByCodeRaiseNoEvents)
{
    ShownList shown(3);
    QSignalSpy item(&shown.list, &ReportListView::ItemClick);
    QSignalSpy click(&shown.list, &ReportListView::Click);
    // These code calls set a mark, bold text and a new text on row 2. Position 9 is out of range
    // and is ignored.
    shown.list.SetSelected(2, true);
    shown.list.SetBold(2, true);
    shown.list.SetText(2, "2.New");
    shown.list.SetSelected(9, true);  // no such row: nothing
    EXPECT_TRUE(shown.list.IsSelected(2));
    // Position 2 is model row 1.
    EXPECT_TRUE(shown.list.selectionModel()->isRowSelected(1, {}));
    EXPECT_TRUE(shown.list.IsBold(2));
    EXPECT_EQ(item.count() + click.count(), 0);
}

TEST(ReportListViewTest, CtrlClickAddsToTheSelection)
{
    ShownList shown(5);
    QSignalSpy item(&shown.list, &ReportListView::ItemClick);
    QTest::mouseClick(shown.list.viewport(), Qt::LeftButton, {}, shown.rowCentre(2));
    QTest::mouseClick(shown.list.viewport(), Qt::LeftButton, Qt::ControlModifier, shown.rowCentre(4));
    EXPECT_TRUE(shown.list.IsSelected(2));
    EXPECT_TRUE(shown.list.IsSelected(4));
    EXPECT_FALSE(shown.list.IsSelected(3));
    ASSERT_EQ(item.count(), 2);
    // Each click reports its row, and the second click names position 4.
    EXPECT_EQ(item.at(1).at(0).toInt(), 4);
    // A plain click selects one row only.
    QTest::mouseClick(shown.list.viewport(), Qt::LeftButton, {}, shown.rowCentre(3));
    EXPECT_FALSE(shown.list.IsSelected(2));
    EXPECT_TRUE(shown.list.IsSelected(3));
}

TEST(ReportListViewTest, DroppedFileListsArriveOnlyInManualMode)
{
    ShownList shown(0);
    QSignalSpy dropped(&shown.list, &ReportListView::FilesDropped);
    // The drop sends a drag-enter event and then a drop event to the viewport, and returns whether
    // the drop was accepted. Only the local file reaches FilesDropped: the http URL is left out
    // and the space in the path is kept as is.
    auto drop = [&] {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile("/music/a b.mp3"), QUrl("http://example.com/x.mp3")});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(shown.list.viewport(), &enter);
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(shown.list.viewport(), &event);
        return event.isAccepted();
    };
    // By default the drop is refused, and drop mode 1 accepts it.
    EXPECT_FALSE(drop());
    shown.list.SetOLEDropMode(1);
    EXPECT_TRUE(drop());
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(dropped.at(0).at(0).toStringList(), QStringList({"/music/a b.mp3"}));
}

TEST(ReportListViewTest, BulkUpdateKeepsMarks)
{
    ReportListView list(7);
    // Rows 3, 6 and 9 are marked while the updates are held back. Model row 5 is position 6, so it
    // must stay selected after EndBulkUpdate.
    list.BeginBulkUpdate();
    for (int i = 1; i <= 10; ++i) {
        list.AddRow(QString::number(i) + ".t");
        list.SetSelected(i, i % 3 == 0);
    }
    list.EndBulkUpdate();
    EXPECT_EQ(list.RowCount(), 10);
    EXPECT_TRUE(list.selectionModel()->isRowSelected(5, {}));
    EXPECT_FALSE(list.selectionModel()->isRowSelected(4, {}));
    // Removing position 3 shifts the rows below up, so the old row 4 becomes position 3 and the
    // marked old row 6 becomes position 5.
    list.RemoveRow(3);
    EXPECT_EQ(list.Text(3), "4.t");
    EXPECT_TRUE(list.IsSelected(5));
}

TEST(ReportListViewTest, ChecksByCodeAreSilentAndTheUsersRaiseItemCheck)
{
    ShownList shown(3);
    // Processing events lays out the new check boxes before the click positions are worked out.
    shown.list.SetCheckboxes(true);
    QApplication::processEvents();
    QSignalSpy checked(&shown.list, &ReportListView::ItemCheck);
    shown.list.SetChecked(1, true);
    shown.list.SetChecked(3, true);
    shown.list.SetChecked(3, false);
    EXPECT_TRUE(shown.list.IsChecked(1));
    EXPECT_FALSE(shown.list.IsChecked(3));
    EXPECT_EQ(checked.count(), 0);
    // The check state is exposed through CheckStateRole on column 0.
    EXPECT_EQ(shown.list.model()->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);

    // A click on the box of row 2 toggles it and names the row; a click on
    // the row's text selects without checking.
    const QRect row2 = shown.list.visualRect(shown.list.model()->index(1, 0));
    // A point 8 pixels in from the row's left edge lands on the check box, and one 120 pixels in
    // lands on the text.
    const QPoint box(row2.left() + 8, row2.center().y());
    QTest::mouseClick(shown.list.viewport(), Qt::LeftButton, {}, box);
    ASSERT_EQ(checked.count(), 1);
    EXPECT_EQ(checked.at(0).at(0).toInt(), 2);
    EXPECT_TRUE(shown.list.IsChecked(2));
    QTest::mouseClick(shown.list.viewport(), Qt::LeftButton, {}, box);
    EXPECT_EQ(checked.count(), 2);
    EXPECT_FALSE(shown.list.IsChecked(2));
    QTest::mouseClick(shown.list.viewport(), Qt::LeftButton, {}, QPoint(row2.left() + 120, row2.center().y()));
    EXPECT_EQ(checked.count(), 2);
    EXPECT_TRUE(shown.list.IsSelected(2));

    // Without shown check boxes the rows offer none.
    ReportListView plain(2);
    plain.AddRow("a");
    // Without SetCheckboxes, CheckStateRole holds no value, so no box is offered.
    EXPECT_FALSE(plain.model()->index(0, 0).data(Qt::CheckStateRole).isValid());
}

TEST(ReportListViewTest, ChecksIconsAndTagsTravelWithTheirRows)
{
    ReportListView list(1);
    list.SetCheckboxes(true);
    QPixmap red(12, 12);
    red.fill(Qt::red);
    const char* names[] = {"c", "a", "b"};
    for (int i = 0; i < 3; ++i)
        list.AddRow(names[i]);
    list.SetChecked(1, true);
    list.SetIcon(1, QIcon(red));
    // 65535 must be stored whole. A row with no tag, and a position out of range, both read as 0.
    list.SetTag(1, 65535);
    list.SetTag(2, 7);
    EXPECT_EQ(list.Tag(3), 0);
    EXPECT_EQ(list.Tag(9), 0);
    EXPECT_TRUE(list.Icon(2).isNull());

    // Sorting by text turns c, a, b into a, b, c. Row "c" carries its check, icon and tag 65535 to
    // position 3, and row "a" carries tag 7 to position 1.
    list.SetSorted(true);
    EXPECT_EQ(list.Text(3), "c");
    EXPECT_TRUE(list.IsChecked(3));
    EXPECT_FALSE(list.IsChecked(1));
    EXPECT_EQ(list.Tag(3), 65535);
    EXPECT_EQ(list.Tag(1), 7);
    EXPECT_FALSE(list.Icon(3).isNull());
    // The icon is exposed through DecorationRole, so only model row 2 has a value there.
    EXPECT_TRUE(list.model()->index(2, 0).data(Qt::DecorationRole).isValid());
    EXPECT_FALSE(list.model()->index(0, 0).data(Qt::DecorationRole).isValid());
}

TEST(ReportListViewTest, SingleSelectionKeepsOneRowByCodeAndByClick)
{
    ShownList shown(5);
    shown.list.SetSelected(2, true);
    shown.list.SetSelected(4, true);
    shown.list.SetSingleSelect(true);
    // Switching keeps the first marked row.
    EXPECT_TRUE(shown.list.IsSelected(2));
    EXPECT_FALSE(shown.list.IsSelected(4));
    shown.list.SetSelected(5, true);
    EXPECT_FALSE(shown.list.IsSelected(2));
    EXPECT_TRUE(shown.list.IsSelected(5));
    EXPECT_EQ(shown.list.selectionModel()->selectedRows().size(), 1);

    QSignalSpy item(&shown.list, &ReportListView::ItemClick);
    // In single-select mode a Ctrl-click still replaces the selection, and both clicks are
    // reported.
    QTest::mouseClick(shown.list.viewport(), Qt::LeftButton, Qt::ControlModifier, shown.rowCentre(3));
    QTest::mouseClick(shown.list.viewport(), Qt::LeftButton, Qt::ControlModifier, shown.rowCentre(1));
    EXPECT_EQ(item.count(), 2);
    EXPECT_TRUE(shown.list.IsSelected(1));
    for (int i = 2; i <= 5; ++i)
        EXPECT_FALSE(shown.list.IsSelected(i)) << i;
}

TEST(ReportListViewTest, RowsAddedTogetherHoldTheirRepeatedCellsOnce)
{
    ReportListView list(2);
    // Texts built apart, as a playlist reader builds them, equal or not.
    list.AddRow("1.a", {QString("/music/") + "rock/", "mp3"});
    list.AddRow("2.b", {QString("/music/") + "rock/", "mp3"});
    list.AddRow("3.c", {QString("/music/") + "jazz/", "mp3"});
    // constData compares storage pointers: equal texts built separately end up sharing one buffer,
    // and so do the "mp3" cells of rows 1 and 3.
    EXPECT_EQ(list.Cell(1, 1).constData(), list.Cell(2, 1).constData());
    EXPECT_NE(list.Cell(2, 1).constData(), list.Cell(3, 1).constData());
    EXPECT_EQ(list.Cell(1, 2).constData(), list.Cell(3, 2).constData());
    // A shared text changed in one row stays in the others.
    list.SetCell(2, 1, "/other/");
    EXPECT_EQ(list.Cell(1, 1), "/music/rock/");
    EXPECT_EQ(list.Cell(2, 1), "/other/");
    // After the SetCell above, the cells are rock, other and jazz. Sorting gives jazz, rock,
    // other, so "3.c" comes first and rock is second.
    list.SetSortKey(1);
    list.SetSorted(true);
    EXPECT_EQ(list.Text(1), "3.c");
    EXPECT_EQ(list.Cell(2, 1), "/music/rock/");
}
