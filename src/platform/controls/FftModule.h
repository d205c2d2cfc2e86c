#pragma once
// FFTW's real transform, behind the spectrum displays, is a module of its
// own, libtunemill_fft.so, loaded with the first spectrum drawn (found as
// every module is, platform/modules/ProgramModule.h). Without it the bars
// stay down.

#include <cstdint>

struct FftModuleEntries {
    // Raised whenever a member changes (ModuleStamp.h).
    static constexpr uint32_t kLayout = 1;
    // The magnitudes of bins 0..size/2 of the real transform of size
    // samples. One plan per size, made on first use and kept for the life of
    // the program (planning costs more than a frame); GUI thread only.
    void (*magnitudes)(const float* samples, int size, float* magnitudes);
};

// The module's table, loading the module on the first call; null when it
// cannot be loaded (asked again on the next call).
const FftModuleEntries* FftModule();

// True once the module is loaded (for tests of what a start-up loads).
bool FftModuleLoaded();

// The module's side: the table it hands out (FftModuleEntry.cpp).
extern "C" const void* tunemill_fft_entries();
