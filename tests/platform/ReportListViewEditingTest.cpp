// In-place editing of the row text, hidden column headers and wrapped labels.

#include "platform/controls/ReportListView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

struct EditableList {
    ReportListView list{2};
    EditableList()
    {
        list.resize(300, 200);
        for (const char* index : {"001", "002", "003"})
            list.AddRow(index, {QStringLiteral("Site ") + index, QString()});
        list.SetLabelEdit(true);
        list.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
    }
    // The open editor; closed ones linger hidden until they are deleted.
    QLineEdit* editor() const
    {
        for (QLineEdit* line : list.findChildren<QLineEdit*>())
            if (line->isVisible())
                return line;
        return nullptr;
    }
    // Replaces the editor's text by typing, then ends with key.
    void type(const QString& text, Qt::Key key)
    {
        QLineEdit* line = editor();
        ASSERT_NE(line, nullptr);
        line->selectAll();
        QTest::keyClicks(line, text);
        QTest::keyClick(line, key);
        QApplication::processEvents();
    }
    QStringList texts() const
    {
        QStringList all;
        for (int i = 1; i <= list.RowCount(); ++i)
            all << list.Text(i);
        return all;
    }
};

}

TEST(ReportListViewEditingTest, AUserEditIsReportedOnceWithBothTexts)
{
    EditableList shown;
    QSignalSpy edits(&shown.list, &ReportListView::AfterLabelEdit);

    shown.list.StartLabelEdit(2);
    shown.type("17", Qt::Key_Return);
    ASSERT_EQ(edits.size(), 1);
    EXPECT_EQ(edits[0][0].toInt(), 2);
    EXPECT_EQ(edits[0][1].toString(), "002");
    EXPECT_EQ(edits[0][2].toString(), "17");
    EXPECT_EQ(shown.list.Text(2), "17");
    EXPECT_EQ(shown.list.Cell(2, 1), "Site 002");

    // Esc cancels: no report, the text stays.
    shown.list.StartLabelEdit(1);
    shown.type("999", Qt::Key_Escape);
    EXPECT_EQ(edits.size(), 1);
    EXPECT_EQ(shown.list.Text(1), "001");

    // F2 edits the row text even when the current cell is another column.
    shown.list.setCurrentIndex(shown.list.model()->index(2, 1));
    shown.list.setFocus();
    QTest::keyClick(&shown.list, Qt::Key_F2);
    shown.type("x", Qt::Key_Enter);
    ASSERT_EQ(edits.size(), 2);
    EXPECT_EQ(edits[1][0].toInt(), 3);
    EXPECT_EQ(shown.list.Text(3), "x");
    EXPECT_EQ(shown.list.Cell(3, 1), "Site 003");

    // Texts set by code are never reported.
    shown.list.SetText(1, "changed");
    EXPECT_EQ(edits.size(), 2);
}

TEST(ReportListViewEditingTest, WithoutLabelEditNothingOpens)
{
    EditableList shown;
    shown.list.SetLabelEdit(false);
    QSignalSpy edits(&shown.list, &ReportListView::AfterLabelEdit);
    shown.list.StartLabelEdit(1);
    shown.list.setCurrentIndex(shown.list.model()->index(0, 0));
    QTest::keyClick(&shown.list, Qt::Key_F2);
    EXPECT_EQ(shown.editor(), nullptr);
    EXPECT_EQ(edits.size(), 0);
}

TEST(ReportListViewEditingTest, InSortedModeAnEditedRowMovesAtOnce)
{
    EditableList shown;
    shown.list.SetSorted(true);
    int reportedRowTextAtSignal = 0;
    QString textAtSignal;
    QObject::connect(&shown.list, &ReportListView::AfterLabelEdit, &shown.list,
                     [&](int position, const QString&, const QString&) {
                         reportedRowTextAtSignal = position;
                         textAtSignal = shown.list.Text(position);
                     });
    shown.list.StartLabelEdit(3);
    shown.type("000", Qt::Key_Return);
    // The handler saw the row at its old place; then the list re-sorted.
    EXPECT_EQ(reportedRowTextAtSignal, 3);
    EXPECT_EQ(textAtSignal, "000");
    EXPECT_EQ(shown.texts(), QStringList({"000", "001", "002"}));
    EXPECT_EQ(shown.list.Cell(1, 1), "Site 003");

    // A handler that sets the text back leaves the row where it belongs.
    QObject::disconnect(&shown.list, &ReportListView::AfterLabelEdit, nullptr, nullptr);
    QObject::connect(&shown.list, &ReportListView::AfterLabelEdit, &shown.list,
                     [&](int position, const QString& oldText, const QString&) {
                         shown.list.SetText(position, oldText);
                     });
    shown.list.StartLabelEdit(1);
    shown.type("999", Qt::Key_Return);
    EXPECT_EQ(shown.texts(), QStringList({"000", "001", "002"}));
}

TEST(ReportListViewEditingTest, HiddenHeadersAndWrappedLabels)
{
    ReportListView list(1);
    list.SetHideColumnHeaders(true);
    EXPECT_TRUE(list.HideColumnHeaders());
    list.SetColumnWidth(0, 40);
    list.SetColumnWidth(1, 90);
    list.AddRow("1", {"short"});
    list.AddRow("2", {"a text long enough to need several lines in a narrow column"});
    list.resize(200, 200);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    EXPECT_TRUE(list.header()->isHidden());
    const auto rowHeight = [&](int row) { return list.visualRect(list.model()->index(row, 0)).height(); };

    // Without wrap every row keeps its fixed height.
    EXPECT_EQ(rowHeight(1), ReportListView::RowHeight);

    list.SetLabelWrap(true);
    QApplication::processEvents();
    EXPECT_TRUE(list.LabelWrap());
    // A one-line row is one line high, never lower than the fixed rows.
    EXPECT_GE(rowHeight(0), ReportListView::RowHeight);
    EXPECT_LT(rowHeight(0), 2 * list.fontMetrics().height());
    const int wrapped = rowHeight(1);
    EXPECT_GE(wrapped, 2 * list.fontMetrics().height());

    // A wider column needs fewer lines.
    list.SetColumnWidth(1, 600);
    QApplication::processEvents();
    EXPECT_LT(rowHeight(1), wrapped);

    list.SetHideColumnHeaders(false);
    EXPECT_FALSE(list.header()->isHidden());
}
