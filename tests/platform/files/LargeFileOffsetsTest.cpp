// The descriptor code calls open, stat and fstatat itself: on a 32-bit
// system only the build's 64-bit offsets let it see a file over 2 GiB, and
// 64-bit times keep a file's times past 2038.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>

#include <ctime>

static_assert(_FILE_OFFSET_BITS == 64, "every target is built with 64-bit file offsets");
static_assert(sizeof(off_t) == 8 && sizeof(decltype(stat::st_size)) == 8, "64-bit file offsets");
static_assert(sizeof(time_t) == 8, "64-bit times");

TEST(LargeFileOffsetsTest, TheBuildTakesFilesOver2GiB)
{
    struct stat st {};
    EXPECT_EQ(sizeof st.st_size, 8u);
}
