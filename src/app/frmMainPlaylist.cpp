// The main window's playlist rows: adding with the probe, deleting, the sums
// and their read-out, the play order over the list's marks, and the list's
// click, double-click and drop.

#include "app/frmMain.h"

#include "app/MainPlaylistRows.h"
#include "common/AppGlobals.h"
#include "common/FileSafety.h"
#include "common/Paths.h"
#include "common/skin/MainSheet.h"
#include "platform/audio/AudioInformation2.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "playlist/ListViewMarks.h"
#include "playlist/OpenSavePlayList.h"
#include "playlist/PlayItems.h"
#include "playlist/PlayOrder.h"
#include "playlist/PlaylistFiles.h"
#include "playlist/RowTexts.h"
#include "playlist/SelTotalReadout.h"
#include "playlist/formats/RowCells.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>

#include <cmath>

QString frmMain::RowPath(int position) const
{
    return ListViewPlaylist->Cell(position, 4) + ListViewPlaylist->Cell(position, 5);
}

void frmMain::readPlaylistInto(const QString& path, bool clear)
{
    if (!rows_)
        rows_ = std::make_unique<MainPlaylistRows>(*this);
    const PlaylistReading reading =
        ReadPlaylistFile(path, PlaylistKindOf(path), KvpConversion::InMemory);
    if (clear && reading.entriesRead > 0)
        rows_->clearRows();
    ListViewPlaylist->BeginBulkUpdate();
    for (const PlaylistItem& item : reading.items) {
        if (item.probe)
            continue;
        rows_->appendRow(item.entry);
    }
    ListViewPlaylist->EndBulkUpdate();
    for (const PlaylistItem& item : reading.items)
        if (item.probe)
            rows_->addProbedFile(item.entry.folder, item.entry.fileName);
    for (const QString& refusal : reading.refusals)
        MsgBox(refusal, MsgButtons::Ok, MsgIcon::Exclamation);
}

void frmMain::OpenSavePlayList(const QString& mmod, bool Default)
{
    if (!rows_)
        rows_ = std::make_unique<MainPlaylistRows>(*this);
    if (!Default) {
        // The user's choice through the file dialog, in any playlist kind.
        ::OpenSavePlayList(*rows_, mmod, false);
        return;
    }
    const QString path = AppFile(QStringLiteral("Default.kvp"));
    if (mmod == QLatin1String("OPEN")) {
        if (!IsNormalFile(path))
            return;
        readPlaylistInto(path, true);
        rows_->playlistOpened();
    } else if (mmod == QLatin1String("SAVE")) {
        PlaylistEntries entries;
        entries.reserve(rows_->rowCount());
        for (int i = 0; i < rows_->rowCount(); ++i)
            entries << rows_->entry(i);
        WritePlaylistFile(path, PlaylistKind::Kvp, entries);
    }
}

void frmMain::GetMusicInfo(const QString& File, QString& TTime, QString& Formatinfo, QString& Title,
                           int32_t& FileLong)
{
    AudioInformation->LoadFromFile(File);
    FileLong = EstimatedKilobytes(AudioInformation->Bitrate(), AudioInformation->Duration());
    TTime = ProbeDurationText(AudioInformation->Duration());
    Formatinfo = AudioInformation->FormatString();
    Title = AudioInformation->Title();
    if (!AudioInformation->Artist().isEmpty())
        Title = AudioInformation->Artist() + QStringLiteral(" - ") + Title;
}

void frmMain::AddFiletoList(const QString& sPath, const QString& sFile)
{
    if (!IsNormalFile(sPath + sFile) || !AudioInformation)
        return;
    WaitCursor hourglass;
    const int oldCount = ListViewPlaylist->RowCount();
    if (PlaylistKindOf(sFile) != PlaylistKind::None) {
        readPlaylistInto(sPath + sFile, false);
    } else {
        if (oldCount >= MaxPlaylistRows)
            return;
        QString time, format, title;
        int32_t kilobytes = 0;
        GetMusicInfo(sPath + sFile, time, format, title, kilobytes);
        if (title.isEmpty() || title == QLatin1String(" "))
            title = sFile.left(sFile.size() - 4);
        if (format.isEmpty()) {
            MsgBox(QStringLiteral("Invalid audio file!"), MsgButtons::Ok, MsgIcon::Exclamation);
            return;
        }
        ListViewPlaylist->AddRow(RowText(oldCount + 1, title),
                                 {time, TypeCell(sFile), SizeText(kilobytes), sPath, sFile, format});
    }
    GetFileLong();
    OrderList(0);
    OrderList(0);
    ListViewPlaylist->EnsureVisible(ListViewPlaylist->RowCount());
    MoveScrollBar();
}

void frmMain::AddFiletoListfromList(const QString& sPath, const QString& sFile, const QString& Title,
                                    int32_t Ser, int64_t FLong)
{
    const std::optional<PlaylistEntry> entry = ::AddFiletoListfromList(sPath, sFile, Title, Ser, FLong);
    if (!entry)
        return;
    WaitCursor hourglass;
    if (!rows_)
        rows_ = std::make_unique<MainPlaylistRows>(*this);
    rows_->appendRow(*entry);
    GetFileLong();
    ListViewPlaylist->EnsureVisible(ListViewPlaylist->RowCount());
    MoveScrollBar();
}

void frmMain::DelFilefromList()
{
    const MsgResult answer =
        MsgBox(QStringLiteral("Delete selected files from Playlist?"), MsgButtons::YesNo, MsgIcon::Question);
    if (answer == MsgResult::Yes) {
        ListViewPlaylist->BeginBulkUpdate();
        for (int p = 1; p <= ListViewPlaylist->RowCount();) {
            if (ListViewPlaylist->IsSelected(p))
                ListViewPlaylist->RemoveRow(p);
            else
                ++p;
        }
        for (int p = 1; p <= ListViewPlaylist->RowCount(); ++p)
            ListViewPlaylist->SetText(p, RowText(p, KillTitleHead(ListViewPlaylist->Text(p))));
        ListViewPlaylist->EndBulkUpdate();
    }
    GetFileLong();
    if (CurPlayItem > ListViewPlaylist->RowCount())
        CurPlayItem = static_cast<int16_t>(ListViewPlaylist->RowCount());
    OpenSavePlayList(QStringLiteral("SAVE"), true);
}

void frmMain::GetFileLong()
{
    PlaylistSums sums;
    for (int p = 1; p <= ListViewPlaylist->RowCount(); ++p)
        sums.Add(ListViewPlaylist->Cell(p, 1), ListViewPlaylist->Cell(p, 3), ListViewPlaylist->IsSelected(p));
    LabelTemp->setText(sums.TimeText());
    PictureSelToal->setToolTip(sums.SizeToolTip());
    DispSelTotalTime();
}

void frmMain::DispSelTotalTime()
{
    const ReadoutStrip strip = LayOutReadout(LabelTemp->text());
    const QPixmap& sheet = PictureClip1.picture();
    if (sheet.isNull())
        return;
    QPixmap canvas(std::max(strip.width, 1), ReadoutGlyphSize);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        for (const ReadoutGlyph& g : strip.glyphs)
            painter.drawPixmap(g.x, 0, sheet.copy(g.sheetX, g.sheetY, ReadoutGlyphSize, ReadoutGlyphSize));
    }
    QPixmap box(PictureSelToal->size());
    box.fill(Qt::transparent);
    {
        QPainter painter(&box);
        painter.drawPixmap(strip.LeftEdge(PictureSelToal->width()), 3, canvas);
    }
    PictureSelToal->setPicture(box);
}

void frmMain::ClearAllBold()
{
    for (int p = 1; p <= ListViewPlaylist->RowCount(); ++p)
        ListViewPlaylist->SetBold(p, false);
}

int16_t frmMain::FindSel()
{
    return ::FindSel(*marks_);
}

int16_t frmMain::FindNextSel()
{
    return ::FindNextSel(*marks_, shuffleOn());
}

int16_t frmMain::FindLastSel()
{
    return ::FindLastSel(*marks_, shuffleOn());
}

// ---- The list's own events, as far as the rows and the player need them.

void frmMain::ListViewPlaylist_ItemClick(int position)
{
    ClickedPlayItem = static_cast<int16_t>(position);
    CurPlayItem = static_cast<int16_t>(position);
    GetFileLong();
    ListViewPlaylist->SetToolTipText(ListViewPlaylist->Cell(position, 6));
}

void frmMain::ListViewPlaylist_Click()
{
    if (CurPlayItem <= 0)
        SetPlayButtonTrueFalse(2, false);
    else if (!ListViewPlaylist->Text(CurPlayItem).isEmpty())
        SetPlayButtonTrueFalse(2, true);
    SetPreNextButton();
    GetFileLong();
}

void frmMain::ListViewPlaylist_DblClick()
{
    if (ListViewPlaylist->RowCount() == 0)
        return;
    CurPlayItem = ClickedPlayItem;
    StartFilePlay();
}

void frmMain::ListViewPlaylist_OLEDragDrop(const QStringList& paths)
{
    for (const QString& path : paths) {
        if (path.isEmpty())
            continue;
        QString folder, name;
        SplitPath(path, folder, name);
        AddFiletoList(folder, name);
        repaint();
    }
    RepaintScrollThumb();
    SetPreNextButton();
    OpenSavePlayList(QStringLiteral("SAVE"), true);
}
