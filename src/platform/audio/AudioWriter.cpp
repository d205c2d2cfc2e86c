/*
 * Writes 16-bit PCM blocks into an encoded file through a temporary copy beside the target. create
 * picks a family from the name or the last family set, opens the temporary and an encoder for that
 * family's format. write converts each block with PcmConverter to the encoder's rate and channels.
 * finish drains the converter, completes the encoder, sets the mode, and renames the copy over the
 * target or keeps it as a PendingOutput. Formats and their refusals are kept per family, with
 * last_ the family set last.
 */
#include "platform/audio/AudioWriter.h"

#include "platform/audio/AudioEncoder.h"
#include "platform/audio/PcmConverter.h"

#include "platform/files/KilledRecordings.h"
#include "platform/files/OwnedTemporaries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace {

// A new output is readable by all, as a recording or a rip is meant to be.
constexpr mode_t kNewOutputMode = 0644;

}

// Each family starts with its DefaultOutput.
AudioWriter::AudioWriter()
{
    for (int f = 0; f < kOutputFamilyCount; ++f)
        formats_[f] = DefaultOutput(static_cast<OutputFamily>(f));
}

// An open output is finished, not dropped, so it is placed; the result is ignored.
AudioWriter::~AudioWriter()
{
    if (isOpen())
        finish();
}

// The format is stored and becomes the last family even when refused. The returned refusal is
// empty when the format is usable.
QString AudioWriter::setFormat(const OutputFormat& format)
{
    const OutputFamily family = FamilyOf(format);
    formats_[index(family)] = format;
    refusals_[index(family)] = RefusalOf(format);
    last_ = family;
    return refusals_[index(family)];
}

// Records the cause and returns false, so callers can return its result directly.
bool AudioWriter::fail(const QString& why)
{
    error_ = why;
    return false;
}

// Following the last family, or a name with no known extension, gives last_. Example: "take.wav"
// after MP3 settings gives the WAV family, or the MP3 family when following the last family.
OutputFamily AudioWriter::familyFor(const QString& path, bool followLastFamily) const
{
    const std::optional<OutputFamily> byName = FamilyForFileName(path);
    return (followLastFamily || !byName) ? last_ : *byName;
}

std::optional<OutputFormat> AudioWriter::formatFor(const QString& path, bool followLastFamily) const
{
    const OutputFamily family = familyFor(path, followLastFamily);
    if (!refusals_[index(family)].isEmpty())
        return std::nullopt;
    return formats_[index(family)];
}

// A previous output is finished first, and a held output not yet taken is discarded, so it must be
// taken before the next create.
bool AudioWriter::create(const QString& path, bool followLastFamily)
{
    if (isOpen())
        finish();
    held_.discard();
    error_.clear();
    const OutputFamily family = familyFor(path, followLastFamily);
    // A refused family fails before any file is created.
    if (!refusals_[index(family)].isEmpty())
        return fail(refusals_[index(family)]);
    const OutputFormat& format = formats_[index(family)];

    const QFileInfo target(path);
    if (path.isEmpty() || target.isDir())
        return fail("Not a file name: " + path);
    QString why;
    temporary_ = OwnedTemporary::Beside(path, &why);
    if (!temporary_.isValid())
        return fail(why);
    // The temporary is marked as a recording before any encoding and unmarked only once finish
    // completes.
    if (recording_)
        MarkAsRecording(temporary_.descriptor());

    QString missing;
    encoder_ = MakeEncoder(format, &missing);
    // On any failure the encoder and temporary are dropped, so nothing is left behind. The cause
    // is the encoder's error, else MakeEncoder's text, else a generic one.
    if (!encoder_ || !encoder_->open(temporary_.descriptor())) {
        const QString why = encoder_ ? encoder_->error() : missing.isEmpty() ? QString("No encoder for this format") : missing;
        encoder_.reset();
        discardTemporary();
        return fail(why);
    }
    target_ = target.absoluteFilePath();
    outputInfo_ = DescribeOutput(format);
    // The input format starts as the encoder's own, and the converter is dropped so the first
    // write builds one for its block.
    inputRate_ = encoder_->sampleRate();
    inputChannels_ = encoder_->channels();
    converter_.reset();
    return true;
}

int AudioWriter::outputRate() const
{
    return encoder_ ? encoder_->sampleRate() : 0;
}

int AudioWriter::outputChannels() const
{
    return encoder_ ? encoder_->channels() : 0;
}

void AudioWriter::setInputFormat(int sampleRate, int channels)
{
    // Non-positive values are ignored, keeping the previous input format.
    if (sampleRate > 0 && channels > 0) {
        inputRate_ = sampleRate;
        inputChannels_ = channels;
    }
}

bool AudioWriter::write(const AudioBlock& block)
{
    return write(block.samples.data(), block.samples.size(), block.sampleRate, block.channels);
}

// count is interleaved samples; a rate or channel count that is not positive means the input
// format. Once a refused write has cut the output, later writes fail with its cause.
bool AudioWriter::write(const int16_t* samples, size_t count, int sampleRate, int channels)
{
    if (!encoder_)
        return fail("No output is open");
    if (cut())
        return fail(writeError_);
    if (count == 0)
        return true;
    const bool carriesFormat = sampleRate > 0 && channels > 0;
    const int rate = carriesFormat ? sampleRate : inputRate_;
    channels = carriesFormat ? channels : inputChannels_;
    if (rate <= 0 || channels <= 0 || channels > 8)
        return fail("A block of an unusable format");
    if (!converter_ || rate != converterRate_ || channels != converterChannels_) {
        // A change of input format mid-stream: the old resampler's tail goes
        // out first.
        drainConverter();
        converter_ = std::make_unique<PcmConverter>(rate, channels, encoder_->sampleRate(), encoder_->channels());
        converterRate_ = rate;
        converterChannels_ = channels;
        if (!converter_->valid()) {
            converter_.reset();
            return fail("The block's format cannot be converted to the output's");
        }
    }
    // Frames are whole samples per channel: 4411 samples in 2 channels give 2205 frames.
    const int frames = static_cast<int>(count / static_cast<size_t>(channels));
    if (converter_->passThrough())
        return encode(samples, frames);
    const std::vector<int16_t> out = converter_->convert(samples, frames);
    // The converted buffer is at the encoder's channel count, so its size over those channels
    // gives its frames.
    return encode(out.data(), static_cast<int>(out.size()) / encoder_->channels());
}

bool AudioWriter::encode(const int16_t* samples, int frames)
{
    // Zero frames succeed without calling the encoder. A refused write stores its cause in
    // writeError_, which cuts the output.
    if (frames <= 0)
        return true;
    if (encoder_->write(samples, frames))
        return true;
    writeError_ = encoder_->error().isEmpty() ? QString("The file could not take a block") : encoder_->error();
    return fail(writeError_);
}

bool AudioWriter::drainConverter()
{
    // A pass-through converter holds no tail.
    if (!converter_ || converter_->passThrough())
        return true;
    const std::vector<int16_t> tail = converter_->flush();
    return encode(tail.data(), static_cast<int>(tail.size()) / encoder_->channels());
}

AudioWriter::Finished AudioWriter::finish()
{
    if (!encoder_)
        return Finished::Whole;
    // A cut output is completed as it stands: the resampler's tail and the
    // encoder's would follow the lost block. Only a write the encoder refused
    // (with its cause) cuts the output, the tail's included.
    if (!cut())
        drainConverter();
    // The encoder's error and the cut cause are read before the encoder is reset and writeError_
    // cleared.
    const bool wasCut = cut();
    const bool ok = wasCut ? encoder_->finishCut() : encoder_->finish();
    const QString why = encoder_->error();
    const QString cutBy = writeError_;
    encoder_.reset();
    converter_.reset();
    writeError_.clear();
    // When the encoder cannot complete, the temporary is deleted and the output is lost.
    if (!ok) {
        discardTemporary();
        fail(why.isEmpty() ? QString("The output could not be completed") : why);
        return Finished::Lost;
    }
    if (recording_)
        UnmarkRecording(temporary_.descriptor());
    // The final mode goes on through the copy's descriptor, never its name.
    temporary_.setMode(ModeForTarget(target_, kNewOutputMode));
    QString notPlaced;
    // With hold on, the temporary and target name move into held_ unrenamed for takeHeld;
    // otherwise a failed rename deletes the copy and loses the output.
    if (holdOutput_) {
        held_ = PendingOutput(std::move(temporary_), target_);
    } else if (!temporary_.renameOver(target_, &notPlaced)) {
        discardTemporary();
        fail(notPlaced);
        return Finished::Lost;
    }
    // A cut output is still placed or held, but reported as Cut with the refused write's cause as
    // error.
    if (wasCut) {
        fail(cutBy);
        return Finished::Cut;
    }
    return Finished::Whole;
}

void AudioWriter::abort()
{
    // Unlike finish, nothing is completed: the encoder, converter, held output and temporary are
    // all dropped.
    held_.discard();
    encoder_.reset();
    converter_.reset();
    writeError_.clear();
    discardTemporary();
}

void AudioWriter::discardTemporary()
{
    temporary_.discard();
}
