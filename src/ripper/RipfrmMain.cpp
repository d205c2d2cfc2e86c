// The ripper window's load, drives, disc refresh, media changes and closing.

#include "ripper/RipfrmMain.h"

#include "common/records/AppGlobals.h"
#include "common/widgets/EventsPanel.h"
#include "platform/audio/AudioFile2.h"
#include "platform/audio/AudioInformation2.h"
#include "platform/cd/AudioCDGrabber2.h"
#include "platform/cd/query/FreeDBInfo.h"
#include "platform/controls/ImageControl.h"
#include "platform/controls/ReportListView.h"
#include "platform/devices/AudioPlayer2.h"
#include "platform/ui/MessageBox.h"
#include "player/PlayerFeed.h"
#include "ripper/RipTexts.h"
#include "ripper/RipfrmPlayTrack.h"
#include "ripper/RipfrmScan.h"
#include "ripper/RipfrmWarning.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>

// The build* calls create the widgets that Form_Load and later handlers use, so Form_Load must run
// last.
RipfrmMain::RipfrmMain(const PlaylistRows&, uint8_t, QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("RipfrmMain"));
    setWindowTitle(QStringLiteral("Tunemill CD Ripper"));
    setModal(true);
    buildFace();
    buildAlbum();
    buildTrackList();
    buildOutput();
    buildMenus();
    connectSkin();
    Form_Load();
}

RipfrmMain::~RipfrmMain()
{
    // Form_Unload checks unloaded_, so calling it here after a close or reject does nothing.
    Form_Unload();
}

void RipfrmMain::Form_Load()
{
    // 1.
    flgFreeDB = 0;
    flgGrabbing = 0;
    OutFormat = 1;
    // 2.
    scan_ = new RipfrmScan(this);
    scan_->show();
    scan_->repaint();
    // 3, 4.
    AlbumInfoSource = 0;
    AudioPlayer = std::make_unique<AudioPlayer2>();
    // Until Form_Activate switches to the grabber's output file, AudioFile points at this owned
    // placeholder, so it is not null.
    placeholderFile_ = std::make_unique<AudioFile2>();
    AudioFile = placeholderFile_.get();
    // ::AudioCDGrabber2 names the class. Inside the class, the member with the same name would
    // otherwise hide it.
    AudioCDGrabber2 = std::make_unique<::AudioCDGrabber2>();
    FreeDBInfo = std::make_unique<::FreeDBInfo>(AppVersion);
    AudioInformation1 = std::make_unique<AudioInformation2>();
    AudioCDGrabber2->SetLocalAlbumFile(AppFile(QStringLiteral("cdgrabber.ini")));
    // Needs both the grabber and the player made above.
    connectGrabber();
    // 5, 6.
    const int scanned = AudioCDGrabber2->ScanBuses();
    // On failure the read mode, attempts, flgInitDrives and rip path set below are all skipped.
    if (scanned < 0) {
        scanFailed();
        return;
    }
    scan_->close();
    // 7, 8.
    AudioCDGrabber2->SetReadMode(1);
    AudioCDGrabber2->SetReadAttempts(1);
    // -1 lets queueActivation and Form_Activate run the drive setup. Form_Activate sets it to 0
    // only on success.
    flgInitDrives = -1;
    flgScratchNotice = 0;
    // 9; 10 to 12 were done as the face was built.
    SaveGetRipPath(QStringLiteral("GET"));
    // 13.
    SetDiscText(QString());
    SetActivityText(QString());
}

void RipfrmMain::scanFailed()
{
    InsertItem(QStringLiteral("CD\\DVD drives were not detected!"), picError);
    const QString denied = AudioCDGrabber2->DeniedDrives();
    scan_->close();
    if (!denied.isEmpty()) {
        RipfrmWarning warning(denied, this);
        ShowDialog(warning);
    } else {
        MsgBox(QStringLiteral("Compliant CD-RW recorders not found! (Some old recordres not supported)"),
               MsgButtons::Ok, MsgIcon::None, QStringLiteral("Scanning buses error"), this);
    }
    // The drive list stays empty; the drive menu still reaches the tray.
    SetDiscText(QString());
    SetActivityText(QString());
}

void RipfrmMain::connectGrabber()
{
    ::AudioCDGrabber2* grabber = AudioCDGrabber2.get();
    connect(grabber, &::AudioCDGrabber2::MediaChange, this, &RipfrmMain::AudioCDGrabber2_MediaChange);
    connect(grabber, &::AudioCDGrabber2::FreeDBQueryStatus, this, &RipfrmMain::AudioCDGrabber2_FreeDBQueryStatus);
    connect(grabber, &::AudioCDGrabber2::GrabRetry, this, &RipfrmMain::AudioCDGrabber2_GrabRetry);
    AudioPlayer2* player = AudioPlayer.get();
    PreviewFeed = std::make_unique<PlayerFeed>(*player);
    connect(player, &AudioPlayer2::EndPlay, this, &RipfrmMain::AudioPlayer_EndPlay);
    connect(player, &AudioPlayer2::Timer, this, &RipfrmMain::AudioPlayer_Timer);
}

// The activation handler runs from the event loop once the window shows (and
// at later activations while flgInitDrives stays set).
void RipfrmMain::queueActivation()
{
    // activationQueued_ merges a burst of activations into one Form_Activate. It is cleared inside
    // the lambda before the call, so an activation during the setup can queue another.
    if (!flgInitDrives || activationQueued_)
        return;
    activationQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        activationQueued_ = false;
        Form_Activate();
    });
}

void RipfrmMain::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // An application-wide filter, removed again in Form_Unload.
    qApp->installEventFilter(this);
    queueActivation();
}

void RipfrmMain::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        queueActivation();
    QDialog::changeEvent(event);
}

void RipfrmMain::Form_Activate()
{
    // unloaded_ stops a setup that was queued before the window unloaded from touching the
    // released grabber.
    if (!flgInitDrives || unloaded_)
        return;
    // 1, 2.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SetDiscText(QString());
    SetActivityText(QString());
    EnableControls(false);
    InsertItem(QStringLiteral("Initializig CD-drives"), picAction);
    // 3: filled without signals; the drive choice runs once below.
    bool failed = false;
    {
        const QSignalBlocker blocker(driveCombo);
        driveCombo->clear();
        for (int16_t drive = 1; drive <= AudioCDGrabber2->DriveCount(); ++drive) {
            // Drives are 1-based in the grabber and 0-based in the combo, so combo row i is drive
            // i + 1, as driveCombo_Click also assumes.
            AudioCDGrabber2->SetCurrentDrive(drive);
            // The first drive that fails to select stops the fill, and the rows already added stay
            // listed.
            if (AudioCDGrabber2->Status() < 0) {
                failed = true;
                break;
            }
            driveCombo->addItem(DriveItemText(AudioCDGrabber2->DriveLetter(), AudioCDGrabber2->DriveVendor(),
                                              AudioCDGrabber2->DriveProduct(), AudioCDGrabber2->DriveRevision()));
        }
        if (!failed && driveCombo->count() > 0)
            driveCombo->setCurrentIndex(0);
    }
    if (failed) {
        InsertItem(QStringLiteral("Initaialization failed!") + QStringLiteral(" ") + AudioCDGrabber2->ErrorText(),
                   picError);
        if (scan_)
            scan_->close();
        // Returning here leaves flgInitDrives set, so the next activation tries the whole setup
        // again. Only the drive choice is re-enabled.
        enableDriveChoice();
        QApplication::restoreOverrideCursor();
        return;
    }
    // 4.
    if (driveCombo->count() > 0)
        driveCombo_Click();
    // 5, 6.
    AudioFile = AudioCDGrabber2->OutputFile();
    AudioFile->SetInitFlag(true);
    placeholderFile_.reset();
    if (scan_)
        scan_->close();
    flgInitDrives = 0;
    // 7, 8.
    optMP3->setChecked(true);
    ImageOpt_Click(1);
    QApplication::restoreOverrideCursor();
}

void RipfrmMain::driveCombo_Click()
{
    AudioCDGrabber2->SetCurrentDrive(int16_t(driveCombo->currentIndex() + 1));
    InsertItem(QStringLiteral("Switch to ") + AudioCDGrabber2->DriveVendor() + QLatin1Char(' ')
                   + AudioCDGrabber2->DriveProduct(),
               picAction);
    flgFreeDB = 0;
    RefreshDiscInfo();
}

void RipfrmMain::enableDriveChoice()
{
    driveCombo->setEnabled(true);
    mnuDrive->setEnabled(true);
}

void RipfrmMain::RefreshDiscInfo()
{
    if (unloaded_)
        return;
    // 1. A query still running for the disc read before is superseded by
    // this read: it reports nothing more.
    flgRefreshing = -1;
    SetQuerying(false);
    InsertItem(QStringLiteral("Refresh CD"), picAction);
    EnableControls(false);
    // 2.
    for (QLineEdit* box : {txtAlbum, txtArtist, txtGenre, txtYear})
        box->clear();
    // One reset of the list, not one removal per row.
    TrackListView->BeginBulkUpdate();
    TrackListView->Clear();
    TrackListView->EndBulkUpdate();
    ::AudioCDGrabber2& grabber = *AudioCDGrabber2;
    // A failed read leaves every control disabled except the drive choice, so the user can still
    // switch drive.
    if (grabber.ReadDiscInfo() < 0) {
        InsertItem(grabber.ErrorText(), picError);
        enableDriveChoice();
        // Cleared before handleHeldMediaChange, which returns early while it is set.
        flgRefreshing = 0;
        handleHeldMediaChange();
        return;
    }
    // 3.
    switch (DiscStateOf(grabber.MediaState(), grabber.SessionCount())) {
    case DiscState::NoDisc:
        SetDiscText(QStringLiteral("No disc"));
        enableDriveChoice();
        break;
    case DiscState::Empty:
        SetDiscText(QStringLiteral("Empty disc"));
        MsgBox(QStringLiteral("Disc is empty or drive not support this disc type!"), MsgButtons::Ok, MsgIcon::None,
               QString(), this);
        enableDriveChoice();
        break;
    case DiscState::Unrecognised:
        SetDiscText(QStringLiteral("Unrecognized"));
        enableDriveChoice();
        break;
    case DiscState::Readable: {
        // DiscTypeText gives no text for an unknown type, and DiscText() is then the fallback.
        if (const std::optional<QString> text = DiscTypeText(grabber.DiscType()))
            SetDiscText(*text);
        else
            SetDiscText(DiscText());
        bool queried = false;
        if (chkFreedbInfo->isChecked()) {
            SetActivityText(QStringLiteral("Quering CD Album information from FreeDB server..."));
            InsertItem(QStringLiteral("Query for FreeDB information"), picAction);
            // When a query starts, EnableControls(true) is skipped below, so the controls stay
            // disabled while the query runs.
            if (grabber.QueryAlbumInfo(*FreeDBInfo, AlbumInfoSource) >= 0) {
                SetQuerying(true);
                queried = true;
            } else {
                InsertItem(grabber.ErrorText(), picError);
                SetActivityText(QString());
            }
        }
        if (!queried)
            EnableControls(true);
        QString error;
        // The list is filled whether or not a query started.
        if (!FillTrackList(error)) {
            InsertItem(error, picError);
            enableDriveChoice();
        }
        break;
    }
    }
    // 4.
    flgRefreshing = 0;
    handleHeldMediaChange();
}

void RipfrmMain::AudioCDGrabber2_MediaChange()
{
    // A refresh now would rebuild the list under the rip or the preview (or
    // under the refresh that is running): it is handled once they end.
    if (ripping_ || previewing_ || flgRefreshing) {
        mediaChangeHeld_ = true;
        return;
    }
    // MediaState 0 is the same no-disc value that DiscStateOf tests.
    const bool discIn = AudioCDGrabber2->MediaState() != 0;
    InsertItem(discIn ? QStringLiteral("Insert disc") : QStringLiteral("Eject disc"), picAction);
    RefreshDiscInfo();
    flgFreeDB = 0;
}

void RipfrmMain::handleHeldMediaChange()
{
    // The change is held until ripping, previewing and refreshing have all ended. Each setter and
    // each exit of RefreshDiscInfo calls this.
    if (!mediaChangeHeld_ || ripping_ || previewing_ || flgRefreshing)
        return;
    mediaChangeHeld_ = false;
    // A zero timer keeps the refresh out of the caller's stack. unloaded_ is checked again because
    // the window may have unloaded in between.
    QTimer::singleShot(0, this, [this] {
        if (!unloaded_)
            AudioCDGrabber2_MediaChange();
    });
}

void RipfrmMain::SetRipping(bool ripping)
{
    ripping_ = ripping;
    handleHeldMediaChange();
}

void RipfrmMain::SetQuerying(bool querying)
{
    // Unlike the other setters it replays no held media change, since querying_ is not among the
    // conditions that hold one.
    querying_ = querying;
}

void RipfrmMain::SetPreviewing(bool previewing)
{
    previewing_ = previewing;
    handleHeldMediaChange();
}

void RipfrmMain::EnableControls(bool enabled)
{
    mnuOptions->setEnabled(enabled);
    mnuDrive->setEnabled(enabled);
    for (ImageControl* menu : ImageMenu)
        menu->setEnabled(enabled);
    driveCombo->setEnabled(enabled);
    chkFreedbInfo->setEnabled(enabled);
    for (QRadioButton* option : {optWAV, optMP3, optWMA, optOGG})
        option->setEnabled(enabled);
    for (ImageControl* format : ImageOpt)
        format->setEnabled(enabled);
    // Button 5 is not in the list, so these calls leave it as it is.
    for (int i : {6, 7, 0, 1, 2, 3, 4})
        ImageCMDButton[size_t(i)]->setEnabled(enabled);
    ImagePath->setEnabled(enabled);
    update();
}

void RipfrmMain::InsertItem(const QString& Text, int16_t NIcon)
{
    viewEvent->addRow(NIcon, Text);
}

void RipfrmMain::SetDiscText(const QString& text)
{
    // The text is kept in stBarDVDWriter as well as shown in the label, at the same index: 1 for
    // the disc and 2 for the activity.
    stBarDVDWriter[1] = text;
    LabelSta[1]->setText(text);
}

void RipfrmMain::SetActivityText(const QString& text)
{
    stBarDVDWriter[2] = text;
    LabelSta[2]->setText(text);
}

// ---- Closing --------------------------------------------------------------

void RipfrmMain::ImageQuit_Click()
{
    close();
}

void RipfrmMain::closeEvent(QCloseEvent* event)
{
    // Busy() vetoes the close by ignoring the event. reject below is guarded the same way, since
    // Esc goes through reject and not closeEvent.
    if (Busy()) {
        event->ignore();
        return;
    }
    Form_Unload();
    QDialog::closeEvent(event);
}

void RipfrmMain::reject()
{
    if (Busy())
        return;
    Form_Unload();
    QDialog::reject();
}

void RipfrmMain::Form_Unload()
{
    if (unloaded_)
        return;
    // Set first, so a second call, from the destructor or from reject after closeEvent, returns at
    // once.
    unloaded_ = true;
    qApp->removeEventFilter(this);
    // The preview window closes while the player and grabber it uses still exist.
    if (PlayTrack)
        PlayTrack->close();
    if (AudioCDGrabber2)
        AudioCDGrabber2->ReleaseDrives();
    FreeDBInfo.reset();
    // Cleared before the grabber that provides it is released. PreviewFeed, built from the player,
    // goes before AudioPlayer.
    AudioFile = nullptr;
    placeholderFile_.reset();
    PreviewFeed.reset();
    AudioPlayer.reset();
    AudioCDGrabber2.reset();
    AudioInformation1.reset();
}

// ---- The preview's player events ---------------------------------------------

void RipfrmMain::AudioPlayer_EndPlay()
{
    // Player events are forwarded only while a PlayTrack window exists, and are dropped otherwise.
    if (PlayTrack)
        PlayTrack->AudioPlayer_EndPlay();
}

void RipfrmMain::AudioPlayer_Timer(int32_t CurrentSamples, int32_t LevelLeft, int32_t LevelRight)
{
    if (PlayTrack)
        PlayTrack->AudioPlayer_Timer(CurrentSamples, LevelLeft, LevelRight);
}
