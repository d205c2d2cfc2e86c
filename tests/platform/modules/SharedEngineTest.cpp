// The engine's rules exist once in the process: the modules call the shared
// engine's copy, the one the program and its tests reach.

#include "platform/audio/TagFiles.h"
#include "platform/files/LeftoverSweepHook.h"
#include "support/TestFiles.h"
#include "support/TestWav.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <vector>

namespace {

QStringList sweptFolders;

}

TEST(SharedEngineTest, ATagSaveInTheModuleSweepsThroughTheProgramsOwnSweep)
{
    const QString wav = HomeFile("tone.wav");
    ASSERT_TRUE(WriteMonoWav(wav, std::vector<short>(800, 1000)));
    SetSweepListedHook([](const QString& folder) { sweptFolders << folder; });
    TagFieldValues fields;
    fields.title = QStringLiteral("Swept");
    const bool saved = SaveTagsAndCues(wav, 2, fields, {});
    SetSweepListedHook(nullptr);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(sweptFolders.contains(QFileInfo(wav).absolutePath())) << sweptFolders.join(' ').toStdString();
    EXPECT_EQ(ReadTagFields(wav, 2).title, QStringLiteral("Swept"));
}
