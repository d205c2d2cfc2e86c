#pragma once
// The ripper's MP3 encoder options dialog ("MP3 Lame 3.91 Encoder Option"),
// the shared MP3 dialog with the ripper's texts, opening on "Alt-Preset"
// with "Fast Standard". It owns its settings object: made when it opens and
// anew at every apply, so each opening shows the defaults of a fresh object
// and a preset, an alternative preset or a command line always lands on the
// encoder's defaults. An apply gives the ripper's output file that MP3
// format, nothing else.
//
// Settings the encoder cannot make (8,000 Hz at 320 kbit/s) are refused
// with "Incorrect format": the output file keeps the MP3 format it had, so
// the next rip does not fail on it.
//
// Opened modally by RipfrmMain, owned by it; it reaches the output file
// through the window's public member.

#include "common/widgets/Mp3OptionsDialog.h"

#include <memory>

class RipfrmMain;

class RipfrmMP3 : public Mp3OptionsDialog {
    Q_OBJECT
public:
    explicit RipfrmMP3(RipfrmMain* ripper);
    ~RipfrmMP3() override;

    void ApplyMP3Options() override;

    std::unique_ptr<MP3LameSettings> MP3Lame;

protected:
    MP3LameSettings& Settings() override { return *MP3Lame; }

    RipfrmMain* ripper_;
};
