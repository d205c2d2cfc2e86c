#pragma once
// libcdio-paranoia over a drive's libcdio handle, with its drive read hook
// replaced by ours (CdTrackReader::readForParanoia), so that every read it
// makes goes through our drive, its faults and our retries.

#include <cstdint>

class CdTrackReader;
typedef struct cdrom_drive_s cdrom_drive_t;
typedef struct cdrom_paranoia_s cdrom_paranoia_t;
typedef struct _CdIo CdIo_t;

class ParanoiaSession {
public:
    // mode: 2 Synch, 3 Secure, 4 Paranoid. Check ok() after construction.
    ParanoiaSession(CdIo_t* cdio, CdTrackReader& reader, int mode, int32_t firstSector, int32_t lastSector);
    ~ParanoiaSession();
    ParanoiaSession(const ParanoiaSession&) = delete;
    ParanoiaSession& operator=(const ParanoiaSession&) = delete;

    bool ok() const { return paranoia_ != nullptr; }
    void seek(int32_t lsn);
    // The next sector (2,352 bytes), or null when paranoia gave up.
    const int16_t* next();

private:
    static long ReadHook(cdrom_drive_t* drive, void* buffer, int32_t first, long sectors);

    CdTrackReader& reader_;
    cdrom_drive_t* drive_ = nullptr;
    cdrom_paranoia_t* paranoia_ = nullptr;
};
