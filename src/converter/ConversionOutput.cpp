/*
 * Stores the output's id, reader and writer, and builds its copy from the report callback, ring
 * size and worker pool.
 */
#include "converter/ConversionOutput.h"

ConversionOutput::ConversionOutput(AudioFile2& reader, AudioFile2& writer, WorkerPool& threads,
                                   std::function<void()> report, int ringSize, int64_t id)
    : id_(id), reader_(reader), writer_(writer), copy_(std::move(report), ringSize, &threads)
{
}

ConversionOutput::~ConversionOutput() = default;
