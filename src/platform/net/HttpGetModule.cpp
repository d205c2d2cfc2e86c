/*
 * One process-wide loader for libtunemill_net.so: HttpGetModule loads it on first use,
 * HttpGetModuleLoaded only asks.
 */
#include "platform/net/HttpGetModule.h"

#include "platform/modules/ProgramModule.h"

namespace {

ModuleOf<HttpGetModuleEntries> Module("network", "net");

}

const HttpGetModuleEntries* HttpGetModule(QString* error)
{
    return Module.get(error);
}

bool HttpGetModuleLoaded()
{
    return Module.loaded();
}
