#pragma once
// One CD recorder as AudioCDWriter2 addresses it: a drive on libburn
// (LibburnRecorder.h) or a folder that takes the disc as a CUE/BIN image
// (ImageRecorder.h). The writer component keeps the state and the events;
// a recorder only answers and does the work.
//
// Threads: write() and erase() run on a job's worker thread; the owner calls
// nothing else on the recorder while they run. Everything else is called on
// the owner's thread.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

struct RecorderIdentity {
    QString letter;     // the device path, or the recorder's folder
    QString vendor;
    QString product;
    QString revision;
    bool burnProof = false;
    int32_t bufferBytes = 0;
    int16_t maxSpeed = 0;         // 0: not known
    std::vector<int> speeds;      // write speeds (times CD speed); empty: no list
    bool canSimulate = false;
};

struct RecorderDisc {
    int mediaState = 0;           // 0 no disc, 1 a disc, 2 a disc the recorder cannot read
    int discType = 0;             // 0..8: CD-ROM, CD-R, CD-RW, DVD-ROM, ...
    int discStatus = 3;           // 0 blank, 1 open, 2 closed, 3 unknown
    int64_t capacitySectors = 0;  // 2,048-byte sectors
    int64_t usedSectors = 0;
    bool erasable = false;
};

struct WriteSettings {
    int mode = 0;       // DiscLayout::WriteMode
    int method = 0;     // 0 automatic, 1..4 the manual methods
    int speed = 0;      // times CD speed; 0: the recorder's choice
    bool test = false;
    bool finalize = true;
};

// The analysed layout: one BIN of CD audio and its cue sheet (FILE given by
// absolute path), track by track.
struct BurnImageTrack {
    int64_t gapSectors = 0;   // silence before the track's INDEX 01
    int64_t sectors = 0;      // the track itself, padded to whole sectors
};
struct BurnImage {
    QString cuePath;
    QString binPath;
    std::vector<BurnImageTrack> tracks;
    int64_t totalSectors() const
    {
        int64_t total = 0;
        for (const BurnImageTrack& t : tracks)
            total += t.gapSectors + t.sectors;
        return total;
    }
};

// What a write or an erase is doing, by the numbers the writer component
// reports as CurrentOperation and WriteStage. An erase has no stage of a
// write: it reports Erasing, which no write dialog text stands for.
enum class CdWriteOperation { None = 0, Erasing = 1, Writing = 2, Finalizing = 3 };
enum class CdWriteStage { Analyzing = 0, FillingBuffer = 1, WritingTrack = 2, ClosingTrack = 3, Erasing = 4 };

// What a running write or erase tells its job, and asks of it.
class RecorderMonitor {
public:
    virtual ~RecorderMonitor() = default;
    virtual bool cancelled() const = 0;
    virtual void report(CdWriteOperation operation, CdWriteStage stage, int percent, int32_t written,
                        int32_t estimated, int bufferFill) = 0;
};

// The result of a write or an erase: code 0 for success.
struct RecorderResult {
    int32_t code = 0;
    QString text;
};

class CdRecorder {
public:
    virtual ~CdRecorder() = default;

    virtual RecorderIdentity identity() const = 0;
    // Reads the disc afresh; never fails (no disc: mediaState 0).
    virtual RecorderDisc readDisc() = 0;
    // A cheap look for the media watcher: empty without a disc; otherwise a
    // stamp that changes when another disc goes in.
    virtual QByteArray probe() = 0;
    // Why the recorder will not begin a write or an erase now (code 0: it
    // will), asked on the owner's thread before the disc is read. A drive
    // finds its faults in write() and erase() instead.
    virtual RecorderResult startRefusal() const { return {}; }

    virtual RecorderResult write(const BurnImage& image, const WriteSettings& settings, RecorderMonitor& monitor) = 0;
    virtual RecorderResult erase(bool quick, RecorderMonitor& monitor) = 0;

    // Tray commands; false with error when refused.
    virtual bool openTray(QString& error) = 0;
    virtual bool closeTray(QString& error) = 0;
    virtual bool lockTray(bool locked, QString& error) = 0;

    // Unlocks a tray we locked and lets the device go; it may be used again.
    virtual void release() = 0;
};
