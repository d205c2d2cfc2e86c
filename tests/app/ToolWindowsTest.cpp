/*
 * Checks how ShowToolWindow opens each tool window. The globals BurnFrom and ConvertFrom supply
 * the hand-over codes of the burner and the converter, and every other window takes 0. Each window
 * opens modally with the given owner as its parent. Because the call blocks in the window's own
 * loop, each test first posts a zero-delay timer that reads the open window and closes it, so the
 * call can return.
 */
#include "app/ToolWindows.h"

#include "app/frmMain.h"
#include "burner/CDWriterMain.h"
#include "common/records/HandOver.h"
#include "platform/ui/ScriptedUi.h"
#include "playlist/MemoryPlaylistRows.h"
#include "support/StartupFiles.h"
#include "support/TestFiles.h"
#include "support/TestWav.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <vector>

TEST(ToolWindowsTest, EachWindowTakesItsOwnHandOverCode)
{
    BurnFrom = 2;
    ConvertFrom = 3;
    EXPECT_EQ(HandOverCode(ToolWindow::CDWriterMain), 2);
    EXPECT_EQ(HandOverCode(ToolWindow::ConverterfrmDialog), 3);
    for (ToolWindow other : {ToolWindow::RipfrmMain, ToolWindow::frmMp3site, ToolWindow::xFrmHomePage,
                             ToolWindow::xFormOrderForm, ToolWindow::xDialogProd})
        EXPECT_EQ(HandOverCode(other), 0) << ToolWindowName(other);
    // Reset so that later tests start with no hand-over code.
    BurnFrom = ConvertFrom = 0;
}

TEST(ToolWindowsTest, EmptyWindowsOpenModallyOverTheirOwner)
{
    // The ripper finds no drive here and says so in a box.
    ScriptedUi ui;
    QWidget owner;
    MemoryPlaylistRows rows;
    for (ToolWindow window : {ToolWindow::ConverterfrmDialog, ToolWindow::RipfrmMain, ToolWindow::frmMp3site}) {
        QString seen;
        QWidget* parent = nullptr;
        // The timer fires inside the modal loop. If no modal window is open, seen stays empty and
        // the checks below fail.
        QTimer::singleShot(0, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                seen = modal->objectName();
                parent = modal->parentWidget();
                modal->close();
            }
        });
        ShowToolWindow(window, rows, &owner);
        EXPECT_EQ(seen, ToolWindowName(window));
        EXPECT_EQ(parent, &owner);
    }
}

TEST(ToolWindowsTest, TheBurnerTakesTheRowsItsHandOverCodeNames)
{
    ASSERT_TRUE(WriteMonoWav(HomeFile("Tune.wav"), std::vector<short>(800, 1000)));
    ASSERT_TRUE(WriteMonoWav(HomeFile("Other.wav"), std::vector<short>(800, 1000)));
    ScriptedUi ui;
    MemoryPlaylistRows rows;
    PlaylistEntry tune;
    tune.title = "Tune";
    tune.folder = HomeFile("");
    tune.fileName = "Tune.wav";
    tune.selected = true;
    PlaylistEntry other = tune;
    other.title = "Other";
    other.fileName = "Other.wav";
    other.selected = false;
    rows.rows = {tune, other};
    QWidget owner;
    // Code 2 hands over only the selected rows here: Tune is selected and Other is not, so the
    // burner lists Tune alone.
    BurnFrom = 2;
    QStringList titles;
    QWidget* parent = nullptr;
    QTimer::singleShot(0, [&] {
        if (auto* burner = qobject_cast<CDWriterMain*>(QApplication::activeModalWidget())) {
            for (int i = 0; i < burner->TrackCount; ++i)
                titles << burner->TrackTitles[i];
            parent = burner->parentWidget();
            burner->close();
        }
    });
    ShowToolWindow(ToolWindow::CDWriterMain, rows, &owner);
    BurnFrom = 0;
    EXPECT_EQ(titles, QStringList({"Tune"}));
    EXPECT_EQ(parent, &owner);
}

TEST(ToolWindowsTest, TheMainWindowHandsOverItsOwnRows)
{
    SkipFirstRunLiveUpdate();
    WriteMonoWav(HomeFile("Tune.wav"), std::vector<short>(800, 1000));
    ScriptedUi ui;
    frmMain form;
    ASSERT_TRUE(form.Form_Load());
    form.AddFiletoList(HomeFile(""), "Tune.wav");
    const PlaylistRows& rows = form.ToolWindowRows();
    // The rows frmMain hands to tool windows follow its playlist one for one, so the file just
    // added is the last entry.
    ASSERT_EQ(rows.rowCount(), form.ListViewPlaylist->RowCount());
    const PlaylistEntry last = rows.entry(rows.rowCount() - 1);
    EXPECT_EQ(last.folder + last.fileName, HomeFile("Tune.wav"));
}
