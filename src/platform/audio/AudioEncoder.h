#pragma once
// One encoder back end: takes interleaved 16-bit PCM at its own rate and
// channel count and writes one output file. The writer (AudioWriter) opens it
// on the descriptor of a temporary file, feeds it blocks and either finishes it or drops it.

#include <QString>

#include <cstdint>

class AudioEncoder {
public:
    virtual ~AudioEncoder() = default;

    // Writes what must come first into file, the copy the writer holds open
    // (OutputOpening.h), never reopened by a name; the encoder writes
    // through a descriptor of its own on it. False on failure, with error()
    // telling why.
    virtual bool open(int file) = 0;
    // Encodes frames sample frames of sampleRate()/channels() PCM. False when
    // the output could not take them (that block is lost; the encoder stays
    // usable).
    virtual bool write(const int16_t* samples, int frames) = 0;
    // Flushes the encoder, completes headers and closes the file. False when
    // the file could not be completed.
    virtual bool finish() = 0;
    // Completes a file whose writing stopped at a failed write (a full
    // disk): the encoder's tail is dropped, since it would follow the lost
    // block and needs room the disk lacks, and only what is completed in
    // place (headers at the start) is done. False when even that failed.
    virtual bool finishCut() { return finish(); }

    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    QString error() const { return error_; }

protected:
    AudioEncoder(int sampleRate, int channels) : sampleRate_(sampleRate), channels_(channels) {}
    bool fail(const QString& why)
    {
        error_ = why;
        return false;
    }

private:
    int sampleRate_;
    int channels_;
    QString error_;
};
