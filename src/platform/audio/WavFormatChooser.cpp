/*
 * Keeps the WAV codec table on offer and two process-wide answerers for the format question, each
 * held in a function-local static. Ask tries the test script first, then the installed dialog, and
 * cancels when neither is set. Each setter replaces its slot, so passing an empty function lets
 * Ask fall through to the next answerer.
 */
#include "platform/audio/WavFormatChooser.h"

#include <sndfile.h>

namespace {

WavFormatChooser::Script& CurrentScript()
{
    static WavFormatChooser::Script script;
    return script;
}

WavFormatChooser::Script& CurrentDialog()
{
    static WavFormatChooser::Script dialog;
    return dialog;
}

}

const std::vector<WavFormatChooser::Codec>& WavFormatChooser::Codecs()
{
    static const std::vector<Codec> codecs = {
        {"PCM", 0},  // the width comes from the bits list
        {"IMA ADPCM", SF_FORMAT_IMA_ADPCM},
        {"Microsoft ADPCM", SF_FORMAT_MS_ADPCM},
        {"GSM 6.10", SF_FORMAT_GSM610},
        {"G.721 ADPCM", SF_FORMAT_G721_32},
        {"A-Law", SF_FORMAT_ALAW},
        {"mu-Law", SF_FORMAT_ULAW},
    };
    return codecs;
}

void WavFormatChooser::SetScript(Script script)
{
    CurrentScript() = std::move(script);
}

void WavFormatChooser::SetDialog(Script dialog)
{
    CurrentDialog() = std::move(dialog);
}

std::optional<WavOutput> WavFormatChooser::Ask(const WavOutput& current)
{
    if (CurrentScript())
        return CurrentScript()(current);
    if (CurrentDialog())
        return CurrentDialog()(current);
    return std::nullopt;
}
