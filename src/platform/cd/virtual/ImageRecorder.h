#pragma once
// A recorder that burns into a folder (TUNEMILL_BURN_DIR): the disc is
// disc.cue + disc.bin (one FILE, named like the cue, so that the grabber's
// image drive reads it back) and disc.state, the disc's status and the
// settings of its last write. recorder.ini (RecorderIni.h) describes the
// recorder and the medium it holds, and is read afresh on every look, so a
// test may change the medium while the recorder runs.
//
// A write builds the new BIN, cue and state in a staging folder and makes
// them the disc in one step (DiscCommit.h); a failed, cancelled or test write
// removes its staging folder and leaves the disc as it was, and a killed one
// leaves the old disc or the new, never a mix. A session added to an open
// disc appends to the BIN and to the cue after its own "REM SESSION nn".
// Erase empties a rewritable disc, in one step as well.
//
// OpenTray empties the tray until CloseTray; LockTray makes OpenTray fail.

#include "RecorderIni.h"
#include "platform/cd/write/CdRecorder.h"

#include <atomic>

class QFile;

class ImageRecorder : public CdRecorder {
public:
    explicit ImageRecorder(const QString& folder);

    RecorderIdentity identity() const override;
    RecorderDisc readDisc() override;
    QByteArray probe() override;
    RecorderResult startRefusal() const override;
    RecorderResult write(const BurnImage& image, const WriteSettings& settings, RecorderMonitor& monitor) override;
    RecorderResult erase(bool quick, RecorderMonitor& monitor) override;
    bool openTray(QString& error) override;
    bool closeTray(QString& error) override;
    bool lockTray(bool locked, QString& error) override;
    void release() override;

    // The reason recorder.ini does not read; empty when it does.
    QString iniError() const;

private:
    QString path(const QString& name) const;
    RecorderIni ini() const;
    void pace(const RecorderIni& ini) const;
    RecorderResult failAt(InjectedFailure::At at, int percent, const RecorderIni& ini) const;
    // Appends the image's sectors to out, a report for each step; written
    // counts them. A cancel or an injected failure stops it.
    RecorderResult writeTracks(const BurnImage& image, QFile& out, const RecorderIni& ini, RecorderMonitor& monitor,
                               int64_t& written) const;
    // The finalising steps' reports, which a cancel or an injected failure stops.
    RecorderResult closeSession(const RecorderIni& ini, RecorderMonitor& monitor, int64_t written, int64_t total) const;

    QString folder_;
    std::atomic<bool> trayOpen_{false};
    std::atomic<bool> trayLocked_{false};
};
