/*
 * A report-style list whose rows are addressed by 1-based positions, backed by a flat table model
 * in which each row keeps its texts, selected, bold and checked marks, icon and tag. The view's
 * setters change a row and then notify the view, except inside BeginBulkUpdate/EndBulkUpdate.
 * During a bulk update the model holds one reset open, and closing it rebuilds the view's
 * selection from the rows' selected flags. Selection thus lives both in the rows and in Qt's
 * selection model. settingByCode_ stops the view's selectionChanged from copying back while code
 * drives it. Mouse, key, focus, drop, label-edit and check events are passed on as the view's
 * signals.
 */
#include "platform/controls/ReportListView.h"

#include <QAbstractTableModel>
#include <QDragEnterEvent>
#include <QFont>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelection>
#include <QMimeData>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The text margin the style leaves on each side of a cell.
constexpr int CellTextMargin = 4;

// One list row. selected mirrors the view's selection so that it outlives model resets, and tag is
// only stored, never shown.
struct Row {
    QStringList columns;  // 0 the text, k cell k
    bool selected = false;
    bool bold = false;
    bool checked = false;
    QIcon icon;
    uint16_t tag = 0;
};

// A text as a row keeps it. The same text as in the row above, in the same
// column, shares that row's copy, so the folder, type and format of files
// added together are stored once; a text of its own gives back the room its
// building left over.
QString keptText(QString text, const Row* above, int column)
{
    // The pointer test catches a text that already shares the row above's buffer before the full
    // compare runs. Returning that copy makes the new row share the buffer as well.
    if (above && column < above->columns.size()) {
        const QString& same = above->columns.at(column);
        if (same.constData() == text.constData() || same == text)
            return same;
    }
    // Drops spare capacity, for example from a string built by appending, so that each stored text
    // uses only its own length.
    if (text.capacity() > text.size())
        text.squeeze();
    return text;
}

// Every row exactly RowHeight pixels, whatever the font; with wrapped labels
// as high as the wrapped text of the cell needs, but never lower.
class RowHeightDelegate : public QStyledItemDelegate {
public:
    explicit RowHeightDelegate(QTreeView* view) : QStyledItemDelegate(view), view_(view) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The view asks for a row's height with a width of -1 on every
        // layout, that is on every row added; only the height counts there,
        // and unwrapped it is fixed, so the text is not laid out for a width
        // nobody reads.
        if (!view_->wordWrap() && option.rect.width() < 0)
            return {0, ReportListView::RowHeight};
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(ReportListView::RowHeight);
        if (view_->wordWrap()) {
            // The wrap width is the column width less the margin on both sides. It is at least 1,
            // so a hidden or very narrow column still gives a valid rectangle.
            const int width = std::max(1, view_->columnWidth(index.column()) - 2 * CellTextMargin);
            const QString text = index.data(Qt::DisplayRole).toString();
            // The height of 1 << 20 is large enough that the wrapped text is never cut off. The
            // result is then at least RowHeight, with 2 pixels of slack over the text.
            const QRect needed = option.fontMetrics.boundingRect(QRect(0, 0, width, 1 << 20),
                                                                 Qt::TextWordWrap, text);
            size.setHeight(std::max(ReportListView::RowHeight, needed.height() + 2));
        }
        return size;
    }

private:
    const QTreeView* view_;
};

}

// A flat table model that the view addresses by 1-based positions, so at(position) reads
// rows[position - 1]. The column count is fixed at construction, and column 0 holds the row text.
class ReportListModel : public QAbstractTableModel {
public:
    explicit ReportListModel(int columnCount) : columnCount_(columnCount) {}

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : columnCount_;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Rows past the end give an empty variant rather than reading outside the vector.
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const Row& row = rows[static_cast<size_t>(index.row())];
        // value() gives an empty string for a column past the row's stored texts.
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return row.columns.value(index.column());
        // Only bold rows supply a font; other rows give nothing, so the view's own font applies.
        if (role == Qt::FontRole && row.bold) {
            QFont font;
            font.setBold(true);
            return font;
        }
        // A check box appears only in column 0 and only while the list is checkable; an Unchecked
        // state is still returned, so unticked boxes are drawn.
        if (index.column() == 0 && role == Qt::CheckStateRole && checkable)
            return row.checked ? Qt::Checked : Qt::Unchecked;
        if (index.column() == 0 && role == Qt::DecorationRole && !row.icon.isNull())
            return row.icon;
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return headers.value(section);
        return {};
    }
    // Column 0 alone may become checkable or editable; the other cells keep the default flags.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags flags = QAbstractTableModel::flags(index);
        if (index.column() == 0 && checkable)
            flags |= Qt::ItemIsUserCheckable;
        if (index.column() == 0 && labelEdit)
            flags |= Qt::ItemIsEditable;
        return flags;
    }
    // Only the view calls this: when the user toggles a check box, or from
    // the editor of the row text (code sets texts with SetCell). An edit is
    // reported once its editor has closed.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || index.column() != 0 || index.row() >= rowCount())
            return false;
        const int position = index.row() + 1;
        if (role == Qt::CheckStateRole && checkable) {
            // A toggle from the view updates the row, repaints its first cell and then calls
            // userChecked, which the view turns into ItemCheck.
            at(position).checked = value.toInt() == Qt::Checked;
            changed(position, 0);
            if (userChecked)
                userChecked(position);
            return true;
        }
        if (role == Qt::EditRole && labelEdit) {
            QString& text = at(position).columns[0];
            // The old text is copied before it is overwritten, so AfterLabelEdit can report both.
            // A later edit before the editor closes replaces this one.
            pendingEdit = PendingEdit{position, text, value.toString()};
            text = value.toString();
            changed(position, 0);
            return true;
        }
        return false;
    }

    struct PendingEdit {
        int position = 0;
        QString oldText;
        QString newText;
    };
    std::optional<PendingEdit> pendingEdit;
    bool labelEdit = false;

    // Positions run from 1 to the row count; 0 and negatives are out of range.
    bool inRange(int position) const { return position >= 1 && position <= rowCount(); }
    Row& at(int position) { return rows[static_cast<size_t>(position - 1)]; }
    const Row& at(int position) const { return rows[static_cast<size_t>(position - 1)]; }
    void changed(int position, int column)
    {
        const QModelIndex i = index(position - 1, column);
        emit dataChanged(i, i);
    }
    void changedRow(int position)
    {
        emit dataChanged(index(position - 1, 0), index(position - 1, columnCount_ - 1));
    }

    // Inside a bulk update no insert notice is sent, because the reset held open by beginBulk
    // covers every change when it ends.
    void append(Row row)
    {
        if (bulk_) {
            rows.push_back(std::move(row));
            return;
        }
        const int at = rowCount();
        beginInsertRows({}, at, at);
        rows.push_back(std::move(row));
        endInsertRows();
    }
    // The caller must pass an in-range position. As with append, a bulk update skips the per-row
    // notice.
    void remove(int position)
    {
        if (bulk_) {
            rows.erase(rows.begin() + (position - 1));
            return;
        }
        beginRemoveRows({}, position - 1, position - 1);
        rows.erase(rows.begin() + (position - 1));
        endRemoveRows();
    }
    void clear()
    {
        beginResetModel();
        rows.clear();
        endResetModel();
    }
    // Bulk updates nest: only the outermost begin opens the reset.
    void beginBulk()
    {
        if (bulk_++ == 0)
            beginResetModel();
    }
    // Gives true only when the outermost bulk update closes. An unmatched call with no bulk open
    // does nothing and gives false.
    bool endBulk()
    {
        if (bulk_ == 0 || --bulk_ > 0)
            return false;
        endResetModel();
        return true;
    }
    bool bulk() const { return bulk_ > 0; }

    void sortBy(int column, bool descending)
    {
        beginResetModel();
        // A row with no text for the sort column sorts as empty text, so it comes first when
        // ascending.
        static const QString none;
        auto key = [&](const Row& row) -> const QString& {
            return column < row.columns.size() ? row.columns.at(column) : none;
        };
        auto before = [&](const Row& a, const Row& b) {
            // The comparison ignores case, and descending simply flips the sign test, so equal
            // keys are never "before" each other in either direction.
            const int c = key(a).compare(key(b), Qt::CaseInsensitive);
            return descending ? c > 0 : c < 0;
        };
        // The list is mostly sorted already, or sorted the other way round
        // (the direction flips on every sort command, and the start-up sorts
        // three times over): both are seen in one pass. Rows in strictly
        // reversed order have no equal keys, so turning them round gives
        // exactly what the stable sort would.
        if (!std::is_sorted(rows.begin(), rows.end(), before)) {
            // The list is reversed when each row is strictly before the one above it. For keys c,
            // b, a sorted ascending, every pair gives before(b, a), so no pair is found and the
            // rows are turned round.
            const bool reversed = std::adjacent_find(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
                                      return !before(b, a);
                                  }) == rows.end();
            if (reversed)
                std::reverse(rows.begin(), rows.end());
            else
                std::stable_sort(rows.begin(), rows.end(), before);
        }
        endResetModel();
    }

    std::vector<Row> rows;
    bool checkable = false;
    QStringList headers;  // column captions, shown in the header
    std::function<void(int)> userChecked;

private:
    int columnCount_;
    int bulk_ = 0;
};

// The model gets one column more than cellCount, because column 0 is the row text.
ReportListView::ReportListView(int cellCount, QWidget* parent)
    : QTreeView(parent), model_(std::make_unique<ReportListModel>(cellCount + 1))
{
    setModel(model_.get());
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    // The delegate is given the view as its parent, so the view deletes it.
    setItemDelegate(new RowHeightDelegate(this));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Editing stays off until SetLabelEdit turns it on.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideRight);
    // Row icons fit the fixed row height.
    setIconSize(QSize(RowHeight - 1, RowHeight - 1));
    // The minimum first: the header otherwise works out its own from the
    // font's widest glyph, loading a font that a hidden header never paints.
    header()->setMinimumSectionSize(0);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    // Tracking is needed so that MouseMove is also raised with no button held.
    setMouseTracking(true);
    // Each selection change the user makes is copied into the rows' selected flags.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { syncSelectionFromView(); });
    connect(header(), &QHeaderView::sectionResized, this, [this] { relayoutWrappedRows(); });
    model_->userChecked = [this](int position) { userChecked(position); };
}

ReportListView::~ReportListView()
{
    // The view must let go of the model before the model goes.
    setModel(nullptr);
}

void ReportListView::SetColumnHeaders(const QStringList& captions)
{
    model_->headers = captions;
    // Tells the header that every caption may have changed; captions beyond the column count are
    // never shown.
    emit model_->headerDataChanged(Qt::Horizontal, 0, model_->columnCount() - 1);
}

int ReportListView::RowCount() const
{
    return model_->rowCount();
}

// Gives the new row's position, which equals the new row count.
int ReportListView::AddRow(const QString& text, const QStringList& cells)
{
    QStringList columns;
    columns.reserve(model_->columnCount());
    columns << text << cells;
    return AddRowOfColumns(std::move(columns));
}

int ReportListView::AddRowOfColumns(QStringList columns)
{
    const int count = model_->columnCount();
    // The last row is passed as "above" so that texts repeated from it share its copy.
    const Row* above = RowCount() > 0 ? &model_->at(RowCount()) : nullptr;
    // Missing cells are padded with empty strings and extra ones are dropped. With 3 columns, two
    // texts gain an empty third and five lose the last two.
    columns.resize(count);
    for (int k = 0; k < count; ++k)
        columns[k] = keptText(std::move(columns[k]), above, k);
    Row row;
    row.columns = std::move(columns);
    model_->append(std::move(row));
    return RowCount();
}

// A negative count counts as 0. Growth at least doubles the capacity, so repeated small reserves
// do not reallocate on every call.
void ReportListView::ReserveRows(qsizetype count)
{
    std::vector<Row>& rows = model_->rows;
    const size_t wanted = rows.size() + size_t(std::max<qsizetype>(count, 0));
    if (wanted > rows.capacity())
        rows.reserve(std::max(wanted, 2 * rows.capacity()));
}

void ReportListView::RemoveRow(int position)
{
    if (!model_->inRange(position))
        return;
    // Keeps syncSelectionFromView from rewriting the rows' flags while the view adjusts its
    // selection to the removal.
    settingByCode_ = true;
    model_->remove(position);
    settingByCode_ = false;
}

void ReportListView::Clear()
{
    settingByCode_ = true;
    model_->clear();
    settingByCode_ = false;
}

QString ReportListView::Text(int position) const
{
    return Cell(position, 0);
}

void ReportListView::SetText(int position, const QString& text)
{
    SetCell(position, 0, text);
}

// An out-of-range position or column gives an empty string.
QString ReportListView::Cell(int position, int k) const
{
    if (!model_->inRange(position))
        return {};
    return model_->at(position).columns.value(k);
}

void ReportListView::SetCell(int position, int k, const QString& text)
{
    if (!model_->inRange(position) || k < 0 || k >= model_->columnCount())
        return;
    // With no row above, keptText only trims the spare capacity.
    model_->at(position).columns[k] = keptText(text, nullptr, k);
    // Inside a bulk update the change shows when the reset ends.
    if (!model_->bulk())
        model_->changed(position, k);
}

bool ReportListView::IsSelected(int position) const
{
    return model_->inRange(position) && model_->at(position).selected;
}

// In single-select mode, selecting clears every other row's flag first. Inside a bulk update only
// the flags change, and EndBulkUpdate hands them to the view later.
void ReportListView::SetSelected(int position, bool selected)
{
    if (!model_->inRange(position))
        return;
    const bool single = SingleSelect() && selected;
    if (single)
        for (Row& row : model_->rows)
            row.selected = false;
    model_->at(position).selected = selected;
    if (model_->bulk())
        return;
    settingByCode_ = true;
    // In single-select mode ClearAndSelect also drops the other rows from the view's selection,
    // matching the cleared flags.
    const auto command = selected ? (single ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select)
                                  : QItemSelectionModel::Deselect;
    selectionModel()->select(model_->index(position - 1, 0), command | QItemSelectionModel::Rows);
    settingByCode_ = false;
}

bool ReportListView::IsBold(int position) const
{
    return model_->inRange(position) && model_->at(position).bold;
}

void ReportListView::SetBold(int position, bool bold)
{
    if (!model_->inRange(position) || model_->at(position).bold == bold)
        return;
    model_->at(position).bold = bold;
    // The whole row is repainted, because the bold font applies to every cell.
    if (!model_->bulk())
        model_->changedRow(position);
}

bool ReportListView::Checkboxes() const
{
    return model_->checkable;
}

// Showing or hiding the boxes changes the flags of column 0 on every row, so the model is reset
// through a bulk update, which also restores the selection.
void ReportListView::SetCheckboxes(bool shown)
{
    if (model_->checkable == shown)
        return;
    if (model_->bulk()) {
        model_->checkable = shown;
        return;
    }
    BeginBulkUpdate();
    model_->checkable = shown;
    EndBulkUpdate();
}

bool ReportListView::IsChecked(int position) const
{
    return model_->inRange(position) && model_->at(position).checked;
}

void ReportListView::SetChecked(int position, bool checked)
{
    if (!model_->inRange(position) || model_->at(position).checked == checked)
        return;
    model_->at(position).checked = checked;
    if (!model_->bulk())
        model_->changed(position, 0);
}

QIcon ReportListView::Icon(int position) const
{
    return model_->inRange(position) ? model_->at(position).icon : QIcon();
}

void ReportListView::SetIcon(int position, const QIcon& icon)
{
    if (!model_->inRange(position))
        return;
    model_->at(position).icon = icon;
    if (!model_->bulk())
        model_->changed(position, 0);
}

uint16_t ReportListView::Tag(int position) const
{
    return model_->inRange(position) ? model_->at(position).tag : 0;
}

// No repaint is needed, because the tag is never shown.
void ReportListView::SetTag(int position, uint16_t tag)
{
    if (model_->inRange(position))
        model_->at(position).tag = tag;
}

bool ReportListView::SingleSelect() const
{
    return selectionMode() == QAbstractItemView::SingleSelection;
}

// Switching to single selection keeps only the lowest marked position. SetSelected then clears the
// other flags and sends ClearAndSelect with settingByCode_ set, so no signal of this list is
// raised.
void ReportListView::SetSingleSelect(bool single)
{
    setSelectionMode(single ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
    if (!single)
        return;
    // Keep the first marked row only, without raising anything.
    int first = 0;
    for (int i = 1; i <= RowCount(); ++i)
        if (IsSelected(i)) {
            first = i;
            break;
        }
    if (first != 0)
        SetSelected(first, true);
}

// A hidden column reports 0, matching SetColumnWidth, where a width of 0 or less hides it.
int ReportListView::ColumnWidth(int column) const
{
    return header()->isSectionHidden(column) ? 0 : columnWidth(column);
}

void ReportListView::SetColumnWidth(int column, int pixels)
{
    if (column < 0 || column >= model_->columnCount())
        return;
    // Hiding leaves the stored width untouched; a later positive width shows the column again at
    // that width.
    if (pixels <= 0) {
        header()->setSectionHidden(column, true);
        return;
    }
    header()->setSectionHidden(column, false);
    setColumnWidth(column, pixels);
    relayoutWrappedRows();
}

QString ReportListView::ToolTipText() const
{
    return toolTip_;
}

void ReportListView::SetToolTipText(const QString& text)
{
    // An empty text also removes a tooltip that is showing now.
    toolTip_ = text;
    if (text.isEmpty())
        QToolTip::hideText();
}

int ReportListView::TopIndex() const
{
    if (RowCount() == 0)
        return 0;
    // The row at the top-left corner of the viewport is the first visible one. If no row lies
    // there, the position falls back to 1.
    const QModelIndex top = indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() + 1 : 1;
}

void ReportListView::EnsureVisible(int position)
{
    if (model_->inRange(position))
        scrollTo(model_->index(position - 1, 0), QAbstractItemView::EnsureVisible);
}

bool ReportListView::Sorted() const
{
    return sorted_;
}

// Each sort setter re-sorts at once if sorting is on, so setting key and order before turning
// sorting on avoids extra sorts.
void ReportListView::SetSorted(bool sorted)
{
    sorted_ = sorted;
    resort();
}

int ReportListView::SortKey() const
{
    return sortKey_;
}

void ReportListView::SetSortKey(int column)
{
    sortKey_ = column;
    resort();
}

int ReportListView::SortOrder() const
{
    return sortOrder_;
}

// 0 sorts ascending and any other value sorts descending.
void ReportListView::SetSortOrder(int order)
{
    sortOrder_ = order;
    resort();
}

int ReportListView::OLEDropMode() const
{
    return dropMode_;
}

// Drops are switched on for both the view and its viewport, because drag events reach the
// viewport.
void ReportListView::SetOLEDropMode(int mode)
{
    dropMode_ = mode;
    setAcceptDrops(mode != 0);
    viewport()->setAcceptDrops(mode != 0);
}

bool ReportListView::LabelEdit() const
{
    return model_->labelEdit;
}

void ReportListView::SetLabelEdit(bool on)
{
    model_->labelEdit = on;
    // Editing starts with a click on an already selected row or with the edit key.
    setEditTriggers(on ? QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                       : QAbstractItemView::NoEditTriggers);
}

void ReportListView::StartLabelEdit(int position)
{
    // Calls the base edit directly with the edit-key trigger; the index is already in column 0.
    if (model_->labelEdit && model_->inRange(position))
        QTreeView::edit(model_->index(position - 1, 0), QAbstractItemView::EditKeyPressed, nullptr);
}

bool ReportListView::HideColumnHeaders() const
{
    return header()->isHidden();
}

void ReportListView::SetHideColumnHeaders(bool hide)
{
    header()->setHidden(hide);
}

bool ReportListView::LabelWrap() const
{
    return labelWrap_;
}

// Wrapped rows differ in height, so uniform heights are turned off. Elision is off so that wrapped
// text is not cut with an ellipsis.
void ReportListView::SetLabelWrap(bool wrap)
{
    labelWrap_ = wrap;
    setWordWrap(wrap);
    setUniformRowHeights(!wrap);
    setTextElideMode(wrap ? Qt::ElideNone : Qt::ElideRight);
    relayoutWrappedRows();
}

void ReportListView::relayoutWrappedRows()
{
    // Row heights follow the column widths only when texts wrap.
    if (labelWrap_)
        scheduleDelayedItemsLayout();
}

void ReportListView::verticalScrollbarValueChanged(int value)
{
    // The view asks the display server where the pointer is on every scroll
    // step (a round trip for each row an events list adds at its end), only
    // to find the row now under it. With the pointer off the rows there is
    // none to find, and the rows never fetch more.
    if (viewport()->underMouse())
        QTreeView::verticalScrollbarValueChanged(value);
}

bool ReportListView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // F2 edits the row text wherever the current cell is; a click edits only
    // when it lands on the row text itself.
    if (trigger == QAbstractItemView::EditKeyPressed && index.isValid() && index.column() != 0)
        return QTreeView::edit(index.siblingAtColumn(0), trigger, event);
    return QTreeView::edit(index, trigger, event);
}

void ReportListView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTreeView::closeEditor(editor, hint);
    // Reported after the editor has gone, so that a handler or the re-sort
    // below may change the rows freely.
    const std::optional<ReportListModel::PendingEdit> edit = std::exchange(model_->pendingEdit, std::nullopt);
    if (!edit)
        return;
    emit AfterLabelEdit(edit->position, edit->oldText, edit->newText);
    if (sorted_)
        resort();
}

void ReportListView::BeginBulkUpdate()
{
    model_->beginBulk();
}

// Marked rows are joined into runs, so the view gets one range per run. The loop runs to count + 1
// so that a run reaching the last row is closed. With rows 2, 3 and 5 of 5 marked, this gives rows
// 2–3 and then 5–5.
void ReportListView::EndBulkUpdate()
{
    if (!model_->endBulk())
        return;
    // The view lost its selection with the reset; give it back the marks.
    settingByCode_ = true;
    QItemSelection selection;
    int first = 0;
    const int count = RowCount();
    for (int i = 1; i <= count + 1; ++i) {
        const bool marked = i <= count && model_->at(i).selected;
        if (marked && first == 0)
            first = i;
        if (!marked && first != 0) {
            selection.select(model_->index(first - 1, 0), model_->index(i - 2, model_->columnCount() - 1));
            first = 0;
        }
    }
    // ClearAndSelect replaces anything the view still held.
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    settingByCode_ = false;
}

void ReportListView::resort()
{
    if (!sorted_ || RowCount() == 0)
        return;
    // The sort runs inside a bulk update, so the view's selection is rebuilt from the flags, which
    // moved with their rows.
    BeginBulkUpdate();
    model_->sortBy(sortKey_, sortOrder_ != 0);
    EndBulkUpdate();
}

void ReportListView::syncSelectionFromView()
{
    // During a bulk update the view's selection is stale and must not overwrite the flags.
    if (settingByCode_ || model_->bulk())
        return;
    const QItemSelectionModel* selection = selectionModel();
    const int count = RowCount();
    for (int i = 1; i <= count; ++i)
        model_->at(i).selected = selection->isRowSelected(i - 1, {});
}

void ReportListView::userChecked(int position)
{
    emit ItemCheck(position);
}

void ReportListView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex hit = indexAt(event->position().toPoint());
    // A press on no row stores 0, which never matches a row on release.
    pressedRow_ = hit.isValid() ? hit.row() + 1 : 0;
    // The right button only raises MouseDown; it leaves the selection alone.
    if (event->button() != Qt::RightButton)
        QTreeView::mousePressEvent(event);
    // MouseDown is raised for every button, after any default handling.
    emit MouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void ReportListView::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex hit = indexAt(event->position().toPoint());
    // ItemClick needs the release on the same row as the press; Click follows every left release,
    // even over empty space.
    if (hit.isValid() && hit.row() + 1 == pressedRow_)
        emit ItemClick(pressedRow_);
    emit Click();
}

void ReportListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit DblClick();
}

void ReportListView::mouseMoveEvent(QMouseEvent* event)
{
    QTreeView::mouseMoveEvent(event);
    emit MouseMove(event->buttons(), event->modifiers(), event->position().toPoint());
}

void ReportListView::keyReleaseEvent(QKeyEvent* event)
{
    QTreeView::keyReleaseEvent(event);
    emit KeyUp(event->key(), event->modifiers());
}

void ReportListView::focusInEvent(QFocusEvent* event)
{
    QTreeView::focusInEvent(event);
    emit GotFocus();
}

namespace {
// One local file among the URLs is enough to accept the drag; dropEvent passes on only the local
// ones.
bool offersFiles(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return false;
    const QList<QUrl> urls = data->urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}
}

void ReportListView::dragEnterEvent(QDragEnterEvent* event)
{
    if (dropMode_ != 0 && offersFiles(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ReportListView::dragMoveEvent(QDragMoveEvent* event)
{
    if (dropMode_ != 0 && offersFiles(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ReportListView::dropEvent(QDropEvent* event)
{
    if (dropMode_ == 0 || !offersFiles(event->mimeData())) {
        event->ignore();
        return;
    }
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    event->setDropAction(Qt::CopyAction);
    event->accept();
    emit FilesDropped(paths);
}

QString ReportListView::ToolTipAt(QPoint viewportPos) const
{
    // A cell whose text is cut shows it whole above the list's own tip.
    const QModelIndex index = indexAt(viewportPos);
    if (index.isValid()) {
        const QString text = index.data(Qt::DisplayRole).toString();
        // A cell counts as cut when its text width plus both margins exceeds the cell. For
        // example, 120 pixels of text in a 100-pixel cell gives 128 > 100, so the text is shown.
        if (!text.isEmpty()
            && fontMetrics().horizontalAdvance(text) + 2 * CellTextMargin > visualRect(index).width())
            return toolTip_.isEmpty() ? text : text + QLatin1Char('\n') + toolTip_;
    }
    return toolTip_;
}

bool ReportListView::viewportEvent(QEvent* event)
{
    // One tooltip for the whole list, as the program sets it.
    if (event->type() == QEvent::ToolTip) {
        // Events of the ToolTip type come as QHelpEvent, which carries the positions.
        auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = ToolTipAt(help->pos());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), QStringLiteral("<span>%1</span>").arg(tip.toHtmlEscaped()).replace(
                                                      QLatin1Char('\n'), QStringLiteral("<br>")),
                               this);
        // The event counts as handled, so the base view shows no tooltip of its own.
        return true;
    }
    return QTreeView::viewportEvent(event);
}
