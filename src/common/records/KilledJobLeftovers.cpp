#include "common/records/KilledJobLeftovers.h"

#include "common/records/AppGlobals.h"
#include "platform/cd/write/CdRecorders.h"
#include "platform/files/OwnedTemporaries.h"

#include <QDir>

int RemoveKilledJobLeftovers()
{
    TidyImageRecorderFolders();
    return RemoveDeadTemporaries(QDir::tempPath()) + RemoveDeadTemporaries(AppPath());
}
