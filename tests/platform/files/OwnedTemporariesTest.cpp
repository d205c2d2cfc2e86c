#include "platform/files/OwnedTemporaries.h"

#include "support/Leftovers.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

TEST(OwnedTemporariesTest, TheSweepTakesOnlyMarkedEntriesOfEndedProcesses)
{
    QTemporaryDir folder;
    const Leftovers planted = PlantLeftovers(folder.path(), "song.mp3");
    // A marked link of an ended process goes; the folder it names stays.
    QTemporaryDir elsewhere;
    WriteWholeFile(elsewhere.filePath("keep.wav"), "a user's file");
    const QString link = ".song.mp3.tm" + QString::number(EndedProcessId()) + "-L1nk00";
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder.filePath(link)));

    EXPECT_EQ(RemoveDeadTemporaries(folder.path()), planted.ours.size() + 1);
    EXPECT_EQ(planted.remaining(folder.path()), planted.theirs);
    EXPECT_FALSE(QFileInfo(folder.filePath(link)).isSymLink());
    EXPECT_EQ(ReadWholeFile(elsewhere.filePath("keep.wav")), "a user's file");
}

TEST(OwnedTemporariesTest, ACopyOutlivesItsJobOnlyWhileItsProcessRuns)
{
    QTemporaryDir folder;
    const QString target = folder.filePath("song.wav");
    QString error;
    const QString mine = CreateOutputTemporary(target, error);
    ASSERT_FALSE(mine.isEmpty()) << error.toStdString();
    EXPECT_TRUE(QFileInfo(mine).fileName().startsWith(".song.wav.tm"));
    EXPECT_EQ(OwnerOfTemporary(QFileInfo(mine).fileName()), qint64(::getpid()));
    // A name as long as a file system allows still gets a marked copy.
    const QString longest = CreateOutputTemporary(folder.filePath(QString(251, QChar(0x00e9)).left(125) + ".mp3"), error);
    ASSERT_FALSE(longest.isEmpty()) << error.toStdString();
    EXPECT_EQ(OwnerOfTemporary(QFileInfo(longest).fileName()), qint64(::getpid()));
    QFile::remove(longest);

    // A child makes its copy and ends as a killed job would.
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    if (child == 0) {
        QString why;
        const QByteArray name = QFile::encodeName(CreateOutputTemporary(target, why));
        (void)!write(pipeEnds[1], name.constData(), size_t(name.size()));
        _exit(0);
    }
    ::close(pipeEnds[1]);
    char name[4096] = {};
    (void)!read(pipeEnds[0], name, sizeof name - 1);
    ::close(pipeEnds[0]);
    waitpid(child, nullptr, 0);
    const QString theirs = QFile::decodeName(name);
    ASSERT_TRUE(QFileInfo::exists(theirs)) << theirs.toStdString();

    EXPECT_EQ(RemoveDeadTemporaries(folder.path()), 1);
    EXPECT_FALSE(QFileInfo::exists(theirs));
    EXPECT_TRUE(QFileInfo::exists(mine));
}
