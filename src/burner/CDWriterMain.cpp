/*
 * Builds and runs the burner window. The constructor lays out the controls, menus and skin
 * connections, then Form_Load scans for drives and takes the handed-over rows. The window is
 * itself a BurnTrackEntries: add, drop, remove and move handlers edit the entries first, then
 * RefreshTrackList clears the list view and the writer's tracks and refills both from ListedTracks
 * in entry order. Each list row is tagged with its entry index, which Remove and the moves use
 * instead of the row number. Form_Unload releases the writer once, whether it is reached by
 * closing, done or destruction.
 */
#include "burner/CDWriterMain.h"

#include "burner/CDfrmScan.h"
#include "burner/CDfrmWarning.h"
#include "common/widgets/FileDialog.h"
#include "common/records/Paths.h"
#include "common/widgets/WindowHelpers.h"
#include "common/skin/BurnerLayout.h"
#include "common/skin/BurnerSheet.h"
#include "platform/cd/AudioCDWriter2.h"
#include "platform/controls/ImageControl.h"
#include "platform/controls/ReportListView.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WaitCursor.h"

#include <QCloseEvent>
#include <QLabel>
#include <QRadioButton>

#include <optional>

namespace L = BurnerLayout;

namespace {

QRect toRect(const SkinRect& r) { return QRect(r.x, r.y, r.w, r.h); }

// Shown wherever the 99-entry limit stops an addition.
const QString LimitMessage = QStringLiteral("CDDA Disc Limited with 99 Tracks!");

}

CDWriterMain::CDWriterMain(const PlaylistRows& rows, uint8_t handOver, QWidget* owner)
    : QDialog(owner), rows_(rows), handOver_(handOver)
{
    setObjectName(QStringLiteral("CDWriterMain"));
    setWindowTitle(QStringLiteral("Tunemill CD Burner"));
    setModal(true);
    buildFace();
    buildList();
    buildStatus();
    buildMenus();
    // connectSkin filters the keys of every child that exists when it runs, so all controls must
    // be built first. Form_Load needs the list view, so it comes last.
    connectSkin();
    Form_Load();
}

CDWriterMain::~CDWriterMain()
{
    // Form_Unload guards itself, so it does nothing here if a close already ran it.
    Form_Unload();
}

void CDWriterMain::Form_Load()
{
    // 1: the notice stays up, painted, while the buses are scanned.
    std::optional<CDfrmScan> scan(std::in_place, *this);
    scan->setModal(false);
    scan->show();
    scan->repaint();
    // 2.
    AudioCDWriter1 = std::make_unique<AudioCDWriter2>();
    // Connected before the scan, so an error during ScanBuses already reaches
    // AudioCDWriter1_ErrorEx and sets error.
    connect(AudioCDWriter1.get(), &AudioCDWriter2::ErrorEx, this, &CDWriterMain::AudioCDWriter1_ErrorEx);
    connect(AudioCDWriter1.get(), &AudioCDWriter2::OperationProgress, this,
            &CDWriterMain::AudioCDWriter1_OperationProgress);
    connect(AudioCDWriter1.get(), &AudioCDWriter2::MediaChange, this, &CDWriterMain::AudioCDWriter1_MediaChange);
    for (QLabel* label : LabelSta)
        label->clear();
    // 3.
    error = 0;
    AudioCDWriter1->ScanBuses();
    scan.reset();
    // Drive 1 is chosen only when the scan found at least one drive.
    if (AudioCDWriter1->DriveCount() > 0)
        AudioCDWriter1->SetCurrentDrive(1);
    // 4: the height cuts off the strip below the background.
    setFixedHeight(TwipsToPixelsY(L::WindowHeightTwips));
    CentreOnScreen(this);
    RoundForm(this, L::CornerWidth, L::CornerHeight);
    // 5.
    BurnFilefromPayList();
    // 6: the hand cursors were given as the controls were built.
    optTrackAtOnce->setChecked(true);
    showChosenMode(0, BurnerSheet::ModeChosenAtOpening);
    // 7.
    if (error) {
        if (!AudioCDWriter1->DeniedDrives().isEmpty())
            CDfrmWarning(*this).exec();
        else
            MsgBox(QStringLiteral("Compliant CD-RW recorders not found! (Some old recordres not supported)"),
                   MsgButtons::Ok, MsgIcon::None, QStringLiteral("Scanning buses error"), this);
        RefreshDiskInfo();
    } else {
        RefreshDiskInfo();
        error = 0;
    }
}

void CDWriterMain::Form_Unload()
{
    // unloaded_ makes the release run once, although closeEvent, done and the destructor all call
    // here.
    if (unloaded_)
        return;
    unloaded_ = true;
    WaitCursor wait;
    if (AudioCDWriter1) {
        // Signals are cut before the drives are released, so anything the writer emits while
        // releasing no longer reaches this window's handlers.
        AudioCDWriter1->disconnect(this);
        AudioCDWriter1->ReleaseDrives();
        AudioCDWriter1.reset();
    }
}

void CDWriterMain::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open while a write runs; RefuseCloseWhileWriting has
    // already told the user.
    if (RefuseCloseWhileWriting()) {
        event->ignore();
        return;
    }
    Form_Unload();
    QDialog::closeEvent(event);
}

void CDWriterMain::done(int result)
{
    // Needed as well as closeEvent because accept, reject and Escape end a dialog through done.
    if (RefuseCloseWhileWriting())
        return;
    Form_Unload();
    QDialog::done(result);
}

// ---- Track list ------------------------------------------------------------

void CDWriterMain::buildList()
{
    for (int k = 0; k < 3; ++k) {
        LabelListview[k] = new QLabel(QString::fromLatin1(L::ListviewCaption[k]), this);
        LabelListview[k]->setGeometry(toRect(L::LabelListview[k]));
        QPalette palette = LabelListview[k]->palette();
        palette.setColor(QPalette::WindowText, L::StatusText.as<QColor>());
        LabelListview[k]->setPalette(palette);
    }
    ListView1 = new ReportListView(2, this);
    ListView1->setGeometry(toRect(L::ListView1));
    ListView1->SetColumnHeaders({QStringLiteral(" Track"), QStringLiteral("File Name"), QStringLiteral("   File Size")});
    ListView1->SetHideColumnHeaders(true);
    for (int k = 0; k < 3; ++k)
        ListView1->SetColumnWidth(k, L::ColumnWidths[k]);
    ListView1->SetOLEDropMode(1);
    QPalette dark = ListView1->palette();
    dark.setColor(QPalette::Base, QColor(0x12, 0x15, 0x19));
    dark.setColor(QPalette::Text, QColor(0xc8, 0xd0, 0xdc));
    ListView1->setPalette(dark);
    connect(ListView1, &ReportListView::FilesDropped, this, &CDWriterMain::ListView1_OLEDragDrop);
    // Moving over the list resets the hover looks of the menu and command images.
    connect(ListView1, &ReportListView::MouseMove, this, [this] { ReturnButton(); });

    optTrackAtOnce = new QRadioButton(this);
    optSessionAtOnce = new QRadioButton(this);
    optDiscAtOnce = new QRadioButton(this);
    // These radio buttons are never shown. They only hold the chosen write mode, which the option
    // images display.
    for (QRadioButton* option : {optTrackAtOnce, optSessionAtOnce, optDiscAtOnce})
        option->hide();
}

int CDWriterMain::ChosenWriteMode() const
{
    // Disc at once is tested first, then session at once; neither checked gives 0, track at once.
    return optDiscAtOnce->isChecked() ? 2 : optSessionAtOnce->isChecked() ? 1 : 0;
}

void CDWriterMain::BurnFilefromPayList()
{
    if (handOver_ == 0)
        return;
    // The count before taking lets LeftOutPaths name only the entries this hand-over added.
    const int before = TrackCount;
    const TakenRows taken = TakePlaylistRows(rows_, handOver_, *this);
    for (const QString& path : taken.missing)
        MsgBox(QLatin1Char('[') + path + QStringLiteral("] no longer exists!"), MsgButtons::Ok, MsgIcon::None,
               QString(), this);
    if (taken.limitMet)
        MsgBox(LimitMessage, MsgButtons::Ok, MsgIcon::None, QString(), this);
    RefreshTrackList();
    // Files named like audio that do not decode are left out of the list:
    // the user hears of them once, with their names.
    QList<int> listed;
    // List rows count from 1, and each tag is the entry that row shows.
    for (int row = 1; row <= ListView1->RowCount(); ++row)
        listed << ListView1->Tag(row);
    if (const QStringList leftOut = LeftOutPaths(*this, before, listed); !leftOut.isEmpty())
        MsgBox(UndecodedFilesMessage(leftOut), MsgButtons::Ok, MsgIcon::Exclamation, QString(), this);
}

void CDWriterMain::RefreshTrackList()
{
    ListView1->Clear();
    // The checks let the list be rebuilt when no writer is held, as after Form_Unload.
    if (AudioCDWriter1)
        AudioCDWriter1->ClearTracks();
    ListView1->BeginBulkUpdate();
    // trackMeasures_ lives as long as the window, so it carries what earlier rebuilds measured
    // into this one.
    for (const ListedTrack& track : ListedTracks(*this, trackMeasures_)) {
        const int row = ListView1->AddRow(track.number, {track.title, track.sizeText});
        // The row remembers its entry, so that Remove and the moves act on
        // the entry it shows when an earlier entry is not listed.
        ListView1->SetTag(row, uint16_t(track.entry));
        if (AudioCDWriter1)
            AudioCDWriter1->AddTrack(track.path, track.pcmBytes);
    }
    ListView1->EndBulkUpdate();
    RefreshDiskInfo();
    update();
}

int16_t CDWriterMain::CheckOverCD()
{
    // The check reads the text of status panel 4 (index 3), so it goes by the status as last
    // refreshed.
    if (!ExceedsCdSize(stBarAudioWriter[3]))
        return 0;
    // Only an explicit No gives -1. Callers stop on any non-zero result.
    return MsgBox(QStringLiteral("Total size has exceeded 650MB, continue anyway?"), MsgButtons::YesNo,
                  MsgIcon::Exclamation, QString(), this)
                   == MsgResult::No
               ? -1
               : 0;
}

void CDWriterMain::AddFilefromDialog()
{
    // Tested before the dialog opens, so a full list never asks the user for files.
    if (TracksFull()) {
        MsgBox(LimitMessage, MsgButtons::Ok, MsgIcon::None, QString(), this);
        return;
    }
    QString folder, fileName;
    SelFiles selection;
    ShowFileDialog(AddFilesForBurningTitle, folder, fileName, selection);
    WaitCursor wait;
    QStringList names;
    QString path;
    // A multiple selection gives a folder and Count names; otherwise a single name comes with its
    // folder. With nothing chosen, the list is still rebuilt before returning.
    if (selection.Count > 0) {
        path = selection.Path;
        names = selection.Files.mid(0, selection.Count);
    } else if (!fileName.isEmpty()) {
        path = folder;
        names = {fileName};
    } else {
        RefreshTrackList();
        return;
    }
    // The size check runs on what is already listed, before the new names are appended.
    if (CheckOverCD())
        return;
    for (const QString& name : names) {
        if (!IsAudioFile(path + name))
            continue;
        AppendTrack(name, path + name);
        // The limit is tested after each append, so the message comes as soon as the 99th entry is
        // in, even when that was the last name.
        if (TracksFull()) {
            MsgBox(LimitMessage, MsgButtons::Ok, MsgIcon::None, QString(), this);
            break;
        }
    }
    RefreshTrackList();
}

void CDWriterMain::ListView1_OLEDragDrop(const QStringList& paths)
{
    // A drop checks the size first, as the dialog does, but then adds without a message until
    // AppendTrack refuses at the limit.
    if (CheckOverCD())
        return;
    for (const QString& dropped : paths) {
        if (dropped.isEmpty())
            continue;
        QString folder, name;
        // The path is split and rejoined, so the entry's title is the bare file name.
        SplitPath(dropped, folder, name);
        if (!IsAudioFile(folder + name))
            continue;
        if (!AppendTrack(name, folder + name))
            break;
    }
    RefreshTrackList();
}

void CDWriterMain::RemoveTracks()
{
    if (ListView1->RowCount() == 0)
        return;
    QList<int> dropped;
    for (int r = 1; r <= ListView1->RowCount(); ++r)
        if (ListView1->IsSelected(r))
            dropped.append(ListView1->Tag(r));
    BurnTrackEntries::RemoveTracks([&](int entry) { return dropped.contains(entry); });
    RefreshTrackList();
    RefreshDiskInfo();
}

void CDWriterMain::ClearTracks()
{
    if (ListView1->RowCount() == 0)
        return;
    // Emptied directly, without RefreshTrackList: the view, the writer's tracks and the entries.
    ListView1->Clear();
    AudioCDWriter1->ClearTracks();
    ClearTrackEntries();
    RefreshDiskInfo();
}

void CDWriterMain::SwapListViewItem(int16_t i, int16_t j)
{
    // Only the title and size cells trade places. Column 0 and the tags stay on their rows while
    // the entries they name are exchanged, so each row's number still matches its entry.
    for (int k = 1; k <= 2; ++k) {
        const QString cell = ListView1->Cell(i, k);
        ListView1->SetCell(i, k, ListView1->Cell(j, k));
        ListView1->SetCell(j, k, cell);
    }
    const bool selected = ListView1->IsSelected(i);
    ListView1->SetSelected(i, ListView1->IsSelected(j));
    ListView1->SetSelected(j, selected);
    SwapTracks(ListView1->Tag(i), ListView1->Tag(j));
}

void CDWriterMain::ListUpDown(int16_t up)
{
    const int n = ListView1->RowCount();
    if (n < 1)
        return;
    int first = 0;  // the first row that moved
    // Moving up walks from top to bottom, so a block of selected rows rises together. The walk
    // starts at row 2, because row 1 has no row above it.
    if (up) {
        for (int j = 2; j <= n; ++j)
            if (ListView1->IsSelected(j)) {
                SwapListViewItem(int16_t(j - 1), int16_t(j));
                if (!first)
                    first = j;
            }
        if (first)
            ListView1->EnsureVisible(first > 2 ? first - 2 : 1);
    } else {
        // Moving down walks from bottom to top, starting one above the last row, for the same
        // reason.
        for (int j = n - 1; j >= 1; --j)
            if (ListView1->IsSelected(j)) {
                SwapListViewItem(int16_t(j + 1), int16_t(j));
                if (!first)
                    first = j;
            }
        if (first)
            ListView1->EnsureVisible(first < n - 2 ? first + 2 : first + 1);
    }
}

void CDWriterMain::ImageCMD_Click(int Index)
{
    // Commands 1 to 4 need rows. 0 adds files and 5 writes, even on an empty list.
    if (Index >= 1 && Index <= 4 && ListView1->RowCount() == 0)
        return;
    switch (Index) {
    case 0: AddFilefromDialog(); break;
    case 1: RemoveTracks(); break;
    case 2: ClearTracks(); break;
    // -1 moves the selected rows up and 0 moves them down; ListUpDown treats any non-zero value as
    // up.
    case 3: ListUpDown(-1); break;
    case 4: ListUpDown(0); break;
    case 5: {
        if (CheckOverCD())
            return;
        AudioCDWriter1->ReadDiscInfo();
        // The disc info is read anew just before, so this test sees the disc now in the drive.
        if (AudioCDWriter1->DiscStatus() == 3) {
            MsgBox(QStringLiteral("Disc is not writable by this control! Please insert the CD-R or CD-RW disc."),
                   MsgButtons::Ok, MsgIcon::None, QString(), this);
            return;
        }
        WaitCursor wait;
        WriteDisc();
        break;
    }
    default: break;
    }
}

void CDWriterMain::ImageOpt_Click(int Index)
{
    // Every option image is blanked first, so only the chosen one carries its chosen look.
    for (ImageControl* image : ImageOpt)
        image->clearPicture();
    QRadioButton* options[3] = {optTrackAtOnce, optSessionAtOnce, optDiscAtOnce};
    // Index selects from a three-element array, so it must be 0 to 2, matching the three option
    // images.
    options[Index]->setChecked(true);
    // The radio button, the writer's mode and the space info change together, so ChosenWriteMode
    // and the writer agree.
    AudioCDWriter1->SetWriteMode(Index);
    RefreshCDSpaceInfo();
    showChosenMode(Index, BurnerSheet::ModeChosen[Index]);
}
