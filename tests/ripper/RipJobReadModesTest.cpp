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
