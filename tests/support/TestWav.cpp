/*
 * Writes 16-bit WAV fixtures through libsndfile: each function fills an SF_INFO with rate,
 * channels and format, opens the path for writing and writes all samples. It reports success only
 * when the close succeeds and the whole count was written.
 */
#include "support/TestWav.h"

#include <sndfile.h>

bool WriteMonoWav(const QString& path, const std::vector<short>& samples, int sampleRate)
{
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.toLocal8Bit().constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    const sf_count_t written = sf_write_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    return sf_close(file) == 0 && written == static_cast<sf_count_t>(samples.size());
}

bool WriteWav(const QString& path, const AudioBlock& block, int subtype)
{
    SF_INFO info{};
    info.samplerate = block.sampleRate;
    info.channels = block.channels;
    // A subtype of 0 falls back to 16-bit PCM; any other value is OR-ed into the WAV major format
    // as it is.
    info.format = SF_FORMAT_WAV | (subtype ? subtype : SF_FORMAT_PCM_16);
    SNDFILE* file = sf_open(path.toLocal8Bit().constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    const sf_count_t written = sf_writef_short(file, block.samples.data(), block.frames());
    return sf_close(file) == 0 && written == block.frames();
}
