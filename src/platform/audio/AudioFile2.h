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
// FormatString describe the file last opened or the output family last set,
// whichever came last. A fresh object reports PCM, 44,100 Hz, 2 channels,
// 16 bits, RawCompression 1.

#include "AudioBlock.h"
#include "AudioFormatInfo.h"

#include <QString>

#include <cstdint>
#include <memory>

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
    // nothing is open.
    void CloseFile();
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
    // Moves the read position to frame position (clamped to 0..Length) and
    // returns the frame reached. mode is accepted as the callers pass it (3).
    int32_t Seek(int32_t position, int mode = 3);

    // ---- Result of the last step ----------------------------------------
    // Negative after a failed step; 0 otherwise.
    int Status() const { return status_; }
    // A readable reason for the last failure; empty after success.
    QString ErrorText() const { return errorText_; }

    // ---- Current format --------------------------------------------------
    QString FormatString() const { return formatString_; }
    int SampleRate() const { return current_.sampleRate; }
    int Channels() const { return current_.channels; }
    int BitsPerSample() const { return current_.bitsPerSample; }
    // 1 PCM, 2 A-law, 3 mu-law (the RAW family's compression numbers).
    int RawCompression() const;
    AudioFormatInfo CurrentFormat() const { return current_; }

    // Ours, for the writing side: makes format the current one (its text
    // becomes FormatString) and clears the status.
    void SetCurrentFormat(const AudioFormatInfo& format);
    // Ours, for the writing side: a format the encoder cannot make. The
    // format text becomes empty and Status negative; the numbers stay.
    void RefuseCurrentFormat(const QString& errorText);

    // ---- Writing ---------------------------------------------------------
    // (CreateFile, WriteArray, AbortFile, SetInputFormat and the SetFormat*
    // family live in the writing side's files.)

private:
    void setStatus(int status, const QString& errorText = QString());
    void closeReader();

    bool initFlag_ = false;
    int initMode_ = 0;
    int status_ = 0;
    QString errorText_;
    AudioFormatInfo current_;
    QString formatString_;
    std::unique_ptr<FfmpegReader> reader_;
};
