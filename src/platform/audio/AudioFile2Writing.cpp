// The writing members of AudioFile2: each forwards to the AudioWriter and
// keeps the object's status and current format.

#include "platform/audio/AudioFile2.h"

#include "platform/audio/AudioWriter.h"
#include "platform/audio/CodecModule.h"
#include "platform/audio/WavFormatChooser.h"

#include <sndfile.h>  // its constants only

// Creates the AudioWriter on first use, so that formats, input format, recording and hold settings
// given before any file exists go into the same writer that CreateFile later opens. Members that
// only ask or discard (IsWriting, AbortFile, TakeHeldOutput, OutputFormatFor) test writer_
// instead, so they never create one.
AudioWriter& AudioFile2::writer()
{
    if (!writer_)
        writer_ = std::make_unique<AudioWriter>();
    return *writer_;
}

bool AudioFile2::IsWriting() const
{
    return writer_ && writer_->isOpen();
}

// Does nothing when no output is open, so an earlier status stays as it was. Otherwise the
// writer's finish result picks the status: 0 for a whole file, StatusCut with the writer's error
// when the output was cut but still placed or held, and -1 with the error when the output was
// lost.
void AudioFile2::closeWriter()
{
    if (!IsWriting())
        return;
    switch (writer_->finish()) {
    case AudioWriter::Finished::Whole: setStatus(0); break;
    case AudioWriter::Finished::Cut: setStatus(StatusCut, writer_->error()); break;
    case AudioWriter::Finished::Lost: setStatus(-1, writer_->error()); break;
    }
}

// The mode argument is ignored. Any open file is closed first. With initMode_ 2 the writer takes
// the family set last instead of the one the name's extension gives. On failure the status carries
// the writer's error, which is read after writer() has made sure writer_ exists.
int AudioFile2::CreateFile(const QString& name, int /*mode*/)
{
    CloseFile();
    if (!writer().create(name, initMode_ == 2)) {
        setStatus(-1, writer_->error());
        return Status();
    }
    // The created file is the current format now (a .wav after MP3 options
    // reports WAV); the family set last stays as it was.
    SetCurrentFormat(writer_->outputInfo());
    return Status();
}

void AudioFile2::SetCreatesRecordings(bool on)
{
    writer().setRecording(on);
}

void AudioFile2::SetInputFormat(int sampleRate, int channels)
{
    writer().setInputFormat(sampleRate, channels);
}

// The block's size is its total sample count across channels, not its frame count, and is passed
// with the block's own rate and channels.
bool AudioFile2::WriteArray(const AudioBlock& block)
{
    return WriteSamples(block.samples.data(), block.samples.size(), block.sampleRate, block.channels);
}

// count is interleaved samples. A sampleRate or channels of 0 makes the writer use the format
// given to SetInputFormat. Success sets status 0, so a good write clears the error of an earlier
// one.
bool AudioFile2::WriteSamples(const int16_t* samples, size_t count, int sampleRate, int channels)
{
    if (!IsWriting()) {
        setStatus(-1, "No output file is open");
        return false;
    }
    if (!writer_->write(samples, count, sampleRate, channels)) {
        setStatus(-1, writer_->error());
        return false;
    }
    setStatus(0);
    return true;
}

// Leaves the status untouched; the writer drops its encoder and temporary copy, and any output
// held for TakeHeldOutput too.
void AudioFile2::AbortFile()
{
    if (writer_)
        writer_->abort();
}

void AudioFile2::SetHoldOutput(bool hold)
{
    writer().setHoldOutput(hold);
}

// Hands over the output that finish kept back while SetHoldOutput was on; an empty PendingOutput
// when no writer exists.
PendingOutput AudioFile2::TakeHeldOutput()
{
    return writer_ ? writer_->takeHeld() : PendingOutput();
}

// The writer stores the format in its family's slot and makes that family the last one set even
// when it refuses it. A non-empty refusal marks the current format refused; otherwise the current
// format becomes the description of the new settings. Either way the status as it stands after
// that call is returned.
int AudioFile2::applyOutputFormat(const OutputFormat& format)
{
    const QString refusal = writer().setFormat(format);
    if (!refusal.isEmpty()) {
        RefuseCurrentFormat(refusal);
        return Status();
    }
    SetCurrentFormat(DescribeOutput(format));
    return Status();
}

// PcmWavSubtype gives the libsndfile subtype for bits, and OR-ing it with SF_FORMAT_WAV forms the
// complete format word, container in the type bits and subtype in the low bits.
int AudioFile2::SetFormatPCM(int sampleRate, int channels, int bits)
{
    return applyOutputFormat(WavOutput{SF_FORMAT_WAV | PcmWavSubtype(bits), sampleRate, channels});
}

int AudioFile2::SetFormatPCMFreq(int sampleRate, int channels, int bits)
{
    return SetFormatPCM(sampleRate, channels, bits);
}

// The template's format comes from libsndfile through the codec module. Only WAV and WAVEX
// containers pass: masking SF_FORMAT_WAV | SF_FORMAT_PCM_16 with SF_FORMAT_TYPEMASK leaves
// SF_FORMAT_WAV, while an AIFF template leaves SF_FORMAT_AIFF and is refused. Without a module,
// container is 0 and is refused too.
int AudioFile2::SetFormatFromFile(const QString& templateFile)
{
    QString why;
    const CodecModuleEntries* module = CodecModule(&why);
    const std::optional<SoundFileFormat> found = module ? module->soundFileFormat(templateFile) : std::nullopt;
    const int container = found ? found->format & SF_FORMAT_TYPEMASK : 0;
    if (container != SF_FORMAT_WAV && container != SF_FORMAT_WAVEX) {
        // The WAV family is the one set, and refused: a WAV then created
        // fails rather than take another format.
        writer().setFormat(WavOutput{0, 0, 0});
        // When the module could not be loaded, the refusal shown is the reason CodecModule gave
        // instead of the template's name.
        RefuseCurrentFormat(module ? "Not a WAV file libsndfile reads: " + templateFile : why);
        return Status();
    }
    // The template's whole format word, rate and channels carry over, so a non-PCM WAV subtype is
    // kept as it is.
    return applyOutputFormat(WavOutput{found->format, found->sampleRate, found->channels});
}

// Cancelling sets chosen false and returns the status unchanged, with nothing stored in the
// writer.
int AudioFile2::SetFormatFromMenu(bool& chosen)
{
    // get_if gives null when the WAV slot holds another alternative, and the chooser then starts
    // from WavOutput defaults.
    const WavOutput* current = std::get_if<WavOutput>(&writer().format(OutputFamily::Wav));
    const std::optional<WavOutput> choice = WavFormatChooser::Ask(current ? *current : WavOutput{});
    chosen = choice.has_value();
    if (!chosen)
        return Status();
    return applyOutputFormat(*choice);
}

int AudioFile2::SetFormatADPCM(int sampleRate, int channels)
{
    return applyOutputFormat(WavOutput{SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, sampleRate, channels});
}

// GSM 6.10 is always written mono.
int AudioFile2::SetFormatGSM(int sampleRate)
{
    return applyOutputFormat(WavOutput{SF_FORMAT_WAV | SF_FORMAT_GSM610, sampleRate, 1});
}

// Fixed settings: G.721 in WAV, 8000 Hz, mono.
int AudioFile2::SetFormatDSP()
{
    return applyOutputFormat(WavOutput{SF_FORMAT_WAV | SF_FORMAT_G721_32, 8000, 1});
}

int AudioFile2::SetFormatVOX(int sampleRate)
{
    return applyOutputFormat(VoxOutput{sampleRate});
}

// The compression is kept only for 16 bits, or for 8 bits with a compression other than 1;
// otherwise 0 is stored. Examples: bits 8, compression 1 gives 0; bits 8, compression 2 gives 2;
// bits 24 gives 0.
int AudioFile2::SetFormatRAW(int compression, int sampleRate, int channels, int bits)
{
    const bool bitsFit = bits == 16 || (bits == 8 && compression != 1);
    return applyOutputFormat(RawOutput{bitsFit ? compression : 0, sampleRate, channels});
}

// G.721 always uses 4-bit codewords.
int AudioFile2::SetFormatG721(int sampleRate)
{
    return applyOutputFormat(G72xOutput{AudioCodec::G721, sampleRate, 4});
}

// Bits other than 3 or 5 are replaced by 0 before the format is stored, so 4 stores 0.
int AudioFile2::SetFormatG723(int sampleRate, int bits)
{
    // G.723 is the 24 and 40 kbit/s pair of the ADPCM family.
    return applyOutputFormat(G72xOutput{AudioCodec::G723, sampleRate, (bits == 3 || bits == 5) ? bits : 0});
}

// bits goes in unchecked; any limit comes from the writer's refusal of the format.
int AudioFile2::SetFormatG726(int sampleRate, int bits)
{
    return applyOutputFormat(G72xOutput{AudioCodec::G726, sampleRate, bits});
}

// Only rate, bitrate and channels are set; every other field keeps its MP3LameSettings default.
// channels is narrowed to int16_t.
int AudioFile2::SetFormatMP3(int sampleRate, int kbps, int channels)
{
    MP3LameSettings settings;
    settings.Frequency = sampleRate;
    settings.Bitrate = kbps;
    settings.Channels = static_cast<int16_t>(channels);
    return applyOutputFormat(Mp3Output{settings});
}

int AudioFile2::SetFormatMP3Lame(const MP3LameSettings& settings)
{
    return applyOutputFormat(Mp3Output{settings});
}

int AudioFile2::SetFormatMP2(int sampleRate, int kbps, int mode)
{
    return applyOutputFormat(Mp2Output{sampleRate, kbps, mode});
}

int AudioFile2::SetFormatOggVorbis(int sampleRate, int channels, int nominalKbps, int minKbps, int maxKbps,
    int quality)
{
    return applyOutputFormat(OggOutput{sampleRate, channels, nominalKbps, minKbps, maxKbps, quality});
}

// Only asks RefusalOf, passing quality -1; nothing is stored and no writer is created.
bool AudioFile2::IsAvailableFormatOggVorbis(int sampleRate, int channels, int nominalKbps, int minKbps,
    int maxKbps) const
{
    return RefusalOf(OggOutput{sampleRate, channels, nominalKbps, minKbps, maxKbps, -1}).isEmpty();
}

int AudioFile2::SetFormatWMA(int profile)
{
    return applyOutputFormat(WmaOutput{profile});
}

// Without a writer, a fresh AudioWriter answers from the defaults its constructor sets for every
// family. The result is empty when the chosen family's format is refused.
std::optional<OutputFormat> AudioFile2::OutputFormatFor(const QString& name) const
{
    if (!writer_)
        return AudioWriter().formatFor(name, initMode_ == 2);
    return writer_->formatFor(name, initMode_ == 2);
}

// Each setFormat here recomputes the refusal for this object. The loop leaves the last family set
// at the final family index, so the source's last family is applied again to make it the last here
// too and to update the current format and status.
void AudioFile2::CopyOutputSettings(const AudioFile2& from)
{
    const AudioWriter fresh;
    const AudioWriter& source = from.writer_ ? *from.writer_ : fresh;
    for (int f = 0; f < kOutputFamilyCount; ++f)
        writer().setFormat(source.format(static_cast<OutputFamily>(f)));
    // The family set last is the source's too.
    applyOutputFormat(source.format(source.lastFamily()));
}

