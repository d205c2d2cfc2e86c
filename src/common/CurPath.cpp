/*
 * On "GET" loads CurPath from Options.dat's LastFolder; otherwise writes CurPath into that field
 * alone.
 */
#include "common/CurPath.h"

#include "common/OptionsRecord.h"

QString CurPath;

bool SaveGetCurPath(const QString& mmod)
{
    if (mmod == QStringLiteral("GET")) {
        CurPath = ReadOptionsFile().record.LastFolder;
        return true;
    }
    return UpdateOptionsFile([](OptionsRecord& record) { record.LastFolder = CurPath; });
}
