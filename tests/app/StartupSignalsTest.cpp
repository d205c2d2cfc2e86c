// A logout's SIGTERM or a Ctrl+C while a question of the start-up waits (the
// device question, the first run's Live Update dialog) ends the program as a
// close does, instead of ending only the question's loop and letting the
// main window come up and run on; and the start-up's sweep of a recorder's
// folder that another process locks holds neither the signal nor the close.
// The start-up runs in a process of its own (this test program again),
// which the test ends with the signal.

#include "app/MainWindowRun.h"
#include "app/frmMain.h"
#include "common/records/UpdateSettings.h"
#include "platform/ui/TerminationSignals.h"
#include "playlist/OpenSavePlayList.h"
#include "support/LockHolder.h"
#include "support/SignalledChild.h"
#include "support/StartupFiles.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>

#include <csignal>
#include <cstdio>

namespace {

constexpr char kQuestionVariable[] = "TUNEMILL_SIGNALLED_STARTUP_QUESTION";
constexpr char kWaitingLine[] = "the question waits";
constexpr char kEndedLine[] = "the start-up ended";

}

TEST(StartupSignalsTest, ASignalDuringTheStartupOrItsQuestionsEndsTheProgramAsACloseDoes)
{
    struct Case {
        const char* question;  // "window": none, the window shows
        int signalNumber;
        const char* ends;  // what the child tells of its end
    };
    const Case cases[] = {
        {"window", SIGTERM, "playlist saved 1, shown 1"},
        {"device", SIGTERM, "playlist saved 0, shown 1"},
        {"device", SIGINT, "playlist saved 0, shown 1"},
        // The close saves the playlist; the dialog nobody answered shows again.
        {"first-run", SIGTERM, "playlist saved 1, shown 0"},
        {"first-run", SIGINT, "playlist saved 1, shown 0"},
    };
    // Locked as flock(1) on the folder would, which reading it is enough for.
    const QString recorder = HomeFile("Recorder");
    ASSERT_TRUE(WriteWholeFile(recorder + "/recorder.ini", "[Medium]\nType=2\n"));
    LockHolder holder(recorder);
    ASSERT_TRUE(holder.holding());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.question) + (c.signalNumber == SIGTERM ? " SIGTERM" : " SIGINT"));
        const SignalledChild child =
            RunTestAndSignal("StartupSignalsTest.StartupThatASignalEnds",
                             {QString(kQuestionVariable) + '=' + c.question, "TUNEMILL_BURN_DIR=" + recorder}, kWaitingLine,
                             c.signalNumber);
        ASSERT_TRUE(child.reached) << child.said.toStdString();
        ASSERT_TRUE(child.ended) << "the program ran on after the signal";
        EXPECT_EQ(child.exitStatus, QProcess::NormalExit);
        EXPECT_EQ(child.exitCode, 0) << child.said.toStdString();
        EXPECT_TRUE(child.said.contains(QByteArray(kEndedLine) + ": " + c.ends)) << child.said.toStdString();
    }
}

// Run only by the test above, in a process of its own: the program's start
// as main() runs it, with the question the variable names.
TEST(StartupSignalsTest, StartupThatASignalEnds)
{
    const QByteArray question = qgetenv(kQuestionVariable);
    if (question.isEmpty())
        GTEST_SKIP() << "started by ASignalDuringTheStartupOrItsQuestionsEndsTheProgramAsACloseDoes";
    if (question != "first-run")
        SkipFirstRunLiveUpdate();
    if (question == "device")
        qputenv("TUNEMILL_AUDIO", "none");
    EndProgramOnTerminationSignals(*QCoreApplication::instance());
    const LineWhenReached waiting(kWaitingLine, [&question] {
        return question == "window" ? MainForm && MainForm->isVisible() : QApplication::activeModalWidget() != nullptr;
    });
    const int status = RunMainWindow(*QCoreApplication::instance());
    std::printf("%s: playlist saved %d, shown %d\n", kEndedLine, int(QFileInfo::exists(DefaultPlaylistPath())),
                int(ReadUpdateSettings().Shown));
    std::fflush(stdout);
    EXPECT_EQ(status, 0);
}
