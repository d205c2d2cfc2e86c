#pragma once
// The writing side of AudioFile2: one output-format setting per family, the
// choice of a family when a file is created, and the safe output itself.
//
// Safe output: a created file is written to a hidden temporary file in the
// target's folder and renamed over the target only when finish() completes
// it. An output named like the file being read therefore never destroys that
// file while it is read, and a failed or aborted output leaves an existing
// target as it was. Releasing a writer with an open output finishes it.
//
// Held outputs: a writer told to hold its outputs completes each in its
// temporary and leaves it there as a PendingOutput, for the caller to finish
// in place and publish (the same rename) or to drop; the rip tags its tracks
// so, and the conversion batch makes outputs ahead of its order so.

#include "platform/audio/AudioBlock.h"
#include "platform/audio/AudioFormatInfo.h"
#include "platform/audio/OutputFormats.h"
#include "platform/audio/PendingOutput.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <utility>

class AudioEncoder;
class PcmConverter;

class AudioWriter {
public:
    AudioWriter();
    ~AudioWriter();
    AudioWriter(const AudioWriter&) = delete;
    AudioWriter& operator=(const AudioWriter&) = delete;

    // Replaces the setting of the format's family and makes that family the
    // one set last. Returns the refusal (empty when the encoder serves it);
    // a refused setting is kept, so that creating a file of that family then
    // fails rather than writes an older format.
    QString setFormat(const OutputFormat& format);
    const OutputFormat& format(OutputFamily family) const { return formats_[index(family)]; }
    OutputFamily lastFamily() const { return last_; }
    // The format create() would write path in; nothing when it would refuse.
    std::optional<OutputFormat> formatFor(const QString& path, bool followLastFamily) const;

    // Creates path in the format its extension names, or in the family set
    // last when the extension names none or followLastFamily is set. Finishes
    // an output still open first. False with error() on failure.
    bool create(const QString& path, bool followLastFamily);
    bool isOpen() const { return encoder_ != nullptr; }
    // Rate and channels the open output is written at.
    int outputRate() const;
    int outputChannels() const;
    AudioFormatInfo outputInfo() const { return outputInfo_; }

    // The format of blocks that carry none of their own (rate or channels
    // 0); by default the output's own.
    void setInputFormat(int sampleRate, int channels);
    // Encodes a block, resampled and mixed to the output format when its
    // rate or channels differ. False when the output could not take it (a
    // full disk): that block is lost, the output stays open and takes no
    // further block, so that it holds exactly what came before the failure.
    bool write(const AudioBlock& block);
    // The same for count interleaved samples held elsewhere (a reader's own
    // buffer), so that they need no copy into a block first.
    bool write(const int16_t* samples, size_t count, int sampleRate, int channels);
    // True once a block could not be written.
    bool cut() const { return !writeError_.isEmpty(); }
    // How finish() ended.
    enum class Finished {
        Whole,  // the output replaced the target
        Cut,    // a write had failed: what came before it replaced the target
        Lost,   // it could not be completed; the target is as it was
    };
    // Completes the output and renames it over the target (or holds it,
    // see setHoldOutput). After a failed
    // write the output is completed as it stands and still replaces the
    // target, with error() the write's: a caller that must not keep a partial
    // output calls abort() instead. A Lost output leaves nothing behind.
    Finished finish();
    // Discards the output; an existing target stays as it was.
    void abort();

    // While set, finish() completes an output in its temporary and holds it
    // there, unrenamed, for takeHeld(): its owner finishes it in place and
    // publishes it. A Cut output is held too (error() says why); a Lost one
    // leaves nothing to take.
    void setHoldOutput(bool hold) { holdOutput_ = hold; }
    // While set, each output created is a recording's: its copy is marked
    // so (KilledRecordings.h), and a copy a kill left is kept by the sweep
    // as a whole file instead of removed. The mark goes before the output
    // takes its name.
    void setRecording(bool on) { recording_ = on; }

    // The output the last finish() held (empty when none); the next create()
    // or abort() discards one that was not taken.
    PendingOutput takeHeld() { return std::move(held_); }

    QString error() const { return error_; }

private:
    static int index(OutputFamily f) { return static_cast<int>(f); }
    OutputFamily familyFor(const QString& path, bool followLastFamily) const;
    bool fail(const QString& why);
    bool encode(const int16_t* samples, int frames);
    bool drainConverter();
    void discardTemporary();

    std::array<OutputFormat, kOutputFamilyCount> formats_;
    std::array<QString, kOutputFamilyCount> refusals_;
    OutputFamily last_ = OutputFamily::Wav;

    std::unique_ptr<AudioEncoder> encoder_;
    std::unique_ptr<PcmConverter> converter_;
    int converterRate_ = 0;
    int converterChannels_ = 0;
    int inputRate_ = 0;
    int inputChannels_ = 0;
    AudioFormatInfo outputInfo_;
    QString target_;
    OwnedTemporary temporary_;
    QString error_;
    QString writeError_;  // the first failed write of the open output
    bool holdOutput_ = false;
    bool recording_ = false;
    PendingOutput held_;
};
