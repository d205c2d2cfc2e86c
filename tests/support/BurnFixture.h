#pragma once
// Image recorders for the CD writer tests: a temporary folder with an
// optional recorder.ini, the environment that makes the writer's scan find
// it (and no real drive), a log of the writer's events, and WAV tracks of
// counter frames with the CD audio bytes they must burn to.

#include "platform/cd/AudioCDWriter2.h"
#include "platform/cd/virtual/ImageRecorder.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

struct RecorderFolder {
    QTemporaryDir dir;
    explicit RecorderFolder(const QByteArray& ini = {});
    QString path() const { return dir.path(); }
    QString file(const QString& name) const { return dir.filePath(name); }
    void setIni(const QByteArray& ini) const;
    // The disc's files (cue, bin, state) as they stand; empty ones for missing files.
    QList<QByteArray> discFiles() const;
    // Names in the folder other than the disc's files and recorder.ini.
    QStringList strayFiles() const;
};

// TUNEMILL_BURN_DIR = entries joined by ':', TUNEMILL_REAL_DRIVES = 0.
void UseBurnDirs(const QStringList& entries);

// Every event of a writer, one text each: "progress <op> <stage> <percent>",
// "error <code> <text>", "media".
struct WriterLog {
    QStringList lines;
    std::vector<std::tuple<int, int, int>> progress;  // operation, stage, percent
    explicit WriterLog(AudioCDWriter2& writer);
    // Runs the event loop until an operation has ended (a 100 or an error).
    bool waitForEnd(int timeoutMs = 60000);
    int ends() const;
};

// Writes frames of counter samples (MakeCounter) at path as a 16-bit WAV;
// returns its sound as CD audio bytes (it must be 44,100 Hz stereo then).
QByteArray WriteCounterWav(const QString& path, int64_t firstFrame, int64_t frames, int sampleRate = 44100,
                           int channels = 2);

// A burned disc read back through the grabber's image drive: its sessions'
// track numbers, and the bytes of every track and of the gap before it (the
// sectors between the previous track's end and its start).
struct RippedTrack {
    int session = 0;
    int number = 0;
    QByteArray gap;
    QByteArray audio;
};
struct RippedDisc {
    QString error;   // empty when the disc read
    std::vector<RippedTrack> tracks;
};
RippedDisc RipBack(const QString& cuePath);

// A recorder's write or erase watched by nobody: never cancelled.
struct QuietRecorderMonitor : RecorderMonitor {
    bool cancelled() const override { return false; }
    void report(CdWriteOperation, CdWriteStage, int, int32_t, int32_t, int) override {}
};

// An analysed image in dir of one track of sectors that all carry fill.
BurnImage FilledImage(const QTemporaryDir& dir, char fill, int sectors);

// A session of image written by recorder, the disc left open unless finalize.
RecorderResult WriteSession(ImageRecorder& recorder, const BurnImage& image, bool finalize);
