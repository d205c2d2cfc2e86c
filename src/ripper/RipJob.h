#pragma once
// A rip: every checked track row grabbed, one after the other, into a file
// of the output folder named after the track, while the grabber reads and
// encodes on its worker. The job connects to the grabber's events itself
// (OperationProgress, GrabRetry, GrabError), probes the folder, names each
// file, starts each track and follows it; it steps to the next track only
// once the current one has ended and no question is open; the ended track's
// tags and rename meanwhile run on the rip's worker, and the rip ends only
// after the last of them.
//
// One pass per track: the grab writes the track's one hidden temporary
// beside its file (AudioWriter's safe output, held back from its rename),
// the tags go straight into that temporary, and one rename gives it the
// track's name. Tags and rename run on the rip's one worker thread, which
// the job owns and joins. A track that is cut (a failed write, a lost disc,
// a tag that did not fit) or cancelled before its grab completed never gets
// the track's name; an older file of that name stays as it was.
//
// Reports: progress (the rip's overall percentage), statusText ("Complete:
// 37.50%", "Canceling..."), eventRow (EventIcon numbers), rowPercent for the
// percent cell of a track row, rowStarted when a row's track begins,
// grabbingChanged while a track is being grabbed, and trackGrabbed once a
// track's file is in place. Questions go to its JobQuestions: Overwrite for
// an existing file, Notice for the scratched-disc message (asked at most once
// per rip, and only when the settings say it is due). finished: RipDone,
// RipInvalidFolder ("Invalid Output path!"), RipTracksFailed (its text, the
// rip's last events row, names the tracks), or Job::Cancelled.

#include "platform/audio/PendingOutput.h"
#include "platform/audio/TagSaveResult.h"
#include "platform/jobs/Job.h"
#include "platform/jobs/ReportPace.h"
#include "platform/jobs/SerialWorker.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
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

// The tags of a complete track, from the window that shows the rip.
class RipTagging {
public:
    virtual ~RipTagging() = default;
    // Called on the GUI thread once the track's grab has ended: puts the
    // tags in place and returns the save, which runs on the rip's worker and
    // must not reach the window. The save writes into output, the
    // descriptor of the track's temporary that becomes file once saved; a
    // save that left output cut (a full disk) keeps the track from being
    // named file.
    virtual std::function<TagSaveResult(int output)> PrepareTags(const QString& trackName, const QString& file) = 0;
};

// The scratched-disc message, asked as a Notice.
QString ScratchedDiscText();

enum RipResult { RipDone = 0, RipInvalidFolder = 1, RipTracksFailed = 2 };

class RipJob : public Job {
    Q_OBJECT
public:
    RipJob(AudioCDGrabber2& grabber, std::vector<RipRow> rows, RipSettings settings, JobQuestions* questions,
           RipTagging* tagging = nullptr, QObject* parent = nullptr);
    ~RipJob() override;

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
    // ordinal: the track's CurGrab (the next track may be in work already).
    void trackGrabbed(int row, int ordinal, const QString& name, const QString& file);

protected:
    bool step() override;

private:
    // The grabber's events.
    void OperationProgress(double percent);
    void GrabRetry(int16_t retry, int32_t sector);
    void GrabError(const QString& description);

    bool begin();
    bool startTrack(int row);
    QString targetFor(const RipRow& row);
    void failStart(const QString& description);
    void endTrack();
    void showProgress(double percent);
    void saveTrack(PendingOutput output);
    void trackSaved(int row, int ordinal, const QString& file, bool tagged, bool placed, const QString& error);
    void maybeResume();
    QStringList failedNames() const;

    AudioCDGrabber2& grabber_;
    std::vector<RipRow> rows_;
    RipSettings settings_;
    RipTagging* tagging_;

    bool begun_ = false;
    QString folder_;
    size_t next_ = 0;
    int curGrab_ = 0;
    int countGrab_ = 0;
    std::set<int> failedRows_;  // rows whose track did not become its file

    // The track in work.
    int row_ = -1;
    QString file_;
    bool grabbing_ = false;
    bool grabFailed_ = false;
    int lastRetry_ = 0;
    QElapsedTimer grabStart_;
    // The displays follow the progress at most every kDisplayMs; the latest
    // value waits for the pace.
    ReportPace displayPace_;
    double pendingPercent_ = 0;

    bool cancelled_ = false;
    bool noticeAsked_ = false;
    int questionsOpen_ = 0;
    bool trackEnded_ = false;
    // Tracks whose tags and rename run on the worker; the rip ends after them.
    int savesRunning_ = 0;
    bool waitingForSaves_ = false;
    // Last, so that it is joined before anything its tasks report to goes.
    std::unique_ptr<SerialWorker> worker_;
};
