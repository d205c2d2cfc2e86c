/*
 * Builds the list of recorders for a write: the machine's libburn writers first unless
 * TUNEMILL_REAL_DRIVES is exactly "0", then one ImageRecorder for each TUNEMILL_BURN_DIR folder.
 * TidyImageRecorderFolders walks the same entries and tidies each folder that exists. Each entry
 * that fails goes into denied, with its reason at the same index in reasons.
 */
#include "CdRecorders.h"

#include "LibburnRecorder.h"
#include "platform/cd/virtual/DiscCommit.h"
#include "platform/cd/virtual/ImageRecorder.h"

#include <QFileInfo>

namespace {

QStringList BurnDirEntries()
{
    // An unset variable gives an empty list, and empty entries such as the middle of "a::b" are
    // dropped.
    return QString::fromLocal8Bit(qgetenv("TUNEMILL_BURN_DIR")).split(':', Qt::SkipEmptyParts);
}

}

void TidyImageRecorderFolders()
{
    for (const QString& entry : BurnDirEntries())
        if (!entry.startsWith('!') && QFileInfo(entry).isDir())
            TidyDiscFolder(entry);
}

CdRecorderScan ScanCdRecorders()
{
    CdRecorderScan scan;
    if (qgetenv("TUNEMILL_REAL_DRIVES") != "0")
        ScanLibburnRecorders(scan);
    for (const QString& entry : BurnDirEntries()) {
        if (entry.startsWith('!')) {
            // The '!' is stripped, so denied holds the folder name itself.
            scan.denied << entry.mid(1);
            scan.reasons << entry.mid(1) + ": cannot be opened";
            continue;
        }
        auto recorder = std::make_unique<ImageRecorder>(entry);
        // A missing folder is denied without asking the recorder. An existing one is denied when
        // iniError is not empty.
        const QString error = QFileInfo(entry).isDir() ? recorder->iniError() : entry + ": no such folder";
        if (!error.isEmpty()) {
            scan.denied << entry;
            scan.reasons << error;
            continue;
        }
        scan.recorders.push_back(std::move(recorder));
    }
    return scan;
}
