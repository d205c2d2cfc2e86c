#pragma once
// A small mono 16-bit WAV fixture, written with libsndfile.

#include <QString>

#include <vector>

// Writes samples as a mono 16-bit PCM WAV at path; false on failure.
bool WriteMonoWav(const QString& path, const std::vector<short>& samples, int sampleRate = 8000);
