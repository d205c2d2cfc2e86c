#pragma once
// The ripper's Ogg Vorbis options dialog ("Ogg Vorbis Option"), the shared
// Ogg Vorbis dialog on the ripper's output file. Every opening starts from
// 44,100 Hz stereo at a constant 128 kbit/s (quality 300 waiting), whatever
// was applied before; a refused format shows "Incorrect format", keeps the
// dialog open and the output file's format as it was.
//
// Opened modally by RipfrmMain, owned by it; it reaches the output file
// through the window's public member.

#include "common/widgets/OggOptionsDialog.h"

class RipfrmMain;

class RipfrmOgg : public OggOptionsDialog {
    Q_OBJECT
public:
    explicit RipfrmOgg(RipfrmMain* ripper);

protected:
    AudioFile2& Target() override;

    RipfrmMain* ripper_;
};
