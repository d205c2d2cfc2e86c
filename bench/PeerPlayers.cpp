/*
 * Runs audacious or qmmp in a throwaway home set up with a ten-band equalizer and a PulseAudio
 * output, and reads another process's CPU time from /proc. Audacious takes two starts: a headless
 * one writes its plugin registry, which is then edited to enable the skinned interface before the
 * real start with the file. Every start goes through start(), which replaces the held QProcess,
 * and end() stops it with EndProgram.
 */
#include "PeerPlayers.h"

#include "BenchSupport.h"
#include "StartupContenders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <unistd.h>

namespace {

void WriteText(const QString& path, const QByteArray& text)
{
    // Creates the parent folders first; a file that fails to open is left unwritten without
    // notice.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text);
}

// Audacious keeps its plugin choice in a registry it writes when it ends;
// the interface it shows is the enabled "iface" entry. Its Winamp Classic
// interface is the skinned one with a spectrum display in the main window.
void ChooseAudaciousSkinnedInterface(const QString& registryPath)
{
    QFile file(registryPath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    QByteArray entry;
    // Section lines such as "iface .../skins.so" set the current entry. An "enabled" line is
    // changed only under an iface entry, turning the GTK interface off and the skinned one on;
    // under any other entry it is left alone.
    for (QByteArray& line : lines) {
        if (line.startsWith("iface ") || line.startsWith("general ") || line.startsWith("vis ")
            || line.startsWith("effect ") || line.startsWith("output ") || line.startsWith("input ")
            || line.startsWith("transport ") || line.startsWith("playlist "))
            entry = line;
        else if (line.startsWith("enabled ") && entry.startsWith("iface "))
            line = entry.endsWith("/gtkui.so") ? "enabled 0" : entry.endsWith("/skins.so") ? "enabled 1" : line;
    }
    WriteText(registryPath, lines.join('\n'));
}

constexpr const char* EqualizerBands = "6,4,2,0,-2,-2,0,2,4,6";

}

std::vector<PeerPlayer> InstalledPeerPlayers()
{
    std::vector<PeerPlayer> peers;
    // Only players found on PATH are returned, audacious before qmmp.
    for (const char* name : {"audacious", "qmmp"}) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!program.isEmpty())
            peers.push_back({QString::fromLatin1(name), program});
    }
    return peers;
}

PeerPlayback::PeerPlayback(const PeerPlayer& peer, const QString& file) : peer_(peer)
{
    const QString home = home_.path();
    if (peer.name == "audacious") {
        WriteText(home + "/.config/audacious/config",
                  QByteArray("[audacious]\nequalizer_active=TRUE\nequalizer_bands=") + EqualizerBands
                      + "\noutput_plugin=pulse_audio\n");
        // A first headless start writes the plugin registry to choose from.
        start({"-H"});
        // Gives the headless start time to write its registry; end() then stops it with SIGTERM.
        QThread::msleep(1500);
        end();
        ChooseAudaciousSkinnedInterface(home + "/.config/audacious/plugin-registry");
        start({"-p", file});
    } else {
        // qmmp's default interface is its skinned one, spectrum display on.
        QByteArray settings = "[Output]\ncurrent_plugin=pulseaudio\n[Equalizer_10]\nenabled=true\npreamp=0\n";
        const QList<QByteArray> bands = QByteArray(EqualizerBands).split(',');
        // The bands become band_0=6 through band_9=6, in the listed order.
        for (int band = 0; band < bands.size(); ++band)
            settings += "band_" + QByteArray::number(band) + "=" + bands[band] + "\n";
        WriteText(home + "/.qmmp/qmmprc", settings);
        start({file});
    }
}

PeerPlayback::~PeerPlayback() { end(); }

bool PeerPlayback::running() const { return process_ && process_->state() == QProcess::Running; }

qint64 PeerPlayback::processId() const { return process_ ? process_->processId() : 0; }

void PeerPlayback::start(const QStringList& arguments)
{
    // Replaces any earlier process; the audacious path ends its headless run with end() before the
    // second start.
    process_ = std::make_unique<QProcess>();
    process_->setProcessEnvironment(PrivateHomeEnvironment(QProcessEnvironment::systemEnvironment(), home_.path()));
    process_->setStandardOutputFile(QProcess::nullDevice());
    process_->setStandardErrorFile(QProcess::nullDevice());
    process_->start(peer_.program, arguments);
    // The outcome of the wait is not checked; running() tells whether the start took.
    process_->waitForStarted(5000);
}

void PeerPlayback::end()
{
    if (!process_)
        return;
    EndProgram(*process_);
    process_.reset();
}

double OtherProcessCpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return -1;
    // The command name in parentheses may hold spaces: count fields after it.
    const QByteArray line = stat.readAll();
    // Skipping ") " after the last parenthesis lands on the state field, field 3 of the file. So
    // utime (field 14) and stime (field 15) sit at indices 11 and 12.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    const double ticks = fields[11].toDouble() + fields[12].toDouble();  // utime, stime
    // Ticks become seconds through the clock-tick rate; for example, 250 ticks at 100 per second
    // is 2.5 s.
    return ticks / double(sysconf(_SC_CLK_TCK));
}
