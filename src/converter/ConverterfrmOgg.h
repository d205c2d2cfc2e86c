#pragma once
// The converter's Ogg Vorbis options dialog, opened modally from the options
// panel. It starts from the panel's rate and channels (and changes neither),
// sets the format on the writer FileW and shows it in the panel's Ogg box.

#include "common/widgets/OggOptionsDialog.h"

class ConverterfrmDialog;

class ConverterfrmOgg : public OggOptionsDialog {
    Q_OBJECT
public:
    explicit ConverterfrmOgg(ConverterfrmDialog& converter);

protected:
    AudioFile2& Target() override;
    void FormatApplied() override;

private:
    ConverterfrmDialog& converter_;
};
