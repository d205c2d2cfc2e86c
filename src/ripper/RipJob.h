#pragma once
// A rip: every checked track row grabbed, one after the other, into a file
// of the output folder named after the track, while the grabber reads and
// encodes on its worker. The job probes the folder, names each file, starts
// each track and follows it through the grabber's events, which its window
// passes on (OperationProgress, GrabRetry, GrabError); it steps to the next
// track only once the current one has ended and no question is open.
//
// Reports: progress (the rip's overall percentage), statusText ("Complete:
// 37.50%", "Canceling..."), eventRow (RipIcons), rowPercent for the percent
// cell of a track row, rowStarted when a row's track begins, grabbingChanged
// while a track is being grabbed, and trackGrabbed once a track's file is
// complete. With a RipTagging handler the job also tags each complete file,
// the save off the GUI thread, and goes on to the next track only once the
// save has ended (a failure logs its row first); without one, whoever
// receives trackGrabbed tags the file. finished: RipDone, RipInvalidFolder
// ("Invalid Output path!"), RipTracksFailed, or Job::Cancelled.
//
// Cancel (cancelRip) aborts the track in work; its output is thrown away (an
// older file of that name stays) and it is not tagged.

#include "platform/jobs/Job.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QString>

#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

class AudioCDGrabber2;

struct RipRow {
    uint16_t key = 0;     // track + 100 × session, both 0-based (the row's tag)
    QString name;         // the track name cell
    bool checked = false;
};

struct RipSettings {
    QString folderBox;    // the output folder as typed
    int outFormat = 2;    // 1 WAV, 2 MP3, 3 WMA, 4 OGG
    bool scratchNoticeDue = true;
};

// The two questions of a rip, answered by its window.
class RipQuestions {
public:
    virtual ~RipQuestions() = default;
    // The track's file exists already: true to overwrite it.
    virtual bool AskOverwrite(const QString& question) = 0;
    // A sector had to be read again: the scratched-disc notice and the grab
    // options. Asked at most once per rip, and only when the settings say it
    // is due.
    virtual void ScratchedDiscNotice() = 0;
};

// The tags of a complete track, from the window that shows the rip.
class RipTagging {
public:
    virtual ~RipTagging() = default;
    // Called on the GUI thread once the track's file has landed: puts the
    // tags in place and returns the save, which runs on a thread of its own
    // and must not reach the window (true when the file was written).
    virtual std::function<bool()> PrepareTags(const QString& trackName, const QString& file) = 0;
};

enum RipResult { RipDone = 0, RipInvalidFolder = 1, RipTracksFailed = 2 };

class RipJob : public Job {
    Q_OBJECT
public:
    RipJob(AudioCDGrabber2& grabber, std::vector<RipRow> rows, RipSettings settings, RipQuestions* questions,
           RipTagging* tagging = nullptr, QObject* parent = nullptr);
    ~RipJob() override;

    // The grabber's events, as the window receives them.
    void OperationProgress(double percent);
    void GrabRetry(int16_t retry, int32_t sector);
    void GrabError(const QString& description);
    // A confirmed cancel: aborts the track in work and ends after it.
    void cancelRip();

    // The 1-based ordinal of the track in work among the checked rows.
    int CurGrab() const { return curGrab_; }
    int CountGrab() const { return countGrab_; }
    bool Grabbing() const { return grabbing_; }

signals:
    void rowPercent(int row, const QString& text);
    void rowStarted(int row);
    void grabbingChanged(bool grabbing);
    void trackGrabbed(int row, const QString& name, const QString& file);

protected:
    bool step() override;

private:
    bool begin();
    bool startTrack(int row);
    QString targetFor(const RipRow& row);
    void failStart(const QString& description);
    void endTrack();
    void showProgress(double percent);
    void startTags();
    void tagsSaved(bool written, const QString& file);
    void maybeResume();
    bool newOutputLanded() const;

    AudioCDGrabber2& grabber_;
    std::vector<RipRow> rows_;
    RipSettings settings_;
    RipQuestions* questions_;
    RipTagging* tagging_;

    bool begun_ = false;
    QString folder_;
    size_t next_ = 0;
    int curGrab_ = 0;
    int countGrab_ = 0;
    int failures_ = 0;

    // The track in work.
    int row_ = -1;
    QString file_;
    bool grabbing_ = false;
    bool grabFailed_ = false;
    int lastRetry_ = 0;
    QElapsedTimer grabStart_;
    // The displays follow the progress at most every kDisplayMs; the latest
    // value waits for the timer.
    QElapsedTimer lastDisplay_;
    QTimer* displayTimer_ = nullptr;
    double pendingPercent_ = 0;
    // The target before the grab: a cancel that came after the grab had
    // completed keeps the complete file.
    bool targetExisted_ = false;
    qint64 targetSize_ = 0;
    qint64 targetStamp_ = 0;

    bool cancelled_ = false;
    bool noticeAsked_ = false;
    int questionsOpen_ = 0;
    bool trackEnded_ = false;
    std::thread tagSave_;
    bool tagsSaving_ = false;
};
