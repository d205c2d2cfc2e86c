/*
 * Maps a record file type to its format dialog and runs that dialog modally. The dialog is deleted
 * when the function returns.
 */
#include "player/RecordFormatDialogs.h"

#include "player/RecordFileTypes.h"
#include "player/frmG726.h"
#include "player/frmMP3.h"
#include "player/frmRAW.h"
#include "player/frmVOX.h"
#include "player/frmWAV.h"

#include <memory>

void ShowRecordFormatDialog(int16_t fileType, AudioFile2& file, QLineEdit& text4, QWidget* owner)
{
    // Made afresh for each opening, so that every opening starts from the
    // dialog's defaults.
    std::unique_ptr<QDialog> dialog;
    switch (fileType) {
    case RecordFileType::Wav: dialog = std::make_unique<frmWAV>(file, text4, owner); break;
    case RecordFileType::Mp3: dialog = std::make_unique<frmMP3>(file, text4, owner); break;
    case RecordFileType::Vox: dialog = std::make_unique<frmVOX>(file, text4, owner); break;
    case RecordFileType::Raw: dialog = std::make_unique<frmRAW>(file, text4, owner); break;
    case RecordFileType::G726: dialog = std::make_unique<frmG726>(file, text4, owner); break;
    // An unknown type opens nothing and leaves the file object and the box untouched.
    default: return;
    }
    // Blocks until Ok, Cancel or the close box ends the dialog.
    dialog->exec();
}
