// A hang-up (the terminal closed, the ssh session dropped) in the middle of
// a rip ends the program as its close does: the tracks ripped before it are
// whole, the one being ripped leaves no copy and no cut file. The rip runs
// in a process of its own (this test program again), which the test ends
// with the signal.
#include "RipperFixture.h"

#include "platform/ui/TerminationSignals.h"
#include "support/SignalledChild.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QtEndian>

#include <csignal>

namespace {

constexpr char kOutputVariable[] = "TUNEMILL_HUNG_UP_RIP_OUTPUT";
constexpr char kRippingLine[] = "the first track is ripped";

// Three tracks of four seconds, read at twice a drive's pace.
TestCdImage PacedDisc()
{
    TestCdImage disc;
    for (int i = 0; i < 3; ++i)
        disc.tracks.push_back({300});
    disc.testLines << "REM TUNEMILL SPEED 2";
    return disc;
}

QString TrackName(int index)
{
    return QStringLiteral("Session1_Track%1.wav").arg(index + 1);
}

}

class RipperTerminationTest : public RipperTest {};

TEST_F(RipperTerminationTest, AHangUpMidRipLeavesTheRippedTracksWholeAndNoPartOfTheNext)
{
    const QString out = qEnvironmentVariable("TUNEMILL_HOME") + "/Rips";
    ASSERT_TRUE(QDir().mkpath(out));
    const SignalledChild child = RunTestAndSignal("RipperTerminationTest.RipThatASignalEnds",
                                                  {QString(kOutputVariable) + '=' + out}, kRippingLine, SIGHUP);
    ASSERT_TRUE(child.reached && child.ended) << child.said.toStdString();
    EXPECT_EQ(child.exitStatus, QProcess::NormalExit);
    EXPECT_EQ(child.exitCode, 0);

    const TestCdImage disc = PacedDisc();
    const QStringList files = QDir(out).entryList(QDir::Files | QDir::Hidden | QDir::System);
    EXPECT_TRUE(files.contains(TrackName(0))) << files.join(' ').toStdString();
    EXPECT_FALSE(files.contains(TrackName(2))) << "the rip ran to its end before the signal";
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        int index = -1;
        for (int i = 0; i < 3; ++i)
            if (file == TrackName(i))
                index = i;
        ASSERT_GE(index, 0) << "not a whole track";
        // The tags follow the samples.
        const QByteArray wav = ReadWholeFile(out + '/' + file);
        const QByteArray track = TrackBytes(disc, index);
        const qsizetype data = wav.indexOf("data");
        ASSERT_GE(data, 0);
        EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + data + 4), quint32(track.size()));
        EXPECT_EQ(WavData(wav).left(track.size()), track);
    }
}

// Run only by the test above, in a process of its own.
TEST_F(RipperTerminationTest, RipThatASignalEnds)
{
    const QString out = qEnvironmentVariable(kOutputVariable);
    if (out.isEmpty())
        GTEST_SKIP() << "started by AHangUpMidRipLeavesTheRippedTracksWholeAndNoPartOfTheNext";
    EndProgramOnTerminationSignals(*QCoreApplication::instance());
    setDrives({image("Disc", PacedDisc())});
    auto w = open();
    w->ImageOpt_Click(0);  // WAV
    w->txtOutputDirectory->setText(out);
    w->ImageCMDButton_Click(0);
    ASSERT_TRUE(w->Ripping());
    const LineWhenReached ripping(kRippingLine, [&out] { return QFileInfo::exists(out + '/' + TrackName(0)); });
    // The ripper's modal loop, which the signal ends as it ends every loop;
    // the window then goes as its caller lets it go.
    QCoreApplication::exec();
    w.reset();
}
