#pragma once
// The five types a recording can be written as: the filters of the target
// dialog (numbered 1 to 5, the number being FileType) and the output format
// each type starts from when the set-up dialog opens.

#include <QString>

#include <cstdint>

class AudioFile2;

namespace RecordFileType {
constexpr int16_t Wav = 1;
constexpr int16_t Mp3 = 2;
constexpr int16_t Vox = 3;
constexpr int16_t Raw = 4;
constexpr int16_t G726 = 5;
}

// "Wav files (*.wav)|*.wav|MP3 files (*.mp3)|...|G726 files (*.g726)|*.g726"
const QString& RecordFileFilter();

// Sets on file the starting format of fileType (a type outside 2..5 counts as
// WAV), built from the file's current format, or from a fresh object's
// (44,100 Hz, 2 channels, 16 bits) when the type cannot take the current
// one. Returns the file's Status.
int SetDefaultRecordFormat(AudioFile2& file, int16_t fileType);

// The rate every reader takes a .vox at, ours included: a file of Dialogic
// ADPCM records no rate of its own, so a VOX recording is written at this
// one (mono), whatever the file object or the VOX dialog held before.
int VoxSampleRate();

// The one rate the G.726 encoder takes.
constexpr int G726SampleRate = 8000;
constexpr int G726DefaultBits = 4;
constexpr int Mp3DefaultKbps = 128;
