#pragma once
// ALSA's simple mixer, behind the recorder's input lines, is a module of its
// own, libtunemill_alsa.so, loaded the first time the recorder opens a
// mixer (found as every module is, platform/modules/ProgramModule.h).

#include "platform/devices/MixerLines.h"

#include <cstdint>
#include <memory>

struct AlsaModuleEntries {
    // Raised whenever a member changes (ModuleStamp.h).
    static constexpr uint32_t kLayout = 1;
    // OpenAlsaCaptureMixer (AlsaCaptureMixer.h).
    std::unique_ptr<MixerLines> (*openCaptureMixer)(const char* card);
};

// The module's table, loading the module on the first call; null when it
// cannot be loaded (asked again on the next call).
const AlsaModuleEntries* AlsaModule();

// True once the module is loaded (for tests of what a start-up loads).
bool AlsaModuleLoaded();

// The module's side: the table it hands out (AlsaModuleEntry.cpp).
extern "C" const void* tunemill_alsa_entries();
