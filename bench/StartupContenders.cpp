#include "StartupContenders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include <unistd.h>

namespace {

// Every peer is given the files the benchmark writes: half a second of
// 16-bit mono at 8,000 Hz.
constexpr int FileMilliseconds = 500;

bool WriteText(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text);
    return file.commit();
}

// audacious: playlists/order names the playlist files, each an .audpl of
// percent-encoded key=value lines.
bool WriteAudaciousPlaylist(const QString& home, const QStringList& files)
{
    const QString folder = home + "/.config/audacious/playlists/";
    QByteArray list = "title=Now%20Playing\n";
    for (const QString& path : files) {
        list += "uri=" + QUrl::fromLocalFile(path).toEncoded() + '\n';
        list += "length=" + QByteArray::number(FileMilliseconds) + '\n';
        list += "codec=Microsoft%20WAV%20%28signed%2016%20bit%29\nquality=Mono%2C%208%20kHz\nchannels=1\n";
    }
    return WriteText(folder + "order", "1000") && WriteText(folder + "1000.audpl", list);
}

// qmmp: ~/.qmmp/playlist.txt, one block of key=value lines per file.
bool WriteQmmpPlaylist(const QString& home, const QStringList& files)
{
    QByteArray list = "current_playlist=0\nplaylist=Playlist\ncurrent=0\n";
    for (const QString& path : files) {
        list += "file=" + QFile::encodeName(path) + '\n';
        list += "format_name=WAV (Microsoft)\nbits_per_sample=16\nchannels=1\ndecoder=sndfile\n";
        list += "file_size=" + QByteArray::number(QFileInfo(path).size()) + '\n';
        list += "samplerate=8000\nduration=" + QByteArray::number(FileMilliseconds) + '\n';
    }
    return WriteText(home + "/.qmmp/playlist.txt", list);
}

// A peer that hands its start to a running copy through a socket at a fixed
// place, whatever its home; empty for peers that keep theirs in the home.
QString QmmpInstanceSocket()
{
    return QStringLiteral("/tmp/qmmp.sock.%1").arg(getuid());
}

QString NoInstanceSocket()
{
    return {};
}

bool SocketAnswers(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    QLocalSocket socket;
    socket.connectToServer(path);
    return socket.waitForConnected(500);
}

struct PeerKind {
    const char* name;
    bool (*writePlaylist)(const QString& home, const QStringList& files);
    QString (*instanceSocket)();
};

constexpr PeerKind Peers[] = {
    {"audacious", WriteAudaciousPlaylist, NoInstanceSocket},
    {"qmmp", WriteQmmpPlaylist, QmmpInstanceSocket},
};

}

QProcessEnvironment PrivateHomeEnvironment(QProcessEnvironment base, const QString& home)
{
    QDir().mkpath(home);
    QFile::setPermissions(home, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    base.insert("HOME", home);
    base.insert("XDG_CONFIG_HOME", home + "/.config");
    base.insert("XDG_DATA_HOME", home + "/.local/share");
    base.insert("XDG_CACHE_HOME", home + "/.cache");
    base.insert("XDG_RUNTIME_DIR", home);
    // Single-instance sockets in the temporary folder (qmmp's) would hand the
    // start to a copy the user runs.
    QDir().mkpath(home + "/tmp");
    base.insert("TMPDIR", home + "/tmp");
    return base;
}

std::vector<StartupContender> InstalledPeers(const QString& root, const QStringList& files,
                                             const QProcessEnvironment& base, QStringList* notMeasured)
{
    std::vector<StartupContender> peers;
    for (const PeerKind& kind : Peers) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(kind.name));
        if (program.isEmpty())
            continue;
        // Started beside a running copy, it would only pass its start to
        // that copy (someone's own player): it is left out instead.
        if (SocketAnswers(kind.instanceSocket())) {
            notMeasured->append(QStringLiteral("%1 (a copy of it is running)").arg(QString::fromLatin1(kind.name)));
            continue;
        }
        const QString home = root + '/' + QString::fromLatin1(kind.name);
        QProcessEnvironment environment = PrivateHomeEnvironment(base, home);
        if (!kind.writePlaylist(home, files))
            continue;
        peers.push_back({QString::fromLatin1(kind.name), program, environment});
    }
    return peers;
}
