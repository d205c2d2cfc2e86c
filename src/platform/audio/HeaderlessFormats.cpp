/*
 * Looks up the headerless table by extension, ignoring letter case: the wanted extension is
 * lowered, and every entry is stored lower case with its dot.
 */
#include "platform/audio/HeaderlessFormats.h"

#include <QFileInfo>

namespace {

const HeaderlessFormat kHeaderlessFormats[] = {
    {".vox", AudioCodec::OkiAdpcm, 8000, 1, 4, HeaderlessPacking::HighNibbleFirst},
    {".adpcm", AudioCodec::OkiAdpcm, 8000, 1, 4, HeaderlessPacking::HighNibbleFirst},
    {".raw", AudioCodec::Pcm, 44100, 2, 16, HeaderlessPacking::Interleaved},
    {".pcm", AudioCodec::Pcm, 44100, 2, 16, HeaderlessPacking::Interleaved},
    {".gsm", AudioCodec::Gsm610, 8000, 1, 0, HeaderlessPacking::GsmFrames},
    {".g721", AudioCodec::G721, 8000, 1, 4, HeaderlessPacking::LowBitsFirst},
    {".g723", AudioCodec::G723, 8000, 1, 3, HeaderlessPacking::LowBitsFirst},
    {".g726", AudioCodec::G726, 8000, 1, 4, HeaderlessPacking::LowBitsFirst},
};

}

std::optional<HeaderlessFormat> HeaderlessFormatForExtension(const QString& extension)
{
    const QString wanted = extension.toLower();
    // The table is scanned in order and the first matching entry is returned.
    for (const HeaderlessFormat& format : kHeaderlessFormats)
        if (wanted == QLatin1String(format.extension))
            return format;
    return std::nullopt;
}

std::optional<HeaderlessFormat> HeaderlessFormatForName(const QString& fileName)
{
    // The suffix is the text after the last dot, and the dot is added back, so "call.VOX" becomes
    // ".VOX", matches ".vox", and gives 8,000 Hz mono OKI ADPCM.
    const QString suffix = QFileInfo(fileName).suffix();
    // A name without a dot, such as "README", is never looked up.
    if (suffix.isEmpty())
        return std::nullopt;
    return HeaderlessFormatForExtension("." + suffix);
}

int HeaderlessSampleRate(const QString& extension, int otherwise)
{
    const std::optional<HeaderlessFormat> format = HeaderlessFormatForExtension(extension);
    // An extension not in the table, such as ".wav", gets the caller's otherwise value.
    return format ? format->sampleRate : otherwise;
}
