#pragma once
// Small 16-bit WAV fixtures, written with libsndfile.

#include "platform/audio/AudioBlock.h"

#include <QString>

#include <vector>

// Writes samples as a mono 16-bit PCM WAV at path; false on failure.
bool WriteMonoWav(const QString& path, const std::vector<short>& samples, int sampleRate = 8000);
// Writes a block as a WAV of its rate and channels, 16-bit PCM or in
// another of libsndfile's WAV encodings (an SF_FORMAT_ subtype); false on
// failure.
bool WriteWav(const QString& path, const AudioBlock& block, int subtype = 0);
