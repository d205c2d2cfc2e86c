#pragma once
// The converter's MP3 encoder options dialog, opened modally from the
// options panel. It edits the converter window's own settings object, so
// every opening shows what was applied (and the quality slider last moved);
// an apply gives the writer FileW the MP3 format of these settings and then
// the MP2 format made from them, and fills both format boxes of the panel.

#include "common/widgets/Mp3OptionsDialog.h"

class ConverterfrmDialog;

class ConverterfrmMP3 : public Mp3OptionsDialog {
    Q_OBJECT
public:
    explicit ConverterfrmMP3(ConverterfrmDialog& converter);

    void ApplyMP3Options() override;

    // The converter window's settings object; not ours.
    MP3LameSettings* MP3Lame;

protected:
    MP3LameSettings& Settings() override { return *MP3Lame; }

private:
    ConverterfrmDialog& converter_;
};
