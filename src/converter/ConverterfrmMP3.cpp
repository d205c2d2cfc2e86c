/*
 * Binds the shared MP3 options dialog to the converter window. It borrows the window's settings
 * object and writer, and loads the options when it is built. On apply it writes the MP3 format and
 * then the MP2 format, and fills both format texts.
 */
#include "converter/ConverterfrmMP3.h"

#include "converter/ConverterfrmDialog.h"
#include "converter/FormatBox.h"
#include "platform/audio/AudioFile2.h"
#include "platform/audio/MP3LameSettings.h"

// MP3Lame borrows the settings that the window owns, so the window has to outlive the dialog; the
// dialog is opened modally.
ConverterfrmMP3::ConverterfrmMP3(ConverterfrmDialog& converter)
    : Mp3OptionsDialog(ConverterMp3Texts, &converter), MP3Lame(converter.MP3Lame.get()), converter_(converter)
{
    setObjectName(QStringLiteral("ConverterfrmMP3"));
    LoadOptions();
}

void ConverterfrmMP3::ApplyMP3Options()
{
    ApplyShowingTab();
    AudioFile2& writer = *converter_.FileW;
    writer.SetFormatMP3Lame(*MP3Lame);
    converter_.txtMP3FormatString->setText(writer.FormatString());
    // The MP2 output follows the MP3 settings; its format is the writer's
    // current one afterwards.
    writer.SetFormatMP2(MP3Lame->Frequency, MP3Lame->Bitrate, Mp2ModeFor(*MP3Lame));
    converter_.txtMP2FormatString->setText(writer.FormatString());
}
