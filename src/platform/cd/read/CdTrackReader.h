#pragma once
// Reads one track of a drive, sector by sector in order, with retries and
// the error action of CdReadSettings.h. Burst modes read the drive in
// chunks; a chunk that fails is read again sector by sector, and a sector
// that fails alone is retried 1..ReadAttempts times, each retry reported.
// Paranoia modes run the same retries under paranoia's drive read hook, so
// paranoia itself never sees a failed read (its own re-reads would not keep
// to our attempts), and a sector given up reaches it as zeros; the action is
// then applied when paranoia hands that sector on. A sector given up is not
// retried again within the same read of the track; once one is given up
// under STOP, paranoia's reads past it get zeros without touching the drive
// (the track ends there), so that no later sector's retries follow it.
//
// Runs on whichever thread calls it (the grabber's worker, or the owner's
// thread for the preview); one reader per drive at a time.

#include "CdReadSettings.h"
#include "platform/cd/device/CdDisc.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class CdDrive;
class ParanoiaSession;

// Grows without zeroing what it adds: the reader writes every byte it
// appends (the sector read, or zeros where a sector is silenced), and a
// track passes through tens of megabytes of them.
template <typename T>
struct GrowUnzeroed : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = GrowUnzeroed<U>;
    };
    using std::allocator<T>::allocator;
    template <typename U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};
using SectorBytes = std::vector<uint8_t, GrowUnzeroed<uint8_t>>;

class CdTrackReader {
public:
    struct Hooks {
        std::function<void(int retry, int32_t sector)> retry;  // sector counted from the track's start
        std::function<void()> recovered;                       // a retried sector read after all
    };
    enum class Outcome {
        Data,      // sectors were appended (fewer than asked at the track's end)
        End,       // nothing more: the track's end, or a sector given up with STOP
        NoMedium,  // the disc went away
    };

    CdTrackReader(CdDrive& drive, const CdTrack& track, const CdReadSettings& settings, Hooks hooks,
                  const std::atomic<bool>* cancel = nullptr);
    ~CdTrackReader();

    // Appends up to maxSectors sectors of 2,352 bytes to out.
    Outcome read(int maxSectors, SectorBytes& out);
    // Moves to sector (counted from the track's start, clamped to it).
    void seek(int32_t sector);
    // Sectors of the track passed so far (read, silenced or cut).
    int32_t position() const { return position_; }
    int32_t sectors() const { return track_.sectors; }
    // Sectors given up so far.
    int givenUp() const { return int(givenUp_.size()); }
    // The track ends at a sector given up under STOP: it has (read returned
    // End) or will when the reader reaches it (paranoia read it ahead).
    // Nothing between the sector's last retry and the track's end is
    // progress, in any read mode.
    bool stopAhead() const;
    // The track's last sector was given up (whether or not the reader has
    // handed it on yet).
    bool lastSectorGivenUp() const { return givenUp_.count(track_.firstSector + track_.sectors - 1) > 0; }

    // For the paranoia hook: reads count sectors from LSN first with our
    // retries; a sector given up (or outside the track and unreadable) is
    // zeros. False only when the disc went away.
    bool readForParanoia(int32_t first, int count, uint8_t* buffer);

private:
    enum class SectorRead { Ok, GivenUp, NoMedium };
    SectorRead readSectorWithRetries(int32_t lsn, uint8_t* buffer);
    Outcome readBurst(int count, SectorBytes& out);
    Outcome readParanoia(int count, SectorBytes& out);
    bool cancelled() const { return cancel_ && cancel_->load(); }
    bool applyGivenUp(SectorBytes& out, size_t& appended);
    // The LSN of the first sector ahead given up under STOP; -1 for none.
    int32_t stopSector() const;

    CdDrive& drive_;
    CdTrack track_;
    const CdReadSettings& settings_;
    Hooks hooks_;
    const std::atomic<bool>* cancel_;
    int32_t position_ = 0;
    bool stopped_ = false;
    std::set<int32_t> givenUp_;        // LSNs
    std::set<int32_t> unread_;         // LSNs past a STOP that paranoia got as zeros
    std::unique_ptr<ParanoiaSession> paranoia_;
    int paranoiaMode_ = 0;
    bool mediumLost_ = false;
};
