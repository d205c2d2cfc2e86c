// The rename that never replaces, where the filesystem takes RENAME_NOREPLACE
// and where it refuses it with EINVAL (some NFS and FUSE mounts), as a
// seccomp filter makes the kernel answer for this one process: the new name
// is made, an existing one stays as it was, and the old name goes.
#include "platform/files/NoReplaceRename.h"
#include "platform/files/SafeReplace.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// From now on renameat2 fails with EINVAL in this process.
bool RefuseRenameat2()
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat2, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EINVAL & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

QByteArray Name(const QString& path)
{
    return QFile::encodeName(path);
}

// The checks, one bit each in the result (0: all held).
int RenamesAndCopies(const QString& folder)
{
    int failed = 0;
    WriteWholeFile(folder + "/new", "new");
    WriteWholeFile(folder + "/taken", "the user's");
    WriteWholeFile(folder + "/other", "other");
    if (!RenameWithoutReplacing(AT_FDCWD, Name(folder + "/new"), AT_FDCWD, Name(folder + "/named")))
        failed |= 1;
    if (ReadWholeFile(folder + "/named") != "new" || QFileInfo::exists(folder + "/new"))
        failed |= 2;
    errno = 0;
    if (RenameWithoutReplacing(AT_FDCWD, Name(folder + "/other"), AT_FDCWD, Name(folder + "/taken")) || errno != EEXIST)
        failed |= 4;
    if (ReadWholeFile(folder + "/taken") != "the user's" || ReadWholeFile(folder + "/other") != "other")
        failed |= 8;
    // The copy road takes its name the same way.
    if (!CopyFileSafely(folder + "/other", folder + "/copied") || ReadWholeFile(folder + "/copied") != "other")
        failed |= 16;
    if (CopyFileSafely(folder + "/other", folder + "/taken") || ReadWholeFile(folder + "/taken") != "the user's")
        failed |= 32;
    return failed;
}

}

TEST(NoReplaceRenameTest, ANameIsMadeAndAnExistingOneKeptWhetherOrNotTheFilesystemTakesNoReplace)
{
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "RENAME_NOREPLACE refused" : "RENAME_NOREPLACE taken");
        const QString folder = HomeFile(refused ? "Refused" : "Taken");
        const pid_t child = ::fork();
        if (child == 0)
            _exit(refused && !RefuseRenameat2() ? 100 : RenamesAndCopies(folder));
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), 100) << "no seccomp filter could be set";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "failed checks (bits): " << WEXITSTATUS(status);
        // Nothing but the files named.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                  QStringList({"copied", "named", "other", "taken"}));
    }
}
