/*
 * Both calls go through one module holder, so the table and its loaded state always agree.
 */
#include "platform/audio/CodecModule.h"

#include "platform/modules/ProgramModule.h"

namespace {

ModuleOf<CodecModuleEntries> Module("codec", "codecs");

}

const CodecModuleEntries* CodecModule(QString* error)
{
    return Module.get(error);
}

bool CodecModuleLoaded()
{
    return Module.loaded();
}
