#pragma once
// The ripper's dialog "Play Current Track": plays the grabber's current CD
// track straight from the disc. Its source (PreviewTrackSource) reads blocks
// of sectors from the grabber, and the ripper window's feed (PlayerFeed)
// queues them on the ripper window's player as it asks; the player's end
// and timer events the ripper window passes on here while the dialog is
// open.
//
// The preview reads in the grabber's preview settings (mode 0, no retries,
// error action 0); closing the dialog restores the read mode, error action
// and attempts it found, so that a later rip reads as the grab options left
// it. The player is given no format: it starts at 44,100 Hz stereo, the
// format of CD audio. At the track's end the grabber gives an empty block,
// which is not queued, so the player's EndPlay ends the play.
//
// Previous and next never play a data track: a step onto one plays row 1,
// and when row 1 is one as well they only stop.
//
// Opened modally by RipfrmMain, owned by it; it reaches the ripper's objects
// through the window's public members.

#include <QDialog>

#include <array>
#include <cstdint>
#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class PreviewTrackSource;
class RipfrmMain;

class RipfrmPlayTrack : public QDialog {
    Q_OBJECT
public:
    explicit RipfrmPlayTrack(RipfrmMain* ripper);
    ~RipfrmPlayTrack() override;

    void StartTrackPlay();
    // Queues the next block through the ripper window's feed.
    void FeedTrackBuffer();
    void StopTrackPlay();
    // "LAST" the previous track, any other text the next.
    void LastNext(const QString& mode);

    // The player's events: the two requests for blocks hand over to the
    // feed; the ripper window passes on the end and the timer while this
    // dialog is open.
    void AudioPlayer_RequestOnLoadArray();
    void AudioPlayer_EndArrayPlay();
    void AudioPlayer_EndPlay();
    void AudioPlayer_Timer(int32_t CurrentSamples, int32_t LevelLeft, int32_t LevelRight);

    // 0 play, 1 stop, 2 previous, 3 next.
    void Image1_Click(int Index);
    // Stops and closes.
    void ImageCMD_Click();
    // The mouse button on the position slider: pressed holds the feeding and
    // the slider's updates, released seeks to the slider's value.
    void slPosition_MouseDown();
    void slPosition_MouseUp();
    void slBuffer_MouseUp();
    void txtBuffer_Change();
    void done(int result) override;

    int16_t flgPlaying = 0;
    int16_t flgSeeking = 0;
    int16_t flgSkipChange = 0;
    int64_t TrackFrames = 0;
    int64_t SeekOffset = 0;
    int16_t BufferSectors = 26;

    std::array<QPushButton*, 4> Image1{};
    QSlider* slPosition;
    std::array<QProgressBar*, 2> Meter{};
    QLabel* lblCurrentPlayTime;
    QSlider* slBuffer;
    QLineEdit* txtBuffer;
    QPushButton* ImageCMD;

protected:
    RipfrmMain* ripper_;

private:
    void buildControls();
    void setCaption(int row);
    void showPosition(int position);
    void logError(const QString& description);
    void startFailed(const QString& description);
    void restoreReadSettings();
    // A block's read failed while playing: stops and says why.
    void readFailed(const QString& description);
    // Takes the feed's source away, when it is this dialog's.
    void leaveFeed();

    // The read settings found at the opening.
    int readMode_ = 1;
    int errorAction_ = 0;
    int readAttempts_ = 1;
    bool restored_ = false;
    bool writingPosition_ = false;
    std::unique_ptr<PreviewTrackSource> source_;
};
