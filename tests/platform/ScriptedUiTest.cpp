/*
 * Tests ScriptedUi, a backend that installs itself as CurrentUi while it lives. It answers message
 * boxes and file dialogs from queued answers and records each request. CommonDialog is driven
 * through it to check that its properties reach the FileDialogRequest, how the chosen file names
 * are composed into FileName, and when the current directory changes. The fixture saves the
 * working directory and restores it after each test.
 */
#include "platform/ui/CommonDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScriptedUi.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>

TEST(ScriptedUiTest, InstallsItselfAndAnswersFirstButtonWhenQueueIsEmpty)
{
    // The backend in place before is kept so the test can check it is reinstalled once ui is
    // destroyed.
    UiBackend* real = &CurrentUi();
    {
        ScriptedUi ui;
        EXPECT_EQ(&CurrentUi(), &ui);
        struct Case { MsgButtons buttons; MsgResult expected; };
        // With nothing queued, each button set answers with its first button.
        const Case cases[] = {
            {MsgButtons::Ok, MsgResult::Ok}, {MsgButtons::OkCancel, MsgResult::Ok},
            {MsgButtons::YesNo, MsgResult::Yes}, {MsgButtons::YesNoCancel, MsgResult::Yes},
            {MsgButtons::RetryCancel, MsgResult::Retry},
        };
        for (const auto& c : cases)
            EXPECT_EQ(MsgBox("x", c.buttons), c.expected);
        // The queued answer is used by the next message box. That box makes the sixth recorded
        // message, and only it has a title of its own.
        ui.queueButton(MsgResult::No);
        EXPECT_EQ(MsgBox("Sure?", MsgButtons::YesNo, MsgIcon::Question, "Ask"), MsgResult::No);
        ASSERT_EQ(ui.messages().size(), 6);
        EXPECT_EQ(ui.messages()[0].title, "Tunemill");
        EXPECT_EQ(ui.messages()[5].text, "Sure?");
        EXPECT_EQ(ui.messages()[5].icon, MsgIcon::Question);
        EXPECT_EQ(ui.messages()[5].title, "Ask");

        CommonDialog dialog;
        dialog.FileName = "kept";
        // With no file answer queued, the dialog counts as cancelled and FileName stays as it was.
        // browseFolder gives no value, and pendingAnswers confirms nothing was left unused.
        EXPECT_FALSE(dialog.ShowOpen());
        EXPECT_EQ(dialog.FileName, "kept");
        EXPECT_FALSE(CurrentUi().browseFolder("t", nullptr).has_value());
        EXPECT_EQ(ui.pendingAnswers(), 0);
    }
    // Destroying ui puts the earlier backend back.
    EXPECT_EQ(&CurrentUi(), real);
}

TEST(ScriptedUiTest, OnlyWebAndMailLinksReachTheDesktop)
{
    ScriptedUi ui;
    // https, mailto in any letter case and ftp are accepted. file, javascript and a bare path are
    // refused, so exactly three URLs are recorded.
    EXPECT_TRUE(OpenDesktopLink(QUrl("https://example.com/a")));
    EXPECT_TRUE(OpenDesktopLink(QUrl("MAILTO:a@b.c")));
    EXPECT_TRUE(OpenDesktopLink(QUrl("ftp://example.com")));
    EXPECT_FALSE(OpenDesktopLink(QUrl("file:///etc/passwd")));
    EXPECT_FALSE(OpenDesktopLink(QUrl("javascript:alert(1)")));
    EXPECT_FALSE(OpenDesktopLink(QUrl("/usr/bin/xterm")));
    EXPECT_EQ(ui.openedUrls().size(), 3);
}

class CommonDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ShowOpen and ShowSave can change the working directory, so it is saved here and restored
        // in TearDown to keep it from leaking into other tests.
        saved_ = QDir::currentPath();
        home_ = qEnvironmentVariable("TUNEMILL_HOME");
        QDir().mkpath(home_ + "/music");
    }
    void TearDown() override { QDir::setCurrent(saved_); }
    QString saved_;
    QString home_;
    // This member is constructed with each fixture, so every test runs with ScriptedUi installed.
    ScriptedUi ui_;
};

TEST_F(CommonDialogTest, PassesItsPropertiesAndComposesTheResult)
{
    CommonDialog dialog;
    dialog.DialogTitle = "Pick";
    dialog.InitDir = "/start";
    dialog.Filter = "A|*.a|B|*.b";
    dialog.FilterIndex = 2;
    dialog.Flags = FileDialogFlags::AllowMultiSelect | FileDialogFlags::NoChangeDir;
    dialog.FileName = "proposed.b";

    // The answer is a folder, names in order and a filter index. With AllowMultiSelect, FileName
    // becomes the folder followed by each name, all separated by NUL characters, and FilterIndex
    // takes the answered 1.
    ui_.queueFiles(home_ + "/music", {"b.mp3", "a.mp3"}, 1);
    ASSERT_TRUE(dialog.ShowOpen());
    EXPECT_EQ(dialog.FileName, home_ + "/music" + QChar(0) + "b.mp3" + QChar(0) + "a.mp3");
    EXPECT_EQ(dialog.FilterIndex, 1);
    EXPECT_EQ(QDir::currentPath(), saved_);  // NoChangeDir

    // The recorded request shows each property passed through unchanged.
    const FileDialogRequest& shown = ui_.fileDialogs().at(0);
    EXPECT_FALSE(shown.save);
    EXPECT_EQ(shown.title, "Pick");
    EXPECT_EQ(shown.initialFolder, "/start");
    EXPECT_EQ(shown.filter, "A|*.a|B|*.b");
    EXPECT_EQ(shown.filterIndex, 2);
    EXPECT_EQ(shown.fileName, "proposed.b");

    // With Flags at 0, a single name is joined to its folder with '/', and the working directory
    // moves to that folder.
    dialog.Flags = 0;
    ui_.queueFiles(home_ + "/music", {"one.wav"});
    ASSERT_TRUE(dialog.ShowSave());
    EXPECT_TRUE(ui_.fileDialogs().at(1).save);
    EXPECT_EQ(dialog.FileName, home_ + "/music/one.wav");
    EXPECT_EQ(QDir::currentPath(), home_ + "/music");

    // Several names without AllowMultiSelect: only the first counts.
    ui_.queueFiles("/", {"x.wav", "y.wav"});
    ASSERT_TRUE(dialog.ShowOpen());
    // With the root folder the result is "/x.wav", with no doubled slash.
    EXPECT_EQ(dialog.FileName, "/x.wav");
    EXPECT_EQ(QDir::currentPath(), "/");
}

TEST_F(CommonDialogTest, CancelKeepsPropertiesOrThrowsWithCancelError)
{
    CommonDialog dialog;
    dialog.FileName = "before";
    dialog.FilterIndex = 3;
    // A cancel leaves FileName, FilterIndex and the working directory all as they were.
    ui_.queueFileCancel();
    EXPECT_FALSE(dialog.ShowOpen());
    EXPECT_EQ(dialog.FileName, "before");
    EXPECT_EQ(dialog.FilterIndex, 3);
    EXPECT_EQ(QDir::currentPath(), saved_);

    dialog.CancelError = true;
    ui_.queueFileCancel();
    // With CancelError set, the same cancel throws CommonDialogCancelled instead of returning
    // false.
    EXPECT_THROW(dialog.ShowSave(), CommonDialogCancelled);

    // A result longer than the room given fails like a cancel.
    dialog.CancelError = false;
    // A room of 10 is shorter than the folder plus the name, so the open fails and FileName keeps
    // its earlier value.
    dialog.MaxFileSize = 10;
    ui_.queueFiles(home_ + "/music", {"long-name.wav"});
    EXPECT_FALSE(dialog.ShowOpen());
    EXPECT_EQ(dialog.FileName, "before");
}
