#include "app/frmMain.h"

#include "app/MainLayout.h"
#include "common/AppGlobals.h"
#include "common/CurPath.h"
#include "common/UpdateSettings.h"
#include "common/WindowHelpers.h"
#include "platform/audio/AudioFile2.h"
#include "platform/audio/AudioInformation2.h"
#include "platform/devices/AudioPlayer2.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "player/AudioPlayerPort.h"
#include "player/PlaybackEngine.h"
#include "playlist/ListViewMarks.h"
#include "app/MainPlaylistRows.h"
#include "web/xDialog7.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

frmMain* MainForm = nullptr;

namespace {

QRect rectOf(const SkinRect& r)
{
    return {r.x, r.y, r.w, r.h};
}

// Column widths of the list before the saved choice lays them out: title,
// duration, type, size, folder, file name, format text, sort key.
constexpr int StartColumnWidths[8] = {165, 38, 40, 47, 70, 0, 0, 0};
constexpr int PlaylistCells = 7;

}

frmMain::frmMain(QWidget* parent) : QWidget(parent)
{
    MainForm = this;
    buildControls();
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
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(MainLayout::WindowWidth, MainLayout::WindowHeight);
    setWindowTitle(QString());
    PictureClip1 = new QPixmap;

    auto label = [this](const SkinRect& r, const QString& tip = QString()) {
        auto* l = new QLabel(this);
        l->setGeometry(rectOf(r));
        l->setToolTip(tip);
        l->installEventFilter(this);
        return l;
    };
    LabelCaption = label({MainLayout::LabelCaption.x, MainLayout::LabelCaption.y, 120, 12});
    LabelCaption->setText(AppTitle.trimmed() + QLatin1Char(' ') + AppVersion);
    LabelCaption->adjustSize();
    LabelName = label(MainLayout::LabelName);
    for (int i = 0; i < 2; ++i)
        ImageWin[static_cast<size_t>(i)] = label(MainLayout::ImageWin[i]);
    for (int i = 0; i < 6; ++i) {
        ImagePlayButton[static_cast<size_t>(i)] = label(MainLayout::ImagePlayButton[i], MainLayout::PlayButtonTip[i]);
        ImagePlayButton[static_cast<size_t>(i)]->setCursor(Qt::PointingHandCursor);
    }
    // In the window's design only Play and Record take clicks.
    for (int i : {0, 1, 3, 5})
        ImagePlayButton[static_cast<size_t>(i)]->setEnabled(false);
    const char* modeTips[3] = {"Continuous", "Shuffle", "Repeat"};
    for (int i = 0; i < 3; ++i)
        ImageRepeatModeBut[static_cast<size_t>(i)] = label(MainLayout::ImageRepeatModeBut[i], modeTips[i]);
    for (int i = 0; i < 3; ++i) {
        ImageSmall[static_cast<size_t>(i)] = label(MainLayout::ImageSmall[i]);
        ImageSmall[static_cast<size_t>(i)]->setVisible(i == 0);
    }
    PictureStepLine2 = label(MainLayout::PictureStepLine2);
    PictureStepLine1 = label(MainLayout::PictureStepLine2);
    PictureStep = label(MainLayout::PictureStep);
    PictureStep->setEnabled(false);
    PictureSelToal = label(MainLayout::PictureSelToal);
    LabelTemp = new QLabel(this);
    LabelTemp->hide();

    const SkinRect& list = MainLayout::ListViewPlaylist;
    ListViewPlaylist = new ReportListView(PlaylistCells, this);
    ListViewPlaylist->setGeometry(list.x, list.y, list.w, list.h);
    ListViewPlaylist->setHeaderHidden(true);
    ListViewPlaylist->setFrameShape(QFrame::NoFrame);
    ListViewPlaylist->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListViewPlaylist->SetSorted(true);
    marks_ = std::make_unique<ListViewMarks>(*ListViewPlaylist);
    connect(ListViewPlaylist, &ReportListView::ItemClick, this, [this](int p) { ListViewPlaylist_ItemClick(p); });
    connect(ListViewPlaylist, &ReportListView::Click, this, [this] { ListViewPlaylist_Click(); });
    connect(ListViewPlaylist, &ReportListView::DblClick, this, [this] { ListViewPlaylist_DblClick(); });
    connect(ListViewPlaylist, &ReportListView::FilesDropped, this,
            [this](const QStringList& paths) { ListViewPlaylist_OLEDragDrop(paths); });

    mnuPlay = new QMenu(this);
    mnuStart = mnuPlay->addAction(QStringLiteral("&Start"), this, [this] { mnuStart_Click(); });
    mnuPause = mnuPlay->addAction(QStringLiteral("P&ause"), this, [this] { mnuPause_Click(); });
    mnuStop = mnuPlay->addAction(QStringLiteral("S&top"), this, [this] { mnuStop_Click(); });
    const char* modeNames[3] = {"Continuous", "Shuffle", "Repeat"};
    for (int i = 0; i < 3; ++i) {
        QAction* mode = new QAction(QString::fromLatin1(modeNames[i]), this);
        mode->setCheckable(true);
        mode->setChecked(i == 0);
        connect(mode, &QAction::triggered, this, [this, i] {
            for (int k = 3; k <= 5; ++k)
                mOptions[static_cast<size_t>(k)]->setChecked(false);
            ImageRepeatModeBut_Click(static_cast<int16_t>(i));
        });
        mOptions[static_cast<size_t>(3 + i)] = mode;
    }

    knobHome_ = new QTimer(this);
    knobHome_->setInterval(1);
    connect(knobHome_, &QTimer::timeout, this, [this] { stepKnobHome(); });
    showKnob();
}

bool frmMain::Form_Load()
{
    if (!instanceLock_.tryLock()) {
        MsgBox(QStringLiteral("This programme is running!"), MsgButtons::Ok, MsgIcon::Information);
        return false;
    }
    StartupUpdate = true;
    HelpFile = AppFile(QStringLiteral("tunemill.chm"));

    AudioPlayer = std::make_unique<AudioPlayer2>();
    AudioFile = std::make_unique<AudioFile2>();
    AudioInformation = std::make_unique<AudioInformation2>();
    playerPort_ = std::make_unique<AudioPlayerPort>(*AudioPlayer);
    engine_ = std::make_unique<PlaybackEngine>(*playerPort_, *AudioFile);
    connectPlayer();

    if (AudioPlayer->DeviceCount() < 1) {
        const MsgResult answer =
            MsgBox(QStringLiteral("There is no Audio Device installed on this machine, continue anyway? "),
                   MsgButtons::YesNo, MsgIcon::Exclamation);
        if (answer == MsgResult::No) {
            instanceLock_.unlock();
            return false;
        }
    }
    chooseOutputDevice();

    SetPlayButtonTrueFalse(2, false);
    AudioFile->SetInitFlag(true);
    AudioFile->SetInitMode(2);
    ListViewPlaylist->SetOLEDropMode(1);
    for (int c = 0; c < 8; ++c)
        ListViewPlaylist->SetColumnWidth(c, StartColumnWidths[c]);
    OpenSavePlayList(QStringLiteral("OPEN"), true);
    SetupSet();
    SetMouseIcon();
    SetStepLine(0);
    SetPlaylistItem(-1);
    PutPicClip();
    ClearTimer();
    SaveGetOptions(false, true);

    const QSize screen = ScreenSizePixels();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    RoundForm(this, 30, 25);
    runLiveUpdateRule();
    StartupUpdate = false;
    MoveValumeButton(1, 640, 330);
    OrderList(0);
    ListViewPlaylist->SetSortOrder(0);
    SaveGetCurPath(QStringLiteral("GET"));
    loaded_ = true;
    show();
    return true;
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

void frmMain::runLiveUpdateRule()
{
    const UpdateSettings settings = ReadUpdateSettings();
    bool markShown = false;
    if (settings.Shown == 0) {
        // A check the user starts in the first-run dialog reports everything.
        StartupUpdate = false;
        xDialog7::Instance().ShowModal();
        markShown = true;
    } else if (settings.AutoCheck == -1) {
        if (xDialog7::Instance().CheckUpdate())
            xDialog7::Instance().ShowModal();
        markShown = true;
    }
    if (markShown) {
        // Read again: the dialog's check box may have changed AutoCheck.
        UpdateSettings again = ReadUpdateSettings();
        again.Shown = 1;
        WriteUpdateSettings(again);
    }
    StartupUpdate = false;
}

void frmMain::Form_Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    knobHome_->stop();
    // Release the player before anything else, so that none of its events
    // reaches the window while the playlist is saved.
    engine_.reset();
    playerPort_.reset();
    AudioPlayer.reset();
    AudioFile.reset();
    AudioInformation.reset();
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

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove)
        return QWidget::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    auto* widget = static_cast<QWidget*>(watched);
    if (!widget->isEnabled())
        return true;
    if (watched == PictureStep) {
        if (type == QEvent::MouseButtonPress)
            PictureStep_MouseDown(mouse->button());
        else if (type == QEvent::MouseMove)
            PictureStep_MouseMove(mouse->buttons(), mouse->position().x());
        else
            PictureStep_MouseUp(mouse->button());
        return true;
    }
    const bool click = type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton
                       && widget->rect().contains(mouse->position().toPoint());
    if (!click)
        return QWidget::eventFilter(watched, event);
    for (int i = 0; i < 6; ++i)
        if (watched == ImagePlayButton[static_cast<size_t>(i)]) {
            ImagePlayButton_Click(static_cast<int16_t>(i));
            return true;
        }
    for (int i = 0; i < 3; ++i)
        if (watched == ImageRepeatModeBut[static_cast<size_t>(i)]) {
            ImageRepeatModeBut_Click(static_cast<int16_t>(i));
            return true;
        }
    if (watched == ImageWin[0]) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Routines whose full behaviour lies with the skin, the options, the
// read-outs, the volume knob and the panel. Each keeps the least the
// start-up and the player need of it.

void frmMain::SetupSet() {}

void frmMain::SetMouseIcon() {}

void frmMain::PutPicClip() {}

void frmMain::SetPlaylistItem(int16_t) {}

void frmMain::SaveGetOptions(bool, bool Setup)
{
    // The initial play mode, Continuous.
    if (Setup) {
        for (int k = 3; k <= 5; ++k)
            mOptions[static_cast<size_t>(k)]->setChecked(false);
        ImageRepeatModeBut_Click(0);
    }
}

void frmMain::ClearTimer() {}

void frmMain::SetTimeDisplay(int32_t sss)
{
    if (!AudioFile || AudioFile->Duration() == 0)
        return;
    knobHome_->stop();
    seekBar_.ShowPosition(sss, AudioFile->Duration());
    showKnob();
}

void frmMain::DispKhz(bool) {}

void frmMain::MoveValumeButton(int16_t, double, double) {}

void frmMain::MoveScrollBar() {}

void frmMain::SetSmallButton(int16_t Index)
{
    for (int i = 0; i < 3; ++i)
        ImageSmall[static_cast<size_t>(i)]->setVisible(i == Index);
}

void frmMain::ReturnButton(bool All)
{
    if (!All)
        return;
    for (QLabel* button : ImagePlayButton)
        button->clear();
    PlayOn = false;
    PauseOn = false;
}

void frmMain::GetImageClip(int X, int Y, QLabel* ImageBox)
{
    if (PictureClip1->isNull())
        return;
    ImageBox->setPixmap(PictureClip1->copy(X, Y, ImageBox->width(), ImageBox->height()));
}
