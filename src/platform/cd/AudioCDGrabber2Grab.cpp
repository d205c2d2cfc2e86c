// Grabbing a track on the worker thread, and the preview reads.

#include "AudioCDGrabber2.h"

#include "platform/cd/device/CdDrive.h"
#include "platform/cd/device/MediaWatcher.h"
#include "platform/cd/read/CdTrackReader.h"

#include "platform/audio/AudioBlock.h"
#include "platform/audio/AudioFile2.h"
#include "platform/jobs/OwnerMailbox.h"
#include "platform/jobs/PaceClock.h"

#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>

namespace {

// Sectors per read: a third of a second of audio.
constexpr int kGrabChunkSectors = 25;
// Progress is reported at least this often, and at every whole percent but
// not closer than kProgressGap: read from memory, a track passes its
// hundred percents in a few milliseconds, and each report wakes the owner's
// thread.
constexpr auto kProgressInterval = std::chrono::milliseconds(AudioCDGrabber2::ProgressIntervalMs);
constexpr auto kProgressGap = std::chrono::milliseconds(2);
// The highest progress before the final 100.
constexpr double kLastProgress = 99.99;

// The progress reports of one grab below its final 100. A track ends in a
// read error exactly when its last report before the 100 is the last retry of
// a sector given up; so whatever the read mode, and wherever a mode reads a
// sector (paranoia reads ahead of what it hands on):
// - once the track's end is a sector given up (under STOP, the first one
//   given up; otherwise the track's last sector), nothing more is progress;
// - otherwise a retry is followed by a progress below 100 as soon as the
//   track goes on past its sector, however soon after the last report, and
//   at the latest before the 100.
class GrabProgress {
public:
    explicit GrabProgress(std::function<void(double)> send) : send_(std::move(send)) {}

    void start()
    {
        send_(0);
        reports_.went();
    }
    void retried() { retried_ = true; }
    void recovered() { recovered_ = true; }
    // After each read that did not end the track.
    void passed(const CdTrackReader& reader)
    {
        if (endsOnGivenUp(reader))
            return;
        const double percent = std::min(kLastProgress, 100.0 * reader.position() / std::max(1, reader.sectors()));
        if (retried_ || recovered_ || (int(percent) > int(last_) && reports_.sinceLast() >= kProgressGap)
            || reports_.due())
            send(std::max(last_, percent));
    }
    // The track was read to its end.
    void ended(const CdTrackReader& reader)
    {
        if ((retried_ || recovered_) && !endsOnGivenUp(reader))
            send(std::max(last_, kLastProgress));
    }

private:
    static bool endsOnGivenUp(const CdTrackReader& reader) { return reader.stopAhead() || reader.lastSectorGivenUp(); }
    void send(double percent)
    {
        last_ = percent;
        reports_.went();
        retried_ = false;
        recovered_ = false;
        send_(percent);
    }

    std::function<void(double)> send_;
    PaceClock reports_{kProgressInterval};
    double last_ = 0;
    bool retried_ = false;
    bool recovered_ = false;
};

AudioBlock CdAudioBlock(const SectorBytes& bytes)
{
    AudioBlock block;
    block.sampleRate = kCdSampleRate;
    block.channels = kCdChannels;
    block.samples.resize(bytes.size() / 2);
    // An empty read has no storage to copy from or to.
    if (!block.samples.empty())
        std::memcpy(block.samples.data(), bytes.data(), block.samples.size() * 2);
    return block;
}

}

void AudioCDGrabber2::SetReadMode(int mode)
{
    if (mode < 0 || mode > 4) {
        fail(QStringLiteral("Read mode %1 is not 0 to 4").arg(mode));
        return;
    }
    settings_.mode = mode;
    settings_.attempts = ReadAttemptsOfMode(mode);
    ok();
}

void AudioCDGrabber2::SetErrorAction(int action)
{
    if (action < 0 || action > 2) {
        fail(QStringLiteral("Error action %1 is not 0 to 2").arg(action));
        return;
    }
    settings_.action = action;
    ok();
}

void AudioCDGrabber2::SetReadAttempts(int attempts)
{
    if (attempts < 0) {
        fail(QStringLiteral("Read attempts cannot be negative"));
        return;
    }
    settings_.attempts = attempts;
    ok();
}

int AudioCDGrabber2::GrabToFile(const QString& fileName)
{
    return startGrab(fileName, false);
}

int AudioCDGrabber2::GrabToHeldFile(const QString& fileName)
{
    return startGrab(fileName, true);
}

PendingOutput AudioCDGrabber2::TakeGrabbedOutput()
{
    return grabbing_ ? PendingOutput() : outputFile_->TakeHeldOutput();
}

int AudioCDGrabber2::startGrab(const QString& fileName, bool holdOutput)
{
    if (grabbing_)
        return fail(QStringLiteral("A track is being grabbed"));
    if (requireDisc() < 0)
        return status_.code();
    const CdTrack* track = currentTrackInfo();
    if (!track)
        return fail(QStringLiteral("No track is selected"));
    if (track->type != CdTrackType::Audio)
        return fail(QStringLiteral("Track %1 of session %2 is not an audio track").arg(currentTrack_ + 1).arg(currentSession_ + 1));
    if (!drive()->handle())
        return fail(QStringLiteral("The disc in %1 has not been read").arg(DriveLetter()));
    if (QFileInfo(fileName).isDir())
        return fail("A folder is no file to grab into: " + fileName);
    StopRead();
    // Set here, before the worker starts, which alone finishes the output.
    outputFile_->SetHoldOutput(holdOutput);
    if (outputFile_->CreateFile(fileName) < 0)
        return fail(outputFile_->ErrorText());
    outputFile_->SetInputFormat(kCdSampleRate, kCdChannels);

    // One worker for every grab: a fast drive ends a track every few
    // milliseconds, and a thread started for each waits to be scheduled.
    if (!grabWorker_)
        grabWorker_ = std::make_unique<SerialWorker>();
    abort_ = false;
    grabbing_ = true;
    const quint64 generation = ++grabGeneration_;
    watcher_->hold(true);
    grabWorker_->post([this, generation, drive = drive(), track = *track, fileName] {
        runGrab(generation, drive, track, fileName);
    });
    return ok();
}

void AudioCDGrabber2::runGrab(quint64 generation, CdDrive* drive, CdTrack track, const QString& fileName)
{
    // Everything that reaches the owner goes through the mailbox and is
    // dropped there unless this grab is still the current one.
    auto post = [this, generation, mailbox = mailbox_](auto call) {
        mailbox->post([this, generation, call] {
            if (generation == grabGeneration_ && grabbing_)
                call();
        });
    };
    GrabProgress progress([&](double percent) { post([this, percent] { emit OperationProgress(percent); }); });
    auto failGrab = [&](const QString& why) {
        outputFile_->AbortFile();
        post([this, why] {
            status_.explain(why);
            emit GrabError(why);
        });
    };
    CdTrackReader::Hooks hooks;
    hooks.retry = [&](int retry, int32_t sector) {
        progress.retried();
        post([this, retry, sector] { emit GrabRetry(int16_t(retry), sector); });
    };
    hooks.recovered = [&] { progress.recovered(); };
    // The reader goes before the end is posted: once the owner has the end,
    // it may read or release the drive.
    {
        CdTrackReader reader(*drive, track, settings_, hooks, &abort_);
        progress.start();
        SectorBytes bytes;
        while (true) {
            if (abort_) {
                outputFile_->AbortFile();
                break;
            }
            bytes.clear();
            const CdTrackReader::Outcome outcome = reader.read(kGrabChunkSectors, bytes);
            if (!bytes.empty()
                && !outputFile_->WriteSamples(reinterpret_cast<const int16_t*>(bytes.data()), bytes.size() / 2,
                                              kCdSampleRate, kCdChannels)) {
                failGrab("Writing the grabbed track to '" + fileName + "' failed: " + outputFile_->ErrorText());
                break;
            }
            if (outcome == CdTrackReader::Outcome::NoMedium) {
                failGrab("The disc left " + drive->identity().letter + " during the grab");
                break;
            }
            if (outcome == CdTrackReader::Outcome::End || reader.position() >= reader.sectors()) {
                if (abort_) {
                    outputFile_->AbortFile();
                    break;
                }
                outputFile_->CloseFile();
                if (outputFile_->Status() < 0)
                    failGrab("Completing the grabbed file '" + fileName + "' failed: " + outputFile_->ErrorText());
                progress.ended(reader);
                break;
            }
            progress.passed(reader);
        }
    }
    post([this, generation] { finishGrab(generation); });
}

void AudioCDGrabber2::finishGrab(quint64 generation)
{
    if (generation != grabGeneration_)
        return;
    grabbing_ = false;
    ++grabGeneration_;
    watcher_->hold(false);
    emit OperationProgress(100.0);
}

void AudioCDGrabber2::AbortGrab()
{
    if (grabbing_)
        abort_ = true;
}

void AudioCDGrabber2::stopGrabWorker()
{
    abort_ = true;
    grabWorker_.reset();  // waits for the grab in work, which stops at once
    if (grabbing_) {
        // Stopped from here: the output is gone, and the grab reports nothing.
        grabbing_ = false;
        ++grabGeneration_;
        watcher_->hold(false);
    }
}

// ---- Preview --------------------------------------------------------------

int AudioCDGrabber2::StartRead()
{
    if (grabbing_)
        return fail(QStringLiteral("A track is being grabbed"));
    if (requireDisc() < 0)
        return status_.code();
    const CdTrack* track = currentTrackInfo();
    if (!track || track->type != CdTrackType::Audio)
        return fail(QStringLiteral("The current track is not an audio track"));
    if (!drive()->handle())
        return fail(QStringLiteral("The disc in %1 has not been read").arg(DriveLetter()));
    CdTrackReader::Hooks hooks;
    hooks.retry = [this, mailbox = mailbox_](int retry, int32_t sector) {
        mailbox->post([this, retry, sector] {
            if (preview_)
                emit GrabRetry(int16_t(retry), sector);
        });
    };
    preview_ = std::make_unique<CdTrackReader>(*drive(), *track, settings_, hooks);
    watcher_->hold(true);
    return ok();
}

int AudioCDGrabber2::ReadSectors(int16_t count, AudioBlock& data)
{
    data = AudioBlock{};
    if (!preview_)
        return fail(QStringLiteral("No track is being read (StartRead)"));
    SectorBytes bytes;
    const CdTrackReader::Outcome outcome = preview_->read(count, bytes);
    data = CdAudioBlock(bytes);
    if (outcome == CdTrackReader::Outcome::NoMedium)
        return fail("The disc left " + DriveLetter());
    return ok();
}

int AudioCDGrabber2::SeekSector(int32_t sector, int /*mode*/)
{
    if (!preview_)
        return fail(QStringLiteral("No track is being read (StartRead)"));
    if (sector < 0 || sector > preview_->sectors())
        return fail(QStringLiteral("Sector %1 lies outside the track").arg(sector));
    preview_->seek(sector);
    return ok();
}

void AudioCDGrabber2::StopRead()
{
    if (!preview_)
        return;
    preview_.reset();
    watcher_->hold(false);
}
