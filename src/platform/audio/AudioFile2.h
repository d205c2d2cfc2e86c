#pragma once
// The audio file component: opens any input file of the program and reads it
// as 16-bit PCM blocks, and (writing side) creates files in every output
// format. One object is either reading or writing at a time.
//
// Reading: OpenFile decodes with FFmpeg (see FfmpegReader.h); headerless files
// take their parameters from HeaderlessFormats.h. Only plain files are opened:
// a name is never handed to FFmpeg as a URL or protocol.
//
// Current format: SampleRate, Channels, BitsPerSample, RawCompression and
// FormatString describe the file last opened, the output family last set
// or the file last created, whichever came last (creating a file leaves the
// family set last as it was). A fresh object reports PCM, 44,100 Hz, 2
// channels, 16 bits, RawCompression 1. The status and format getters may be
// called while another thread writes the output (the CD grabber's worker);
// Length, Duration and the PCM format of the open input while another thread
// reads or seeks it (the player's seek worker).

#include "platform/audio/AudioBlock.h"
#include "platform/audio/AudioFormatInfo.h"
#include "platform/audio/OutputFormats.h"
#include "platform/audio/PendingOutput.h"

#include "platform/CallStatus.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class AudioWriter;
class FfmpegReader;

class AudioFile2 {
public:
    AudioFile2();
    ~AudioFile2();
    AudioFile2(const AudioFile2&) = delete;
    AudioFile2& operator=(const AudioFile2&) = delete;

    // Kept for the callers that set them. InitMode 2 marks the main window's
    // shared object, whose writer always writes the family set last.
    bool InitFlag() const { return initFlag_; }
    void SetInitFlag(bool flag) { initFlag_ = flag; }
    int InitMode() const { return initMode_; }
    void SetInitMode(int mode) { initMode_ = mode; }

    // ---- Reading -------------------------------------------------------
    // Closes whatever is open, then opens name for reading. mode and flags
    // are accepted as the callers pass them (0, 1). Returns Status().
    int OpenFile(const QString& name, int mode = 0, int flags = 1);
    // Closes the open input or finalises the open output; harmless when
    // nothing is open. An output that refused a block is finalised as it
    // stands (what was written before the failure) and replaces the file of
    // its name, with Status StatusCut and ErrorText naming the cause; one
    // that cannot be finalised leaves that file as it was (Status -1).
    void CloseFile();
    static constexpr int StatusCut = -2;
    bool IsReading() const;

    // Sample frames of the open input (0 when nothing is open). Exact for
    // constant-rate files and MP3 with a Xing/Info header; otherwise an
    // estimate that becomes exact once the file has been read to its end.
    int32_t Length() const;
    // Milliseconds of the open input; 0 when nothing is open.
    int32_t Duration() const;
    // Rate and channels of the PCM that ReadArray delivers (or, writing, that
    // WriteArray expects).
    int PCMSampleRate() const;
    int PCMChannels() const;
    // Up to frames sample frames from the read position; an empty block at
    // the end, on a decode error, or when nothing is open for reading.
    AudioBlock ReadArray(int frames);
    // Our own member: the same into block, whose samples' storage is kept
    // and reused, so that a copy loop allocates no block per turn.
    void ReadArray(int frames, AudioBlock& block);
    // Moves the read position to frame position (clamped to 0..Length) and
    // returns the frame reached. mode is accepted as the callers pass it (3).
    int32_t Seek(int32_t position, int mode = 3);
    // Ours: asked now and then during a long seek; once it answers true the
    // seek stops where it is (FfmpegReader::setInterrupt).
    void SetSeekInterrupt(std::function<bool()> interrupted);
    // Ours: makes the open input ready for a quick first seek in the
    // background (FfmpegReader::prepareSeeking).
    void PrepareSeeking();

    // ---- Result of the last step ----------------------------------------
    // Negative after a failed step; 0 otherwise.
    int Status() const
    {
        std::lock_guard lock(stateMutex_);
        return status_.code();
    }
    // A readable reason for the last failure; empty after success.
    QString ErrorText() const
    {
        std::lock_guard lock(stateMutex_);
        return status_.text();
    }

    // ---- Current format --------------------------------------------------
    QString FormatString() const
    {
        std::lock_guard lock(stateMutex_);
        return formatString_;
    }
    int SampleRate() const { return CurrentFormat().sampleRate; }
    int Channels() const { return CurrentFormat().channels; }
    int BitsPerSample() const { return CurrentFormat().bitsPerSample; }
    // 1 PCM, 2 A-law, 3 mu-law (the RAW family's compression numbers).
    int RawCompression() const;
    AudioFormatInfo CurrentFormat() const
    {
        std::lock_guard lock(stateMutex_);
        return current_;
    }

    // Ours, for the writing side: makes format the current one (its text
    // becomes FormatString) and clears the status.
    void SetCurrentFormat(const AudioFormatInfo& format);
    // Ours, for the writing side: a format the encoder cannot make. The
    // format text becomes empty and Status negative; the numbers stay.
    void RefuseCurrentFormat(const QString& errorText);

    // ---- Writing (AudioFile2Writing.cpp; the rules are in AudioWriter.h and
    // OutputFormats.h) ---------------------------------------------------
    // Closes whatever is open and creates name in the format its extension
    // names (.wav, .mp3, .mp2, .ogg, .wma, .vox, .raw/.pcm, .g721/.g723/
    // .g726), else in the family set last; with InitMode 2 always in the
    // family set last. mode is accepted as the callers pass it (0). Returns
    // Status(). PCMSampleRate/PCMChannels then give the output's format.
    int CreateFile(const QString& name, int mode = 0);
    // The files created from now on are recordings: a copy left by a kill
    // is kept by the sweep, not removed (AudioWriter::setRecording).
    void SetCreatesRecordings(bool on);
    // The PCM format of blocks that carry none of their own; by default the
    // created file's. May come before or after CreateFile.
    void SetInputFormat(int sampleRate, int channels);
    // Appends a block (resampled and mixed to the output's format). False
    // when the output could not take it (a full disk): the block is lost and
    // the file stays open but takes no more blocks.
    bool WriteArray(const AudioBlock& block);
    // Ours: the same for count interleaved samples of the given format held
    // in the caller's own buffer (no block is made of them).
    bool WriteSamples(const int16_t* samples, size_t count, int sampleRate, int channels);
    // Ours: discards the output being written; an existing file of its name
    // stays as it was. For callers that must not keep a partial output.
    void AbortFile();
    bool IsWriting() const;
    // Ours: while set, closing an output leaves it complete in its hidden
    // temporary for TakeHeldOutput instead of renaming it (AudioWriter.h).
    void SetHoldOutput(bool hold);
    PendingOutput TakeHeldOutput();

    // Format setters: each replaces its family's setting and makes it the
    // current format. One the encoder cannot make leaves Status negative and
    // FormatString empty. They return Status().
    int SetFormatPCM(int sampleRate, int channels, int bits);
    int SetFormatPCMFreq(int sampleRate, int channels, int bits);
    // The format of a WAV file (its codec, rate and channels).
    int SetFormatFromFile(const QString& templateFile);
    // Asks for a WAV format with our format chooser (WavFormatChooser.h).
    // Cancel changes nothing; chosen tells which happened.
    int SetFormatFromMenu(bool& chosen);
    int SetFormatADPCM(int sampleRate, int channels);
    int SetFormatGSM(int sampleRate);
    int SetFormatDSP();
    int SetFormatVOX(int sampleRate);
    // compression 1 PCM 16 bit, 2 A-law, 3 mu-law; bits 16 is accepted for
    // every compression (the callers pass it), 8 for A-law and mu-law.
    int SetFormatRAW(int compression, int sampleRate, int channels, int bits);
    int SetFormatG721(int sampleRate);
    int SetFormatG723(int sampleRate, int bits);
    int SetFormatG726(int sampleRate, int bits);
    int SetFormatMP3(int sampleRate, int kbps, int channels);
    // Copies the settings: the caller may change or release its object.
    int SetFormatMP3Lame(const MP3LameSettings& settings);
    // mode 1 mono, 2 stereo, 3 joint, 4 forced joint, 5 dual channel.
    int SetFormatMP2(int sampleRate, int kbps, int mode);
    // Kbit/s; minKbps/maxKbps 0 = unset. quality -1: bit-rate mode;
    // 0..1000: the quality level times 100.
    int SetFormatOggVorbis(int sampleRate, int channels, int nominalKbps, int minKbps, int maxKbps, int quality);
    bool IsAvailableFormatOggVorbis(int sampleRate, int channels, int nominalKbps, int minKbps, int maxKbps) const;
    // Profiles 0..51 of WmaProfiles.h.
    int SetFormatWMA(int profile);

    // Ours, for a writer that makes an output beside another's: the format
    // CreateFile(name) would write (nothing when it would refuse), every
    // family's setting taken from another object, and one family's setting
    // given whole.
    std::optional<OutputFormat> OutputFormatFor(const QString& name) const;
    void CopyOutputSettings(const AudioFile2& from);
    int SetOutputFormat(const OutputFormat& format) { return applyOutputFormat(format); }

private:
    void setStatus(int status, const QString& errorText = QString());
    void closeReader();
    void closeWriter();
    int applyOutputFormat(const OutputFormat& format);
    AudioWriter& writer();

    bool initFlag_ = false;
    int initMode_ = 0;
    // Guards the status and the current format against a writing thread.
    mutable std::mutex stateMutex_;
    CallStatus status_;
    AudioFormatInfo current_;
    QString formatString_;
    std::unique_ptr<FfmpegReader> reader_;
    // The open input's length and PCM format as its reader last gave them,
    // so that asking for them never calls into a reader another thread uses.
    std::atomic<int64_t> readLength_{0};
    int readRate_ = 0;
    int readChannels_ = 0;
    std::unique_ptr<AudioWriter> writer_;
};
