/*
 * Loads the ALSA module's entry table on demand through one ModuleOf instance.
 */
#include "platform/devices/AlsaModule.h"

#include "platform/modules/ProgramModule.h"

namespace {

ModuleOf<AlsaModuleEntries> Module("ALSA", "alsa");

}

const AlsaModuleEntries* AlsaModule()
{
    return Module.get();
}

bool AlsaModuleLoaded()
{
    return Module.loaded();
}
