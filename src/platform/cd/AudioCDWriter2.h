#pragma once
// The CD writer: finds the recorders, reads the disc, holds the layout of
// audio files, writes it as an audio CD (track, session or disc at once)
// and erases rewritable discs. The recorders are drives on libburn and the
// image recorders of TUNEMILL_BURN_DIR (CdRecorders.h). A write is a BurnJob
// (analysis, then the write), an erase an EraseJob (CdWriterJob.h).
//
// Results: a member that fails leaves Status() negative and a readable
// ErrorText(); one that succeeds leaves Status() 0.
//
// Events:
// - ErrorEx(errCode, errDescr), codes in CdWriterErrors.h. A failure to
//   start is raised synchronously, before ScanBuses, StartWrite or
//   StartErase returns. Every other event is queued: it arrives through the
//   event loop, never from inside a member call.
// - OperationProgress(percent): when it arrives, CurrentOperation,
//   WriteStage and the counters hold that report's values. Every started
//   operation ends with exactly one of: OperationProgress(100) (an erase
//   with CurrentOperation 1, a write with 3, with or without Finalize) or
//   ErrorEx. By then the writer is idle again and the disc may be re-read.
// - AbortWrite returns once the write has stopped and the temporary image
//   is gone; its ErrorEx(-104) is delivered inside it.
// - MediaChange: a disc went in or out while idle.
// - ReleaseDrives (ours) stops a running operation, waits for it, and
//   emits nothing more for it.
//
// ReadDiscInfo never fails: without a disc MediaState is 0 and DiscStatus 3.
// While an operation runs it answers from what it read last. Sizes are in
// bytes of 2,048-byte sectors (DiscCapacity, UsedSpace, EstimatedSize).

#include "platform/cd/device/MediaWatcher.h"
#include "platform/cd/write/CdRecorder.h"
#include "platform/cd/write/CdWriterJob.h"

#include "platform/CallStatus.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class AudioCDWriter2 : public QObject {
    Q_OBJECT
public:
    explicit AudioCDWriter2(QObject* parent = nullptr);
    ~AudioCDWriter2() override;

    // ---- Recorders --------------------------------------------------------
    // Finds the recorders; ErrorEx(-101) before it returns when none is usable.
    int ScanBuses();
    // The recorders the scan could not open: "/dev/sr1, /dev/sr2"; "" for none.
    QString DeniedDrives() const { return denied_; }
    int16_t DriveCount() const { return int16_t(recorders_.size()); }
    int16_t CurrentDrive() const { return currentDrive_; }
    void SetCurrentDrive(int16_t drive);
    QString DriveVendor() const { return identity_.vendor; }
    QString DriveProduct() const { return identity_.product; }
    QString DriveRevision() const { return identity_.revision; }
    // The device path (an image recorder: its folder).
    QString DriveLetter() const { return identity_.letter; }
    bool BurnProof() const { return identity_.burnProof; }
    int32_t BufferSize() const { return identity_.bufferBytes; }
    int16_t MaxWriteSpeed() const { return identity_.maxSpeed; }

    // ---- Disc -------------------------------------------------------------
    int ReadDiscInfo();
    int32_t MediaState() const { return disc_.mediaState; }
    int32_t DiscType() const { return disc_.discType; }
    int32_t DiscStatus() const { return disc_.discStatus; }
    int64_t DiscCapacity() const { return disc_.capacitySectors * 2048; }
    int64_t UsedSpace() const { return disc_.usedSectors * 2048; }

    // ---- Layout -----------------------------------------------------------
    void ClearTracks();
    int AddTrack(const QString& fileName);
    // Ours: a track whose PCM bytes (TrackPcmBytes) the caller has measured,
    // so that the file is not opened again.
    int AddTrack(const QString& fileName, int64_t pcmBytes);
    int64_t EstimatedSize() const;

    // ---- Write settings ---------------------------------------------------
    int WriteMode() const { return writeMode_; }
    void SetWriteMode(int mode);
    int WriteMethod() const { return writeMethod_; }
    void SetWriteMethod(int method);
    bool Finalize() const { return finalize_; }
    void SetFinalize(bool finalize) { finalize_ = finalize; }
    void SetTestWrite(bool test) { testWrite_ = test; }
    // The speed the current recorder uses for the one asked: the fastest it
    // supports not above it, else its slowest; 0 without a speed list.
    int16_t WriteSpeed() const;
    void SetWriteSpeed(int16_t speed) { speedAsked_ = speed; }

    // ---- Operations -------------------------------------------------------
    int StartWrite();
    // quick: the table of contents only.
    int StartErase(bool quick);
    int AbortWrite();
    bool Busy() const { return job_ != nullptr; }

    // The numbers of CdWriteOperation and CdWriteStage; Operation and Stage
    // (ours) give them typed.
    int16_t CurrentOperation() const { return int16_t(report_.operation); }
    int16_t WriteStage() const { return int16_t(report_.stage); }
    CdWriteOperation Operation() const { return report_.operation; }
    CdWriteStage Stage() const { return report_.stage; }
    int32_t EstimatedBlocks() const { return report_.estimated; }
    int32_t WrittenBlocks() const { return report_.written; }
    int16_t BufferFill() const { return int16_t(report_.bufferFill); }

    // ---- Tray -------------------------------------------------------------
    int OpenTray();
    int CloseTray();
    int LockTray();
    int UnlockTray();

    // Ours: stops and waits for a running operation, unlocks the trays we
    // locked and lets the recorders go.
    void ReleaseDrives();

    // Ours: where the analysis puts its temporary image (by default the
    // per-user PrivateWorkFolder(), OwnedTemporaries.h).
    void SetTempFolder(const QString& folder) { tempFolder_ = folder; }

    int Status() const { return status_.code(); }
    QString ErrorText() const { return status_.text(); }

signals:
    void ErrorEx(int32_t errCode, const QString& errDescr);
    void OperationProgress(int16_t percent);
    void MediaChange();

private:
    int ok();
    int fail(int32_t code, const QString& text);
    int raise(int32_t code, const QString& text);
    CdRecorder* recorder() const;
    int startChecks(int& code, QString& text);
    void startJob(CdWriterJob* job, CdWriteOperation operation);
    void jobFinished(int result, const QString& text);
    void stopJob();
    int tray(bool (CdRecorder::*command)(QString&));
    int lock(bool locked);

    std::vector<std::unique_ptr<CdRecorder>> recorders_;
    QString denied_;
    int16_t currentDrive_ = 0;
    RecorderIdentity identity_;
    RecorderDisc disc_;

    QStringList tracks_;
    std::vector<int64_t> trackBytes_;

    int writeMode_ = 0;
    int writeMethod_ = 0;
    bool finalize_ = true;
    bool testWrite_ = false;
    int16_t speedAsked_ = INT16_MAX;
    QString tempFolder_;

    CdWriterJob* job_ = nullptr;
    CdWriteOperation jobOperation_ = CdWriteOperation::None;
    WriterReport report_;

    MediaWatcher media_;   // held while an operation runs

    CallStatus status_;
};
