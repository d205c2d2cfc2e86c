/*
 * Turns folder/recorder.ini into a RecorderIni. ReadRecorderIni first fills built-in defaults,
 * then, if the file exists and parses, reads the Recorder, Medium and Failure sections through one
 * shared Reader. The Reader keeps the text of the first bad key only. A bad value keeps its
 * default and reading goes on, so the caller gets a full set of values along with at most one
 * error text.
 */
#include "RecorderIni.h"

#include "platform/cd/write/DiscLayout.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

struct Reader {
    QSettings& s;
    QString path;
    QString error;

    // An absent or empty key gives fallback. After trimming and lower-casing, true/1/yes and
    // false/0/no are accepted, so " Yes " reads as true, while "on" records an error and keeps
    // fallback.
    bool flag(const QString& key, bool fallback)
    {
        const QString v = s.value(key).toString().trimmed().toLower();
        if (v.isEmpty())
            return fallback;
        if (v == "true" || v == "1" || v == "yes")
            return true;
        if (v == "false" || v == "0" || v == "no")
            return false;
        fail(key);
        return fallback;
    }
    // Accepts a whole number within low..high inclusive; for example PaceMs=20000 lies above
    // 10000, so the error is recorded and the fallback 0 is returned.
    int64_t number(const QString& key, int64_t fallback, int64_t low, int64_t high)
    {
        const QString v = s.value(key).toString().trimmed();
        if (v.isEmpty())
            return fallback;
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        if (!ok || n < low || n > high) {
            fail(key);
            return fallback;
        }
        return n;
    }
    // Only the first bad key is named; later ones leave error as it is.
    void fail(const QString& key)
    {
        if (error.isEmpty())
            error = QStringLiteral("%1: bad value of %2").arg(path, key);
    }
};

// [Recorder]: the identity, speeds, simulation and pace.
void ReadRecorderSection(QSettings& s, Reader& r, RecorderIni& ini)
{
    RecorderIdentity& id = ini.identity;
    // Each text key takes the file's text or keeps the default already in id.
    id.vendor = s.value("Recorder/Vendor", id.vendor).toString();
    id.product = s.value("Recorder/Product", id.product).toString();
    id.revision = s.value("Recorder/Revision", id.revision).toString();
    id.burnProof = r.flag("Recorder/BurnProof", id.burnProof);
    id.bufferBytes = int32_t(r.number("Recorder/BufferSize", id.bufferBytes, 0, 1 << 30));
    // The list is replaced only when the key exists: bad entries are dropped with an error and
    // empty ones skipped, so Speeds= with no value leaves no list.
    if (s.contains("Recorder/Speeds")) {
        id.speeds.clear();
        // QSettings gives a comma list as a string list.
        for (const QString& part : s.value("Recorder/Speeds").toStringList()) {
            if (part.trimmed().isEmpty())
                continue;
            bool ok = false;
            const int speed = part.trimmed().toInt(&ok);
            if (!ok || speed < 1 || speed > 64)
                r.fail("Recorder/Speeds");
            else
                id.speeds.push_back(speed);
        }
    }
    // MaxSpeed defaults to the largest listed speed: Speeds=4,8,16 gives 16, and an empty list
    // gives 0.
    int maxSpeed = 0;
    for (int speed : id.speeds)
        maxSpeed = std::max(maxSpeed, speed);
    id.maxSpeed = int16_t(r.number("Recorder/MaxSpeed", maxSpeed, 0, 64));
    id.canSimulate = r.flag("Recorder/Simulate", id.canSimulate);
    ini.paceMs = int(r.number("Recorder/PaceMs", 0, 0, 10000));
}

// [Medium]: the disc in the recorder.
void ReadMediumSection(QSettings& s, Reader& r, RecorderIni& ini)
{
    // none and unknown set only mediaState and leave discType at its default 1; any other text
    // must be a number 0..8, and an absent key reads as 1.
    const QString type = s.value("Medium/Type").toString().trimmed().toLower();
    if (type == "none")
        ini.mediaState = 0;
    else if (type == "unknown")
        ini.mediaState = 2;
    else
        ini.discType = int(r.number("Medium/Type", 1, 0, 8));
    // An absent Status reads as blank; a word other than the three records an error and keeps 0.
    const QString status = s.value("Medium/Status", "blank").toString().trimmed().toLower();
    if (status == "blank")
        ini.discStatus = 0;
    else if (status == "appendable")
        ini.discStatus = 1;
    else if (status == "closed")
        ini.discStatus = 2;
    else
        r.fail("Medium/Status");
    // Read after the type so that its default follows it: only type 2 defaults to erasable.
    ini.erasable = r.flag("Medium/Erasable", ini.discType == 2);
    // The default is the capacity ReadRecorderIni set before reading the file.
    ini.capacitySectors = r.number("Medium/Capacity", ini.capacitySectors, 0, 10'000'000);
}

// [Failure]: a failure injected at one place of a write or an erase.
void ReadFailureSection(QSettings& s, Reader& r, RecorderIni& ini)
{
    // Without At no failure is injected, and Percent, Code and Text are not read.
    if (s.contains("Failure/At")) {
        static const std::pair<const char*, InjectedFailure::At> places[] = {
            {"start", InjectedFailure::At::Start},       {"analysis", InjectedFailure::At::Analysis},
            {"write", InjectedFailure::At::Write},       {"finalize", InjectedFailure::At::Finalize},
            {"erase", InjectedFailure::At::Erase},
        };
        const QString at = s.value("Failure/At").toString().trimmed().toLower();
        InjectedFailure failure;
        bool known = false;
        for (const auto& [name, place] : places)
            if (at == name) {
                failure.at = place;
                known = true;
            }
        // An unknown place keeps the default At::Write but still records the error.
        if (!known)
            r.fail("Failure/At");
        failure.percent = int(r.number("Failure/Percent", 0, 0, 100));
        // The range allows only negative codes, so an injected failure can never read as code 0,
        // which means success.
        failure.code = int32_t(r.number("Failure/Code", -117, INT32_MIN, -1));
        failure.text = s.value("Failure/Text", QStringLiteral("Injected failure")).toString();
        ini.failure = failure;
    }
}

}

QString ReadRecorderIni(const QString& folder, RecorderIni& ini)
{
    // Defaults are set before any check, so ini holds them even when an error text is returned.
    ini = {};
    const QString path = QDir(folder).filePath(QStringLiteral("recorder.ini"));
    ini.identity.letter = folder;
    ini.identity.vendor = QStringLiteral("Tunemill");
    ini.identity.product = QStringLiteral("Image Recorder");
    ini.identity.revision = QStringLiteral("1.0");
    ini.identity.burnProof = true;
    ini.identity.bufferBytes = 2 * 1024 * 1024;
    ini.identity.speeds = {4, 8, 16, 24, 32, 40, 48};
    ini.identity.maxSpeed = 48;
    ini.identity.canSimulate = true;
    ini.capacitySectors = DiscLayout::EightyMinuteSectors;
    // A missing file is no error: the defaults stand.
    if (!QFileInfo(path).exists())
        return {};
    if (!QFileInfo(path).isFile() || !QFileInfo(path).isReadable())
        return path + QStringLiteral(": not a readable file");

    QSettings s(path, QSettings::IniFormat);
    if (s.status() != QSettings::NoError)
        return path + QStringLiteral(": not an ini file");
    Reader r{s, path, {}};

    ReadRecorderSection(s, r, ini);
    ReadMediumSection(s, r, ini);
    ReadFailureSection(s, r, ini);
    return r.error;
}
