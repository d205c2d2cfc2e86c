// A rip in each read mode of a disc of noise tracks: the files hold the
// disc's samples (or them with a dead sector stopped, silenced or cut), a
// track stopped at a dead sector ends in "Read disc error." whatever the
// mode, and no temporary is left behind. On a clean disc the WAV data of a
// Burst and a Secure rip are those cd-paranoia reads from the same image.

#include "RipJobRig.h"

#include "ripper/RipIcons.h"
#include "support/QtPrinters.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>

namespace {

using namespace RipIcons;

constexpr int kDead = 50;

TestCdImage NoiseDisc()
{
    return TestCdImage{{{40, "AUDIO", 1, true}, {120, "AUDIO", 1, true}, {40, "AUDIO", 1, true}}, {}};
}

QString TrackFile(const QString& folder, int track)
{
    return QString("%1/Track %2.wav").arg(folder).arg(track);
}

std::vector<RipRow> AllRows(int count)
{
    std::vector<RipRow> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({uint16_t(i), QString("Track %1").arg(i + 1), true});
    return rows;
}

}

TEST(RipJobReadModesTest, EveryModeRipsTheDiscsSamplesAndEndsADeadSectorInAReadError)
{
    enum Kind { Clean, Stop, Silence, Cut };
    for (Kind kind : {Clean, Stop, Silence, Cut}) {
        TestCdImage image = NoiseDisc();
        if (kind != Clean)
            image.testLines << QString("REM TUNEMILL BADSECTOR 2 %1 ALWAYS").arg(kDead);
        const int action = kind == Silence ? 1 : kind == Cut ? 2 : 0;
        const QByteArray track = TrackBytes(image, 1);
        const QByteArray second = kind == Clean ? track : TrackWithDeadSector(track, kDead, action);
        for (int mode = 1; mode <= 4; ++mode) {
            const std::string what = "case " + std::to_string(kind) + " mode " + std::to_string(mode);
            auto grabber = GrabberOnDisc(WriteCdImage(TestFolder(), "noise", image));
            grabber->SetReadMode(mode);
            grabber->SetReadAttempts(2);
            grabber->SetErrorAction(action);
            const QString out = TestFolder() + QString("/rips%1-%2").arg(kind).arg(mode);
            RipRun rip(*grabber, AllRows(3), {out, 1, false}, nullptr);
            ASSERT_TRUE(rip.run()) << what;

            EXPECT_EQ(rip.record.result, RipDone) << what;
            EXPECT_TRUE(WavData(ReadWholeFile(TrackFile(out, 1))) == TrackBytes(image, 0)) << what;
            EXPECT_TRUE(WavData(ReadWholeFile(TrackFile(out, 2))) == second) << what;
            EXPECT_TRUE(WavData(ReadWholeFile(TrackFile(out, 3))) == TrackBytes(image, 2)) << what;
            // The three files and nothing else: no temporary stays behind.
            EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden).size(), 3) << what;

            const QStringList& rows = rip.record.rows;
            const int errors = int(rows.count(QString("%1 Read disc error.").arg(picError)));
            EXPECT_EQ(errors, kind == Stop ? 1 : 0) << what;
            if (kind == Stop) {
                const qsizetype last = rows.indexOf(
                    QString("%1 Attempt 2 of 2 attempts of reading the track sector %2").arg(picAsteric).arg(kDead));
                ASSERT_GE(last, 0) << what;
                EXPECT_EQ(rows.value(last + 1), QString("%1 Read disc error.").arg(picError)) << what;
            }
        }
    }
}

// Dead sectors at the edges of tracks: the first of track 1, the last of
// track 2, two side by side inside track 3. Every read mode gives the same
// files and the same rows: a track ends in "Read disc error." exactly when
// its last sector read was given up, so under SILENCE and CUT only track 2,
// whose very last sector is dead, and under STOP every track.
TEST(RipJobReadModesTest, DeadSectorsAtTrackEdgesGiveTheSameFilesAndRowsInEveryMode)
{
    TestCdImage image{{{40, "AUDIO", 1, true}, {150, "AUDIO", 1, true}, {120, "AUDIO", 1, true}}, {}};
    image.testLines << "REM TUNEMILL BADSECTOR 1 0 ALWAYS" << "REM TUNEMILL BADSECTOR 2 149 ALWAYS"
                    << "REM TUNEMILL BADSECTOR 3 60 ALWAYS" << "REM TUNEMILL BADSECTOR 3 61 ALWAYS";
    const std::vector<std::vector<int>> dead{{0}, {149}, {61, 60}};  // the last first, for CUT
    auto retries = [](int sector) {
        return QStringList{
            QString("%1 Attempt 1 of 2 attempts of reading the track sector %2").arg(picAsteric).arg(sector),
            QString("%1 Attempt 2 of 2 attempts of reading the track sector %2").arg(picAsteric).arg(sector)};
    };
    const QString readError = QString("%1 Read disc error.").arg(picError);
    const QString speed = QString("%1 Grab speed").arg(picAction);
    const QString format = QString("%1 Format: ").arg(picInfo);
    for (int action : {0, 1, 2}) {
        const QString out0 = TestFolder() + QString("/edges%1-1").arg(action);
        // Track 3 under STOP ends at sector 60: 61 is never tried.
        const QStringList ends = action == 0 ? QStringList{readError, readError, readError}
                                             : QStringList{speed, readError, speed};
        QStringList expected;
        for (int t = 0; t < 3; ++t) {
            expected << QString("%1 Grab track to '%2'").arg(picAction).arg(TrackFile(out0, t + 1))
                     << format;
            expected << retries(t == 2 ? 60 : dead[t][0]);
            if (t == 2 && action != 0)
                expected << retries(61);
            expected << ends[t];
        }
        for (int mode = 1; mode <= 4; ++mode) {
            const std::string what = "action " + std::to_string(action) + " mode " + std::to_string(mode);
            auto grabber = GrabberOnDisc(WriteCdImage(TestFolder(), "edges", image));
            grabber->SetReadMode(mode);
            grabber->SetReadAttempts(2);
            grabber->SetErrorAction(action);
            const QString out = TestFolder() + QString("/edges%1-%2").arg(action).arg(mode);
            RipRun rip(*grabber, AllRows(3), {out, 1, false}, nullptr);
            // Paranoia's checks take a loaded machine long: a generous bound.
            ASSERT_TRUE(rip.run(120000)) << what;
            for (int t = 0; t < 3; ++t) {
                QByteArray bytes = TrackBytes(image, t);
                if (action == 0)
                    bytes = TrackWithDeadSector(bytes, *std::min_element(dead[t].begin(), dead[t].end()), 0);
                else
                    for (int sector : dead[t])
                        bytes = TrackWithDeadSector(bytes, sector, action);
                EXPECT_TRUE(WavData(ReadWholeFile(TrackFile(out, t + 1))) == bytes) << what << " track " << t + 1;
            }
            // The rows, with the speed and the format left out and the
            // folder named as in the first mode's rip.
            QStringList rows;
            for (QString row : rip.record.rows) {
                row.replace(out, out0);
                for (const QString& start : {speed, format})
                    if (row.startsWith(start))
                        row = start;
                rows << row;
            }
            EXPECT_EQ(rows, expected) << what;
        }
    }
}

TEST(RipJobReadModesTest, BurstAndSecureRipsHoldWhatCdParanoiaReads)
{
    const QString paranoia = QStandardPaths::findExecutable("cd-paranoia");
    if (paranoia.isEmpty())
        GTEST_SKIP() << "cd-paranoia is not installed (scripts/install-deps.sh --bench)";
    const TestCdImage image = NoiseDisc();
    const QString cue = WriteCdImage(TestFolder(), "noise", image);
    // Burst against its like without checks (-Z), Secure against full
    // checking; -c: the image's samples are little-endian, so that
    // cd-paranoia does not guess their order from the noise.
    struct Case { int mode; QStringList options; };
    for (const Case& c : {Case{1, {"-Z"}}, Case{3, {}}}) {
        auto grabber = GrabberOnDisc(cue);
        grabber->SetReadMode(c.mode);
        const QString out = TestFolder() + QString("/mode%1").arg(c.mode);
        RipRun rip(*grabber, AllRows(3), {out, 1, false}, nullptr);
        ASSERT_TRUE(rip.run());
        for (int track = 1; track <= 3; ++track) {
            const QString theirs = TestFolder() + QString("/theirs%1-%2.wav").arg(c.mode).arg(track);
            QProcess run;
            run.start(paranoia, QStringList{"-q", "-c", "-d", cue} + c.options
                                    + QStringList{QString::number(track), theirs});
            ASSERT_TRUE(run.waitForFinished(60000));
            ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
            const QByteArray expected = WavData(ReadWholeFile(theirs));
            ASSERT_EQ(expected.size(), TrackBytes(image, track - 1).size());
            EXPECT_TRUE(WavData(ReadWholeFile(TrackFile(out, track))) == expected)
                << "mode " << c.mode << " track " << track;
        }
    }
}
