// What a rip through the real window shows on a fast drive: the progress in
// the activity text and the percent cells, the progress bar kept hidden, and
// every file tagged once the rip has ended.

#include "RipperFixture.h"

#include "platform/controls/ImageControl.h"
#include "platform/controls/ReportListView.h"
#include "support/QtPrinters.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>

#include <taglib/fileref.h>
#include <taglib/tag.h>

TEST_F(RipperTest, AFastRipShowsItsProgressInTheTextsWithTheBarHidden)
{
    TestCdImage disc{std::vector<TestCdTrack>(3, TestCdTrack{750}), {"REM TUNEMILL SPEED 48"}};
    setDrives({image("Fast", disc)});
    auto w = open();
    w->ImageOpt_Click(0);  // WAV
    const QString out = qEnvironmentVariable("TUNEMILL_HOME") + "/out";
    w->txtOutputDirectory->setText(out);
    w->CheckAllAudioTracks();
    w->ImageCMDButton_Click(0);
    bool barSeen = false;
    QStringList activity;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            barSeen = barSeen || w->progress->isVisible();
            if (activity.isEmpty() || activity.back() != w->LabelSta[2]->text())
                activity << w->LabelSta[2]->text();
            return !w->Ripping();
        },
        60000));
    EXPECT_FALSE(barSeen);
    EXPECT_TRUE(activity.contains("Complete: 100.00%")) << activity.join(" | ").toStdString();
    EXPECT_EQ(w->progress->value(), 100);
    EXPECT_EQ(trackCells(*w, 4), (QStringList{"100.00%", "100.00%", "100.00%"}));
    for (int track = 1; track <= 3; ++track) {
        const QString file = QString("%1/Session1_Track%2.wav").arg(out).arg(track);
        TagLib::FileRef ref(QFile::encodeName(file).constData());
        ASSERT_FALSE(ref.isNull()) << file.toStdString();
        EXPECT_EQ(ref.tag()->track(), unsigned(track));
        EXPECT_EQ(QString::fromStdString(ref.tag()->title().to8Bit(true)), QString("Session1_Track%1").arg(track));
    }
}
