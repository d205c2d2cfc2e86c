// The main window's playlist rows: adding with the probe, deleting, the sums
// and their read-out, the play order over the list's marks, and the list's
// click, double-click and drop.

#include "app/frmMain.h"

#include "app/MainPlaylistRows.h"
#include "common/records/AppGlobals.h"
#include "common/records/FileSafety.h"
#include "common/records/Paths.h"
#include "common/skin/MainSheet.h"
#include "platform/audio/AudioInformation2.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "playlist/ListViewMarks.h"
#include "playlist/OpenSavePlayList.h"
#include "playlist/PlayItems.h"
#include "playlist/PlayOrder.h"
#include "playlist/PlaylistFiles.h"
#include "playlist/PlaylistReadingRows.h"
#include "playlist/ProbePool.h"
#include "playlist/RowTexts.h"
#include "playlist/SelTotalReadout.h"
#include "playlist/ListViewRows.h"
#include "playlist/formats/RowCells.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include <cmath>
#include <optional>

QString frmMain::RowPath(int position) const
{
    // The list's rows are numbered from 1 to RowCount, as every loop in this file counts them.
    return ::RowPath(*ListViewPlaylist, position);
}

void frmMain::readPlaylistInto(const QString& path, bool clear)
{
    // rows_ is created on first use, here and in OpenSavePlayList and AddFiletoListfromList, so
    // any of them may run first.
    if (!rows_)
        rows_ = std::make_unique<MainPlaylistRows>(*this);
    // The file is read in memory, and its kind comes from the path alone; clear says whether the
    // existing rows go first.
    AddPlaylistReading(*rows_, ReadPlaylistFile(path, PlaylistKindOf(path), KvpConversion::InMemory), clear);
}

// With Default false the file dialog decides everything. With Default true the fixed default path
// is used: OPEN reads it only when it is a normal file, and SAVE writes every row in the Kvp kind.
// Any other mmod does nothing.
void frmMain::OpenSavePlayList(const QString& mmod, bool Default)
{
    if (!rows_)
        rows_ = std::make_unique<MainPlaylistRows>(*this);
    if (!Default) {
        // The user's choice through the file dialog, in any playlist kind.
        ::OpenSavePlayList(*rows_, mmod, false);
        return;
    }
    const QString path = DefaultPlaylistPath();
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
        // saveAfterProbes_ is true only while finishAdd runs the callback of an add that ended on
        // a later turn, so only that save is deferred.
        if (saveAfterProbes_)
            defaultSaves_.saveLater(path, PlaylistKind::Kvp, std::move(entries));
        else
            defaultSaves_.saveNow(path, PlaylistKind::Kvp, entries);
    }
}

// The file is loaded into the shared AudioInformation object, so that object is left holding the
// last file probed here.
void frmMain::GetMusicInfo(const QString& File, QString& TTime, QString& Formatinfo, QString& Title,
                           int32_t& FileLong)
{
    AudioInformation->LoadFromFile(File);
    const ProbedFacts facts = FactsOfLoadedFile(*AudioInformation);
    FileLong = facts.kilobytes;
    TTime = facts.duration;
    Formatinfo = facts.format;
    Title = facts.title;
}

// An injected probe takes precedence; without one the file is probed through GetMusicInfo on the
// window thread.
ProbedFacts frmMain::probeInTurn(const QString& path)
{
    if (fileProbe_)
        return fileProbe_(path);
    ProbedFacts facts;
    GetMusicInfo(path, facts.duration, facts.format, facts.title, facts.kilobytes);
    return facts;
}

void frmMain::SetFileProbe(FileProbe probe, int timeLimitMs)
{
    fileProbe_ = std::move(probe);
    probeTimeLimitMs_ = timeLimitMs;
    // Without a pool yet, the settings wait until startNextAdd creates one and calls
    // configureProbes.
    if (probes_)
        configureProbes();
}

void frmMain::configureProbes()
{
    // The pool's probe wraps the injected one when there is one, and ProbeAudioFile otherwise.
    probes_->setProbe(ProbeOfNormalFiles(fileProbe_ ? fileProbe_ : FileProbe(ProbeAudioFile)));
    probes_->setTimeLimit(probeTimeLimitMs_);
}

// A single-file add that runs all the way through in this call. With probesLook false, the file's
// existence is checked here, and each probe runs in turn on this thread.
void frmMain::AddFiletoList(const QString& sPath, const QString& sFile)
{
    if (!AudioInformation)
        return;
    std::unique_ptr<WaitCursor> hourglass;
    AddPlan plan = planOfAdd({{sPath, sFile}}, hourglass, false);
    const QList<ProbeOutcome> outcomes
        = ProbeInTurn(plan.probePaths(), [this](const QString& p) { return probeInTurn(p); });
    replayAdd(std::move(plan), outcomes);
}

AddPlan frmMain::planOfAdd(const QList<ChosenFile>& files, std::unique_ptr<WaitCursor>& hourglass,
                           bool probesLook)
{
    AddPlan plan;
    plan.reserve(files.size());
    for (const ChosenFile& file : files)
        planFile(file, plan, hourglass, probesLook);
    return plan;
}

// Missing files are dropped. The hourglass appears at the first file that exists. Playlists are
// read right here, during planning. Example with probesLook true: first a.m3u, which exists, so it
// is read and the hourglass is made. Then b.mp3 goes straight to addProbe with true, without an
// existence check.
void frmMain::planFile(const ChosenFile& file, AddPlan& plan, std::unique_ptr<WaitCursor>& hourglass,
                       bool probesLook)
{
    const PlaylistKind kind = PlaylistKindOf(file.name);
    // Once the hourglass shows, whether an audio file is there at all is
    // its probe's to find out, on a worker thread.
    if (probesLook && hourglass && kind == PlaylistKind::None) {
        plan.addProbe(file.folder, file.name, true);
        return;
    }
    const QString path = file.folder + file.name;
    if (!IsNormalFile(path))
        return;
    if (!hourglass)
        hourglass = std::make_unique<WaitCursor>();
    if (kind != PlaylistKind::None)
        plan.addReading(ReadPlaylistFile(path, kind, KvpConversion::InMemory));
    else
        plan.addProbe(file.folder, file.name);
}

// Without AudioInformation, then still runs at once, so the caller's follow-up is never lost.
void frmMain::AddFilestoList(const QList<ChosenFile>& files, std::function<void()> then)
{
    if (!AudioInformation) {
        if (then)
            then();
        return;
    }
    PendingAdd add;
    add.files = files;
    add.plan.reserve(files.size());
    add.then = std::move(then);
    adds_.push_back(std::move(add));
    planAdds();
}

namespace {
// The longest the window thread writes down chosen files in one turn: tens
// of thousands of them take several times a frame.
constexpr int PlanSliceMs = 4;
// Files written down between looks at the clock.
constexpr qsizetype FilesBetweenLooks = 128;
}

// Each pending add resumes from its planned count. Every 128 files the clock is checked, and once
// 4 ms have passed the loop yields. Example with 300 files: the checks fall at 128 and 256. If the
// slice is spent at 128, files 129 to 300 wait for the next turn. A check that lands on the last
// file does not yield.
void frmMain::planAdds()
{
    QElapsedTimer slice;
    slice.start();
    for (PendingAdd& add : adds_) {
        while (!add.isPlanned()) {
            planFile(add.files.at(add.planned++), add.plan, add.hourglass, true);
            if (add.planned % FilesBetweenLooks == 0 && slice.elapsed() >= PlanSliceMs && !add.isPlanned()) {
                add.plannedLate = true;
                // planTurnPosted_ keeps at most one zero-delay turn queued, however many adds
                // yield.
                if (!planTurnPosted_) {
                    planTurnPosted_ = true;
                    QTimer::singleShot(0, this, [this] {
                        planTurnPosted_ = false;
                        planAdds();
                    });
                }
                // An earlier add that is already fully planned can start probing while later ones
                // are still being planned.
                startNextAdd();
                return;
            }
        }
    }
    startNextAdd();
}

// Only the front add is started, so adds finish in the order they were queued.
void frmMain::startNextAdd()
{
    // A message box of the add before runs an event loop of its own: the
    // next add waits until that one is done with its rows.
    if (adds_.empty() || replayingAdd_ || (probes_ && probes_->isRunning()) || !adds_.front().isPlanned())
        return;
    const QStringList& paths = adds_.front().plan.probePaths();
    if (paths.isEmpty()) {
        // Playlists and missing files only: the rows go in at once, within
        // the command when it planned them there.
        finishAdd({}, adds_.front().plannedLate);
        return;
    }
    if (!probes_) {
        probes_ = std::make_unique<ProbePool>();
        configureProbes();
    }
    // Outcomes arrive on a later turn, so the add counts as late.
    probes_->probe(paths, [this](const QList<ProbeOutcome>& outcomes) { finishAdd(outcomes, true); });
}

void frmMain::finishAdd(const QList<ProbeOutcome>& outcomes, bool late)
{
    // The add is taken off the queue before its replay, so a nested startNextAdd can only see the
    // next add.
    PendingAdd add = std::move(adds_.front());
    adds_.pop_front();
    replayingAdd_ = true;
    replayAdd(std::move(add.plan), outcomes);
    // The hourglass stays up until the rows are in.
    add.hourglass.reset();
    // An add that ends within the command saves at once, as every other
    // change of the list does; one that ends later saves on the worker.
    saveAfterProbes_ = late;
    if (add.then)
        add.then();
    saveAfterProbes_ = false;
    replayingAdd_ = false;
    startNextAdd();
}

// The batch starts after the current last row. Files reported as slow are collected and shown in
// one box after the commit, together with the probe time limit.
void frmMain::replayAdd(AddPlan&& plan, const QList<ProbeOutcome>& outcomes)
{
    AddBatch batch(ListViewPlaylist->RowCount());
    QStringList slow;
    std::move(plan).replay(batch, outcomes,
                           [](const QString& text) { MsgBox(text, MsgButtons::Ok, MsgIcon::Exclamation); }, slow);
    commitBatch(batch);
    if (!slow.isEmpty())
        MsgBox(SlowFilesMessage(slow, probeTimeLimitMs_), MsgButtons::Ok, MsgIcon::Exclamation);
}

void frmMain::dropPendingAdds()
{
    probes_.reset();
    adds_.clear();
}

void frmMain::commitBatch(AddBatch& batch)
{
    // The sums are built from the rows already present plus the new entries, before those entries
    // are appended.
    if (batch.sortDue()) {
        // The totals as they were, grown by the new rows in the order they came.
        PlaylistSums sums = sumsOfRows();
        for (const PlaylistEntry& e : batch.entries())
            sums.Add(e.duration, e.size, e.selected);
        AppendRowEntries(*ListViewPlaylist, batch.takeEntries());
        showSums(sums);
        // Two index sorts: the keys rewritten and the rows in number order,
        // in the direction they had.
        writeSortKeys(0);
        ListViewPlaylist->SetSortKey(RowCell::SortKey);
        // Scrolls to the last row, so the new rows can be seen.
        ListViewPlaylist->EnsureVisible(ListViewPlaylist->RowCount());
        MoveScrollBar();
    }
    // Too-long paths are reported even when no rows were added.
    if (batch.leftOutTooLong() > 0)
        MsgBox(TooLongPathsMessage(batch.leftOutTooLong()), MsgButtons::Ok, MsgIcon::Exclamation);
}

void frmMain::AddFiletoListfromList(const QString& sPath, const QString& sFile, const QString& Title,
                                    int32_t Ser, int64_t FLong)
{
    const std::optional<PlaylistEntry> entry = ::AddFiletoListfromList(sPath, sFile, Title, Ser, FLong);
    // An empty result means nothing is added.
    if (!entry)
        return;
    WaitCursor hourglass;
    if (!rows_)
        rows_ = std::make_unique<MainPlaylistRows>(*this);
    rows_->appendRow(*entry);
    // Unlike commitBatch, this rescans every row for the sums.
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
        // p moves on only past a kept row, because a removal shifts the following rows up.
        // Example: with rows 2 and 3 selected out of 3, row 2 is removed, the old row 3 becomes
        // row 2 and is removed too, and the loop ends with one row.
        for (int p = 1; p <= ListViewPlaylist->RowCount();) {
            if (ListViewPlaylist->IsSelected(p))
                ListViewPlaylist->RemoveRow(p);
            else
                ++p;
        }
        // Each remaining row's text is rebuilt from its new position and its text with the head
        // removed.
        for (int p = 1; p <= ListViewPlaylist->RowCount(); ++p)
            ListViewPlaylist->SetText(p, RowText(p, KillTitleHead(ListViewPlaylist->Text(p))));
        ListViewPlaylist->EndBulkUpdate();
    }
    // The sums, the clamp and the save run even when the answer is No.
    GetFileLong();
    // Example: with 10 rows, the current row at 9 and 3 rows deleted, the current row becomes 7.
    if (CurPlayItem > ListViewPlaylist->RowCount())
        CurPlayItem = static_cast<int16_t>(ListViewPlaylist->RowCount());
    OpenSavePlayList(QStringLiteral("SAVE"), true);
}

PlaylistSums frmMain::sumsOfRows() const
{
    PlaylistSums sums;
    const ReportListView& list = *ListViewPlaylist;
    for (int p = 1; p <= list.RowCount(); ++p)
        sums.Add(list.Cell(p, RowCell::Duration), list.Cell(p, RowCell::Size), list.IsSelected(p));
    return sums;
}

void frmMain::GetFileLong()
{
    showSums(sumsOfRows());
}

void frmMain::showSums(const PlaylistSums& sums)
{
    LabelTemp->setText(sums.TimeText());
    PictureSelToal->setToolTip(sums.SizeToolTip());
    DispSelTotalTime();
}

// The digits are laid out from LabelTemp's text, so showSums must set that text before calling
// here. Nothing is drawn while the skin sheet is null.
void frmMain::DispSelTotalTime()
{
    const ReadoutStrip strip = LayOutReadout(LabelTemp->text());
    const QPixmap& sheet = PictureClip1.picture();
    if (sheet.isNull())
        return;
    // The width is at least 1, so an empty strip still yields a valid pixmap.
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
        // The strip's left edge depends on the box width, and it is drawn 3 pixels from the top.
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
    // The next and last searches follow shuffle; FindSel does not.
    return ::FindNextSel(*marks_, shuffleOn());
}

int16_t frmMain::FindLastSel()
{
    return ::FindLastSel(*marks_, shuffleOn());
}

// ---- The list's own events, as far as the rows and the player need them.

void frmMain::ListViewPlaylist_ItemClick(int position)
{
    // The click row becomes both the clicked row and the current row; the tooltip shows that row's
    // Format cell.
    ClickedPlayItem = static_cast<int16_t>(position);
    CurPlayItem = static_cast<int16_t>(position);
    GetFileLong();
    ListViewPlaylist->SetToolTipText(ListViewPlaylist->Cell(position, RowCell::Format));
}

void frmMain::ListViewPlaylist_Click()
{
    // With no current row, play is disabled. A current row with an empty text leaves the button as
    // it was.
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
    // The row comes from the last ItemClick, not from the selection.
    CurPlayItem = ClickedPlayItem;
    StartFilePlay();
}

void frmMain::ListViewPlaylist_OLEDragDrop(const QStringList& paths)
{
    QList<ChosenFile> files;
    for (const QString& path : paths) {
        // Empty paths are skipped before splitting.
        if (path.isEmpty())
            continue;
        ChosenFile file;
        SplitPath(path, file.folder, file.name);
        files << file;
    }
    // The callback runs once the dropped files' rows are in. Its save is deferred when the add
    // ended on a later turn.
    AddFilestoList(files, [this] {
        repaint();
        RepaintScrollThumb();
        SetPreNextButton();
        OpenSavePlayList(QStringLiteral("SAVE"), true);
    });
}
