#pragma once
// The programs the start-up benchmark starts side by side: Tunemill and the
// well-known players installed here (audacious, qmmp: bench-only packages).
// Each gets a home of its own (HOME and the XDG folders) whose default
// playlist names the same files, so that neither the user's settings nor a
// peer's earlier state are touched or count.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <vector>

struct StartupContender {
    QString name;
    QString program;
    QProcessEnvironment environment;
};

// base with HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME,
// XDG_RUNTIME_DIR and TMPDIR all inside home, which is created.
QProcessEnvironment PrivateHomeEnvironment(QProcessEnvironment base, const QString& home);

// The peers installed on this machine, each with a private home under root
// whose default playlist holds files (absolute paths), in the peer's own
// playlist format, with the lengths and formats a peer stores itself so that
// none has to probe the files before its first paint. A peer that would hand
// its start to a copy already running is left out and named in notMeasured.
std::vector<StartupContender> InstalledPeers(const QString& root, const QStringList& files,
                                             const QProcessEnvironment& base, QStringList* notMeasured);
