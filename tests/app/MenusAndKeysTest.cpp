// The label menu bar, the hot keys and the Help menu of the main window.

#include "ShellFixture.h"

#include "common/records/WebAddresses.h"
#include "common/skin/MainLayout.h"
#include "platform/ui/ScriptedUi.h"
#include "web/xDialog7.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

namespace {

// Separators become "-", so a menu's whole layout compares as one string list.
QStringList Captions(const QVector<QAction*>& entries)
{
    QStringList captions;
    for (const QAction* a : entries)
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return captions;
}

}

TEST(MenusAndKeys, EveryLabelPopsItsMenuAtThePointerOrOpensItsWindow)
{
    // For each label: the object name of the menu expected to pop up, or null when the label opens
    // a window instead; in that case, the log lines joined by commas.
    const struct {
        int label;
        const char* menu;    // the menu that pops up, or none
        const char* logged;  // what the label did instead
    } cases[] = {
        {0, "mnuFile", ""}, {1, "mnuPlay", ""}, {2, nullptr, "click 3,RipfrmMain"}, {3, "mnuBurn", ""},
        {4, "mnuConvert", ""}, {5, nullptr, "frmMp3site"}, {6, "mnuHelp", ""}, {7, "mnuOptions", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A new shell for each case, so that every log starts empty.
        LoggingShell shell;
        shell.show();
        QWidget* label = shell.LabelMenu[c.label];
        Opened opened;
        // Only when a menu is expected is opened filled with the popup's name and top-left corner,
        // which the checks below read.
        if (c.menu)
            CloseNextPopup(opened);
        // Any button will do; the right one is as good as the left.
        Press(label, {3, 4}, c.label % 2 ? Qt::RightButton : Qt::LeftButton);
        if (c.menu) {
            EXPECT_EQ(opened.name, QString::fromLatin1(c.menu));
            // A clicked menu pops up at the press point: (3, 4) inside the label, mapped to screen
            // coordinates.
            EXPECT_EQ(opened.topLeft, label->mapToGlobal(QPoint(3, 4)));
            EXPECT_TRUE(shell.log.isEmpty());
        } else {
            // Labels 2 and 5 open windows; label 2 logs "click 3" and then "RipfrmMain".
            EXPECT_EQ(shell.log.join(','), QString::fromLatin1(c.logged));
        }
    }
}

TEST(MenusAndKeys, AltLettersPopTheirMenuAtTheLabelsCornerOrOpenTheirWindow)
{
    const struct {
        int key;
        const char* menu;
        int label;
        const char* logged;
    } cases[] = {
        {Qt::Key_B, "mnuBurn", 3, ""},    {Qt::Key_C, "mnuConvert", 4, ""}, {Qt::Key_F, "mnuFile", 0, ""},
        {Qt::Key_H, "mnuHelp", 6, ""},    {Qt::Key_O, "mnuOptions", 7, ""}, {Qt::Key_P, "mnuPlay", 1, ""},
        {Qt::Key_R, nullptr, 0, "click 3,RipfrmMain"}, {Qt::Key_S, nullptr, 0, "frmMp3site"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        LoggingShell shell;
        shell.show();
        Opened opened;
        if (c.menu)
            CloseNextPopup(opened);
        // Shift does not matter.
        SendKey(&shell, QEvent::KeyPress, c.key, Qt::AltModifier | Qt::ShiftModifier);
        if (c.menu) {
            EXPECT_EQ(opened.name, QString::fromLatin1(c.menu));
            // Unlike a click, a hot key pops its menu at the label's corner: the x from
            // MainLayout::LabelMenu for that label, and y 25 in the window. For example, Alt+B
            // uses LabelMenu[3].x.
            const QPoint corner(MainLayout::LabelMenu[c.label].x, 25);
            EXPECT_EQ(opened.topLeft, shell.mapToGlobal(corner));
        } else {
            EXPECT_EQ(shell.log.join(','), QString::fromLatin1(c.logged));
        }
    }
}

TEST(MenusAndKeys, APlainLetterIsNoHotKeyEvenRightAfterAltLetterOpenedAWindow)
{
    LoggingShell shell;
    shell.show();
    // A plain B first: it must log nothing.
    SendKey(&shell, QEvent::KeyPress, Qt::Key_B, Qt::NoModifier);
    SendKey(&shell, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    SendKey(&shell, QEvent::KeyPress, Qt::Key_R, Qt::AltModifier);
    // The ripper took the key up of R and of Alt; the next R comes alone.
    SendKey(&shell, QEvent::KeyPress, Qt::Key_R, Qt::NoModifier);
    SendKey(&shell, QEvent::KeyRelease, Qt::Key_R, Qt::NoModifier);
    // Neither the plain R nor the plain S may add anything, so the log holds only the two entries
    // from Alt+R.
    SendKey(&shell, QEvent::KeyPress, Qt::Key_S, Qt::NoModifier);
    EXPECT_EQ(shell.log, QStringList({"click 3", "RipfrmMain"}));
}

TEST(MenusAndKeys, DeleteActsOnKeyUpOnceAlsoFromAControl)
{
    LoggingShell shell;
    shell.show();
    // The key press alone logs nothing; Delete acts only on its key release.
    SendKey(&shell, QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    EXPECT_TRUE(shell.log.isEmpty());
    // The release is sent to a child control, ImagePlayButton[2], and still produces exactly one
    // "delete".
    SendKey(shell.ImagePlayButton[2], QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(shell.log, QStringList({"delete"}));
}

TEST(MenusAndKeys, PlayMenuRunsThePlayerAndStopIsTheStopAction)
{
    LoggingShell shell;
    // The shell is never shown here: the actions are triggered directly, and Stop logs the same
    // "click 3" as the stop action.
    shell.Menus.mnuStart->trigger();
    shell.Menus.mnuPause->trigger();
    shell.Menus.mnuStop->trigger();
    EXPECT_EQ(shell.log, QStringList({"start", "pause", "click 3"}));
}

TEST(MenusAndKeys, MenusHoldTheirEntriesInHandlerOrder)
{
    LoggingShell shell;
    const MainMenus& m = shell.Menus;
    EXPECT_EQ(Captions(m.mnfile), QStringList({"Sort by...", "-", "Playlist Items", "-", "-", "-", "-", "-",
                                               "Ed&it Tags", "-", "E&xit"}));
    // Entry 3 of the File menu is a separator, and it is expected to be hidden.
    EXPECT_FALSE(m.mnfile[3]->isVisible());
    EXPECT_EQ(Captions(m.mnSort), QStringList({"Index", "Title", "Duration", "Type", "Size", "Path"}));
    EXPECT_EQ(Captions(m.mnplaylistitem), QStringList({"Title", "Duration", "Type", "Size", "Path", "File Name",
                                                       "Format Strings", "-", "Default"}));
    EXPECT_EQ(Captions(m.mBurn), QStringList({"Open Burning Window", "-", "Burn Selected Files",
                                              "Burn Unselected Files", "Burn All Files"}));
    EXPECT_EQ(Captions(m.mConvert), QStringList({"Open Converting Window", "-", "Convert Selected Files",
                                                 "Convert UnSelected Files", "Convert All Files"}));
    EXPECT_EQ(Captions(m.mHelp), QStringList({"&Help", "-", "Home&page", "-", "&Other Products",
                                              "&Internet Services and Supports", "-", "&Subscription Newsletters",
                                              "-", "&Live Update", "-", "&About"}));
    EXPECT_EQ(m.mOptions.size(), 13);
    EXPECT_EQ(m.mOptions[12]->text(), QStringLiteral("Use Default on Startup"));
    // The options checked by default: entry 3 of mOptions, and entry 2 of both mOptions1 and
    // mOptions2.
    EXPECT_TRUE(m.mOptions[3]->isChecked());
    EXPECT_TRUE(m.mOptions1[2]->isChecked());
    EXPECT_TRUE(m.mOptions2[2]->isChecked());
    EXPECT_EQ(m.mnpop.size(), 16);
    EXPECT_EQ(m.mnpop[10]->text(), QStringLiteral("Burn UnSelected Files"));
    EXPECT_EQ(m.mnpop[15]->text(), QStringLiteral("Convert All Files"));
}

TEST(MenusAndKeys, HelpEntriesOpenTheirWindowsPagesAndTopics)
{
    ScriptedUi ui;
    LoggingShell shell;
    // OtherProducts is triggered twice, and the log shows its window twice. The seven triggers
    // give only five log entries, because the help topic and the one web address are recorded by
    // ScriptedUi instead.
    for (int i : {MainMenus::HelpTopics, MainMenus::HomePage, MainMenus::OtherProducts, MainMenus::OtherProducts,
                  MainMenus::Supports, MainMenus::Newsletters, MainMenus::LiveUpdate})
        shell.Menus.mHelp[i]->trigger();
    EXPECT_EQ(shell.log, QStringList({"xFrmHomePage", "xDialogProd", "xDialogProd", "xFormOrderForm", "xDialog7"}));
    EXPECT_EQ(ui.helpTopics(), QStringList({"overview.htm"}));
    ASSERT_EQ(ui.openedUrls().size(), 1);
    EXPECT_EQ(ui.openedUrls()[0].toString(), ProductWebAddress() + QStringLiteral("/feedback.htm"));
}

TEST(MenusAndKeys, AnEntryPointOpensAnEmptyModalWindowOfItsName)
{
    MainShell shell;  // the real tool windows
    Opened opened;
    CloseNextPopup(opened);
    // Toolbar button 4 opens frmMp3site as a modal window, and the popup hook set up above records
    // its name.
    shell.ImageToolBar_Click(4);
    EXPECT_EQ(opened.name, QStringLiteral("frmMp3site"));
}

TEST(MenusAndKeys, LiveUpdateEntryOpensTheRunsOneLiveUpdateDialog)
{
    ScriptedUi ui;
    MainShell shell;  // the real tool windows
    bool shownModal = false;
    // The timer fires while the dialog is shown from within trigger. It records whether the active
    // modal widget is the xDialog7 instance and closes it, so that trigger can return.
    QTimer::singleShot(50, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        shownModal = modal == &xDialog7::Instance();
        if (modal)
            modal->close();
    });
    shell.Menus.mHelp[MainMenus::LiveUpdate]->trigger();
    EXPECT_TRUE(shownModal);
    EXPECT_FALSE(xDialog7::Instance().isVisible());
}
