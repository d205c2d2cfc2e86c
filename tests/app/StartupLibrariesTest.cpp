// The start-up keeps FFmpeg's libraries out: the FFmpeg module loads with
// the first file that is opened, and works from there.

#include "app/frmMain.h"
#include "platform/audio/FfmpegModule.h"
#include "platform/ui/ScriptedUi.h"
#include "support/StartupFiles.h"
#include "support/TestFiles.h"
#include "support/TestWav.h"

#include <gtest/gtest.h>

#include <vector>

TEST(StartupLibraries, TheWindowStartsWithoutTheFfmpegModuleAndTheFirstFileLoadsIt)
{
    SkipFirstRunLiveUpdate();
    qputenv("TUNEMILL_AUDIO", "null");
    WriteMonoWav(HomeFile("tone.wav"), std::vector<short>(800, 1000));
    ScriptedUi ui;
    frmMain form;
    ASSERT_TRUE(form.Form_Load());
    EXPECT_FALSE(FfmpegModuleLoaded());

    form.AddFiletoList(HomeFile(""), "tone.wav");
    EXPECT_TRUE(FfmpegModuleLoaded());
    EXPECT_EQ(form.ListViewPlaylist->RowCount(), 1);
}
