#include "RipperFixture.h"

#include "common/EventsPanel.h"
#include "platform/controls/ImageControl.h"
#include "platform/controls/ReportListView.h"

#include <QComboBox>
#include <QTest>

void RipperTest::setDrives(const QStringList& entries)
{
    qputenv("TUNEMILL_CD_DRIVES", entries.join(QLatin1Char(':')).toUtf8());
}

QString RipperTest::image(const QString& name, const TestCdImage& disc)
{
    return WriteCdImage(qEnvironmentVariable("TUNEMILL_HOME"), name, disc);
}

TestCdImage RipperTest::audioDisc(int tracks)
{
    TestCdImage disc;
    for (int i = 0; i < tracks; ++i)
        disc.tracks.push_back({75 + 10 * i});
    return disc;
}

std::unique_ptr<RipfrmMain> RipperTest::open()
{
    auto w = std::make_unique<RipfrmMain>(rows, 0, nullptr);
    w->show();
    // On the screen's first corner, so that pop-ups open where asked.
    w->move(10, 10);
    EXPECT_TRUE(QTest::qWaitFor([&w] { return w->flgInitDrives == 0; }, 5000));
    QCoreApplication::processEvents();
    return w;
}

QStringList RipperTest::eventTexts(const RipfrmMain& w)
{
    QStringList texts;
    for (int i = 1; i <= w.viewEvent->rowCount(); ++i)
        texts << w.viewEvent->rowText(i);
    return texts;
}

QStringList RipperTest::trackCells(const RipfrmMain& w, int cell)
{
    QStringList cells;
    for (int i = 1; i <= w.TrackListView->RowCount(); ++i)
        cells << w.TrackListView->Cell(i, cell);
    return cells;
}

QList<bool> RipperTest::trackChecks(const RipfrmMain& w)
{
    QList<bool> checks;
    for (int i = 1; i <= w.TrackListView->RowCount(); ++i)
        checks << w.TrackListView->IsChecked(i);
    return checks;
}

bool RipperTest::idle(const RipfrmMain& w)
{
    return w.driveCombo->isEnabled() && w.ImageCMDButton[0]->isEnabled();
}
