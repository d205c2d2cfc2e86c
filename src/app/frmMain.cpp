#include "app/frmMain.h"

#include "app/MainPlaylistRows.h"
#include "common/records/AppGlobals.h"
#include "common/records/CurPath.h"
#include "common/records/FileSafety.h"
#include "common/records/KilledJobLeftovers.h"
#include "common/records/OptionsRecord.h"
#include "common/records/UpdateSettings.h"
#include "common/widgets/WindowHelpers.h"
#include "common/skin/MainLayout.h"
#include "common/skin/SkinPicture.h"
#include "common/skin/SkinRgb.h"
#include "platform/audio/AudioFile2.h"
#include "platform/audio/AudioInformation2.h"
#include "platform/controls/AudioDisplay2.h"
#include "platform/controls/Equalizer2.h"
#include "platform/devices/AudioPlayer2.h"
#include "platform/devices/AudioRecord2.h"
#include "platform/jobs/SerialWorker.h"
#include "platform/net/InetUpdate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TerminationSignals.h"
#include "platform/ui/WaitCursor.h"
#include "player/AudioPlayerPort.h"
#include "player/PlaybackEngine.h"
#include "player/PlayerFeed.h"
#include "playlist/ColumnLayout.h"
#include "playlist/ListViewMarks.h"
#include "playlist/OpenSavePlayList.h"
#include "playlist/ProbePool.h"
#include "playlist/formats/RowCells.h"
#include "web/xDialog7.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QTimer>

frmMain* MainForm = nullptr;

namespace {

QRect rectOf(const SkinRect& r)
{
    return {r.x, r.y, r.w, r.h};
}


}

frmMain::frmMain(QWidget* parent)
    : MainShell(parent),
      volumeKnob_(MainLayout::ImageVolumeButtonB.x, MainLayout::ImageVolumeButtonB.y, MainLayout::ImageVolumeButtonB.w,
                  MainLayout::VolumeKnobSize, MainLayout::VolumeKnobSize)
{
    MainForm = this;
    buildControls();
    rows_ = std::make_unique<MainPlaylistRows>(*this);
}

const PlaylistRows& frmMain::ToolWindowRows() const
{
    return *rows_;
}

frmMain::~frmMain()
{
    if (loaded_ && !unloaded_)
        Form_Unload();
    if (MainForm == this)
        MainForm = nullptr;
}

void frmMain::buildControls()
{
    auto image = [this](QWidget* parent, const SkinRect& r, const QString& name, const char* picture = nullptr) {
        auto* control = new ImageControl(parent);
        control->setObjectName(name);
        control->setGeometry(rectOf(r));
        if (picture)
            control->setPicture(SkinPicture(QString::fromLatin1(picture)));
        return control;
    };
    const char* modeTips[3] = {"Continuous", "Shuffle", "Repeat"};
    for (int i = 0; i < 3; ++i) {
        ImageControl* mode = image(this, MainLayout::ImageRepeatModeBut[i], QStringLiteral("ImageRepeatModeBut(%1)").arg(i));
        mode->setToolTip(QString::fromLatin1(modeTips[i]));
        connect(mode, &ImageControl::clicked, this, [this, i] { ImageRepeatModeBut_Click(static_cast<int16_t>(i)); });
        ImageRepeatModeBut[static_cast<size_t>(i)] = mode;
    }
    PictureStepLine2 = image(this, MainLayout::PictureStepLine2, QStringLiteral("PictureStepLine2"), "step-line-track");
    PictureStepLine1 = image(this, MainLayout::PictureStepLine2, QStringLiteral("PictureStepLine1"), "step-line-played");
    PictureStep = image(this, MainLayout::PictureStep, QStringLiteral("PictureStep"), "step-knob");
    PictureStep->setEnabled(false);
    showKnob();  // nothing played yet: the line shows empty
    connect(PictureStep, &ImageControl::mouseDown, this, [this](Qt::MouseButton b, QPointF) { PictureStep_MouseDown(b); });
    connect(PictureStep, &ImageControl::mouseMove, this,
            [this](Qt::MouseButtons b, QPointF pos) { PictureStep_MouseMove(b, pos.x()); });
    connect(PictureStep, &ImageControl::mouseUp, this, [this](Qt::MouseButton b, QPointF) { PictureStep_MouseUp(b); });
    PictureSelToal = image(this, MainLayout::PictureSelToal, QStringLiteral("PictureSelToal"));
    LabelTemp = new QLabel(this);
    LabelTemp->hide();

    buildPlaylistPanel();
    connectPlaylistPanel();
    buildDisplayAndOptions();
    buildReadouts();
    buildVolumeDial();
    connectColumnMenus();

    knobHome_ = new QTimer(this);
    knobHome_->setInterval(1);
    connect(knobHome_, &QTimer::timeout, this, [this] { stepKnobHome(); });
    showKnob();
}

void frmMain::buildPlaylistPanel()
{
    const SkinRect& list = MainLayout::ListViewPlaylist;
    ListViewPlaylist = new ReportListView(RowCell::Count, this);
    ListViewPlaylist->setObjectName(QStringLiteral("ListViewPlaylist"));
    ListViewPlaylist->setGeometry(rectOf(list));
    ListViewPlaylist->setHeaderHidden(true);
    ListViewPlaylist->setFrameShape(QFrame::NoFrame);
    ListViewPlaylist->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListViewPlaylist->SetSorted(true);
    // The list is see-through over the playlist well that the skin paints;
    // its text takes the face's light lettering and its selection the accent.
    QPalette face = ListViewPlaylist->palette();
    face.setColor(QPalette::Base, Qt::transparent);
    face.setColor(QPalette::Window, Qt::transparent);
    face.setColor(QPalette::Text, SkinRgbs::Text.as<QColor>());
    face.setColor(QPalette::Highlight, QColor(0x12, 0x5e, 0x86));
    face.setColor(QPalette::HighlightedText, QColor(0xff, 0xff, 0xff));
    ListViewPlaylist->setPalette(face);
    ListViewPlaylist->viewport()->setAutoFillBackground(false);
    QFont rowFont(QStringLiteral("Verdana"));
    rowFont.setStyleHint(QFont::SansSerif);
    rowFont.setPixelSize(11);
    ListViewPlaylist->setFont(rowFont);
    marks_ = std::make_unique<ListViewMarks>(*ListViewPlaylist);
    connect(ListViewPlaylist, &ReportListView::ItemClick, this, [this](int p) { ListViewPlaylist_ItemClick(p); });
    connect(ListViewPlaylist, &ReportListView::Click, this, [this] { ListViewPlaylist_Click(); });
    connect(ListViewPlaylist, &ReportListView::DblClick, this, [this] { ListViewPlaylist_DblClick(); });
    connect(ListViewPlaylist, &ReportListView::FilesDropped, this,
            [this](const QStringList& paths) { ListViewPlaylist_OLEDragDrop(paths); });

    // The strip lies over the list's own vertical scroll bar.
    PictureScroll = new ImageControl(this);
    PictureScroll->setObjectName(QStringLiteral("PictureScroll"));
    PictureScroll->setGeometry(rectOf(MainLayout::PictureScroll));
    PictureScroll->setPicture(SkinPicture(QStringLiteral("scroll-strip")));
    for (int i = 0; i < 2; ++i) {
        auto* arrow = new ImageControl(PictureScroll);
        arrow->setObjectName(QStringLiteral("ImageListUpDn(%1)").arg(i));
        arrow->setGeometry(rectOf(MainLayout::ImageListUpDn[i]));
        ImageListUpDn[static_cast<size_t>(i)] = arrow;
    }
    PictureListBut = new ImageControl(PictureScroll);
    PictureListBut->setObjectName(QStringLiteral("PictureListBut"));
    PictureListBut->setGeometry(rectOf(MainLayout::PictureListBut));
    PictureListBut->setPicture(SkinPicture(QStringLiteral("scroll-thumb")));
    // The thumb takes the keyboard focus from the list, so that keys reach
    // the window's hot keys.
    PictureListBut->setFocusPolicy(Qt::StrongFocus);

    // The panel takes the list's place left of the scroll strip, which stays
    // painted beside it, and the list's light lettering on the dark well.
    Equalizer21 = new Equalizer2(this);
    Equalizer21->setObjectName(QStringLiteral("Equalizer21"));
    Equalizer21->setGeometry(list.x, list.y, MainLayout::PictureScroll.x - list.x, list.h);
    QPalette panel = Equalizer21->palette();
    panel.setColor(QPalette::Window, Qt::transparent);
    panel.setColor(QPalette::WindowText, face.color(QPalette::Text));
    Equalizer21->setPalette(panel);
    Equalizer21->hide();

}

bool frmMain::Form_Load()
{
    if (!instanceLock_.tryLock()) {
        // "Running" only for a live instance; a lock file that cannot be
        // ours is told as it is, so that the user can mend it.
        if (instanceLock_.anotherRuns())
            MsgBox(QStringLiteral("This programme is running!"), MsgButtons::Ok, MsgIcon::Information);
        else
            MsgBox(instanceLock_.problem(), MsgButtons::Ok, MsgIcon::Critical);
        return false;
    }
    // No other instance runs now: a save copy beside one of the program
    // folder's files is an earlier run's, killed mid-save.
    RemoveStraySaveCopies({OptionsFilePath(), UpdateSettingsPath(), DefaultPlaylistPath()});
    StartupUpdate = true;
    HelpFile = AppFile(QStringLiteral("tunemill.chm"));

    AudioPlayer = std::make_unique<AudioPlayer2>();
    AudioFile = std::make_unique<AudioFile2>();
    AudioInformation = std::make_unique<AudioInformation2>();
    AudioRecord = std::make_unique<AudioRecord2>();
    connectRecorder();
    playerPort_ = std::make_unique<AudioPlayerPort>(*AudioPlayer);
    engine_ = std::make_unique<PlaybackEngine>(*playerPort_, *AudioFile);
    connectPlayer();

    if (AudioPlayer->DeviceCount() < 1) {
        const MsgResult answer =
            MsgBox(QStringLiteral("There is no Audio Device installed on this machine, continue anyway? "),
                   MsgButtons::YesNo, MsgIcon::Exclamation);
        // A logout or a Ctrl+C while the question waited ends the start-up
        // as No does: nothing is loaded yet that a close would save.
        if (answer == MsgResult::No || TerminationRequested()) {
            instanceLock_.unlock();
            return false;
        }
    }
    chooseOutputDevice();

    AudioDisplay1->SetLevelsColor(QColor(128, 128, 255));
    AudioDisplay1->SetBorderStyle(2);
    SetPlayButtonTrueFalse(2, false);
    AudioDisplay1->SetFFTSize(4096);
    Equalizer21->SetInitValue(30);
    AudioFile->SetInitFlag(true);
    AudioFile->SetInitMode(2);
    ListViewPlaylist->SetOLEDropMode(1);
    for (int c = 0; c < PlaylistColumnCount; ++c)
        ListViewPlaylist->SetColumnWidth(c, BasePlaylistColumnWidths[static_cast<size_t>(c)]);
    OpenSavePlayList(QStringLiteral("OPEN"), true);
    SetupSet();
    SetMouseIcon();
    SetStepLine(0);
    SetPlaylistItem(-1);
    PutPicClip();
    ClearTimer();
    SaveGetOptions(false, true);

    CentreOnScreen(this);
    RoundForm(this, 30, 25);
    // A signal during a question above (the playlist's messages) ended only
    // that question's loop: no further question is asked, and the start-up
    // ends as a close does.
    if (!TerminationRequested())
        runLiveUpdateRule();
    StartupUpdate = false;
    if (TerminationRequested()) {
        Form_Unload();
        return false;
    }
    MoveValumeButton(1, 640, 330);
    OrderList(0);
    ListViewPlaylist->SetSortOrder(0);
    SaveGetCurPath(QStringLiteral("GET"));
    loaded_ = true;
    show();
    // The sweep lists whole folders the user does not control (the shared
    // temporary folder): the first window needs none of it.
    leftoverSweep_ = std::make_unique<SerialWorker>();
    leftoverSweep_->post([] { RemoveKilledJobLeftovers(); });
    return true;
}

void frmMain::WaitForLeftoverSweep()
{
    leftoverSweep_.reset();
}

void frmMain::chooseOutputDevice()
{
    const int count = AudioPlayer->DeviceCount();
    for (int i = 0; i <= count; ++i) {
        AudioPlayer->SetDevice(i);
        if (AudioPlayer->DeviceValid())
            return;
    }
}

namespace {

// Marks the first-run dialog as shown. The record is read again: the
// dialog's check box may have changed AutoCheck meanwhile.
void MarkLiveUpdateShown()
{
    UpdateSettings again = ReadUpdateSettings();
    again.Shown = 1;
    WriteUpdateSettings(again);
}

}

void frmMain::runLiveUpdateRule()
{
    const UpdateSettings settings = ReadUpdateSettings();
    if (settings.Shown == 0) {
        // A check the user starts in the first-run dialog reports everything.
        StartupUpdate = false;
        xDialog7::Instance().ShowModal();
        // A dialog a signal closed was not answered: the next start shows it.
        if (!TerminationRequested())
            MarkLiveUpdateShown();
    } else if (settings.AutoCheck == -1) {
        // Once the window shows: a slow or silent server must never hold
        // the start-up back.
        updateCheckPending_ = true;
        QTimer::singleShot(0, this, [this] { runAutomaticUpdateCheck(); });
    }
    StartupUpdate = false;
}

void frmMain::runAutomaticUpdateCheck()
{
    if (unloaded_) {
        updateCheckPending_ = false;
        return;
    }
    xDialog7& dialog = xDialog7::Instance();
    InetUpdate& inet = dialog.inetUpdate();
    const int manualTimeoutMs = inet.requestTimeoutMs();
    inet.setRequestTimeoutMs(InetUpdate::BackgroundRequestTimeoutMs);
    // The check reports only a newer version while StartupUpdate is set.
    StartupUpdate = true;
    const bool newer = dialog.CheckUpdate();
    StartupUpdate = false;
    inet.setRequestTimeoutMs(manualTimeoutMs);
    if (newer && !unloaded_)
        dialog.ShowModal();
    MarkLiveUpdateShown();
    updateCheckPending_ = false;
}

void frmMain::Form_Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    knobHome_->stop();
    WaitForLeftoverSweep();
    // A recording running at the end keeps every block it took.
    if (flgRecord != 0)
        StopFileRecord();
    // Release the player before anything else, so that none of its events
    // reaches the window while the playlist is saved.
    feed_.reset();
    engine_.reset();
    playerPort_.reset();
    AudioPlayer.reset();
    AudioRecord.reset();
    AudioFile.reset();
    AudioInformation.reset();
    dropPendingAdds();
    OrderList(0);
    ListViewPlaylist->SetSortOrder(0);
    OpenSavePlayList(QStringLiteral("SAVE"), true);
    instanceLock_.unlock();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
    QCoreApplication::quit();
}

// ---- Routines whose full behaviour lies with the playlist panel. Each keeps
// the least the start-up and the player need of it.

// ---- The shell's hooks into the playlist panel

void frmMain::DeleteKeyUp()
{
    DelFilefromList();
    OpenSavePlayList(QStringLiteral("SAVE"), true);
}

QList<QWidget*> frmMain::PlaylistViewControls() const
{
    return {ListViewPlaylist, PictureScroll, ImageListUpDn[0], ImageListUpDn[1]};
}

QWidget* frmMain::EqualizerPanel() const
{
    return Equalizer21;
}

void frmMain::FocusPlaylist()
{
    // The list hands the focus on to the thumb.
    PictureListBut->setFocus();
    RepaintScrollThumb();
}

void frmMain::RepaintScrollThumb()
{
    PictureListBut->update();
}

QList<QWidget*> frmMain::MoreHandCursorControls() const
{
    return {ImageVolumeButtonA, ImageVolumeButtonB, ImageRepeatModeBut[0], ImageRepeatModeBut[1],
            ImageRepeatModeBut[2], ImageListUpDn[0], ImageListUpDn[1], PictureStep};
}
