#pragma once
// A list of rows in report view, in place of the Windows ListView that the
// playlist is built on. Each row has a text (column 0), cells 1..N and two
// marks, selected and bold. Positions are 1-based, as the playlist counts.
//
// - Column widths are pixels; a width of 0 hides the column.
// - The user selects with the mouse; Ctrl adds single rows to the selection.
// - Marks and texts set by code never raise the control's events.
// - In sorted mode, setting the sort column or the direction re-sorts the
//   rows by the text of that column, case-insensitively; rows with equal keys
//   keep their order. Rows added later go to the end until the next sort.
// - Rows are 13 pixels high, so that eight rows fill a 104-pixel list.
// - A cell text equal to the one above it in its column is held once for
//   both, so rows added together share their folder.
// - With drop mode 1, dropped file lists are accepted and handed over as
//   local paths through FilesDropped.
// - With label editing on, the user edits a row's text in place: a click on
//   the text of the selected row or F2 opens the editor, Enter or leaving it
//   commits, Esc cancels. A committed edit raises AfterLabelEdit; texts set by
//   code never do. In sorted mode the edited row then moves to its place.
// - With label wrap on, long texts wrap within their column and rows grow to
//   the height their texts need (at least RowHeight).
// - Each row also carries a check box (shown once SetCheckboxes(true)), an
//   icon before its text and a 16-bit tag that the list never shows. A check
//   set by code raises nothing; a check the user toggles raises ItemCheck.
//   Marks, checks, icons and tags travel with their rows when they sort.
// - In single-selection mode at most one row is selected: selecting a row,
//   by code or by the user, clears every other.

#include <QIcon>
#include <QStringList>
#include <QTreeView>

#include <cstdint>
#include <memory>

class ReportListModel;

class ReportListView : public QTreeView {
    Q_OBJECT
public:
    static constexpr int RowHeight = 13;

    explicit ReportListView(int cellCount, QWidget* parent = nullptr);
    ~ReportListView() override;

    int RowCount() const;
    // Appends a row and returns its position. cells[0] is cell 1.
    int AddRow(const QString& text, const QStringList& cells = {});
    // The same with the row's columns in one list, the text first: the row
    // keeps the list and its texts as they are.
    int AddRowOfColumns(QStringList columns);
    // Room for count more rows, so that a long add grows the list once.
    void ReserveRows(qsizetype count);
    void RemoveRow(int position);
    void Clear();

    QString Text(int position) const;
    void SetText(int position, const QString& text);
    // Cell k of a row (1..cellCount); empty outside the row or the cells.
    QString Cell(int position, int k) const;
    void SetCell(int position, int k, const QString& text);

    bool IsSelected(int position) const;
    void SetSelected(int position, bool selected);
    bool IsBold(int position) const;
    void SetBold(int position, bool bold);

    bool Checkboxes() const;
    void SetCheckboxes(bool shown);
    bool IsChecked(int position) const;
    void SetChecked(int position, bool checked);

    // The picture before the row text; a null icon shows none.
    QIcon Icon(int position) const;
    void SetIcon(int position, const QIcon& icon);

    // A value of the program's own per row; 0 for a new row.
    uint16_t Tag(int position) const;
    void SetTag(int position, uint16_t tag);

    bool SingleSelect() const;
    void SetSingleSelect(bool single);

    // The captions of the header, column 0 first (a list without a shown
    // header hides it with setHeaderHidden).
    void SetColumnHeaders(const QStringList& captions);

    // Column 0 is the row text, k cell k.
    int ColumnWidth(int column) const;
    void SetColumnWidth(int column, int pixels);

    QString ToolTipText() const;
    // The tip shown at a point of the list: the whole text of a cell that
    // is cut there, above ToolTipText.
    QString ToolTipAt(QPoint viewportPos) const;
    void SetToolTipText(const QString& text);

    // The topmost visible row, 0 for an empty list.
    int TopIndex() const;
    // Scrolls as little as possible so that the row shows.
    void EnsureVisible(int position);

    bool Sorted() const;
    void SetSorted(bool sorted);
    int SortKey() const;
    void SetSortKey(int column);
    // 0 ascending, 1 descending.
    int SortOrder() const;
    void SetSortOrder(int order);

    // 0 no drops, 1 dropped file lists reach FilesDropped.
    int OLEDropMode() const;
    void SetOLEDropMode(int mode);

    // In-place editing of the row text (column 0).
    bool LabelEdit() const;
    void SetLabelEdit(bool on);
    // Opens the editor on a row's text, as F2 on that row does.
    void StartLabelEdit(int position);

    bool HideColumnHeaders() const;
    void SetHideColumnHeaders(bool hide);
    bool LabelWrap() const;
    void SetLabelWrap(bool wrap);

    // Batches many row changes into one model reset (a playlist load).
    void BeginBulkUpdate();
    void EndBulkUpdate();

signals:
    // A row was clicked (its position); then Click.
    void ItemClick(int position);
    // The user toggled the row's check box; IsChecked tells its new state.
    void ItemCheck(int position);
    void Click();
    void DblClick();
    void KeyUp(int key, Qt::KeyboardModifiers modifiers);
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint position);
    void GotFocus();
    void FilesDropped(const QStringList& paths);
    // The user committed an edit of a row's text, which the row now shows
    // (also when it is unchanged). position is the row's place before any
    // re-sort; a handler may set the text back.
    void AfterLabelEdit(int position, const QString& oldText, const QString& newText);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void verticalScrollbarValueChanged(int value) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void resort();
    void syncSelectionFromView();
    void relayoutWrappedRows();
    void userChecked(int position);

    std::unique_ptr<ReportListModel> model_;
    QString toolTip_;
    bool sorted_ = false;
    int sortKey_ = 0;
    int sortOrder_ = 0;
    int dropMode_ = 0;
    bool settingByCode_ = false;
    int pressedRow_ = 0;
    bool labelWrap_ = false;
};
