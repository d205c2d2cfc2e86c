/*
 * Builds the drive list: the devices libcdio finds on Linux, each opened once to test access, then
 * the image drives named in an environment variable. A device the system refuses goes to the
 * denied list; any other open failure drops it silently.
 */
#include "CdDrives.h"

#include "CdLog.h"
#include "CdRealDrive.h"
#include "platform/cd/virtual/CdImageDrive.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cdio/cdio.h>
#include <cdio/device.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

void ScanRealDrives(CdDriveScan& scan)
{
    char** devices = cdio_get_devices(DRIVER_LINUX);
    if (!devices)
        return;
    // Aliases are merged on their canonical path; a path that does not resolve gives an empty one
    // and is skipped.
    QSet<QString> seen;  // /dev/cdrom and /dev/sr0 are one drive
    for (char** d = devices; *d; ++d) {
        const QString path = QFile::decodeName(*d);
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (canonical.isEmpty() || seen.contains(canonical))
            continue;
        seen.insert(canonical);
        // A non-blocking open tests access without waiting for a disc, and its errno decides
        // between denied and skipped.
        const int fd = ::open(*d, O_RDONLY | O_NONBLOCK);
        if (fd < 0) {
            if (IsDeniedOpenError(errno))
                scan.denied << path;
            continue;
        }
        ::close(fd);
        CdDriveIdentity identity{path, {}, {}, {}};
        // Vendor, model and revision are best effort: a drive whose handle or hardware info fails
        // is still listed with its path only.
        if (CdIo_t* cdio = cdio_open(*d, DRIVER_LINUX)) {
            cdio_hwinfo_t hw{};
            if (cdio_get_hwinfo(cdio, &hw)) {
                identity.vendor = QString::fromLatin1(hw.psz_vendor).trimmed();
                identity.product = QString::fromLatin1(hw.psz_model).trimmed();
                identity.revision = QString::fromLatin1(hw.psz_revision).trimmed();
            }
            cdio_destroy(cdio);
        }
        scan.drives.push_back(std::make_unique<CdRealDrive>(identity));
    }
    cdio_free_device_list(devices);
}

}

bool IsDeniedOpenError(int error)
{
    return error == EACCES || error == EPERM || error == EBUSY;
}

CdDriveScan ScanCdDrives()
{
    // The log handler goes in before the scan's first libcdio call.
    InstallCdioLogHandler();
    CdDriveScan scan;
    // Real drives are scanned unless the variable is exactly "0", so an unset variable leaves
    // scanning on.
    if (qgetenv("TUNEMILL_REAL_DRIVES") != "0")
        ScanRealDrives(scan);
    for (const QString& entry : QString::fromLocal8Bit(qgetenv("TUNEMILL_CD_DRIVES")).split(':', Qt::SkipEmptyParts)) {
        if (entry.startsWith('!'))
            scan.denied << entry.mid(1);
        else
            scan.drives.push_back(std::make_unique<CdImageDrive>(entry));
    }
    return scan;
}

QString DeniedDrivesText(const QStringList& denied)
{
    return denied.join(QStringLiteral(", "));
}
