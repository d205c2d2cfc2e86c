/*
 * Shows the sites of the site library in a four-column list (index, name, introduction, record
 * number) and lets the user act on a row. The constructor builds the controls, skins the window,
 * makes sure the built-in sites exist and calls SetupSites. SetupSites sizes the columns, places
 * the column labels and hands over to GetSaveWebSite, which fills the rows and SiteUrls. Each
 * row's record-number column links it back to the library: a click reads that record for the
 * introduction box, a double click opens SiteUrls at that number, and an edited index is saved
 * under it.
 */
#include "web/frmMp3site.h"

#include "common/widgets/SkinColours.h"
#include "common/widgets/WindowHelpers.h"
#include "common/skin/WebDialogsLayout.h"
#include "common/skin/SkinRgb.h"
#include "platform/controls/ImageControl.h"
#include "platform/controls/ReportListView.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiBackend.h"
#include "web/LinkDialog.h"
#include "web/SiteLibrary.h"
#include "web/SiteLibraryFiles.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cmath>

namespace {

// ListMark and ListGround also serve showSelection, which swaps the list's highlight between them
// to show or hide the selected row.
const QColor TitleInk = SkinRgbs::Text.as<QColor>();
const QColor LabelInk{0x8c, 0xe6, 0xff};
const QColor ListGround{0x0c, 0x0e, 0x11};
const QColor ListInk{0xd8, 0xdd, 0xe4};
const QColor ListMark{0x12, 0x5e, 0x86};
// The introduction box is a locked well under the list, dark as the list.
const QColor NoteGround = SkinRgbs::LockedWell.as<QColor>();
const QColor NoteInk = SkinRgbs::TextBright.as<QColor>();

const QString ListToolTip = QStringLiteral("DoubleClick to visit the site and find MP3 music.");

// Applies a skin layout rectangle as the widget's position and size; the window sets no layout
// manager, so these positions stand.
void place(QWidget* widget, const SkinRect& r)
{
    widget->setGeometry(r.x, r.y, r.w, r.h);
}

// Changes one ground role and one ink role in a copy of the widget's palette and applies it; all
// other roles keep their values.
void colour(QWidget* widget, QPalette::ColorRole ground, const QColor& groundColour, QPalette::ColorRole ink,
            const QColor& inkColour)
{
    QPalette palette = widget->palette();
    palette.setColor(ground, groundColour);
    palette.setColor(ink, inkColour);
    widget->setPalette(palette);
}

// Rounds a fractional width to whole pixels with nearbyint, which under the default rounding mode
// sends halves to the even neighbour: 62.5 gives 62, 63.5 gives 64.
int columnWidth(double width)
{
    return int(std::nearbyint(width));
}

}

frmMp3site::frmMp3site(const PlaylistRows& /*rows*/, uint8_t /*handOver*/, QWidget* owner)
    : QDialog(owner), drag_(this)
{
    setObjectName(QStringLiteral("frmMp3site"));
    setWindowTitle(QStringLiteral("Music Web Sites"));
    buildControls();
    SetupSkinnedWindow(this, QPixmap(QStringLiteral(":/skin/sites-background.png")), SitesLayout::Width,
                       SitesLayout::Height, SitesLayout::Corner, SitesLayout::Corner);
    UseSkinControls(this);
    // A new program folder starts with the built-in sites.
    ProvideBuiltInSites();
    // SetupSites reads the library, so it must come after ProvideBuiltInSites for a new folder to
    // show the built-in sites at the first opening.
    SetupSites();
}

frmMp3site::~frmMp3site() = default;

void frmMp3site::buildControls()
{
    using namespace SitesLayout;
    // Created in the keyboard focus order: the list, the button, the text.
    ListViewSite = new ReportListView(3, this);
    ListViewSite->setObjectName(QStringLiteral("ListViewSite"));
    place(ListViewSite, SitesLayout::ListViewSite);
    ListViewSite->setFrameShape(QFrame::NoFrame);
    colour(ListViewSite, QPalette::Base, ListGround, QPalette::Text, ListInk);
    UseSkinScrollBars(ListViewSite);

    Command1 = new QPushButton(QStringLiteral("Create Site Lib"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    place(Command1, SitesLayout::Command1);
    // Never the dialog's default button: Enter elsewhere must not convert.
    Command1->setAutoDefault(false);
    Command1->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, &frmMp3site::Command1_Click);

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    place(Text1, SitesLayout::Text1);
    Text1->setFrameShape(QFrame::NoFrame);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setTabChangesFocus(true);
    colour(Text1, QPalette::Base, NoteGround, QPalette::Text, NoteInk);

    // The title repeats the window title, and through the event filter it is the handle by which
    // drag_ moves the window.
    LabelTitle = new QLabel(windowTitle(), this);
    LabelTitle->setObjectName(QStringLiteral("LabelTitle"));
    place(LabelTitle, SitesLayout::LabelTitle);
    QFont titleFont = LabelTitle->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(13);
    LabelTitle->setFont(titleFont);
    colour(LabelTitle, QPalette::Window, Qt::transparent, QPalette::WindowText, TitleInk);
    LabelTitle->setCursor(Qt::PointingHandCursor);
    LabelTitle->installEventFilter(this);

    ImageHelp = new ImageControl(this);
    ImageHelp->setObjectName(QStringLiteral("ImageHelp"));
    place(ImageHelp, SitesLayout::ImageHelp);
    ImageHelp->setCursor(Qt::PointingHandCursor);
    connect(ImageHelp, &ImageControl::clicked, this, &frmMp3site::ImageHelp_Click);

    ImageQuit = new ImageControl(this);
    ImageQuit->setObjectName(QStringLiteral("ImageQuit"));
    place(ImageQuit, SitesLayout::ImageQuit);
    ImageQuit->setCursor(Qt::PointingHandCursor);
    connect(ImageQuit, &ImageControl::clicked, this, &QDialog::close);

    // The three column labels are created here but placed in SetupSites, once the column widths
    // are known.
    const QString columnTexts[3] = {QStringLiteral("Index"), QStringLiteral("MP3 WebSites"),
                                    QStringLiteral("Introduction")};
    QLabel** columnLabels[3] = {&LabelIndex, &LabelName, &LabelIntro};
    for (int i = 0; i < 3; ++i) {
        *columnLabels[i] = new QLabel(columnTexts[i], this);
        QFont font = (*columnLabels[i])->font();
        font.setBold(true);
        font.setPixelSize(11);
        (*columnLabels[i])->setFont(font);
        colour(*columnLabels[i], QPalette::Window, Qt::transparent, QPalette::WindowText, LabelInk);
    }

    // Pressing the mouse or releasing a key in the list turns the highlight on; GetSaveWebSite
    // leaves it hidden until then.
    connect(ListViewSite, &ReportListView::MouseDown, this, [this] { showSelection(true); });
    connect(ListViewSite, &ReportListView::KeyUp, this, [this] { showSelection(true); });
    connect(ListViewSite, &ReportListView::ItemClick, this, &frmMp3site::ListViewSite_ItemClick);
    connect(ListViewSite, &ReportListView::DblClick, this, &frmMp3site::ListViewSite_DblClick);
    connect(ListViewSite, &ReportListView::AfterLabelEdit, this, &frmMp3site::ListViewSite_AfterLabelEdit);
}

void frmMp3site::SetupSites()
{
    // Cleared first, so the list is empty even when the library turns out empty and GetSaveWebSite
    // returns early.
    ListViewSite->Clear();
    const double width = ListViewSite->width();
    // Widths follow the list's pixel width: for 720 pixels, 90 for the index, 200 for the name,
    // 1080 for the introduction and 72 for the record number; the stretch below then gives the
    // introduction what is left.
    const int widths[4] = {columnWidth(width / 8), columnWidth(width / 3.6), columnWidth(width * 1.5),
                           columnWidth(width / 10)};
    for (int column = 0; column < 4; ++column)
        ListViewSite->SetColumnWidth(column, widths[column]);
    // The introductions take the room the other columns leave, so that the
    // number column shows too and no scroll bar runs under the rows; an
    // introduction cut there shows whole in its tip and in the box.
    ListViewSite->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    // The window's own labels stand above the first three columns.
    int left = SitesLayout::ListViewSite.x;
    // Each label sits 4 pixels inside its column's left edge and is 4 narrower; the third runs to
    // the list's right edge instead, as its column stretches. With the list at x 10 and the widths
    // above, the labels start at 14, 104 and 304.
    for (int column = 0; column < 3; ++column) {
        QLabel* label = column == 0 ? LabelIndex : column == 1 ? LabelName : LabelIntro;
        label->setGeometry(left + 4, SitesLayout::ColumnLabelTop,
                           column == 2 ? SitesLayout::ListViewSite.right() - left - 4 : widths[column] - 4,
                           SitesLayout::ColumnLabelHeight);
        left += widths[column];
    }
    ListViewSite->SetSingleSelect(true);
    ListViewSite->SetHideColumnHeaders(true);
    // Long names are cut, each with its whole text as tip, like every cell
    // of the list: rows of one height, as the other lists have.
    ListViewSite->SetLabelWrap(false);
    ListViewSite->SetLabelEdit(true);
    ListViewSite->SetToolTipText(ListToolTip);
    ListViewSite->SetSortKey(0);
    ListViewSite->SetSortOrder(0);
    ListViewSite->SetSorted(true);
    GetSaveWebSite();
}

void frmMp3site::GetSaveWebSite()
{
    const QList<SiteRecord> sites = ReadSites(ReadSiteLibrary());
    // An empty library leaves the list and SiteUrls as they were.
    if (sites.isEmpty())
        return;
    ListViewSite->Clear();
    // SiteUrls is rebuilt in the order ReadSites returns; the double click indexes it by record
    // number less one.
    SiteUrls.clear();
    ListViewSite->BeginBulkUpdate();
    for (const SiteRecord& site : sites) {
        // The record number goes into column 3, where rowRecord reads it back for every click,
        // double click and edit.
        ListViewSite->AddRow(SiteIndexText(site), {site.Name, SiteIntroText(site), SiteNumberText(site.RN)});
        SiteUrls << site.Url;
    }
    ListViewSite->EndBulkUpdate();
    // Sorting again puts the new rows in index order.
    ListViewSite->SetSorted(true);
    // Positions count from 1: after the sort, the first row is selected and made current, but its
    // highlight stays hidden until the user touches the list.
    ListViewSite->SetSelected(1, true);
    ListViewSite->setCurrentIndex(ListViewSite->model()->index(0, 0));
    showSelection(false);
}

// Hiding paints the highlight in the list's own ground and ink, so the selected row looks like any
// other while it stays selected.
void frmMp3site::showSelection(bool shown)
{
    QPalette marks = ListViewSite->palette();
    marks.setColor(QPalette::Highlight, shown ? ListMark : ListGround);
    marks.setColor(QPalette::HighlightedText, shown ? QColor(Qt::white) : ListInk);
    ListViewSite->setPalette(marks);
}

// Scans positions 1 to RowCount and returns the first selected one; 0 when no row is selected.
int frmMp3site::selectedRow() const
{
    for (int i = 1; i <= ListViewSite->RowCount(); ++i)
        if (ListViewSite->IsSelected(i))
            return i;
    return 0;
}

// Text in column 3 that does not parse as a whole number gives 0, which the double click's range
// check rejects.
int32_t frmMp3site::rowRecord(int position) const
{
    bool ok = false;
    const int32_t rn = ListViewSite->Cell(position, 3).toInt(&ok);
    return ok ? rn : 0;
}

// The box gets the full introduction read afresh from the library, not the row's shorter text; a
// row whose record is missing leaves the box unchanged.
void frmMp3site::ListViewSite_ItemClick(int position)
{
    const std::optional<SiteRecord> site = ReadSiteRecord(ReadSiteLibrary(), rowRecord(position));
    if (site)
        Text1->setPlainText(SiteIntroductionText(*site));
}

// Acts on the selected row, not the clicked point: record number 3 opens SiteUrls[2], and a number
// outside 1 to the size of SiteUrls opens nothing.
void frmMp3site::ListViewSite_DblClick()
{
    const int position = selectedRow();
    if (position == 0)
        return;
    const int32_t rn = rowRecord(position);
    if (rn >= 1 && rn <= SiteUrls.size())
        OpenWebLink(SiteUrls[rn - 1], this);
}

void frmMp3site::ListViewSite_AfterLabelEdit(int position, const QString& oldText, const QString& newText)
{
    if (newText == oldText)
        return;
    const int32_t rn = rowRecord(position);
    // A row whose record the library lacks stores nothing and keeps its index.
    if (!ReadSiteRecord(ReadSiteLibrary(), rn)) {
        ListViewSite->SetText(position, oldText);
        return;
    }
    // When saving fails, the row gets its old index back and the user is told; on success the row
    // keeps the edited text.
    if (!SaveSiteIndex(rn, newText)) {
        ListViewSite->SetText(position, oldText);
        MsgBox(QStringLiteral("The new index could not be saved in the site library."), MsgButtons::Ok,
               MsgIcon::Exclamation, QString(), this);
    }
}

void frmMp3site::Command1_Click()
{
    ConvertSiteSourceFile();
}

void frmMp3site::ImageHelp_Click()
{
    // The help window shows contents and index beside every page.
    CurrentUi().showHelp(QStringLiteral("overview.htm#sites"), this);
}

// Title-label events go to drag_ first; an event it handles is consumed, and any other falls
// through to the button check and then to QDialog.
bool frmMp3site::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == LabelTitle && drag_.handle(event))
        return true;
    // Enter on the focused button runs it, as Space does; not being the
    // dialog's default, it takes no Enter meant for another control.
    if (watched == Command1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Command1->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmMp3site::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The list, not the conversion button, holds the focus when the window opens.
    ListViewSite->setFocus(Qt::OtherFocusReason);
}
