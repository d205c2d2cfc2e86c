// The ripper window's disc refresh on a 99-track, two-session image drive
// (90 audio tracks, then 8 audio and one data track in the second session):
// RefreshDiscInfo through the window (read the disc, rebuild the track list,
// select row 1) against the grabber's bare ReadDiscInfo and TOC walk plus
// filling a bare list of the same rows. Target: at most 1.5 times the bare
// road ("window_vs_bare" of the last benchmark).

#include "BenchSupport.h"

#include "platform/cd/AudioCDGrabber2.h"
#include "platform/controls/ReportListView.h"
#include "platform/ui/ScriptedUi.h"
#include "playlist/MemoryPlaylistRows.h"
#include "ripper/RipTexts.h"
#include "ripper/RipfrmMain.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <map>

namespace {

constexpr int kTracks = 99;
constexpr int kFirstSessionTracks = 90;
constexpr int kTrackSectors = 75;
constexpr int kRepeats = 20;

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
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kRepeats; ++i)
            run();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRepeats;
        state.SetIterationTime(s);
        Seconds()[name] = s;
    }
}

void BM_WindowRefresh(benchmark::State& state)
{
    UseImageDrive();
    ScriptedUi ui;
    MemoryPlaylistRows rows;
    RipfrmMain window(rows, 0, nullptr);
    window.show();
    while (window.flgInitDrives)
        QCoreApplication::processEvents();
    Timed(state, "window", [&] { window.RefreshDiscInfo(); });
    state.counters["rows"] = window.TrackListView->RowCount();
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
BENCHMARK(BM_Ratio)->Iterations(1);
