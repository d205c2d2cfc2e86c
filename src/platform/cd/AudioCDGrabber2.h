#pragma once
// The CD grabber: finds the drives, reads the disc's table of contents,
// grabs a track into a file of the output file's format, reads sectors for
// the preview, drives the tray and looks the album up in FreeDB or the local
// album file.
//
// Results: a member that fails leaves Status() negative and a readable
// ErrorText(); one that succeeds leaves Status() 0.
//
// Events are queued signals: they arrive through the event loop, never from
// inside a member call, and never after ReleaseDrives or destruction.
// - OperationProgress(Percent): after GrabToFile, values in [0, 100), rising,
//   then exactly one 100 that ends the grab, also after AbortGrab, a failure
//   (GrabError comes first) or STOP on a dead sector. A retried sector that
//   read after all is followed by a value below 100.
// - GrabRetry(retry, sector): each retry 1..ReadAttempts of a sector counted
//   from the track's start (also during the preview).
// - GrabError(description), ours: the grab failed (write failure, lost
//   disc); its output is discarded.
// - FreeDBQueryStatus(status): after QueryAlbumInfo, 1 (asking), 2 (the
//   source has answered), then exactly one of 3 (album data readable), -2
//   (no entry), -1 (failed), within the time-out plus a second, whatever the
//   server sends. A new query, or ReadDiscInfo finding another disc,
//   supersedes a running one: its exchange ends, it sends nothing more, and
//   its data never land. No call waits for a running look-up but
//   ReleaseDrives, which ends it and joins its thread.
// - MediaChange: a disc went in or out, was replaced, or the tray moved.
//   MediaState then tells which (the rest waits for ReadDiscInfo). Not
//   reported while a grab or a preview read runs; a change made meanwhile is
//   reported after it.
//
// Threads: grabs (reading and encoding) and queries run on worker threads;
// the preview reads on the caller's thread. Read settings put during a grab
// apply from its next sector.

#include "platform/cd/device/CdDisc.h"
#include "platform/cd/query/AlbumInfo.h"
#include "platform/cd/read/CdReadSettings.h"

#include "platform/CallStatus.h"
#include "platform/audio/PendingOutput.h"
#include "platform/jobs/SerialWorker.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AlbumLookupThreads;
class AudioFile2;
class CdDrive;
class OwnerMailbox;
class CdTrackReader;
class FreeDBInfo;
class MediaWatcher;
struct AudioBlock;

class AudioCDGrabber2 : public QObject {
    Q_OBJECT
public:
    // OperationProgress comes at least this often while a grab reads, and at
    // every whole percent in between.
    static constexpr int ProgressIntervalMs = 250;

    explicit AudioCDGrabber2(QObject* parent = nullptr);
    ~AudioCDGrabber2() override;

    // ---- Drives ----------------------------------------------------------
    // Finds the drives (CdDrives.h): fails when none is usable.
    int ScanBuses();
    // The drives the scan could not open: "/dev/sr1, /dev/sr2"; "" for none.
    QString DeniedDrives() const { return denied_; }
    int16_t DriveCount() const { return int16_t(drives_.size()); }
    int16_t CurrentDrive() const { return currentDrive_; }
    void SetCurrentDrive(int16_t drive);
    // The device path (an image drive: its cue's path).
    QString DriveLetter() const;
    QString DriveVendor() const;
    QString DriveProduct() const;
    QString DriveRevision() const;

    // ---- Disc ------------------------------------------------------------
    int ReadDiscInfo();
    // 0 no disc, 1 a disc, 2 a disc the drive cannot read.
    int32_t MediaState() const { return mediaState_; }
    int16_t SessionCount() const { return int16_t(disc_.sessions.size()); }
    int32_t DiscType() const { return disc_.discType; }
    int16_t CurrentSession() const { return currentSession_; }
    void SetCurrentSession(int16_t session);
    int16_t CurrentTrack() const { return currentTrack_; }
    void SetCurrentTrack(int16_t track);
    int16_t TrackCount() const;
    // Of the current track; 0 (or "") when none is selected.
    int32_t TrackType() const;
    int16_t TrackMinutes() const;
    int16_t TrackSeconds() const;
    int32_t TrackFraction() const;
    int32_t TrackSectors() const;
    int32_t BytesPerSector() const;
    QString TrackTitle() const;

    // ---- Album -----------------------------------------------------------
    QString Artist() const { return album_.artist; }
    void SetArtist(const QString& artist);
    QString Album() const { return album_.album; }
    void SetAlbum(const QString& album);
    QString Genre() const { return album_.genre; }
    void SetGenre(const QString& genre);
    int32_t Year() const { return album_.year; }
    // The number at the start of the text; 0 when there is none.
    void SetYearText(const QString& year);
    // Ours: the local album file (the ripper: AppFile("cdgrabber.ini")).
    void SetLocalAlbumFile(const QString& path) { localAlbumFile_ = path; }
    // Writes the disc's section of the local album file.
    int SaveAlbumInfo();
    // source 0: the local file, then the server; 1: the server only; 2: the
    // local file only. Returns at once; see FreeDBQueryStatus.
    int QueryAlbumInfo(const FreeDBInfo& info, int source);

    // ---- Grabbing --------------------------------------------------------
    // The file whose formats grabbed files take; the extension of the grabbed
    // file's name chooses the family (a .wav takes the WAV family, CD PCM
    // unless set otherwise).
    AudioFile2* OutputFile() const { return outputFile_.get(); }
    // Checks here (an audio track, a file that can be created), then reads
    // and encodes on a worker. Returns Status().
    int GrabToFile(const QString& fileName);
    // Ours: as GrabToFile, but the complete output is held in its hidden
    // temporary beside fileName (PendingOutput.h) for TakeGrabbedOutput
    // once the final 100 has come: its owner tags it there and names it with
    // one rename. Nothing is held after a failure or an abort.
    int GrabToHeldFile(const QString& fileName);
    PendingOutput TakeGrabbedOutput();
    // Ours: ends the running grab; its output is discarded (an older file of
    // that name stays). Silent when no grab runs.
    void AbortGrab();
    bool Grabbing() const { return grabbing_; }

    int ReadMode() const { return settings_.mode; }
    // 0 preview, 1 Burst, 2 Synch, 3 Secure, 4 Paranoid; sets the mode's
    // attempts (CdReadSettings.h).
    void SetReadMode(int mode);
    int ErrorAction() const { return settings_.action; }
    void SetErrorAction(int action);
    int ReadAttempts() const { return settings_.attempts; }
    void SetReadAttempts(int attempts);

    // ---- Preview ---------------------------------------------------------
    // Reads the current track from its start, in the read settings set.
    int StartRead();
    // The next count sectors as CD audio (44,100 Hz stereo); fewer at the
    // track's end, then an empty block.
    int ReadSectors(int16_t count, AudioBlock& data);
    // mode 3: sector counts from the track's start.
    int SeekSector(int32_t sector, int mode);
    void StopRead();

    // ---- Tray ------------------------------------------------------------
    int OpenTray();
    int CloseTray();
    int LockTray();
    int UnlockTray();

    // Ours: stops the reads and queries, unlocks the trays we locked and
    // closes the drives' handles. May be called again.
    void ReleaseDrives();

    int Status() const { return status_.code(); }
    QString ErrorText() const { return status_.text(); }

signals:
    void OperationProgress(double Percent);
    void GrabRetry(int16_t retry, int32_t sector);
    void GrabError(const QString& description);
    void FreeDBQueryStatus(int32_t status);
    void MediaChange();

private:
    int ok();
    int fail(const QString& text);
    CdDrive* drive() const;
    int trayCommand(const std::function<bool(CdDrive&, QString&)>& command);
    const CdTrack* currentTrackInfo() const;
    int globalTrackIndex() const;
    int requireDisc();
    void onMediaChanged(bool discIn);
    void stopGrabWorker();
    int startGrab(const QString& fileName, bool holdOutput);
    void runGrab(quint64 generation, CdDrive* drive, CdTrack track, const QString& fileName);
    void finishGrab(quint64 generation);
    void deliverQueryStatus(quint64 generation, int status);
    void deliverQueryAnswer(quint64 generation, uint32_t discId, int status, const AlbumInfo& info,
                            const QString& error);
    void supersedeQuery();
    void albumEdited();

    std::shared_ptr<OwnerMailbox> mailbox_;
    std::vector<std::unique_ptr<CdDrive>> drives_;
    QString denied_;
    int16_t currentDrive_ = 0;
    MediaWatcher* watcher_;

    CdDisc disc_;
    uint32_t discId_ = 0;
    int32_t mediaState_ = 0;
    int16_t currentSession_ = 0;
    int16_t currentTrack_ = 0;

    AlbumInfo album_;
    QString localAlbumFile_;
    quint64 queryGeneration_ = 0;
    bool queryRunning_ = false;
    std::unique_ptr<AlbumLookupThreads> lookups_;

    std::unique_ptr<AudioFile2> outputFile_;
    CdReadSettings settings_;
    std::unique_ptr<SerialWorker> grabWorker_;
    std::atomic<bool> abort_{false};
    bool grabbing_ = false;
    quint64 grabGeneration_ = 0;
    std::unique_ptr<CdTrackReader> preview_;

    CallStatus status_;
};
