#pragma once
// One CD drive as the grabber and the writer address it: a real device on
// libcdio (CdRealDrive.h) or a CUE/BIN image (CdImageDrive.h). Every read of
// the disc goes through readAudio, so the burst reader, paranoia's read hook
// and the preview see the same drive, faults included.
//
// Threads: readAudio may run on a worker thread while the owner's thread asks
// probe(); the two never share state that is not guarded. Everything else is
// called from the owner's thread, never while a read runs (the grabber stops
// its reads first).

#include "CdDisc.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

typedef struct _CdIo CdIo_t;

struct CdDriveIdentity {
    QString letter;    // the device path, or the image's cue path
    QString vendor;
    QString product;
    QString revision;
};

enum class CdReadResult {
    Ok,
    BadSector,   // the medium is there, a sector did not read
    NoMedium,    // the disc is gone or the tray is open
};

class CdDrive {
public:
    virtual ~CdDrive() = default;

    virtual CdDriveIdentity identity() const = 0;

    // A cheap look at the tray for the media watcher: empty when no disc is
    // in; otherwise a stamp that changes when another disc goes in.
    virtual QByteArray probe() = 0;

    // Opens the disc afresh and reads its table of contents. A drive without
    // a disc gives media None and no error; a disc that cannot be read as
    // one gives false and error.
    virtual bool readDisc(CdDisc& disc, QString& error) = 0;

    // The libcdio handle of the disc last read (null before readDisc, or when
    // it found no readable disc). Paranoia opens its drive on it.
    virtual CdIo_t* handle() = 0;

    // Reads count audio sectors from LSN first into buffer (count * 2,352
    // bytes), the samples little-endian whatever order the medium holds
    // them in.
    virtual CdReadResult readAudio(int32_t first, int count, uint8_t* buffer) = 0;

    // Tray commands; false with error when refused.
    virtual bool openTray(QString& error) = 0;
    virtual bool closeTray(QString& error) = 0;
    virtual bool lockTray(bool locked, QString& error) = 0;

    // Drops the handle and any tray lock of ours; the drive may be read again.
    virtual void release() = 0;
};
