// The album look-up through the real window: the check box, the status
// rows, the album boxes and names, the options dialog and saving the album.

#include "RipperFixture.h"

#include "common/records/AppGlobals.h"
#include "platform/cd/AudioCDGrabber2.h"
#include "platform/cd/query/FreeDBInfo.h"
#include "platform/controls/ReportListView.h"
#include "ripper/RipfrmFreeDB.h"
#include "support/LoopbackCddbServer.h"
#include "support/QtPrinters.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs work on the next modal dialog of that name once it is up.
void OnDialog(const QString& name, std::function<void(QDialog&)> work)
{
    // A poll every 5 ms, because the caller next opens the dialog modally and that call does not
    // return until the dialog closes. The timer is its own connection context, so the lambda lives
    // as long as the timer.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, name, work] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Other modal windows, such as message boxes, are passed over by name, and a dialog still
        // opening is passed over until it is visible.
        if (!dialog || dialog->objectName() != name || !dialog->isVisible())
            return;
        // Deletion is scheduled before work runs, which ends the poll for this dialog.
        timer->deleteLater();
        work(*dialog);
    });
    timer->start();
}

bool WaitIdle(RipfrmMain& w)
{
    // Idle means no look-up is busy and the drive list is enabled again; the wait lasts up to 8 s.
    return QTest::qWaitFor([&] { return !w.Busy() && w.driveCombo->isEnabled(); }, 8000);
}

QStringList Boxes(const RipfrmMain& w)
{
    return {w.txtAlbum->text(), w.txtArtist->text(), w.txtGenre->text(), w.txtYear->text()};
}

}

TEST_F(RipperTest, TheLookUpFillsBoxesAndNamesOrLeavesThemGenericAndTheWindowClosable)
{
    LoopbackCddbServer server;
    // The empty second title is meant to fall back to the row's generic name, Session1_Track2.
    server.album.titles = QStringList{"First", "", "Third"};
    struct Case { LoopbackCddbServer::Mode mode; QString url; QString last; QStringList names; QStringList boxes; };
    const QStringList generic{"Session1_Track1", "Session1_Track2", "Session1_Track3"};
    const QStringList empty{"", "", "", ""};
    // One case where the album is found, then three that fail: no entry, a refused port, and a
    // server that never answers. Each failing case must leave generic names and empty boxes.
    const Case cases[] = {
        {LoopbackCddbServer::Mode::Found, server.url(), "FreeDB information available",
         {"First", "Session1_Track2", "Third"}, {"Sectors", "The Counters", "Rock", "1999"}},
        {LoopbackCddbServer::Mode::NoEntry, server.url(), "No FreeDB information available for this CD!", generic, empty},
        {LoopbackCddbServer::Mode::Found, LoopbackCddbServer::refusedUrl(), "Connection failed!", generic, empty},
        {LoopbackCddbServer::Mode::Silent, server.url(), "Connection failed!", generic, empty},
    };
    setDrives({image("Disc", audioDisc(3))});
    for (const Case& c : cases) {
        server.mode = c.mode;
        // Set before open, so each case's window reads its own server address.
        qputenv("TUNEMILL_FREEDB_URL", c.url.toUtf8());
        auto w = open();
        // A stalling server is given up soon; an answering one gets the time
        // a loaded machine needs for the whole exchange.
        w->FreeDBInfo->SetTimeout(c.mode == LoopbackCddbServer::Mode::Silent ? 300 : 5000);
        const int before = int(eventTexts(*w).size());
        w->chkFreedbInfo->click();  // the refresh question answers Yes
        // ui records every message box, so its last entry is the question the click raised.
        EXPECT_EQ(ui.messages().last().text, "Refresh the CD Album Information ?");
        EXPECT_EQ(ui.messages().last().title, "FreeDB options changed");
        ASSERT_TRUE(WaitIdle(*w)) << c.last.toStdString();
        const QStringList rows = eventTexts(*w).mid(before);
        EXPECT_TRUE(rows.contains("Query for FreeDB information"));
        EXPECT_EQ(rows.last(), c.last);
        // The connecting row appears whenever a connection was made, including with the silent
        // server; only the refused port goes without it.
        if (c.last != "Connection failed!" || c.mode == LoopbackCddbServer::Mode::Silent)
            EXPECT_TRUE(rows.contains("Connecting to  server...")) << rows.join('|').toStdString();
        EXPECT_EQ(trackCells(*w, 1), c.names);
        EXPECT_EQ(Boxes(*w), c.boxes);
        // After the look-up, the activity text is cleared and the controls are enabled again,
        // whatever the outcome.
        EXPECT_TRUE(w->ActivityText().isEmpty());
        EXPECT_TRUE(idle(*w));
        w->close();
        // A finished look-up must not hold the window open.
        EXPECT_FALSE(w->isVisible()) << c.last.toStdString();
    }
}

TEST_F(RipperTest, UncheckingAndNoKeepsTheListTillTheNextRefresh)
{
    LoopbackCddbServer server;
    server.album.titles = QStringList{"First", "Second"};
    qputenv("TUNEMILL_FREEDB_URL", server.url().toUtf8());
    setDrives({image("Disc", audioDisc(2))});
    auto w = open();
    w->chkFreedbInfo->click();
    ASSERT_TRUE(WaitIdle(*w));
    ASSERT_EQ(trackCells(*w, 1), (QStringList{"First", "Second"}));
    const int rows = int(eventTexts(*w).size());
    // Unchecking raises the refresh question; No is queued so the list is left as it is.
    ui.queueButton(MsgResult::No);
    w->chkFreedbInfo->click();
    EXPECT_EQ(eventTexts(*w).size(), rows);  // nothing refreshed
    EXPECT_EQ(trackCells(*w, 1), (QStringList{"First", "Second"}));
    EXPECT_EQ(w->flgFreeDB, 0);
    // With the box now unchecked, the refresh button brings back the generic names.
    w->ImageCMDButton_Click(4);
    ASSERT_TRUE(WaitIdle(*w));
    EXPECT_EQ(trackCells(*w, 1), (QStringList{"Session1_Track1", "Session1_Track2"}));
}

TEST_F(RipperTest, TheOptionsDialogShowsTheClientAndATypedPortReachesThatServer)
{
    LoopbackCddbServer server;
    server.album.titles = QStringList{"Typed"};
    // Entry 0 points at the server's host on a port where nothing listens.
    const QString refused = LoopbackCddbServer::refusedUrl();
    qputenv("TUNEMILL_FREEDB_URL", refused.toUtf8());
    setDrives({image("Disc", audioDisc(1))});
    auto w = open();
    w->chkFreedbInfo->setChecked(true);
    // The port is the text after the URL's last colon.
    const QString port = server.url().section(':', -1);
    QStringList entries;
    QString application, version, user;
    // Armed before the menu click, because that click blocks inside the modal options dialog.
    OnDialog("RipfrmFreeDB", [&](QDialog& d) {
        auto& dialog = static_cast<RipfrmFreeDB&>(d);
        for (int i = 0; i < dialog.cmbSiteURL->count(); ++i)
            entries << dialog.cmbSiteURL->itemText(i);
        application = dialog.txtApplication->text();
        version = dialog.txtVersion->text();
        user = dialog.txtUserName->text();
        EXPECT_TRUE(dialog.optSource[0]->isChecked());
        // Picks the second source and types the live server's port, so the look-up can succeed
        // only through the typed port.
        dialog.optSource[1]->click();
        dialog.txtPort->setText(port);
        dialog.txtTimeOut->setText("99999999999");  // no 32-bit number: kept
        dialog.ImageCommand[0]->click();
    });
    w->mnuOptions_Click(1);  // the refresh question answers Yes
    ASSERT_TRUE(WaitIdle(*w));
    // The first of the 11 entries is the host from TUNEMILL_FREEDB_URL.
    EXPECT_EQ(entries.size(), 11);
    EXPECT_EQ(entries.value(0), "127.0.0.1");
    EXPECT_EQ(application, "Tunemill");
    EXPECT_EQ(version, AppVersion);
    EXPECT_EQ(user, "tunemill");
    EXPECT_EQ(w->AlbumInfoSource, 1);
    EXPECT_EQ(w->FreeDBInfo->Port(), port.toInt());
    // The overlong timeout text is not taken, and the timeout stays at 10000.
    EXPECT_EQ(w->FreeDBInfo->Timeout(), 10000);
    EXPECT_EQ(trackCells(*w, 1), QStringList{"Typed"});
    EXPECT_FALSE(server.commands().isEmpty());

    // Close keeps only the source clicked; each opening puts the first server in effect.
    w->FreeDBInfo->SetServerIndex(3);
    OnDialog("RipfrmFreeDB", [](QDialog& d) {
        auto& dialog = static_cast<RipfrmFreeDB&>(d);
        dialog.optSource[2]->click();
        dialog.txtPort->setText("1");
        // The second command button leaves the dialog; the source click is kept, but the typed
        // port 1 is not.
        dialog.ImageCommand[1]->click();
    });
    // Answers the refresh question with No, so no look-up starts.
    ui.queueButton(MsgResult::No);
    w->mnuOptions_Click(1);
    EXPECT_EQ(w->AlbumInfoSource, 2);
    EXPECT_EQ(w->FreeDBInfo->ServerIndex(), 0);
    EXPECT_EQ(w->FreeDBInfo->Port(), port.toInt());
}

TEST_F(RipperTest, SavedAlbumBoxesServeTheLocalLookUpWithTheServerDown)
{
    qputenv("TUNEMILL_FREEDB_URL", LoopbackCddbServer::refusedUrl().toUtf8());
    setDrives({image("Disc", audioDisc(2))});
    auto w = open();
    w->txtAlbum->setText("Kept");
    w->txtArtist->setText("Someone");
    w->txtGenre->setText("Jazz");
    w->txtYear->setText("2001");
    // Button 6 saves the album boxes into the grabber and into cdgrabber.ini.
    w->ImageCMDButton_Click(6);
    EXPECT_EQ(ui.messages().last().text, "    Done");
    EXPECT_EQ(w->AudioCDGrabber2->Album(), "Kept");
    EXPECT_EQ(w->AudioCDGrabber2->Artist(), "Someone");
    EXPECT_EQ(w->AudioCDGrabber2->Genre(), "Jazz");
    EXPECT_EQ(w->AudioCDGrabber2->Year(), 2001);
    EXPECT_TRUE(ReadWholeFile(AppFile("cdgrabber.ini")).contains("Album=Kept"));

    // Source 2 reads the saved album file, so the look-up succeeds although the server refuses
    // connections.
    w->AlbumInfoSource = 2;
    w->chkFreedbInfo->click();
    ASSERT_TRUE(WaitIdle(*w));
    EXPECT_EQ(eventTexts(*w).last(), "FreeDB information available");
    EXPECT_EQ(Boxes(*w), (QStringList{"Kept", "Someone", "Jazz", "2001"}));

    // An album file that cannot be written says so instead of "Done": in a
    // folder that takes no file, and where a folder holds the file's name.
    const QString folderInTheWay = AppFile("blocked/cdgrabber.ini");
    ASSERT_TRUE(QDir().mkpath(folderInTheWay));
    // /proc/self refuses new files; the second path is a folder that stands where the file would
    // go.
    for (const QString& file : {QStringLiteral("/proc/self/cdgrabber.ini"), folderInTheWay}) {
        w->AudioCDGrabber2->SetLocalAlbumFile(file);
        w->ImageCMDButton_Click(6);
        EXPECT_TRUE(ui.messages().last().text.startsWith("Cannot write")) << ui.messages().last().text.toStdString();
        // The failed write must leave the folder in place.
        EXPECT_TRUE(QFileInfo(folderInTheWay).isDir());
    }
}
