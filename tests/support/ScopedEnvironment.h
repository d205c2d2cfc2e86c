#pragma once
// Sets (or, given a null value, unsets) environment variables for a test and
// restores them when it goes, so that later tests of the same process see
// the environment they started with.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <utility>
#include <vector>

class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment()
    {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second.isNull())
                qunsetenv(it->first.constData());
            else
                qputenv(it->first.constData(), it->second);
        }
    }
    void set(const char* name, const QByteArray& value)
    {
        saved_.emplace_back(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    void unset(const char* name) { set(name, QByteArray()); }

private:
    std::vector<std::pair<QByteArray, QByteArray>> saved_;
};

// Points the desktop's user folders at a music folder of the test's own
// (XDG_MUSIC_DIR in $XDG_CONFIG_HOME/user-dirs.dirs), so that nothing is
// written into the machine's ~/Music. Returns the music folder, which is not
// created: testFolder/name.
QString UseTestMusicFolder(ScopedEnvironment& environment, const QString& testFolder,
                           const QString& name = QStringLiteral("My Music"));
