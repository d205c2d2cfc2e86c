// The playlist panel of the main window: its six buttons, its own scroll
// strip, the list's pointer events, the File and pop-up menus, and the Burn
// and Convert menus that hand rows over to the burner and the converter.

#include "app/frmMain.h"

#include "app/OpenTagEditor.h"
#include "app/ScrollThumb.h"
#include "common/records/CurPath.h"
#include "common/widgets/FileDialog.h"
#include "common/records/HandOver.h"
#include "common/skin/MainSheet.h"
#include "playlist/PlayItems.h"

#include <QAction>
#include <QMenu>
#include <QTime>

#include <cmath>

namespace {

// Tooltips of the six command buttons, in ListCmd order; the move-up and move-down buttons get
// none, and their null entries are skipped when the buttons are wired.
const char* const ListCmdTips[6] = {"Add audio files", "Delete files from playlist", "Open playlist",
                                    "Save playlist", nullptr, nullptr};

// The values are the positions of the buttons in ImageListCmd and ListCmdTips, so the order here
// must match both.
enum ListCmd { AddFiles = 0, DeleteRows, OpenList, SaveList, MoveUp, MoveDown };

// Entries of the pop-up menu that stand for entries of the Burn and Convert
// menus: the pop-up's index less the offset is the hand-over code.
constexpr int PopBurnFirst = 9, PopBurnLast = 11, PopBurnOffset = 7;
// Pop-up entry 13 becomes mConvert_Click(2) and entry 15 becomes mConvert_Click(4); on the Burn
// side, entry 9 becomes mBurn_Click(2).
constexpr int PopConvertFirst = 13, PopConvertLast = 15, PopConvertOffset = 11;
// Edit Tags is entry 7 of the pop-up but entry 8 of the File menu; both reach EditTags.
constexpr int PopEditTags = 7;
constexpr int FileEditTags = 8;
constexpr int FileExit = 10;

// How long the selection hint stays before a pointer move clears it.
constexpr float SelectionHintSeconds = 10;

// Seconds since the start of the day, with a millisecond fraction: 13:00:05.250 gives 46805.25.
// The count starts again at 0 at midnight.
float secondsSinceMidnight()
{
    return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f;
}

}

// Every button, arrow, menu entry and list event sends its own index to a handler of this window.
// Connecting twice would run each handler twice per event.
void frmMain::connectPlaylistPanel()
{
    for (int i = 0; i < 6; ++i) {
        ImageControl* button = ImageListCmd[i];
        if (ListCmdTips[i])
            button->setToolTip(QString::fromLatin1(ListCmdTips[i]));
        const auto index = static_cast<int16_t>(i);
        // Moving over a button hands its index to the hover tracker; moving over the list resets
        // the tracker.
        connect(button, &ImageControl::mouseMove, this, [this, index] { ListCmdHover->enter(index); });
        connect(button, &ImageControl::mouseDown, this, [this, index](Qt::MouseButton, QPointF) {
            // While the button is held it shows its pressed picture, cut from the skin sheet at
            // that button's coordinates.
            const SkinPoint pressed = MainSheet::ListCmdPressed[index];
            GetImageClip(pressed.x, pressed.y, ImageListCmd[index]);
        });
        // Releasing puts back the hover picture, not a blank one, because the pointer is still
        // over the button.
        connect(button, &ImageControl::mouseUp, this, [this, index](Qt::MouseButton, QPointF) { UpImageListCmd(index); });
        connect(button, &ImageControl::clicked, this, [this, index] { ImageListCmd_Click(index); });
    }
    // Arrow 0 scrolls up and arrow 1 scrolls down, since ImageListUpDn_Click treats only index 0
    // as up.
    for (int i = 0; i < 2; ++i) {
        ImageControl* arrow = ImageListUpDn[static_cast<size_t>(i)];
        const auto index = static_cast<int16_t>(i);
        connect(arrow, &ImageControl::mouseDown, this, [this, arrow, index](Qt::MouseButton, QPointF) {
            const SkinPoint pressed = MainSheet::ListArrowPressed[index];
            GetImageClip(pressed.x, pressed.y, arrow);
        });
        // An arrow's picture is cleared on release, so it shows no hover state, unlike the command
        // buttons.
        connect(arrow, &ImageControl::mouseUp, this, [arrow](Qt::MouseButton, QPointF) { arrow->clearPicture(); });
        connect(arrow, &ImageControl::clicked, this, [this, index] { ImageListUpDn_Click(index); });
    }
    connect(PictureListBut, &ImageControl::mouseDown, this, [this](Qt::MouseButton, QPointF) { RepaintScrollThumb(); });
    connect(PictureListBut, &ImageControl::mouseMove, this,
            [this](Qt::MouseButtons buttons, QPointF pos) { PictureListBut_MouseMove(buttons, pos.y()); });
    // Releasing on the strip itself makes the thumb jump there.
    connect(PictureScroll, &ImageControl::mouseUp, this, [this](Qt::MouseButton, QPointF pos) { PictureScroll_MouseUp(pos.y()); });

    connect(ListViewPlaylist, &ReportListView::GotFocus, this, [this] { FocusPlaylist(); });
    // The modifier keys are dropped; only the button and the position go on to the handler.
    connect(ListViewPlaylist, &ReportListView::MouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) { ListViewPlaylist_MouseDown(button, pos); });
    connect(ListViewPlaylist, &ReportListView::MouseMove, this, [this] { ListViewPlaylist_MouseMove(); });

    // The sort entries of both menus share OrderList, so index i must mean the same order in
    // mnSort and mnpopsort.
    for (int i = 0; i < Menus.mnSort.size(); ++i) {
        connect(Menus.mnSort[i], &QAction::triggered, this, [this, i] { OrderList(static_cast<int16_t>(i)); });
        connect(Menus.mnpopsort[i], &QAction::triggered, this, [this, i] { OrderList(static_cast<int16_t>(i)); });
    }
    // This connects each entry to the member handler and passes the entry's position as its index,
    // so the order of the entries is the index that the handler's switch expects.
    auto clicks = [this](const QVector<QAction*>& entries, void (frmMain::*handler)(int16_t)) {
        for (int i = 0; i < entries.size(); ++i)
            connect(entries[i], &QAction::triggered, this, [this, handler, i] { (this->*handler)(static_cast<int16_t>(i)); });
    };
    clicks(Menus.mnfile, &frmMain::mnfile_Click);
    clicks(Menus.mnpop, &frmMain::mnpop_Click);
    // The Burn and Convert entries pass their own position directly as the hand-over code, which
    // the pop-up offsets above must match.
    clicks(Menus.mBurn, &frmMain::mBurn_Click);
    clicks(Menus.mConvert, &frmMain::mConvert_Click);
}

// ---- The six buttons

void frmMain::UpImageListCmd(int16_t Index)
{
    // Indexes outside 0–5 are ignored before the skin table is read.
    if (Index < 0 || Index > 5)
        return;
    const SkinPoint hover = MainSheet::ListCmdHover[Index];
    GetImageClip(hover.x, hover.y, ImageListCmd[Index]);
}

// Every case that ends with break gives the focus back to the list. An empty Delete and an unknown
// index return without doing that.
void frmMain::ImageListCmd_Click(int16_t Index)
{
    switch (Index) {
    case AddFiles: {
        QString folder;
        QString name;
        SelFiles selection;
        ShowFileDialog(AddAudioFilesTitle, folder, name, selection);
        QList<ChosenFile> files;
        // With no multiple selection, the single file counts only when both its folder and its
        // name came back. A cancelled dialog leaves both empty, and files stays empty.
        if (selection.Count <= 0) {
            if (!folder.isEmpty() && !name.isEmpty())
                files << ChosenFile{folder, name};
        } else {
            files.reserve(selection.Count);
            // Both Count and the length of the Files list bound the loop, so a Count larger than
            // the list cannot read past its end.
            for (int i = 0; i < selection.Count && i < selection.Files.size(); ++i)
                files << ChosenFile{selection.Path, selection.Files[i]};
            // The folder of the selection is stored as a single file's is, so
            // that the next dialog, also after a restart, opens there.
            CurPath = selection.Path;
            SaveGetCurPath(QStringLiteral("SAVE"));
        }
        // Both flags are taken from the dialog's result before the callback is handed over. The
        // callback holds copies of them.
        const bool several = selection.Count > 0;
        const bool chosen = !files.isEmpty();
        AddFilestoList(files, [this, several, chosen] {
            if (several)
                repaint();
            if (chosen)
                SetPlayButtonTrueFalse(2, true);
            // Saved even when the dialog was cancelled.
            OpenSavePlayList(QStringLiteral("SAVE"), true);
            // Previous and Next depend on the row count, which may have just passed 1.
            SetPreNextButton();
        });
        break;
    }
    case DeleteRows:
        // With no rows, nothing is deleted or saved and the focus stays where it is.
        if (ListViewPlaylist->RowCount() == 0)
            return;
        DelFilefromList();
        // A deletion can drop the list to one row or none, so Previous and Next are checked again.
        SetPreNextButton();
        OpenSavePlayList(QStringLiteral("SAVE"), true);
        break;
    case OpenList:
        OpenSavePlayList(QStringLiteral("OPEN"), false);
        break;
    case SaveList:
        // Saving an empty list on request is skipped.
        if (ListViewPlaylist->RowCount() > 0)
            OpenSavePlayList(QStringLiteral("SAVE"), false);
        break;
    case MoveUp:
        // ListUpDown takes -1 for up and 0 for down.
        ListUpDown(-1);
        break;
    case MoveDown:
        ListUpDown(0);
        break;
    default:
        return;
    }
    // The list takes the focus and hands it on to the thumb.
    FocusPlaylist();
}

// ---- The scroll strip

namespace {

// The track is read from the controls' current places on every call: the top and height of the up
// arrow, the top of the down arrow, and the height of the thumb.
ScrollTrack trackOf(const ImageControl* up, const ImageControl* down, const ImageControl* thumb)
{
    return TrackOf(up->y(), up->height(), down->y(), thumb->height());
}

int pixelTop(double top)
{
    // nearbyint follows the current rounding mode, which by default rounds halves to even: 12.5
    // gives 12 and 13.5 gives 14.
    return static_cast<int>(std::nearbyint(top));
}

}

void frmMain::MoveScrollBar()
{
    // An empty list passes row 0 instead of asking the list for its top row.
    const int count = ListViewPlaylist->RowCount();
    const double top = ThumbTopFor(trackOf(ImageListUpDn[0], ImageListUpDn[1], PictureListBut),
                                   count == 0 ? 0 : ListViewPlaylist->TopIndex(), count);
    PictureListBut->move(PictureListBut->x(), pixelTop(top));
}

void frmMain::ImageListUpDn_Click(int16_t Index)
{
    // ArrowClickRow picks the row to bring into view from the direction, the current top row and
    // the row count. The thumb is placed again afterwards to match the list.
    ListViewPlaylist->EnsureVisible(ArrowClickRow(Index == 0, ListViewPlaylist->TopIndex(), ListViewPlaylist->RowCount()));
    MoveScrollBar();
}

void frmMain::PictureListBut_MouseMove(Qt::MouseButtons Button, double Y)
{
    // Button holds the set of buttons that are down. Only the left button on its own drags; left
    // together with another button is ignored.
    if (Button != Qt::LeftButton)
        return;
    // The thumb's centre follows the pointer.
    dragThumbBy(Y - PictureListBut->height() / 2.0);
}

void frmMain::PictureScroll_MouseUp(double y)
{
    // The thumb is centred on the release point first. A zero drag then makes DragThumb work out
    // the thumb's place and the list's rows from there.
    PictureListBut->move(PictureListBut->x(), pixelTop(y - PictureListBut->height() / 2.0));
    dragThumbBy(0);
}

void frmMain::dragThumbBy(double dy)
{
    // The previous row is handed in and stored back only when the step moved. A step that does not
    // move leaves the thumb, the list and previousDragRow_ as they were.
    const ThumbDragStep step = DragThumb(trackOf(ImageListUpDn[0], ImageListUpDn[1], PictureListBut),
                                         PictureListBut->y(), dy, ListViewPlaylist->RowCount(), previousDragRow_);
    if (!step.moved)
        return;
    PictureListBut->move(PictureListBut->x(), pixelTop(step.thumbTop));
    // Each row of the range is brought into view, from the first to the last.
    for (int r = step.firstVisible; r <= step.lastVisible; ++r)
        ListViewPlaylist->EnsureVisible(r);
    previousDragRow_ = step.row;
}

// ---- The list's pointer events

void frmMain::ListViewPlaylist_MouseDown(Qt::MouseButton Button, QPoint pos)
{
    // Only the right button opens the pop-up. The point is converted from the list's viewport to
    // window coordinates, which PopUpMenu takes.
    if (Button == Qt::RightButton)
        PopUpMenu(Menus.popmn, ListViewPlaylist->viewport()->mapTo(this, pos));
}

void frmMain::ListViewPlaylist_MouseMove()
{
    ListCmdHover->reset();
    // The flag is never cleared here, so within this method the hint is set only on the first
    // move. Later moves can only clear it.
    if (!selectionHintSet_) {
        ListViewPlaylist->SetToolTipText(QStringLiteral("Hold CTRL to select more than 1"));
        selectionHintSet_ = true;
        selectionHintTime_ = secondsSinceMidnight();
    } else if (std::fabs(secondsSinceMidnight() - selectionHintTime_) >= SelectionHintSeconds) {
        ListViewPlaylist->SetToolTipText(QString());
    }
}

// ---- Menus and the hand-over

void frmMain::mnfile_Click(int16_t Index)
{
    // Other File entries do nothing here.
    if (Index == FileEditTags)
        EditTags();
    else if (Index == FileExit)
        close();
}

void frmMain::mnpop_Click(int16_t Index)
{
    // Entry 10 of the pop-up becomes mBurn_Click(3). Entries 8 and 12, among others, do nothing.
    if (Index == PopEditTags)
        EditTags();
    else if (Index >= PopBurnFirst && Index <= PopBurnLast)
        mBurn_Click(static_cast<int16_t>(Index - PopBurnOffset));
    else if (Index >= PopConvertFirst && Index <= PopConvertLast)
        mConvert_Click(static_cast<int16_t>(Index - PopConvertOffset));
}

void frmMain::mBurn_Click(int16_t Index)
{
    // The code waits in BurnFrom for the burner window. The stop button's handler then ends a
    // recording if one runs, and otherwise ends playback, before the window opens.
    BurnFrom = static_cast<uint8_t>(Index);
    ImagePlayButton_Click(3);
    OpenWindow(ToolWindow::CDWriterMain);
}

void frmMain::mConvert_Click(int16_t Index)
{
    // Same hand-over as Burn, through ConvertFrom and the converter window.
    ConvertFrom = static_cast<uint8_t>(Index);
    ImagePlayButton_Click(3);
    OpenWindow(ToolWindow::ConverterfrmDialog);
}

void frmMain::EditTags()
{
    OpenTagEditor(*this);
}
