/*
 * Drives the Live Update dialog against a loopback HTTP server that TUNEMILL_UPDATE_URL points to,
 * with ScriptedUi answering message boxes and recording opened addresses. The tests cover loading
 * the auto-check setting, the bytes the check box writes to the settings file, how the served
 * version text decides between a new-version report, a no-update message and a try-again question,
 * the page More Details opens, the busy guard while a fetch runs, and what survives closing and
 * reopening. StartupUpdate is a global that puts CheckUpdate into its silent mode, so the tests
 * reset it.
 */
#include "common/records/AppGlobals.h"
#include "common/records/UpdateSettings.h"
#include "platform/net/InetUpdate.h"
#include "platform/ui/ScriptedUi.h"
#include "support/LoopbackHttpServer.h"
#include "support/QtPrinters.h"
#include "support/TestFiles.h"
#include "support/WindowAudit.h"
#include "web/xDialog7.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using Response = LoopbackHttpServer::Response;

// Shown by an interactive check whose served version is not newer.
const QString NoUpdateText =
    "No update found.\n\nPlease read New Release for other release information.";
// Asked with Yes and No whenever no usable version text arrives.
const QString TryAgainText =
    "Failed to connect our server!\n\nPlease make sure you have a valid internet connection.\n\n"
    "Try again?\n";
// The notes of the "-*" example: a first sentence, "/", "-*", a second one, "/", one last character.
const QByteArray DashStarNotes = "#First sentence./-*Second sentence./X";

// server is a member, so its address is known in SetUp; tests that count messages per step make
// their own ScriptedUi, while ui serves the rest.
class LiveUpdateDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("TUNEMILL_UPDATE_URL", server.url().toUtf8());
        // Reset on both sides so that one test's silent mode never carries into the next.
        StartupUpdate = false;
    }
    void TearDown() override
    {
        qunsetenv("TUNEMILL_UPDATE_URL");
        StartupUpdate = false;
    }

    void serveVersionText(const QByteArray& text) { server.serve("/tunemill.txt", text); }
    // The notes view, its frame and its caption are enabled together; true only when all three
    // are.
    bool notesEnabled(const xDialog7& d) const
    {
        return d.TextInfo->isEnabled() && d.Frame2->isEnabled() && d.Labelinfo->isEnabled();
    }

    LoopbackHttpServer server;
    ScriptedUi ui;
};

}

TEST_F(LiveUpdateDialogTest, LoadShowsTheSavedSettingWithoutWriting)
{
    xDialog7 dialog;
    EXPECT_EQ(dialog.windowTitle(), "Live Update");
    EXPECT_EQ(dialog.Check1->text(), "Automatically check for updates on Tunemill startup.");
    EXPECT_EQ(dialog.ImageCMD[0]->text(), "Check Now");
    EXPECT_EQ(dialog.ImageCMD[1]->text(), "Quit");
    EXPECT_EQ(dialog.ImageCMD[2]->text(), "More Details");
    EXPECT_EQ(dialog.Labelinfo->text(), "New Release");

    // With no settings file the box loads clear, the notes locked, no release page, and no file is
    // created.
    dialog.Load();
    EXPECT_FALSE(dialog.Check1->isChecked());
    EXPECT_FALSE(notesEnabled(dialog));
    EXPECT_TRUE(dialog.ImageCMD[2]->isEnabled());
    EXPECT_TRUE(dialog.ReleasePage().isEmpty());
    EXPECT_FALSE(QFile::exists(UpdateSettingsPath()));
    // Locked, "New Release" still reads.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QImage face = dialog.grab().toImage();
    // The caption's rectangle is cut from a grab of the whole dialog and measured while the notes
    // are still disabled.
    EXPECT_GE(TextContrastIn(face.copy(dialog.Labelinfo->geometry())), 4.5);
    dialog.hide();

    // AutoCheck -1 is the ticked value, the same value a click writes in the next test.
    ASSERT_TRUE(WriteUpdateSettings({-1, 1}));
    const QByteArray before = ReadWholeFile(UpdateSettingsPath());
    xDialog7 second;
    second.Load();
    EXPECT_TRUE(second.Check1->isChecked());
    // Loading only reads: the file's bytes are the same as before.
    EXPECT_EQ(ReadWholeFile(UpdateSettingsPath()), before);
}

TEST_F(LiveUpdateDialogTest, CheckBoxClicksWriteTheRecordIntoMissingShortAndLongerFiles)
{
    const QString path = UpdateSettingsPath();
    // 30100 bytes reach past the record at 29999, so the bytes after it must survive.
    const QByteArray longer = QByteArray(30100, 'q');
    struct Case {
        const char* name;
        bool exists;
        QByteArray contents;
    };
    for (const Case& c : {Case{"missing", false, {}}, Case{"short", true, "abc"},
                          Case{"longer", true, longer}}) {
        QFile::remove(path);
        if (c.exists) {
            ASSERT_TRUE(WriteWholeFile(path, c.contents));
        }
        xDialog7 dialog;
        dialog.Load();

        QTest::mouseClick(dialog.Check1, Qt::LeftButton);  // ticked
        QByteArray expected = c.contents;
        // The record takes bytes 29999 to 30002: a shorter file is padded with zeros to 30003
        // bytes, a longer one keeps the rest; for "abc" the file becomes "abc", 29996 zeros, then
        // the four record bytes.
        if (expected.size() < 30003)
            expected.append(QByteArray(30003 - expected.size(), '\0'));
        expected.replace(29999, 4, QByteArray("\xff\xff\x01\x00", 4));
        EXPECT_EQ(ReadWholeFile(path), expected) << c.name;
        EXPECT_EQ(dialog.Settings().AutoCheck, -1) << c.name;

        QTest::mouseClick(dialog.Check1, Qt::LeftButton);  // cleared again
        // Clearing changes only the first two of the four record bytes; everything else stays as
        // the tick left it.
        expected.replace(29999, 4, QByteArray("\x00\x00\x01\x00", 4));
        EXPECT_EQ(ReadWholeFile(path), expected) << c.name;
    }
}

TEST_F(LiveUpdateDialogTest, NewerVersionIsReportedAndFillsTheNotesAlsoAtStartup)
{
    // The digits after "@" read as V5.3 ( Build 41016 ) in the message; the equal case below,
    // 53041015, is no update, so this text is one build newer.
    serveVersionText("@53041016" + DashStarNotes);
    for (bool startup : {false, true}) {
        StartupUpdate = startup;
        ScriptedUi shown;
        xDialog7 dialog;
        EXPECT_TRUE(dialog.CheckUpdate()) << startup;
        ASSERT_EQ(shown.messages().size(), 1) << startup;
        EXPECT_EQ(shown.messages()[0].text,
                  "New Version V5.3 ( Build 41016 ) Found!\n\nPlease read New Release for more details.");
        EXPECT_EQ(shown.messages()[0].icon, MsgIcon::Information);
        EXPECT_EQ(shown.messages()[0].title, "Tunemill");
        // The notes get a product and version header; each "/" becomes a line end and the text
        // after the last "/" is dropped.
        EXPECT_EQ(dialog.TextInfo->toPlainText(),
                  "Product: Tunemill\nVersion Number: V5.3 ( Build 41016 )\n"
                  "First sentence.\n-*Second sentence.\n");
        EXPECT_TRUE(notesEnabled(dialog));
        EXPECT_EQ(dialog.ReleasePage(), server.url() + "/update.htm");
        EXPECT_FALSE(dialog.flgBusy());
        // CheckUpdate never shows the dialog itself, in either mode.
        EXPECT_FALSE(dialog.isVisible());  // the caller shows it
    }
    // One fetch per check: the interactive one and the startup one.
    EXPECT_EQ(server.requests(), QStringList({"/tunemill.txt", "/tunemill.txt"}));
}

TEST_F(LiveUpdateDialogTest, NoNewerVersionReportsNoUpdateOrStaysSilentAtStartup)
{
    // Version texts that are not newer or not readable as one; an interactive check shows only the
    // text after "-*" up to the next "/", or the bracketed text when there is no "-*".
    const struct {
        const char* name;
        QByteArray text;
        QString notes;
    } cases[] = {
        {"equal", "@53041015" + DashStarNotes, "Second sentence."},
        {"older", "@52041015" + DashStarNotes, "Second sentence."},
        {"four digits", "@5304" + DashStarNotes, "Second sentence."},
        {"no at", "Release notes" + DashStarNotes, "Second sentence."},
        {"too big for 32 bits", "@9E9" + DashStarNotes, "Second sentence."},
        {"no dash star", "@53041015#[Fixes]\n", "Fixes"},
    };
    for (const auto& c : cases) {
        serveVersionText(c.text);

        StartupUpdate = false;
        ScriptedUi interactive;
        xDialog7 dialog;
        EXPECT_FALSE(dialog.CheckUpdate()) << c.name;
        ASSERT_EQ(interactive.messages().size(), 1) << c.name;
        EXPECT_EQ(interactive.messages()[0].text, NoUpdateText) << c.name;
        EXPECT_EQ(interactive.messages()[0].icon, MsgIcon::Information) << c.name;
        EXPECT_EQ(dialog.TextInfo->toPlainText(), c.notes) << c.name;
        EXPECT_TRUE(notesEnabled(dialog)) << c.name;
        EXPECT_EQ(dialog.ReleasePage(), server.url() + "/update.htm") << c.name;

        // At startup the same answer shows no message, leaves the notes empty and locked and the
        // release page on tunemillup.htm, yet marks the dialog loaded.
        StartupUpdate = true;
        ScriptedUi silent;
        xDialog7 hidden;
        EXPECT_FALSE(hidden.CheckUpdate()) << c.name;
        EXPECT_TRUE(silent.messages().isEmpty()) << c.name;
        EXPECT_TRUE(hidden.TextInfo->toPlainText().isEmpty()) << c.name;
        EXPECT_FALSE(notesEnabled(hidden)) << c.name;
        EXPECT_EQ(hidden.ReleasePage(), server.url() + "/tunemillup.htm") << c.name;
        EXPECT_TRUE(hidden.IsLoaded()) << c.name;
        EXPECT_FALSE(hidden.isVisible()) << c.name;
    }
}

TEST_F(LiveUpdateDialogTest, NoTextAsksToTryAgainUntilNo)
{
    // An error status with a body that would read as newer: the body must not be taken as version
    // text.
    server.serve("/tunemill.txt", Response{500, "@99999999#server error page"});
    const struct {
        const char* name;
        QString address;
    } cases[] = {
        {"error status", server.url()},
        {"oversized body", server.url() + "/big"},
        {"no server", LoopbackHttpServer::deadUrl()},
    };
    // One byte over InetUpdate::MaxBodyBytes, so the body is refused as oversized.
    server.serve("/big/tunemill.txt", QByteArray(InetUpdate::MaxBodyBytes + 1, '@'));
    for (const auto& c : cases) {
        qputenv("TUNEMILL_UPDATE_URL", c.address.toUtf8());
        const int requestsBefore = server.requests().size();
        ScriptedUi asked;
        // Yes fetches again and fails again, No ends the check: two questions and, on the live
        // server, two requests.
        asked.queueButton(MsgResult::Yes);
        asked.queueButton(MsgResult::No);
        xDialog7 dialog;
        EXPECT_FALSE(dialog.CheckUpdate()) << c.name;
        ASSERT_EQ(asked.messages().size(), 2) << c.name;
        for (const MessageBoxRequest& m : asked.messages()) {
            EXPECT_EQ(m.text, TryAgainText) << c.name;
            EXPECT_EQ(m.icon, MsgIcon::Question) << c.name;
            EXPECT_EQ(m.buttons, MsgButtons::YesNo) << c.name;
        }
        // The dead address has no server to count requests on.
        if (c.address.startsWith(server.url())) {
            EXPECT_EQ(server.requests().size() - requestsBefore, 2) << c.name;  // Yes fetched again
        }
        // A failed check points More Details at tunemillup.htm under the address in use.
        EXPECT_EQ(dialog.ReleasePage(), c.address + "/tunemillup.htm") << c.name;
        EXPECT_FALSE(notesEnabled(dialog)) << c.name;

        // The same dialog in silent mode: a failed fetch asks nothing.
        StartupUpdate = true;
        ScriptedUi silent;
        EXPECT_FALSE(dialog.CheckUpdate()) << c.name;
        EXPECT_TRUE(silent.messages().isEmpty()) << c.name;
        StartupUpdate = false;
    }
}

TEST_F(LiveUpdateDialogTest, MoreDetailsOpensTheReleasePageOfTheLastCheck)
{
    xDialog7 dialog;
    dialog.Load();
    // Before any check the release page is empty, so the click opens nothing.
    QTest::mouseClick(dialog.ImageCMD[2], Qt::LeftButton);
    EXPECT_TRUE(ui.openedUrls().isEmpty());  // no check yet: no page

    ui.queueButton(MsgResult::No);  // server answers 404
    dialog.CheckUpdate();
    // The 404 check left tunemillup.htm as the page; Check Now then finds no newer version and
    // switches it to update.htm.
    QTest::mouseClick(dialog.ImageCMD[2], Qt::LeftButton);
    serveVersionText("@53041015#-*ok/X");
    QTest::mouseClick(dialog.ImageCMD[0], Qt::LeftButton);
    QTest::mouseClick(dialog.ImageCMD[2], Qt::LeftButton);
    ASSERT_EQ(ui.openedUrls().size(), 2);
    EXPECT_EQ(ui.openedUrls()[0], QUrl(server.url() + "/tunemillup.htm"));
    EXPECT_EQ(ui.openedUrls()[1], QUrl(server.url() + "/update.htm"));
}

TEST_F(LiveUpdateDialogTest, WhileFetchingClosingAndASecondCheckAreRefused)
{
    server.serve("/tunemill.txt", Response{200, {}, true, true});  // never answers
    xDialog7 dialog;
    dialog.Load();
    dialog.show();
    bool busySeen = false;
    // Act while the server holds the request, so that the fetch surely runs.
    QObject::connect(&server, &LoopbackHttpServer::requested, &dialog, [&] {
        busySeen = dialog.flgBusy();
        QTest::mouseClick(dialog.ImageCMD[1], Qt::LeftButton);  // Quit
        dialog.close();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.CheckUpdate());
        QTest::mouseClick(dialog.ImageCMD[0], Qt::LeftButton);
        dialog.inetUpdate().Cancel();
    });
    ui.queueButton(MsgResult::No);
    EXPECT_FALSE(dialog.CheckUpdate());
    EXPECT_TRUE(busySeen);
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(ui.messages().size(), 1);  // the try-again question of the cancelled fetch
    EXPECT_FALSE(dialog.flgBusy());

    // Once the fetch is over, Quit hides the dialog and unloads it.
    QTest::mouseClick(dialog.ImageCMD[1], Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.IsLoaded());
}

TEST_F(LiveUpdateDialogTest, StateAfterClosingAndReopening)
{
    serveVersionText("@53041016#notes/X");
    xDialog7 dialog;
    ASSERT_TRUE(dialog.CheckUpdate());
    ASSERT_TRUE(notesEnabled(dialog));

    // Shown and closed with Quit: the controls go, the dialog's variables stay.
    QTimer::singleShot(0, &dialog, [&] { QTest::mouseClick(dialog.ImageCMD[1], Qt::LeftButton); });
    dialog.ShowModal();
    EXPECT_FALSE(dialog.IsLoaded());
    ASSERT_TRUE(WriteUpdateSettings({-1, 1}));

    bool reopened = false;
    QTimer::singleShot(0, &dialog, [&] {
        reopened = true;
        EXPECT_TRUE(dialog.isVisible());
        // The reload reads the file written after the first closing, so the box is ticked although
        // it was clear before.
        EXPECT_TRUE(dialog.Check1->isChecked());  // read anew by the reload
        EXPECT_TRUE(dialog.TextInfo->toPlainText().isEmpty());
        EXPECT_FALSE(notesEnabled(dialog));
        // The release page of the earlier check outlives the unload, while the notes do not.
        EXPECT_EQ(dialog.ReleasePage(), server.url() + "/update.htm");
        dialog.close();
    });
    dialog.ShowModal();
    EXPECT_TRUE(reopened);

    // A silent check that found nothing leaves the dialog loaded: a later
    // opening shows that load, even after the file changed.
    serveVersionText("@53041015#notes/X");
    StartupUpdate = true;
    ASSERT_FALSE(dialog.CheckUpdate());
    StartupUpdate = false;
    ASSERT_TRUE(WriteUpdateSettings({0, 1}));
    bool shownHidden = false;
    QTimer::singleShot(0, &dialog, [&] {
        shownHidden = true;
        // Still ticked although the file now holds 0: the silent check loaded the dialog, and
        // showing it does not read the file again.
        EXPECT_TRUE(dialog.Check1->isChecked());
        EXPECT_EQ(dialog.ReleasePage(), server.url() + "/tunemillup.htm");
        EXPECT_FALSE(notesEnabled(dialog));
        dialog.close();
    });
    dialog.ShowModal();
    EXPECT_TRUE(shownHidden);
}

TEST_F(LiveUpdateDialogTest, OneInstanceServesTheWholeRun)
{
    // Instance hands out the same object on each call.
    EXPECT_EQ(&xDialog7::Instance(), &xDialog7::Instance());
}
