/*
 * Builds sine test tones as interleaved 16-bit blocks, writes them through an AudioFile2 writer,
 * reads a whole file back into one sample buffer, and estimates the first channel's frequency from
 * its rising zero crossings. A round-trip test chains them: ToneBlocks feeds WriteBlocks, and the
 * result of ReadAll feeds DominantFrequency.
 */
#include "ToneFixtures.h"

#include "platform/audio/AudioFile2.h"

#include <cmath>
#include <numbers>

std::vector<AudioBlock> ToneBlocks(double hz, double seconds, int sampleRate, int channels, int blockFrames)
{
    // Total frames rounded to the nearest frame; 0.5 s at 44100 Hz gives 22050 frames.
    const int total = int(std::lround(seconds * sampleRate));
    std::vector<AudioBlock> blocks;
    for (int start = 0; start < total; start += blockFrames) {
        AudioBlock block;
        block.sampleRate = sampleRate;
        block.channels = channels;
        // The last block may be short; 22050 frames in blocks of 1000 give 22 full blocks and one
        // of 50.
        const int frames = std::min(blockFrames, total - start);
        for (int i = 0; i < frames; ++i) {
            // Time comes from the absolute frame index, so the phase carries on across block
            // boundaries.
            const double t = double(start + i) / sampleRate;
            // An amplitude of 16384 is half of int16 full scale, so the rounded sine never
            // overflows.
            const auto v = int16_t(std::lround(16384.0 * std::sin(2 * std::numbers::pi * hz * t)));
            for (int c = 0; c < channels; ++c)
                block.samples.push_back(v);
        }
        blocks.push_back(std::move(block));
    }
    return blocks;
}

bool WriteBlocks(AudioFile2& writer, const std::vector<AudioBlock>& blocks)
{
    bool ok = true;
    for (const AudioBlock& block : blocks)
        ok = writer.WriteArray(block) && ok;
    return ok;
}

DecodedAudio ReadAll(const QString& path)
{
    DecodedAudio audio;
    AudioFile2 reader;
    // On a failed open, opened stays false and the result has no samples.
    if (reader.OpenFile(path, 0, 1) < 0)
        return audio;
    audio.opened = true;
    audio.sampleRate = reader.PCMSampleRate();
    audio.channels = reader.PCMChannels();
    for (;;) {
        const AudioBlock block = reader.ReadArray(8192);
        // The reader's first empty block ends the loop.
        if (block.empty())
            break;
        audio.samples.insert(audio.samples.end(), block.samples.begin(), block.samples.end());
    }
    return audio;
}

double DominantFrequency(const DecodedAudio& audio)
{
    const int frames = audio.frames();
    // Only the middle half is measured; 88200 frames give frames 22050 to 66150.
    const int from = frames / 4;
    const int to = frames * 3 / 4;
    if (to - from < 2 || audio.sampleRate <= 0)
        return 0;
    // Rising crossings with a dead band, so codec noise near zero does not
    // count twice.
    constexpr int kBand = 3000;
    int crossings = 0;
    int first = -1;
    int last = -1;
    bool low = false;
    for (int i = from; i < to; ++i) {
        // The first channel's sample of frame i sits at index i * channels in the interleaved
        // buffer.
        const int16_t v = audio.samples[size_t(i) * audio.channels];
        // A rise counts only after the signal has been below -3000, so it must cross the whole
        // band between two counts.
        if (v < -kBand) {
            low = true;
        } else if (low && v > kBand) {
            low = false;
            if (first < 0)
                first = i;
            last = i;
            ++crossings;
        }
    }
    // A single crossing spans no period, so no frequency can be derived from it.
    if (crossings < 2)
        return 0;
    // crossings - 1 periods lie between the first and last crossing; at 1 kHz and 44100 Hz, 501
    // crossings 22050 frames apart give 500 * 44100 / 22050 = 1000 Hz.
    return double(crossings - 1) * audio.sampleRate / double(last - first);
}
