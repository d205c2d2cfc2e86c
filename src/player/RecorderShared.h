#pragma once
// What the recorder's dialogs share with the main window: its recorder and
// file objects and the three numbers they hand back and forth.

#include <cstdint>

class AudioFile2;
class AudioRecord2;

struct RecorderShared {
    AudioRecord2& AudioRecord;
    AudioFile2& AudioFile;
    int16_t& FileType;   // 1 WAV, 2 MP3, 3 VOX, 4 RAW, 5 G.726
    int16_t& flgRecord;  // -1 after OK in the set-up dialog
    int16_t& CountSrc;   // the last mixer line shown, at most 7; negative for none
};
