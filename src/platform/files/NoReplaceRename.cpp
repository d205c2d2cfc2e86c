#include "platform/files/NoReplaceRename.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

bool RenameWithoutReplacing(int fromDir, const char* from, int toDir, const char* to)
{
    if (::renameat2(fromDir, from, toDir, to, RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL)
        return false;
    if (::linkat(fromDir, from, toDir, to, 0) != 0)
        return false;
    // Should the old name stay, it is a second name of the same whole file,
    // which the sweep takes as a copy's and removes.
    ::unlinkat(fromDir, from, 0);
    return true;
}
