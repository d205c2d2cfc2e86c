#pragma once
// The format chooser behind SetFormatFromMenu: the WAV codec, rate, channels
// and bits. The engine only asks; the answer comes from a test's script, else
// from the dialog the program installs (platform/ui/WavFormatDialog.h), else
// it is a cancel.

#include "platform/audio/OutputFormats.h"

#include <functional>
#include <vector>
#include <optional>

class WavFormatChooser {
public:
    // Asks on current and returns the chosen format, or nothing when
    // cancelled.
    static std::optional<WavOutput> Ask(const WavOutput& current);

    // Scripted stand-in for tests: gets the format the chooser would open on
    // and returns the answer (nothing = cancel). An empty function restores
    // the dialog.
    using Script = std::function<std::optional<WavOutput>(const WavOutput& current)>;
    static void SetScript(Script script);
    // The dialog that answers when no script is set.
    static void SetDialog(Script dialog);

    // The codecs the chooser offers, as libsndfile WAV subtypes.
    struct Codec {
        const char* name;
        int sndfileSubtype;
    };
    static const std::vector<Codec>& Codecs();
};
