#pragma once
// The dialog behind the WAV format chooser (platform/audio/WavFormatChooser.h):
// codec, rate, channels and bits. The engine asks through the chooser and
// knows no widget; the program installs this dialog as its answer.

#include "platform/audio/OutputFormats.h"

#include <optional>

// Shows the dialog on current; the chosen format, or nothing when cancelled.
std::optional<WavOutput> ShowWavFormatDialog(const WavOutput& current);

// Makes ShowWavFormatDialog the chooser's answer (a test's script still
// comes first).
void InstallWavFormatDialog();
