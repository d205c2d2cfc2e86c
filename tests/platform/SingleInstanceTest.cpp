#include "platform/ui/SingleInstance.h"
#include "support/LockHolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sys/wait.h>
#include <unistd.h>

namespace {
// Runs body in a child process and returns its exit code.
template <typename Body>
int inChild(Body body)
{
    const pid_t pid = fork();
    if (pid == 0)
        _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}

TEST(SingleInstanceTest, SecondProcessIsRefusedWhileTheFirstRuns)
{
    const QString path = HomeFile("tunemill.lock");
    SingleInstanceLock first(path);
    ASSERT_TRUE(first.tryLock());
    EXPECT_TRUE(first.tryLock());  // asking again keeps it
    EXPECT_EQ(inChild([&] { return SingleInstanceLock(path).tryLock() ? 1 : 0; }), 0);
    first.unlock();
    EXPECT_EQ(inChild([&] { return SingleInstanceLock(path).tryLock() ? 1 : 0; }), 1);
}

TEST(SingleInstanceTest, LockOfACrashedInstanceDoesNotBlock)
{
    const QString path = HomeFile("tunemill.lock");
    // The child takes the lock and dies without releasing it, as a crash does.
    EXPECT_EQ(inChild([&] {
                  auto* lock = new SingleInstanceLock(path);
                  return lock->tryLock() ? 7 : 0;
              }),
              7);
    ASSERT_TRUE(QFile::exists(path));
    SingleInstanceLock next(path);
    EXPECT_TRUE(next.tryLock());
}

TEST(SingleInstanceTest, AnInstanceInAnotherPidNamespaceIsSeenAndALinkIsNeverTaken)
{
    const QString path = HomeFile("tunemill.lock");
    ASSERT_TRUE(WriteWholeFile(path, ""));
    {
        // Its pid means nothing here; its lock does.
        LockHolder other(path);
        ASSERT_TRUE(other.holding());
        EXPECT_FALSE(SingleInstanceLock(path).tryLock());
    }
    EXPECT_TRUE(SingleInstanceLock(path).tryLock());
    // A link planted in the lock's place is not followed.
    const QString elsewhere = HomeFile("elsewhere.txt");
    ASSERT_TRUE(WriteWholeFile(elsewhere, "a user's file"));
    const QString planted = HomeFile("planted.lock");
    ASSERT_TRUE(QFile::link(elsewhere, planted));
    EXPECT_FALSE(SingleInstanceLock(planted).tryLock());
    EXPECT_EQ(ReadWholeFile(elsewhere), "a user's file");
}
