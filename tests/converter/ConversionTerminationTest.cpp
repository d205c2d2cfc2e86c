// A logout's SIGTERM (or a Ctrl+C, or a hang-up) in the middle of a batch:
// the program ends as its close does, and the output folder keeps no
// temporary copy. The batch runs in a process of its own (this test program
// again, running the second test below), which the first test ends with the
// signal.
#include "ConverterFixture.h"

#include "converter/ConversionJob.h"
#include "platform/controls/ImageControl.h"
#include "platform/ui/TerminationSignals.h"
#include "support/MouseInput.h"
#include "support/SignalledChild.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QRegularExpression>

#include <csignal>

namespace {

constexpr char kOutputVariable[] = "TUNEMILL_TERMINATED_BATCH_OUTPUT";
constexpr char kRunningLine[] = "the batch is running";

}

class ConversionTerminationTest : public ConverterTest {};

TEST_F(ConversionTerminationTest, SigtermMidBatchEndsAsACloseAndLeavesNoTemporary)
{
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signalNumber == SIGTERM ? "SIGTERM" : signalNumber == SIGINT ? "SIGINT" : "SIGHUP");
        const QString out = HomeFile(QStringLiteral("Out%1").arg(signalNumber));
        ASSERT_TRUE(QDir().mkpath(out));
        const SignalledChild child =
            RunTestAndSignal("ConversionTerminationTest.BatchThatASignalEnds",
                             {QString(kOutputVariable) + '=' + out}, kRunningLine, signalNumber);
        ASSERT_TRUE(child.reached) << child.said.toStdString();
        ASSERT_TRUE(child.ended);
        EXPECT_EQ(child.exitStatus, QProcess::NormalExit) << child.said.toStdString();
        EXPECT_EQ(child.exitCode, 0) << child.said.toStdString();
        // Whole outputs may stand; no copy of one that was being made.
        const QStringList hidden = QDir(out).entryList(QDir::Hidden | QDir::Files | QDir::System).filter(QRegularExpression("^\\."));
        EXPECT_TRUE(hidden.isEmpty()) << hidden.join(' ').toStdString();
    }
}

// Run only by the test above, in a process of its own.
TEST_F(ConversionTerminationTest, BatchThatASignalEnds)
{
    const QString out = qEnvironmentVariable(kOutputVariable);
    if (out.isEmpty())
        GTEST_SKIP() << "started by SigtermMidBatchEndsAsACloseAndLeavesNoTemporary";
    EndProgramOnTerminationSignals(*QCoreApplication::instance());
    QStringList inputs;
    for (int i = 0; i < 3; ++i)
        inputs << makeWav(HomeFile(QStringLiteral("In/song%1.wav").arg(i)), 60.0, i);
    auto w = openWith(inputs, out);
    chooseOnly(*w, {OutMP3, OutWMA, OutADPCM});
    Click(w->Image1);
    ASSERT_TRUE(w->Batch());
    double progress = 0;
    QObject::connect(w->Batch(), &ConversionJob::outputBar, w.get(), [&progress](double value) { progress = value; });
    const LineWhenReached running(kRunningLine, [&progress] { return progress > 0.001; });
    // The converter's modal loop, which the signal ends as it ends every loop.
    QEventLoop modal;
    modal.exec();
    EXPECT_TRUE(w->Batch()->isRunning());
    // The window goes as the tool window's caller lets it go.
    w.reset();
}
