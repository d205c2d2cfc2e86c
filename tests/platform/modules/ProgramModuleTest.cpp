#include "platform/modules/ProgramModule.h"

#include <gtest/gtest.h>

TEST(ProgramModuleTest, AModuleThatCannotBeLoadedGivesNoTableAndTheLoadersReasonOnEveryCall)
{
    ProgramModule missing("test", "no_such_part");
    QString first;
    EXPECT_EQ(missing.entries(&first), nullptr);
    EXPECT_FALSE(missing.loaded());
    EXPECT_TRUE(first.startsWith("The test module libtunemill_no_such_part.so could not be loaded (")) << first.toStdString();
    // Every place it was looked for, each with the loader's own words.
    EXPECT_GE(first.count("No such file or directory"), 2) << first.toStdString();

    QString again;
    EXPECT_EQ(missing.entries(&again), nullptr);
    EXPECT_EQ(again, first);
    EXPECT_EQ(missing.entries(nullptr), nullptr);
}
