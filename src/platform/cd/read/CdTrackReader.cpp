/*
 * Reads one track's sectors into a growing byte buffer, each call choosing between a straight loop
 * over the drive and a ParanoiaSession whose drive reads come back through readForParanoia. Both
 * paths share the retry loop of readSectorWithRetries, the set of given-up LSNs and applyGivenUp,
 * which turns the current error action into silence, a cut or the track's end. position_ counts
 * sectors handed on from the track's start. Once any path sets mediumLost_, every later read
 * reports NoMedium. Mode, attempts and action are loaded afresh at each use, so a change from
 * another thread applies at its next use.
 */
#include "CdTrackReader.h"

#include "ParanoiaSession.h"
#include "platform/cd/device/CdDrive.h"

#include <algorithm>
#include <cstring>

int ReadAttemptsOfMode(int mode)
{
    // Preview never retries; the secure modes try harder the slower they read.
    static constexpr int attempts[] = {0, 1, 5, 10, 20};
    // Modes outside 0..4 get one attempt; for example mode 3 gives 10 retries, so a bad sector is
    // read up to 11 times.
    return mode >= 0 && mode <= 4 ? attempts[mode] : 1;
}

CdTrackReader::CdTrackReader(CdDrive& drive, const CdTrack& track, const CdReadSettings& settings, Hooks hooks,
                             const std::atomic<bool>* cancel)
    : drive_(drive), track_(track), settings_(settings), hooks_(std::move(hooks)), cancel_(cancel)
{
}

CdTrackReader::~CdTrackReader() = default;

void CdTrackReader::seek(int32_t sector)
{
    // Clearing stopped_ lets reading resume after a STOP end; given-up sectors and a lost medium
    // are kept. A value past the end clamps to track_.sectors, where read returns End.
    position_ = std::clamp<int32_t>(sector, 0, track_.sectors);
    stopped_ = false;
    if (paranoia_)
        paranoia_->seek(track_.firstSector + position_);
}

CdTrackReader::SectorRead CdTrackReader::readSectorWithRetries(int32_t lsn, uint8_t* buffer)
{
    CdReadResult result = drive_.readAudio(lsn, 1, buffer);
    // A negative setting counts as zero, leaving only the first read.
    const int attempts = std::max(0, settings_.attempts.load());
    // Retries end at the first read that is not BadSector, after attempts retries, or on cancel;
    // with attempts 5 a sector that never reads is read six times and retry reports 1..5.
    for (int retry = 1; result == CdReadResult::BadSector && retry <= attempts && !cancelled(); ++retry) {
        if (hooks_.retry)
            hooks_.retry(retry, lsn - track_.firstSector);
        result = drive_.readAudio(lsn, 1, buffer);
        // recovered fires only on the retry that turns the sector good, never when the first read
        // succeeded.
        if (result == CdReadResult::Ok && hooks_.recovered)
            hooks_.recovered();
    }
    if (result == CdReadResult::NoMedium)
        return SectorRead::NoMedium;
    if (result == CdReadResult::BadSector) {
        std::memset(buffer, 0, kCdSectorBytes);
        return SectorRead::GivenUp;
    }
    return SectorRead::Ok;
}

CdTrackReader::Outcome CdTrackReader::read(int maxSectors, SectorBytes& out)
{
    // mediumLost_ is tested first, so a vanished disc keeps reporting NoMedium rather than End.
    if (stopped_ || mediumLost_ || position_ >= track_.sectors || maxSectors <= 0)
        return mediumLost_ ? Outcome::NoMedium : Outcome::End;
    // For example 100 sectors left and maxSectors 588 reads 100.
    const int count = std::min<int32_t>(maxSectors, track_.sectors - position_);
    const int mode = settings_.mode.load();
    if (mode <= 1) {
        // Dropping the session means a later switch back to a paranoia mode builds a new one,
        // seeked to position_.
        paranoia_.reset();
        return readBurst(count, out);
    }
    // Flags and block size are fixed when a session is built, so any change between paranoia modes
    // rebuilds it; its range is the track's LSNs inclusive.
    if (!paranoia_ || paranoiaMode_ != mode) {
        paranoia_.reset();
        paranoia_ = std::make_unique<ParanoiaSession>(drive_.handle(), *this, mode, track_.firstSector,
                                                      track_.firstSector + track_.sectors - 1);
        paranoiaMode_ = mode;
        if (!paranoia_->ok()) {
            // No paranoia on this disc (libcdio found no audio on it): read
            // straight through rather than not at all.
            paranoia_.reset();
            return readBurst(count, out);
        }
        // The constructor seeks to the track's start; this moves the session to where the reader
        // already is.
        paranoia_->seek(track_.firstSector + position_);
    }
    return readParanoia(count, out);
}

CdTrackReader::Outcome CdTrackReader::readBurst(int count, SectorBytes& out)
{
    const size_t start = out.size();
    // The buffer grows for the whole chunk up front and is trimmed back to what was really
    // appended on every return.
    out.resize(start + size_t(count) * kCdSectorBytes);
    const int32_t first = track_.firstSector + position_;
    const CdReadResult chunk = drive_.readAudio(first, count, out.data() + start);
    if (chunk == CdReadResult::Ok) {
        position_ += count;
        return Outcome::Data;
    }
    if (chunk == CdReadResult::NoMedium) {
        out.resize(start);
        mediumLost_ = true;
        return Outcome::NoMedium;
    }
    // Find the failing sectors one by one.
    size_t appended = start;
    for (int i = 0; i < count; ++i) {
        const int32_t lsn = first + i;
        const SectorRead r = readSectorWithRetries(lsn, out.data() + appended);
        if (r == SectorRead::NoMedium) {
            out.resize(appended);
            mediumLost_ = true;
            return Outcome::NoMedium;
        }
        if (r == SectorRead::GivenUp) {
            givenUp_.insert(lsn);
            if (!applyGivenUp(out, appended)) {
                out.resize(appended);
                // position_ stays on the stopped sector rather than passing it.
                return appended > start ? Outcome::Data : Outcome::End;
            }
        } else {
            appended += kCdSectorBytes;
        }
        ++position_;
    }
    out.resize(appended);
    // A chunk whose sectors were all cut appends nothing yet returns Data unless the track is
    // over, so the caller reads on.
    return appended > start ? Outcome::Data : (position_ >= track_.sectors ? Outcome::End : Outcome::Data);
}

bool CdTrackReader::stopAhead() const
{
    return stopped_ || stopSector() >= 0;
}

int32_t CdTrackReader::stopSector() const
{
    if (CdErrorAction(settings_.action.load()) != CdErrorAction::Stop)
        return -1;
    // Finds the first given-up LSN at or after the current sector; switching the action away from
    // STOP makes stopSector -1 again.
    const auto next = givenUp_.lower_bound(track_.firstSector + position_);
    return next == givenUp_.end() ? -1 : *next;
}

// The sector just given up lies (as zeros) at appended. STOP: ends the track
// there (false); SILENCE keeps the zeros; CUT drops them.
bool CdTrackReader::applyGivenUp(SectorBytes& out, size_t& appended)
{
    switch (CdErrorAction(settings_.action.load())) {
    case CdErrorAction::Silence:
        std::memset(out.data() + appended, 0, kCdSectorBytes);
        appended += kCdSectorBytes;
        return true;
    case CdErrorAction::Cut:
        return true;
    case CdErrorAction::Stop:
    // Any other action value is treated as STOP.
    default:
        stopped_ = true;
        return false;
    }
}

CdTrackReader::Outcome CdTrackReader::readParanoia(int count, SectorBytes& out)
{
    const size_t start = out.size();
    out.resize(start + size_t(count) * kCdSectorBytes);
    size_t appended = start;
    for (int i = 0; i < count; ++i) {
        const int32_t lsn = track_.firstSector + position_;
        if (unread_.count(lsn)) {
            // The action left STOP after paranoia got this sector as zeros:
            // it reads again from here.
            unread_.clear();
            paranoia_->seek(lsn);
        }
        const int16_t* data = paranoia_->next();
        // next() runs the read hook, which is where a lost disc is noticed, so this check must
        // follow it.
        if (mediumLost_) {
            out.resize(appended);
            return Outcome::NoMedium;
        }
        if (givenUp_.count(lsn)) {
            std::memset(out.data() + appended, 0, kCdSectorBytes);
            if (!applyGivenUp(out, appended)) {
                out.resize(appended);
                return appended > start ? Outcome::Data : Outcome::End;
            }
        } else {
            // A null from next means paranoia gave up; the sector goes on as zeros and counts as
            // read.
            if (data)
                std::memcpy(out.data() + appended, data, kCdSectorBytes);
            else
                std::memset(out.data() + appended, 0, kCdSectorBytes);
            appended += kCdSectorBytes;
        }
        ++position_;
        // Cancel is checked after each sector, so a call hands on at least one sector and returns
        // what it appended as Data.
        if (cancelled())
            break;
    }
    out.resize(appended);
    return Outcome::Data;
}

bool CdTrackReader::readForParanoia(int32_t first, int count, uint8_t* buffer)
{
    const CdReadResult chunk = drive_.readAudio(first, count, buffer);
    if (chunk == CdReadResult::Ok)
        return true;
    if (chunk == CdReadResult::NoMedium) {
        mediumLost_ = true;
        // The whole block is zeroed, including anything the failed chunk read may have written.
        std::memset(buffer, 0, size_t(count) * kCdSectorBytes);
        return false;
    }
    const int32_t trackEnd = track_.firstSector + track_.sectors;
    for (int i = 0; i < count; ++i) {
        const int32_t lsn = first + i;
        uint8_t* sector = buffer + size_t(i) * kCdSectorBytes;
        const bool ours = lsn >= track_.firstSector && lsn < trackEnd;
        // A sector already given up is not retried; paranoia gets zeros at once.
        if (givenUp_.count(lsn)) {
            std::memset(sector, 0, kCdSectorBytes);
            continue;
        }
        const int32_t stop = stopSector();
        // Only track sectors beyond the STOP sector are skipped; unread_ lets readParanoia reread
        // them if the track goes on.
        if (ours && stop >= 0 && lsn > stop) {
            unread_.insert(lsn);
            std::memset(sector, 0, kCdSectorBytes);
            continue;
        }
        if (!ours) {
            // Paranoia reads around the track; a neighbour that fails is not
            // this track's fault.
            if (drive_.readAudio(lsn, 1, sector) != CdReadResult::Ok)
                std::memset(sector, 0, kCdSectorBytes);
            continue;
        }
        const SectorRead r = readSectorWithRetries(lsn, sector);
        if (r == SectorRead::NoMedium) {
            mediumLost_ = true;
            std::memset(buffer, 0, size_t(count) * kCdSectorBytes);
            return false;
        }
        if (r == SectorRead::GivenUp)
            givenUp_.insert(lsn);
    }
    // True even when sectors were given up, since those reach paranoia as zeros.
    return true;
}
