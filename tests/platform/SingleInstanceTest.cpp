/*
 * Checks SingleInstanceLock across processes: one process holds the lock file at a time, a lock
 * left by a process that died does not block, and a refusal reports whether another instance runs
 * and what is wrong with the file. Each second contender runs in a forked child through inChild,
 * whose exit code carries its answer back, since taking the lock again in the holding process
 * succeeds. The refused cases check that anotherRuns and problem are never both set: a live holder
 * gives anotherRuns with no problem, while a bad lock file or folder gives a problem naming the
 * path and the reason.
 */
#include "platform/ui/SingleInstance.h"
#include "support/LockHolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>

#include <sys/stat.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {
// Runs body in a child process and returns its exit code.
template <typename Body>
int inChild(Body body)
{
    const pid_t pid = fork();
    // The child ends with _exit, so no destructors, atexit handlers or stdio buffers copied from
    // the parent run twice; only the low 8 bits of the body's result reach the parent, and the
    // codes used here are 0, 1, 7 and 9.
    if (pid == 0)
        _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal gives -1, which matches no expected code, so the test fails
    // rather than reading a crash as an answer.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}

TEST(SingleInstanceTest, SecondProcessIsRefusedWhileTheFirstRuns)
{
    const QString path = HomeFile("tunemill.lock");
    SingleInstanceLock first(path);
    ASSERT_TRUE(first.tryLock());
    EXPECT_TRUE(first.tryLock());  // asking again keeps it
    // The child returns 1 only if it got the lock; 0 here means it was refused while first still
    // holds it.
    EXPECT_EQ(inChild([&] { return SingleInstanceLock(path).tryLock() ? 1 : 0; }), 0);
    first.unlock();
    EXPECT_EQ(inChild([&] { return SingleInstanceLock(path).tryLock() ? 1 : 0; }), 1);
}

TEST(SingleInstanceTest, LockOfACrashedInstanceDoesNotBlock)
{
    const QString path = HomeFile("tunemill.lock");
    // The child takes the lock and dies without releasing it, as a crash does.
    EXPECT_EQ(inChild([&] {
                  // The lock is leaked on purpose so its destructor never runs, and _exit then
                  // ends the child with the lock still taken, as a crash would.
                  auto* lock = new SingleInstanceLock(path);
                  return lock->tryLock() ? 7 : 0;
              }),
              7);
    // The file stays on disk, so the success below shows that holding depends on a live process,
    // not on the file existing.
    ASSERT_TRUE(QFile::exists(path));
    SingleInstanceLock next(path);
    EXPECT_TRUE(next.tryLock());
}

TEST(SingleInstanceTest, AnInstanceInAnotherPidNamespaceIsSeenAndALinkIsNeverTaken)
{
    const QString path = HomeFile("tunemill.lock");
    // The file exists, empty, before LockHolder takes it.
    ASSERT_TRUE(WriteWholeFile(path, ""));
    {
        // Its pid means nothing here; its lock does.
        LockHolder other(path);
        ASSERT_TRUE(other.holding());
        // Refused even in this process: the lock LockHolder holds is seen by a separate
        // SingleInstanceLock on the same path.
        EXPECT_FALSE(SingleInstanceLock(path).tryLock());
    }
    EXPECT_TRUE(SingleInstanceLock(path).tryLock());
    // A link planted in the lock's place is not followed.
    const QString elsewhere = HomeFile("elsewhere.txt");
    ASSERT_TRUE(WriteWholeFile(elsewhere, "a user's file"));
    const QString planted = HomeFile("planted.lock");
    ASSERT_TRUE(QFile::link(elsewhere, planted));
    // The refusal and the unchanged contents checked next show tryLock neither took nor wrote
    // through the link's target.
    EXPECT_FALSE(SingleInstanceLock(planted).tryLock());
    EXPECT_EQ(ReadWholeFile(elsewhere), "a user's file");
}

TEST(SingleInstanceTest, OnlyALiveInstanceIsTakenForOneAndALockFileThatCannotBeOursIsToldAsItIs)
{
    const QString elsewhere = HomeFile("elsewhere.txt");
    ASSERT_TRUE(WriteWholeFile(elsewhere, "a user's file"));
    struct Case {
        const char* what;
        std::function<bool(const QString& path)> plant;
        const char* words;  // in the message
        bool needsRoot;
    };
    // Each row plants something at the lock path that must be refused with a problem naming the
    // path and the row's words, and without anotherRuns, since nobody holds it.
    const Case cases[] = {
        {"a link", [&](const QString& path) { return QFile::link(elsewhere, path); }, "symbolic link", false},
        {"a pipe", [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
         "not a regular file", false},
        {"another user's file",
         [](const QString& path) {
             // Only root may give a file to another owner, hence needsRoot; without root the row
             // is passed over by the continue below, not reported as skipped.
             return WriteWholeFile(path, "") && ::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0;
         },
         "another user", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && ::geteuid() != 0)
            continue;
        // The file name comes from the row's text, e.g. "a pipe" gives "a_pipe.lock".
        const QString path = HomeFile(QString::fromLatin1(c.what).replace(' ', '_') + ".lock");
        ASSERT_TRUE(c.plant(path));
        SingleInstanceLock lock(path);
        EXPECT_FALSE(lock.tryLock());
        EXPECT_FALSE(lock.anotherRuns());
        EXPECT_TRUE(lock.problem().contains(path)) << lock.problem().toStdString();
        EXPECT_TRUE(lock.problem().contains(c.words)) << lock.problem().toStdString();
    }
    EXPECT_EQ(ReadWholeFile(elsewhere), "a user's file");

    // A live instance is the one case told as "running".
    const QString live = HomeFile("tunemill.lock");
    SingleInstanceLock first(live);
    ASSERT_TRUE(first.tryLock());
    EXPECT_EQ(inChild([&] {
                  SingleInstanceLock again(live);
                  // The child answers 1 only if refused, told another runs, and given no problem
                  // text.
                  return !again.tryLock() && again.anotherRuns() && again.problem().isEmpty() ? 1 : 0;
              }),
              1);
}

TEST(SingleInstanceTest, AFolderTheUserCannotWriteIsNamedInTheRefusal)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to start as a user who may not write the folder";
    // The program folder is root's, 0755: another user may not make the
    // lock file in it.
    const QString folder = HomeFile("shared");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    // The home folder is also opened to 0755 so the unprivileged child can reach the shared folder
    // inside it.
    ASSERT_EQ(::chmod(QFile::encodeName(HomeFile("")).constData(), 0755), 0);
    const QString path = folder + "/tunemill.lock";
    EXPECT_EQ(inChild([&] {
                  // The group is dropped before the user, because once the user is no longer root
                  // setgid would be refused; 9 tells a failed drop apart from a wrong answer.
                  if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                      return 9;
                  SingleInstanceLock lock(path);
                  return !lock.tryLock() && !lock.anotherRuns() && lock.problem().contains(folder)
                          && lock.problem().contains("cannot be written")
                      ? 1
                      : 0;
              }),
              1);
}
