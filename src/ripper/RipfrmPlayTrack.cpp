/*
 * Previews the grabber's current track in a modal dialog. The constructor saves the grabber's read
 * settings, builds the controls and starts play at once. StartTrackPlay switches the grabber to
 * the preview settings and puts this dialog's source on the ripper window's feed. The player's
 * events then call FeedTrackBuffer, and its timer drives the level meters, the time readout and
 * the position slider. Releasing the slider seeks the grabber and records a frame offset that the
 * timer adds to the player's sample count. done and the destructor take the source off the feed
 * and restore the saved settings, and restored_ makes sure they are restored only once.
 */
#include "ripper/RipfrmPlayTrack.h"

#include "common/widgets/FramedDialogKit.h"
#include "common/widgets/SkinColours.h"
#include "platform/audio/AudioBlock.h"
#include "platform/cd/AudioCDGrabber2.h"
#include "platform/controls/ReportListView.h"
#include "platform/devices/AudioPlayer2.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "player/PlayerFeed.h"
#include "ripper/PreviewTrackSource.h"
#include "ripper/RipTexts.h"
#include "ripper/RipfrmMain.h"
#include "ripper/TrackPreviewMath.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <optional>
#include <utility>

// buildControls must run before slBuffer is read. The saved read settings are taken before
// StartTrackPlay overwrites them with zeros. The caption shows the row that is selected in the
// ripper window.
RipfrmPlayTrack::RipfrmPlayTrack(RipfrmMain* ripper) : QDialog(ripper, FixedDialogFlags()), ripper_(ripper)
{
    setObjectName(QStringLiteral("RipfrmPlayTrack"));
    setModal(true);
    UseSkinDialog(this);
    buildControls();

    ::AudioCDGrabber2& grabber = *ripper_->AudioCDGrabber2;
    PreviewTrackSource::Hooks hooks;
    // Blocks are read only while playing and not seeking, so no reads happen while the position
    // slider is held.
    hooks.reading = [this] { return flgPlaying && !flgSeeking; };
    hooks.sectors = [this] { return int(BufferSectors); };
    // The source reports read failures here; readFailed ignores them once play has stopped.
    hooks.failed = [this](const QString& description) { readFailed(description); };
    source_ = std::make_unique<PreviewTrackSource>(grabber, std::move(hooks));
    readMode_ = grabber.ReadMode();
    errorAction_ = grabber.ErrorAction();
    readAttempts_ = grabber.ReadAttempts();

    // Matches the slider's starting value of 26, which buildControls sets.
    BufferSectors = int16_t(slBuffer->value());
    flgSkipChange = 0;
    PlaceDialog(this);
    setCaption(ripper_->SelectedTrackRow());
    StartTrackPlay();
}

RipfrmPlayTrack::~RipfrmPlayTrack()
{
    // The feed must not keep a pointer to source_, which is destroyed together with this dialog.
    leaveFeed();
    // A dialog destroyed without closing (its owner went first) still
    // leaves the grabber and the player idle.
    if (!restored_ && ripper_->AudioCDGrabber2) {
        flgPlaying = 0;
        if (ripper_->AudioPlayer)
            ripper_->AudioPlayer->Stop();
        ripper_->AudioCDGrabber2->StopRead();
        restoreReadSettings();
    }
}

void RipfrmPlayTrack::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* play = new QGroupBox(QStringLiteral("Play"), this);
    auto* grid = new QGridLayout(play);
    const char* faces[] = {"Play", "Stop", "Previous", "Next"};
    auto* buttons = new QHBoxLayout;
    // Buttons 0 to 3 are Play, Stop, Previous and Next, and each passes its index to Image1_Click.
    for (int i = 0; i < 4; ++i) {
        Image1[i] = MakeImageCMD(QString::fromLatin1(faces[i]), play, i);
        Image1[i]->setObjectName(QStringLiteral("Image1%1").arg(i));
        connect(Image1[i], &QPushButton::clicked, this, [this, i] { Image1_Click(i); });
        buttons->addWidget(Image1[i]);
    }
    grid->addLayout(buttons, 0, 0, 1, 2);
    slPosition = new QSlider(Qt::Horizontal, play);
    slPosition->setObjectName(QStringLiteral("slPosition"));
    slPosition->setRange(0, 100);
    slPosition->setPageStep(3);
    // The position slider stays disabled until StartTrackPlay has started reading.
    slPosition->setEnabled(false);
    grid->addWidget(slPosition, 1, 0, 1, 2);
    for (int i = 0; i < 2; ++i) {
        Meter[i] = new QProgressBar(play);
        Meter[i]->setRange(0, 100);
        Meter[i]->setValue(0);
        Meter[i]->setTextVisible(false);
        Meter[i]->setFixedHeight(8);
        grid->addWidget(Meter[i], 2 + i, 0, 1, 2);
    }
    lblCurrentPlayTime = new QLabel(QStringLiteral("Current Second: 00.000"), play);
    lblCurrentPlayTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblCurrentPlayTime->setMinimumWidth(200);
    grid->addWidget(lblCurrentPlayTime, 4, 0, 1, 2);
    layout->addWidget(play);

    auto* bufferRow = new QHBoxLayout;
    bufferRow->addWidget(new QLabel(QStringLiteral("Buffer Sector Size:"), this));
    slBuffer = new QSlider(Qt::Horizontal, this);
    slBuffer->setObjectName(QStringLiteral("slBuffer"));
    slBuffer->setRange(PreviewBufferSliderMin, PreviewBufferSliderMax);
    slBuffer->setPageStep(5);
    // The slider and the text box both start at 26, the same as BufferSectors.
    slBuffer->setValue(26);
    bufferRow->addWidget(slBuffer, 1);
    txtBuffer = new QLineEdit(QStringLiteral("26"), this);
    txtBuffer->setAlignment(Qt::AlignRight);
    txtBuffer->setFixedWidth(56);
    bufferRow->addWidget(txtBuffer);
    layout->addLayout(bufferRow);

    ImageCMD = MakeImageCMD(QStringLiteral("Close"), this, 0);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(ImageCMD);
    layout->addLayout(closeRow);

    // A drag holds until the release; a click on the groove or a key seeks
    // at once, as a press and release would.
    connect(slPosition, &QSlider::sliderPressed, this, &RipfrmPlayTrack::slPosition_MouseDown);
    connect(slPosition, &QSlider::sliderReleased, this, &RipfrmPlayTrack::slPosition_MouseUp);
    // The slider's changes lead to a seek only when they come from the user without a drag.
    // showPosition's own writes set writingPosition_, a drag seeks at its release, and a seek
    // already under way sets flgSeeking.
    connect(slPosition, &QSlider::valueChanged, this, [this] {
        if (!writingPosition_ && !slPosition->isSliderDown() && !flgSeeking)
            slPosition_MouseUp();
    });
    connect(slBuffer, &QSlider::sliderReleased, this, &RipfrmPlayTrack::slBuffer_MouseUp);
    connect(slBuffer, &QSlider::valueChanged, this, [this] {
        // flgSkipChange is set while the text box drives the slider, so that value is not written
        // back into the box.
        if (!slBuffer->isSliderDown() && !flgSkipChange)
            slBuffer_MouseUp();
    });
    connect(txtBuffer, &QLineEdit::textChanged, this, &RipfrmPlayTrack::txtBuffer_Change);
    connect(ImageCMD, &QPushButton::clicked, this, &RipfrmPlayTrack::ImageCMD_Click);
}

void RipfrmPlayTrack::setCaption(int row)
{
    setWindowTitle(QStringLiteral("Play Current Track - %1").arg(row));
}

void RipfrmPlayTrack::logError(const QString& description)
{
    ripper_->InsertItem(description, ripper_->picError);
}

void RipfrmPlayTrack::Image1_Click(int Index)
{
    switch (Index) {
    case 0: StartTrackPlay(); break;
    case 1: StopTrackPlay(); break;
    case 2: LastNext(QStringLiteral("LAST")); break;
    case 3: LastNext(QStringLiteral("NEXT")); break;
    default: break;
    }
}

void RipfrmPlayTrack::ImageCMD_Click()
{
    StopTrackPlay();
    accept();
}

// Runs for accept, reject and close alike. Play stops first, then the source leaves the feed, and
// the read settings are restored last.
void RipfrmPlayTrack::done(int result)
{
    StopTrackPlay();
    leaveFeed();
    restoreReadSettings();
    QDialog::done(result);
}

void RipfrmPlayTrack::restoreReadSettings()
{
    // Both done and the destructor call this; restored_ makes the second call do nothing.
    if (restored_)
        return;
    restored_ = true;
    ::AudioCDGrabber2& grabber = *ripper_->AudioCDGrabber2;
    grabber.SetReadMode(readMode_);  // sets the mode's attempts: ours follow
    grabber.SetErrorAction(errorAction_);
    grabber.SetReadAttempts(readAttempts_);
}

void RipfrmPlayTrack::leaveFeed()
{
    PlayerFeed* feed = ripper_->PreviewFeed.get();
    // The source is cleared only when it is this dialog's, so any other source the feed holds
    // stays in place.
    if (feed && feed->Source() == source_.get())
        feed->SetSource(nullptr);
}

void RipfrmPlayTrack::StartTrackPlay()
{
    // Returns at once while playing, so the grabber's read is not started twice.
    if (flgPlaying)
        return;
    if (ripper_->PreviewFeed)
        ripper_->PreviewFeed->SetSource(source_.get());
    ::AudioCDGrabber2& grabber = *ripper_->AudioCDGrabber2;
    AudioPlayer2& player = *ripper_->AudioPlayer;
    SeekOffset = 0;
    // flgPlaying is set before any failure path, because StopTrackPlay, which startFailed calls,
    // does nothing while flgPlaying is 0. It must also be set before reading starts, so that the
    // source's reading hook returns true.
    flgPlaying = -1;
    flgSeeking = 0;
    Image1[0]->setEnabled(false);
    Image1[1]->setEnabled(true);
    bool started = false;
    {
        // The wait cursor covers only the settings and StartRead, and it returns before any
        // message box.
        WaitCursor wait;
        grabber.SetReadMode(0);
        grabber.SetErrorAction(0);
        grabber.SetReadAttempts(0);
        started = grabber.StartRead() >= 0;
    }
    if (!started) {
        startFailed(grabber.ErrorText());
        return;
    }
    slPosition->setEnabled(true);
    // The track's length in frames is the base that the timer uses to place the position slider.
    TrackFrames = PreviewTrackFrames(grabber.TrackSectors(), grabber.BytesPerSector());
    player.Play();
    // The player's status is read right after Play, so a failed start is reported through the same
    // path as a failed read.
    if (player.Status() < 0)
        startFailed(player.ErrorText());
}

void RipfrmPlayTrack::startFailed(const QString& description)
{
    logError(description);
    StopTrackPlay();
    MsgBox(QStringLiteral("Error during start playing the track! ") + description, MsgButtons::Ok, MsgIcon::None,
           QString(), this);
}

void RipfrmPlayTrack::FeedTrackBuffer()
{
    if (ripper_->PreviewFeed)
        ripper_->PreviewFeed->Feed();
}

void RipfrmPlayTrack::readFailed(const QString& description)
{
    // A failure reported after play has stopped shows no second message.
    if (!flgPlaying)
        return;
    logError(description);
    StopTrackPlay();
    MsgBox(QStringLiteral("Error during playing the track! ") + description, MsgButtons::Ok, MsgIcon::None, QString(),
           this);
}

void RipfrmPlayTrack::StopTrackPlay()
{
    // Repeated calls (Close, then done) do the stopping only once.
    if (!flgPlaying)
        return;
    // flgPlaying is cleared first, so the source's reading hook returns false before the player
    // and the grabber stop.
    flgPlaying = 0;
    AudioPlayer2& player = *ripper_->AudioPlayer;
    player.Stop();
    ripper_->AudioCDGrabber2->StopRead();
    Image1[0]->setEnabled(true);
    Image1[1]->setEnabled(false);
    // The position goes through showPosition, so resetting the slider to 0 does not start a seek.
    showPosition(0);
    for (QProgressBar* meter : Meter)
        meter->setValue(0);
    slPosition->setEnabled(false);
    lblCurrentPlayTime->setText(PreviewReadoutText(0));
    if (player.Status() < 0) {
        const QString description = player.ErrorText();
        MsgBox(QStringLiteral("Error during stop playing the track! ") + description, MsgButtons::Ok,
               MsgIcon::None, QString(), this);
        logError(description);
    }
}

// While writingPosition_ is set, the slider's valueChanged handler does not treat the write as the
// user's seek.
void RipfrmPlayTrack::showPosition(int position)
{
    writingPosition_ = true;
    slPosition->setValue(position);
    writingPosition_ = false;
}

void RipfrmPlayTrack::slPosition_MouseDown()
{
    // flgSeeking pauses both the source's reads and the timer's slider updates until the button is
    // released.
    flgSeeking = -1;
}

void RipfrmPlayTrack::slPosition_MouseUp()
{
    // When nothing is playing there is nothing to seek, so only the seeking flag is cleared.
    if (!flgPlaying) {
        flgSeeking = 0;
        return;
    }
    ::AudioCDGrabber2& grabber = *ripper_->AudioCDGrabber2;
    ripper_->AudioPlayer->Reset();
    // PreviewSeekTo turns the slider's value into a sector to seek to and the number of frames
    // that lie before it.
    const PreviewSeekTarget target = PreviewSeekTo(grabber.TrackSectors(), grabber.BytesPerSector(),
                                                   slPosition->value());
    if (grabber.SeekSector(target.sector, 3) < 0) {
        const QString description = grabber.ErrorText();
        // flgSeeking is cleared before the message box and the stop, so reads and slider updates
        // are no longer held.
        flgSeeking = 0;
        MsgBox(QStringLiteral("Error during seeking the track! ") + description, MsgButtons::Ok, MsgIcon::None,
               QString(), this);
        StopTrackPlay();
        logError(description);
        return;
    }
    // The timer adds this offset to the player's sample count, so the readout shows the time from
    // the start of the track rather than from the seek.
    SeekOffset = target.frames;
    flgSeeking = 0;
    // After the seek the grabber is read again, and two blocks are queued at once.
    FeedTrackBuffer();
    FeedTrackBuffer();
}

void RipfrmPlayTrack::AudioPlayer_RequestOnLoadArray()
{
    FeedTrackBuffer();
}

void RipfrmPlayTrack::AudioPlayer_EndArrayPlay()
{
    FeedTrackBuffer();
}

void RipfrmPlayTrack::AudioPlayer_EndPlay()
{
    StopTrackPlay();
}

void RipfrmPlayTrack::AudioPlayer_Timer(int32_t CurrentSamples, int32_t LevelLeft, int32_t LevelRight)
{
    Meter[0]->setValue(PreviewMeterValue(LevelLeft));
    Meter[1]->setValue(PreviewMeterValue(LevelRight));
    // As an example, with CurrentSamples at 88200 after a seek whose SeekOffset is 44100, frames
    // is 132300; at 44100 Hz that gives 132300 * 1000 / 44100 = 3000 ms.
    const int64_t frames = int64_t(CurrentSamples) + SeekOffset;
    // Milliseconds at the player's rate, in 64 bits for any track length.
    const int64_t ms = frames * 1000 / ripper_->AudioPlayer->SampleRate();
    lblCurrentPlayTime->setText(PreviewReadoutText(ms));
    // While the slider is held, the readout keeps moving but the slider is left where the user put
    // it.
    if (flgSeeking)
        return;
    showPosition(PreviewSliderPosition(frames, TrackFrames));
}

void RipfrmPlayTrack::LastNext(const QString& mode)
{
    // Play stops before the step, so StartTrackPlay below is not skipped as already playing.
    StopTrackPlay();
    ReportListView& list = *ripper_->TrackListView;
    // A row counts as audio when its type column's text is exactly "AUDIO".
    const auto isAudio = [&list](int row) { return list.Cell(row, TrackCells::TypeCell) == QLatin1String("AUDIO"); };
    const std::optional<int> row =
        PreviewStepRow(mode == QLatin1String("LAST") ? PreviewStep::Previous : PreviewStep::Next,
                       ripper_->SelectedTrackRow(), list.RowCount(), isAudio);
    // PreviewStepRow may give no row at all; the play has already stopped by then.
    if (!row)
        return;
    list.SetSelected(*row, true);
    list.EnsureVisible(*row);
    // The grabber is pointed at the new row's session and track from its tag before play restarts.
    const TrackAddress address = SplitTrackTag(list.Tag(*row));
    ripper_->AudioCDGrabber2->SetCurrentSession(address.session);
    ripper_->AudioCDGrabber2->SetCurrentTrack(address.track);
    setCaption(*row);
    StartTrackPlay();
}

void RipfrmPlayTrack::slBuffer_MouseUp()
{
    BufferSectors = int16_t(slBuffer->value());
    // flgSkipChange keeps txtBuffer_Change from parsing the number that is written here.
    flgSkipChange = -1;
    txtBuffer->setText(QString::number(BufferSectors));
    flgSkipChange = 0;
}

void RipfrmPlayTrack::txtBuffer_Change()
{
    if (flgSkipChange)
        return;
    // Text that does not parse is ignored, and BufferSectors keeps its last value. A valid entry
    // gives both the sector count and the slider position that matches it.
    const std::optional<PreviewBufferEntry> entry = ParsePreviewBufferBox(txtBuffer->text());
    if (!entry)
        return;
    BufferSectors = entry->sectors;
    flgSkipChange = -1;  // the slider's own change is not a new choice
    slBuffer->setValue(entry->slider);
    flgSkipChange = 0;
}
