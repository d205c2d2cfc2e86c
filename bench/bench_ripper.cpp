// The ripper window's disc refresh on a 99-track, two-session image drive
// (90 audio tracks, then 8 audio and one data track in the second session):
// RefreshDiscInfo through the window (read the disc, rebuild the track list,
// select row 1) against the grabber's bare ReadDiscInfo and TOC walk plus
// filling a bare list of the same rows. Target: at most 1.5 times the bare
// road ("window_vs_bare" of the last benchmark).
// Also the window's longest pause while an album server on loopback accepts
// the look-up and never answers: refreshes (a disc change does the same)
// read the disc and start a new look-up over the stalled one. Target: no
// refresh waits for the look-up, so the longest stays under 100 ms (the
// stalled server held the window for the whole time-out, 9 s and more).

#include "BenchSupport.h"

#include "platform/cd/AudioCDGrabber2.h"
#include "platform/cd/query/FreeDBInfo.h"
#include "platform/controls/ReportListView.h"
#include "platform/ui/ScriptedUi.h"
#include "playlist/MemoryPlaylistRows.h"
#include "ripper/RipTexts.h"
#include "ripper/RipfrmMain.h"

#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

namespace {

constexpr int kTracks = 99;
constexpr int kFirstSessionTracks = 90;
constexpr int kTrackSectors = 75;
constexpr int kRepeats = 50;

QString Folder()
{
    static QTemporaryDir dir;
    return dir.path();
}

QString Msf(int sector)
{
    return QStringLiteral("%1:%2:%3")
        .arg(sector / (75 * 60), 2, 10, QLatin1Char('0'))
        .arg(sector / 75 % 60, 2, 10, QLatin1Char('0'))
        .arg(sector % 75, 2, 10, QLatin1Char('0'));
}

QString ImageCue()
{
    static const QString cue = [] {
        QFile bin(Folder() + "/disc.bin");
        bin.open(QIODevice::WriteOnly);
        bin.write(QByteArray(qsizetype(kTracks) * kTrackSectors * 2352, '\0'));
        QByteArray sheet = "FILE \"disc.bin\" BINARY\r\n";
        for (int i = 0; i < kTracks; ++i) {
            if (i == kFirstSessionTracks)
                sheet += "REM SESSION 02\r\n";
            const char* mode = i == kTracks - 1 ? "MODE1/2352" : "AUDIO";
            sheet += QStringLiteral("  TRACK %1 %2\r\n    INDEX 01 %3\r\n")
                         .arg(i + 1, 2, 10, QLatin1Char('0'))
                         .arg(QLatin1String(mode))
                         .arg(Msf(i * kTrackSectors))
                         .toUtf8();
        }
        const QString path = Folder() + "/disc.cue";
        QFile c(path);
        c.open(QIODevice::WriteOnly);
        c.write(sheet);
        return path;
    }();
    return cue;
}

void UseImageDrive()
{
    UseProgramFolder(Folder());
    qputenv("TUNEMILL_REAL_DRIVES", "0");
    qputenv("TUNEMILL_CD_DRIVES", ImageCue().toUtf8());
}

std::map<std::string, double>& Seconds()
{
    static std::map<std::string, double> seconds;
    return seconds;
}

template <typename F>
void Timed(benchmark::State& state, const std::string& name, F run)
{
    // A few rounds first, so that both roads are timed warm.
    for (int i = 0; i < 5; ++i)
        run();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kRepeats; ++i)
            run();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRepeats;
        state.SetIterationTime(s);
        Seconds()[name] = s;
    }
}

// Shows the window and waits until it has read its drives.
void ShowWithDrivesReady(RipfrmMain& window)
{
    window.show();
    while (window.flgInitDrives)
        QCoreApplication::processEvents();
}

void BM_WindowRefresh(benchmark::State& state)
{
    UseImageDrive();
    ScriptedUi ui;
    MemoryPlaylistRows rows;
    RipfrmMain window(rows, 0, nullptr);
    ShowWithDrivesReady(window);
    Timed(state, "window", [&] { window.RefreshDiscInfo(); });
    state.counters["rows"] = window.TrackListView->RowCount();
    // Where the window's time goes: the controls' two switches, the list's
    // rebuild alone, one events row.
    auto part = [](auto run) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kRepeats; ++i)
            run();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kRepeats;
    };
    state.counters["enable_ms"] = part([&] {
        window.EnableControls(false);
        window.EnableControls(true);
    });
    QString error;
    state.counters["fill_ms"] = part([&] { window.FillTrackList(error); });
    state.counters["read_ms"] = part([&] { window.AudioCDGrabber2->ReadDiscInfo(); });
    state.counters["event_row_ms"] = part([&] { window.InsertItem(QStringLiteral("Refresh CD"), window.picAction); });
    window.close();
}

void BM_BareRefresh(benchmark::State& state)
{
    UseImageDrive();
    AudioCDGrabber2 grabber;
    grabber.ScanBuses();
    grabber.SetCurrentDrive(1);
    ReportListView list(4);
    list.SetCheckboxes(true);
    list.resize(542, 148);
    list.show();
    Timed(state, "bare", [&] {
        list.Clear();
        grabber.ReadDiscInfo();
        list.BeginBulkUpdate();
        for (int16_t s = 0; s < grabber.SessionCount(); ++s) {
            grabber.SetCurrentSession(s);
            for (int16_t t = 0; t < grabber.TrackCount(); ++t) {
                grabber.SetCurrentTrack(t);
                const int row = list.AddRow(QString());
                list.SetTag(row, TrackTag(s, t));
                list.SetChecked(row, grabber.TrackType() == 1);
                list.SetCell(row, 1, TrackRowName(s, t, false, grabber.TrackTitle()));
                list.SetCell(row, 2, TrackTypeText(grabber.TrackType()));
                list.SetCell(row, 3,
                             TrackDurationText(grabber.TrackMinutes(), grabber.TrackSeconds(), grabber.TrackFraction()));
                list.SetCell(row, 4, QStringLiteral("0%"));
            }
        }
        list.EndBulkUpdate();
    });
    state.counters["rows"] = list.RowCount();
}

void BM_RefreshDuringStalledLookUp(benchmark::State& state)
{
    QTcpServer stalled;  // accepts, never says a word
    stalled.listen(QHostAddress::LocalHost, 0);
    int connections = 0;  // the sockets stay the server's children, open
    QObject::connect(&stalled, &QTcpServer::newConnection, [&] {
        while (stalled.nextPendingConnection())
            ++connections;
    });
    qputenv("TUNEMILL_FREEDB_URL", QStringLiteral("cddbp://127.0.0.1:%1").arg(stalled.serverPort()).toUtf8());
    UseImageDrive();
    ScriptedUi ui;
    MemoryPlaylistRows rows;
    RipfrmMain window(rows, 0, nullptr);
    ShowWithDrivesReady(window);
    window.FreeDBInfo->SetTimeout(10000);
    window.chkFreedbInfo->setChecked(true);
    double longestMs = 0;
    std::vector<double> pauses;
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) {
            const auto start = std::chrono::steady_clock::now();
            window.RefreshDiscInfo();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            pauses.push_back(ms);
            longestMs = std::max(longestMs, ms);
            // The look-up gets going (it connects to the server) before the next refresh.
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
            while (std::chrono::steady_clock::now() < until)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        state.SetIterationTime(longestMs / 1000);
    }
    std::sort(pauses.begin(), pauses.end());
    state.counters["median_ms"] = pauses[pauses.size() / 2];
    state.counters["longest_ms"] = longestMs;
    state.counters["connections"] = connections;
    ReportFigure(QStringLiteral("longest refresh while a stalled server holds the look-up"), longestMs,
                 QStringLiteral("ms"), QStringLiteral("< 100"), longestMs < 100);
    window.chkFreedbInfo->setChecked(false);
    window.close();
}

void BM_Ratio(benchmark::State& state)
{
    for (auto _ : state) {
    }
    auto& s = Seconds();
    const double ratio = s["bare"] > 0 ? s["window"] / s["bare"] : 0;
    state.counters["window_vs_bare"] = ratio;
    ReportFigure(QStringLiteral("refresh through the window vs bare"), ratio, QStringLiteral("x"),
                 QStringLiteral("<= 1.5"), ratio > 0 && ratio <= 1.5);
}

}

BENCHMARK(BM_WindowRefresh)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareRefresh)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshDuringStalledLookUp)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ratio)->Iterations(1);
