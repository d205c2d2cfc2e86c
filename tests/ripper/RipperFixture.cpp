/*
 * Implements the RipperTest helpers. Drive entries reach the window through the TUNEMILL_CD_DRIVES
 * environment variable, and images are written under TUNEMILL_HOME, so both must be set before
 * open builds a window over the fixture's rows. open returns only after the window's drive setup
 * has settled. The remaining helpers read texts, cells and checks from the event and track lists
 * of an opened window.
 */
#include "RipperFixture.h"

#include "platform/controls/ImageControl.h"
#include "support/ListContents.h"

#include <QComboBox>
#include <QTest>

void RipperTest::setDrives(const QStringList& entries)
{
    // Joined with colons: {"/a.cue", "!D"} becomes "/a.cue:!D".
    qputenv("TUNEMILL_CD_DRIVES", entries.join(QLatin1Char(':')).toUtf8());
}

QString RipperTest::image(const QString& name, const TestCdImage& disc)
{
    return WriteCdImage(qEnvironmentVariable("TUNEMILL_HOME"), name, disc);
}

TestCdImage RipperTest::audioDisc(int tracks)
{
    TestCdImage disc;
    // Track i gets 75 + 10·i sectors, so three tracks hold 75, 85 and 95 sectors: one second and
    // more at 75 sectors a second.
    for (int i = 0; i < tracks; ++i)
        disc.tracks.push_back({75 + 10 * i});
    return disc;
}

std::unique_ptr<RipfrmMain> RipperTest::open()
{
    auto w = std::make_unique<RipfrmMain>(rows, 0, nullptr);
    // Shown without exec: a watcher of modal windows then sees its dialogs only.
    w->setWindowModality(Qt::NonModal);
    w->show();
    // On the screen's first corner, so that pop-ups open where asked.
    w->move(10, 10);
    // flgInitDrives falling to 0 is the sign the drive setup has finished; the wait gives up after
    // 30 s and records a failure.
    EXPECT_TRUE(QTest::qWaitFor([&w] { return w->flgInitDrives == 0; }, 30000));
    // Runs what the setup left posted before the test starts clicking.
    QCoreApplication::processEvents();
    return w;
}

QStringList RipperTest::eventTexts(const RipfrmMain& w)
{
    return EventRowTexts(*w.viewEvent);
}

QStringList RipperTest::trackCells(const RipfrmMain& w, int cell)
{
    return ListRowCells(*w.TrackListView, cell);
}

QList<bool> RipperTest::trackChecks(const RipfrmMain& w)
{
    return ListRowChecks(*w.TrackListView);
}

bool RipperTest::idle(const RipfrmMain& w)
{
    return w.driveCombo->isEnabled() && w.ImageCMDButton[0]->isEnabled();
}
