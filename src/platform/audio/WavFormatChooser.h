#pragma once
// The format chooser behind SetFormatFromMenu: a small dialog of ours with
// the WAV codec, rate, channels and bits. Tests answer it through a scripted
// stand-in instead of a person.

#include "OutputFormats.h"

#include <functional>
#include <vector>
#include <optional>

class WavFormatChooser {
public:
    // Shows the chooser on current and returns the chosen format, or nothing
    // when cancelled. With a script set, the script answers instead.
    static std::optional<WavOutput> Ask(const WavOutput& current);

    // Scripted stand-in for tests: gets the format the chooser would open on
    // and returns the answer (nothing = cancel). An empty function restores
    // the real dialog.
    using Script = std::function<std::optional<WavOutput>(const WavOutput& current)>;
    static void SetScript(Script script);

    // The codecs the chooser offers, as libsndfile WAV subtypes.
    struct Codec {
        const char* name;
        int sndfileSubtype;
    };
    static const std::vector<Codec>& Codecs();
};
