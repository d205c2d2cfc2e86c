/*
 * Holds the one loader of the FFT module and hands out its table and load state.
 */
#include "platform/controls/FftModule.h"

#include "platform/modules/ProgramModule.h"

namespace {

ModuleOf<FftModuleEntries> Module("FFT", "fft");

}

const FftModuleEntries* FftModule()
{
    return Module.get();
}

bool FftModuleLoaded()
{
    return Module.loaded();
}
