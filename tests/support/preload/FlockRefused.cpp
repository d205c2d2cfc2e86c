// A stand-in, loaded with LD_PRELOAD, for a file system that takes no locks
// (an NFS mount without a lock service): flock on a file or folder under the
// folder named by TUNEMILL_NO_LOCKS_UNDER fails with ENOLCK; every other
// flock is the system's own. Built by the tests' CMake as
// tunemill_flock_refused (its path in TUNEMILL_FLOCK_REFUSED).

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

namespace {

using FlockCall = int (*)(int, int);

bool LiesUnder(const char* path, const char* folder)
{
    size_t length = std::strlen(folder);
    while (length > 0 && folder[length - 1] == '/')
        --length;  // "/" leaves nothing: every path
    return std::strncmp(path, folder, length) == 0 && (path[length] == '\0' || path[length] == '/');
}

bool Refused(int fd)
{
    const char* folder = std::getenv("TUNEMILL_NO_LOCKS_UNDER");
    if (!folder || !*folder)
        return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[PATH_MAX];
    const ssize_t n = ::readlink(link, path, sizeof path - 1);
    if (n <= 0)
        return false;
    path[n] = '\0';
    return LiesUnder(path, folder);
}

}

extern "C" int flock(int fd, int operation)
{
    static const FlockCall system = reinterpret_cast<FlockCall>(::dlsym(RTLD_NEXT, "flock"));
    if (Refused(fd)) {
        errno = ENOLCK;
        return -1;
    }
    if (!system) {
        errno = ENOSYS;
        return -1;
    }
    return system(fd, operation);
}
