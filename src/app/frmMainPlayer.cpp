// The main window's player and transport: start, feed, pause, stop, the
// player's events, the seek knob, the six transport buttons and the play modes.

#include "app/frmMain.h"

#include "common/records/FileSafety.h"
#include "common/skin/MainSheet.h"
#include "platform/audio/AudioFile2.h"
#include "platform/controls/AudioDisplay2.h"
#include "platform/devices/AudioPlayer2.h"
#include "platform/ui/MessageBox.h"
#include "player/PlaybackEngine.h"
#include "player/PlayerFeed.h"
#include "playlist/PlayItems.h"
#include "playlist/formats/RowCells.h"

#include <QAction>
#include <QLabel>
#include <QTimer>

#include <cmath>

// The feed wraps the player and reads from the engine. Calling this again would replace feed_ and
// destroy the earlier feed.
void frmMain::connectPlayer()
{
    // The player's requests for blocks are answered by the feed itself.
    feed_ = std::make_unique<PlayerFeed>(*AudioPlayer);
    feed_->SetSource(engine_.get());
    connect(AudioPlayer.get(), &AudioPlayer2::EndPlay, this, [this] { AudioPlayer_EndPlay(); });
    // Only the current sample count is used; the Timer signal's other two values are ignored.
    connect(AudioPlayer.get(), &AudioPlayer2::Timer, this,
            [this](int32_t current, int32_t, int32_t) { AudioPlayer_Timer(current); });
}

// Like Paused and SeekRunning, this reads false while there is no engine.
bool frmMain::Playing() const
{
    return engine_ && engine_->Playing();
}

bool frmMain::Paused() const
{
    return engine_ && engine_->Paused();
}

bool frmMain::SeekRunning() const
{
    return engine_ && engine_->SeekPending();
}

const QString& frmMain::LastStartedPath() const
{
    // The empty string is static, so the reference that is returned stays valid when there is no
    // engine.
    static const QString none;
    return engine_ ? engine_->LastStartedPath() : none;
}

void frmMain::StartFilePlay()
{
    // The recorder writes through the same file object: never reopen it
    // under a running recording.
    if (flgRecord != 0 || !engine_)
        return;
    // Rows count from 1, so a value below 1 means no row is chosen. If FindSel gives less than 2,
    // playback starts at row 1; otherwise it starts at the next selected row.
    if (CurPlayItem < 1)
        CurPlayItem = FindSel() < 2 ? 1 : FindNextSel();
    QString path = RowPath(CurPlayItem);
    // An empty path, for example a row number past the end, falls back to row 1, unless the list
    // has no rows.
    if (path.isEmpty()) {
        if (ListViewPlaylist->RowCount() == 0)
            return;
        CurPlayItem = 1;
        path = RowPath(1);
    }
    // The same file already playing is left alone; a different file stops the current one first.
    if (engine_->Playing()) {
        if (path == engine_->LastStartedPath())
            return;
        StopFilePlay();
    }
    // The path is noted before the existence check, so LastStartedPath names a missing file too.
    engine_->NoteStartedPath(path);
    if (!IsNormalFile(path)) {
        const MsgResult answer = MsgBox(
            QStringLiteral("The selected file no longer exists. Would you like to delete it from your playlist?"),
            MsgButtons::YesNo, MsgIcon::Information);
        if (answer == MsgResult::Yes) {
            ListViewPlaylist->RemoveRow(CurPlayItem);
            // If the last row was removed, CurPlayItem is reduced to the new count: with 5 rows,
            // removing row 5 gives 4, and an empty list gives 0.
            if (CurPlayItem > ListViewPlaylist->RowCount())
                CurPlayItem = static_cast<int16_t>(ListViewPlaylist->RowCount());
        }
        return;
    }
    ListViewPlaylist->EnsureVisible(CurPlayItem);
    const PlaybackEngine::StartResult result = engine_->Start(path);
    // The row and the title are recorded even when Start fails. The buttons change only after a
    // successful start.
    LastPlayItem = CurPlayItem;
    showPlayingTitle(ListViewPlaylist->Cell(CurPlayItem, RowCell::FileName));
    if (result != PlaybackEngine::StartResult::Started)
        return;
    // SetButton enables Play, so Play is disabled again further down, after it.
    SetButton(true);
    PictureStep->setEnabled(true);
    SetStepLine(0);
    ListViewPlaylist->EnsureVisible(CurPlayItem);
    ClearAllBold();
    ListViewPlaylist->SetBold(CurPlayItem, true);
    // Latching keeps the pressed Play picture from being replaced by hover pictures while playback
    // runs.
    GetImageClip(MainSheet::PlayButtonPressed[2].x, MainSheet::PlayButtonPressed[2].y, ImagePlayButton[2]);
    PlayButtonHover->latch(2, true);
    SetSmallButton(1);
    ImagePlayButton[2]->setEnabled(false);
    MoveScrollBar();
    DispKhz(true);
}

void frmMain::showPlayingTitle(const QString& fileName)
{
    // With the label at x 120, the close button at 300 and a natural width of 200, the right edge
    // at 320 passes 300, so the width is cut to 300 − 120 − 10 = 170.
    LabelName->move(LabelCaption->x() + LabelCaption->width(), LabelName->y());
    LabelName->setText(QStringLiteral(" - ") + fileName);
    LabelName->adjustSize();
    const int closeLeft = ImageWin[0]->x();
    if (LabelName->x() + LabelName->width() > closeLeft)
        LabelName->resize(closeLeft - LabelName->x() - 10, LabelName->height());
}

void frmMain::FeedFileBuffer()
{
    if (feed_)
        feed_->Feed();
}

void frmMain::StopFilePlay()
{
    if (!engine_)
        return;
    // The engine stops first. An empty block then clears the display, and the buttons, the bold
    // row, the lamps and the timer are reset.
    engine_->Stop();
    Menus.mnuPause->setText(QStringLiteral("Pause"));
    AudioDisplay1->DrawSamples(AudioBlock{});
    SetButton(false);
    SetPlayButtonTrueFalse(2, true);
    SetStepLine(0);
    PictureStep->setEnabled(false);
    ClearAllBold();
    ReturnButton(true);
    SetSmallButton(0);
    ImagePlayButton[2]->setEnabled(true);
    ClearTimer();
    DispKhz(false);
}

void frmMain::PauseFilePlay()
{
    if (!engine_)
        return;
    // A result that is neither Paused nor Resumed leaves the menu and the pictures unchanged. The
    // latch below still follows the engine.
    const PlaybackEngine::PauseResult result = engine_->TogglePause();
    if (result == PlaybackEngine::PauseResult::Paused) {
        Menus.mnuPause->setText(QStringLiteral("Continue"));
        GetImageClip(MainSheet::PlayButtonPressed[1].x, MainSheet::PlayButtonPressed[1].y, ImagePlayButton[1]);
        SetSmallButton(2);
        ImagePlayButton[2]->setEnabled(true);
    } else if (result == PlaybackEngine::PauseResult::Resumed) {
        Menus.mnuPause->setText(QStringLiteral("Pause"));
        ImagePlayButton[1]->clearPicture();
        SetSmallButton(1);
        ImagePlayButton[2]->setEnabled(false);
    }
    PlayButtonHover->latch(1, engine_->Paused());
}

void frmMain::AudioPlayer_Timer(int32_t CurrentSamples)
{
    if (!engine_ || !engine_->Playing())
        return;
    // While the knob is being dragged, the time display keeps the place being dragged to instead
    // of the playing position.
    if (!StepDragging)
        SetTimeDisplay(static_cast<int32_t>(engine_->PositionMilliseconds(CurrentSamples)));
    // While the sound server is away nothing is heard: the paused lamp shows
    // that, until the sound goes on.
    const bool waiting = AudioPlayer->WaitingForDevice();
    // A hidden lamp 2 means the paused lamp is off. The lamps are switched only when that
    // disagrees with the wait: waiting with the lamp hidden shows 2, and sound returning with it
    // shown gives 1.
    if (waiting == ImageSmall[2]->isHidden())
        SetSmallButton(waiting ? 2 : 1);
    // The display stands still during the last window of the file. The
    // handler returns to the event loop at once, so it needs no yield of its own.
    const int window = AudioDisplay1->FFTSize();
    if (engine_->ShowsDisplay(CurrentSamples, window))
        AudioDisplay1->DrawSamples(AudioPlayer->GetCurrentSamples(window));
}

void frmMain::AudioPlayer_EndPlay()
{
    // With Repeat on, CurPlayItem is kept, so the same row starts again; otherwise playback moves
    // to the next selected row.
    StopFilePlay();
    if (!repeatOn())
        CurPlayItem = FindNextSel();
    StartFilePlay();
}

// ---- Seek knob ------------------------------------------------------------

void frmMain::SetStepLine(uint8_t mmod)
{
    // Only 0 sends the knob home; any other value does nothing.
    if (mmod != 0)
        return;
    // The slide runs on a timer, half a pixel per tick, so that a click
    // during it is handled after the routine that started it has finished.
    if (seekBar_.knobLeft > seekBar_.lineLeft)
        knobHome_->start();
}

bool frmMain::KnobSliding() const
{
    return knobHome_->isActive();
}

void frmMain::stepKnobHome()
{
    // When StepHome reports no more to do, the timer stops. The knob is still drawn at its last
    // place.
    if (!seekBar_.StepHome())
        knobHome_->stop();
    showKnob();
}

void frmMain::showKnob()
{
    PictureStep->move(static_cast<int>(std::nearbyint(seekBar_.knobLeft)), PictureStep->y());
    PictureStepLine1->resize(static_cast<int>(std::nearbyint(seekBar_.playedWidth)), PictureStepLine1->height());
}

void frmMain::PictureStep_MouseDown(Qt::MouseButton)
{
    // Stopping the slide keeps the timer from moving the knob under the pointer.
    StepDragging = true;
    knobHome_->stop();
}

void frmMain::PictureStep_MouseMove(Qt::MouseButtons Button, double X)
{
    if (Button != Qt::LeftButton)
        return;
    seekBar_.Drag(X);
    showKnob();
}

void frmMain::PictureStep_MouseUp(Qt::MouseButton)
{
    // The flag is cleared before the checks, so the time display resumes even when no seek
    // happens.
    StepDragging = false;
    if (!engine_ || !AudioFile)
        return;
    // The knob's drop place is turned into milliseconds of the current file's length.
    engine_->SeekTo(seekBar_.DropMilliseconds(AudioFile->Duration()));
}

// ---- Transport --------------------------------------------------------------

void frmMain::ImagePlayButton_Click(int Index)
{
    switch (Index) {
    case 0:
        CurPlayItem = FindLastSel();
        StartFilePlay();
        break;
    case 1:
        PauseFilePlay();
        break;
    case 2:
        // Play resumes a paused file and starts a stopped one; during playback it does nothing.
        if (Paused())
            PauseFilePlay();
        else if (!Playing())
            StartFilePlay();
        break;
    case 3:
        // The stop ends a recording when one runs, else playback (a pause too).
        if (flgRecord != 0)
            StopFileRecord();
        else
            StopFilePlay();
        break;
    case 4:
        StartFileRecord();
        break;
    case 5:
        CurPlayItem = FindNextSel();
        StartFilePlay();
        break;
    default:
        break;
    }
}

// Indexes outside 0–5 are ignored.
void frmMain::SetPlayButtonTrueFalse(int16_t Index, bool TrueFalse)
{
    if (Index >= 0 && Index < 6)
        ImagePlayButton[static_cast<size_t>(Index)]->setEnabled(TrueFalse);
}

void frmMain::SetButton(bool mmod)
{
    // Record is enabled exactly when the other five are not. Previous and Next are then decided
    // again by SetPreNextButton.
    for (int i : {0, 1, 2, 3, 5})
        SetPlayButtonTrueFalse(static_cast<int16_t>(i), mmod);
    SetPlayButtonTrueFalse(4, !mmod);
    SetPreNextButton();
}

void frmMain::SetPreNextButton()
{
    // Previous and Next need playback and at least two rows.
    const bool enable = Playing() && ListViewPlaylist->RowCount() > 1;
    SetPlayButtonTrueFalse(0, enable);
    SetPlayButtonTrueFalse(5, enable);
}

bool frmMain::shuffleOn() const
{
    return options_.PlayMode == OptionsValue::Shuffle;
}

bool frmMain::repeatOn() const
{
    return options_.PlayMode == OptionsValue::Repeat;
}

void frmMain::ImageRepeatModeBut_Click(int16_t Index)
{
    // Index is the offset from Continuous; mOptions_Click passes its menu entry less Continuous.
    // Picking the mode already set returns at once, which is why mOptions_Click clears PlayMode
    // before calling.
    const int mode = OptionsValue::Continuous + Index;
    if (Index < 0 || Index > 2 || options_.PlayMode == mode)
        return;
    // All three mode pictures are cleared, then only the chosen one is drawn.
    for (ImageControl* button : ImageRepeatModeBut)
        button->clearPicture();
    GetImageClip(MainSheet::PlayModeChosen[Index].x, MainSheet::PlayModeChosen[Index].y,
                 ImageRepeatModeBut[static_cast<size_t>(Index)]);
    options_.PlayMode = static_cast<uint8_t>(mode);
    // The Options menu's ticks follow the new mode.
    showOptionTicks();
}
