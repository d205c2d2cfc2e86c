#pragma once
// Small audio files written in the tests with the same libraries the program
// reads them with, so that each round trip checks our reader against a real
// encoder.

#include <QString>

#include <cstdint>
#include <vector>

// A deterministic signal: a tone per channel with a slow sweep, at 1/4 of
// full scale, so that lossy codecs keep it recognisable.
std::vector<int16_t> TestSignal(int frames, int channels, int rate);

// libsndfile: format is a full SF_FORMAT_* value (major | subtype).
bool WriteSndfile(const QString& path, int format, int rate, int channels,
                  const std::vector<int16_t>& samples);
// LAME; cbrKbps > 0 gives CBR, else VBR quality 4. withInfoTag writes the
// Xing/Info frame at the start.
bool WriteMp3(const QString& path, int rate, int channels, int cbrKbps,
              const std::vector<int16_t>& samples, bool withInfoTag = true);
// libvorbis (through FFmpeg) in Ogg, managed bit rate (kbps).
bool WriteOggVorbis(const QString& path, int rate, int channels, int kbps,
                    const std::vector<int16_t>& samples);
// FFmpeg: an encoder (e.g. "wmav2", "mp2", "pcm_s16le") in a container
// ("asf", "avi", "mpeg"), or with an empty container the bare packets one
// after another (headerless files). codeSize is passed to g726 encoders.
bool WriteWithFfmpeg(const QString& path, const char* container, const char* encoder,
                     int rate, int channels, int bitRate,
                     const std::vector<int16_t>& samples, int codeSize = 0);

// Root-mean-square difference of two signals over their common part, as a
// fraction of full scale.
double RmsDifference(const std::vector<int16_t>& a, const std::vector<int16_t>& b);
// The lag (in frames, within ±maxLag) at which b best matches a.
int BestLag(const std::vector<int16_t>& a, const std::vector<int16_t>& b, int channels, int maxLag);
