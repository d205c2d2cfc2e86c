#include "common/records/KilledJobLeftovers.h"

#include "common/records/AppGlobals.h"
#include "common/records/ConPathRecord.h"
#include "platform/cd/write/CdRecorders.h"
#include "platform/files/LeftoverSweep.h"
#include "platform/files/OwnedTemporaries.h"

int RemoveKilledJobLeftovers()
{
    TidyImageRecorderFolders();
    int removed = RemoveDeadTemporaries(OpenPrivateWorkFolder(), SweepPlace::HoldsOurFolders)
        + RemoveDeadTemporaries(AppPath());
    // The folders the converter and the ripper write their outputs to (an
    // empty rip folder stands for the music folder).
    const ConPathRecord remembered = ReadConPathFile().record;
    const QString rips = remembered.RipPath.isEmpty() ? UserMusicFolder() : remembered.RipPath;
    for (const QString& folder : {remembered.OutputPath, rips})
        if (!folder.isEmpty())
            removed += RemoveDeadTemporaries(folder);
    return removed;
}
