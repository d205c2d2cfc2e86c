#pragma once
// One output of the conversion batch in the making: the reader of its
// input, the writer of its file and the copy between them (OutputCopy).
// The batch holds one in hand at a time (ConversionJob): its own, over the
// window's reader and writer, or one made early and taken over
// (ConversionEarlyOutput), over a reader and writer of its own whose writer
// holds the output in a hidden temporary until it is published.

#include "converter/OutputCopy.h"

#include <cstdint>
#include <functional>

class AudioFile2;
class WorkerPool;

class ConversionOutput {
public:
    // The batch's own output, which the outputs made early do not number.
    static constexpr int64_t OwnOutput = -1;

    // The copy runs on threads; report is called on the copy's thread
    // (OutputCopy). reader and writer outlive the object.
    ConversionOutput(AudioFile2& reader, AudioFile2& writer, WorkerPool& threads, std::function<void()> report,
                     int ringSize = ConversionInputPrefetch::RingSize, int64_t id = OwnOutput);
    virtual ~ConversionOutput();
    ConversionOutput(const ConversionOutput&) = delete;
    ConversionOutput& operator=(const ConversionOutput&) = delete;

    int64_t id() const { return id_; }
    // Made early: its writer holds the output until it is published.
    bool madeEarly() const { return id_ != OwnOutput; }
    AudioFile2& reader() { return reader_; }
    AudioFile2& writer() { return writer_; }
    OutputCopy& copy() { return copy_; }
    const OutputCopy& copy() const { return copy_; }

private:
    int64_t id_;
    AudioFile2& reader_;
    AudioFile2& writer_;
    OutputCopy copy_;
};
