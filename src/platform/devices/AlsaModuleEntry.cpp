// The ALSA module's entry point: the capture mixer of a card.

#include "platform/devices/AlsaCaptureMixer.h"
#include "platform/devices/AlsaModule.h"
#include "platform/modules/ModuleStamp.h"

namespace {

const AlsaModuleEntries Entries{OpenAlsaCaptureMixer};

}

TUNEMILL_MODULE_TABLE(alsa, Entries)
