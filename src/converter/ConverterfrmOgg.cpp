/*
 * Supplies the shared Ogg dialog's hooks: the starting rate and channels come from the window,
 * Target names the writer to format, and FormatApplied refreshes the Ogg box afterwards.
 */
#include "converter/ConverterfrmOgg.h"

#include "converter/ConverterfrmDialog.h"
#include "converter/FormatBox.h"
#include "platform/audio/AudioFile2.h"

ConverterfrmOgg::ConverterfrmOgg(ConverterfrmDialog& converter) : OggOptionsDialog(&converter), converter_(converter)
{
    setObjectName(QStringLiteral("ConverterfrmOgg"));
    LoadOptions(converter.Frequency, converter.Channels);
}

AudioFile2& ConverterfrmOgg::Target()
{
    return *converter_.FileW;
}

void ConverterfrmOgg::FormatApplied()
{
    converter_.txtOGGFormatString->setText(converter_.FileW->FormatString());
}
