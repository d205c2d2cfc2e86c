// Pictures of the converter window as test artefacts
// (artefacts/converter-window.png, converter-panel.png and
// converter-converting.png in the test's working folder): a folder listed,
// the options panel open, and a batch on its way.

#include "ConverterFixture.h"

#include "converter/ConversionJob.h"
#include "platform/controls/ImageControl.h"
#include "platform/controls/ReportListView.h"
#include "support/TestFiles.h"
#include "support/TestWav.h"
#include "support/ToneSignals.h"
#include "support/WindowAudit.h"

#include <QLineEdit>
#include <QTimer>

#include <QRadioButton>

#include <QDir>
#include <QHeaderView>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace {
// The window's picture, its looks checked on the way.
QPixmap shot(QWidget& w)
{
    ExpectSoundLooks(w);
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return QGuiApplication::primaryScreen()->grabWindow(0, w.x(), w.y(), w.width(), w.height());
    return w.grab();
}
}

TEST_F(ConverterTest, ScreenshotOfTheWindowAndItsPanel)
{
    const QString folder = folderWith("Music", {"Intro.wav", "Second song.mp3", "Live take.ogg", "notes.txt"});
    auto w = open();
    ui.queueFolder(folder);
    Click(w->ImageinPath);
    Click(w->ImageIn[2]);
    w->ImageAllClear_Click(0);
    QTest::mouseClick(w->opFreq[3], Qt::LeftButton, {}, QPoint(6, 9));
    MoveOver(w->ImageOut[1], {5, 5});
    QTest::qWait(50);
    QDir().mkpath(QStringLiteral("artefacts"));
    EXPECT_TRUE(shot(*w).save(QStringLiteral("artefacts/converter-window.png")));
    // The list's header is dark across the whole list, past its last column.
    QHeaderView* header = w->ListViewInput->header();
    const QImage heading = header->grab().toImage();
    const QColor left = heading.pixelColor(2, 2), right = heading.pixelColor(heading.width() - 3, 2);
    EXPECT_LT(left.lightness(), 80);
    EXPECT_EQ(left, right);
    // An unchecked box stands out from the ground it stands on.
    const QImage off(QStringLiteral(":/skin/converter-check-off.png"));
    EXPECT_GT(off.pixelColor(0, off.height() / 2).lightness() - off.pixelColor(off.width() / 2, off.height() / 2).lightness(), 40);

    Click(w->ImageOptions);
    QTest::qWait(50);
    EXPECT_TRUE(shot(*w).save(QStringLiteral("artefacts/converter-panel.png")));
}

// artefacts/converter-converting.png: the converting look, mid-copy.
TEST_F(ConverterTest, ScreenshotWhileConverting)
{
    const QString in = HomeFile("In/Intro.wav");
    QDir().mkpath(HomeFile("In"));
    ASSERT_TRUE(WriteWav(in, MakeTone(440, -6, 3 * 44100)));
    QDir().mkpath(HomeFile("Out"));
    auto w = open();
    w->ListViewInput_OLEDragDrop({in});
    w->ImageAllClear_Click(0);
    w->TextOutPath->setText(HomeFile("Out"));
    Click(w->Image1);
    ConversionJob* job = w->Batch();
    ASSERT_TRUE(job);
    QPixmap picture;
    // Taken as the first block is reported, while the copy waits for it
    // (the window's paints come at their own pace meanwhile).
    QObject::connect(job, &ConversionJob::outputBar, w.get(), [&](double value) {
        if (picture.isNull() && value > 30 && value < 100) {
            QTest::qWait(100);
            picture = shot(*w);
        }
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return job->isFinished(); }, 60000));
    QDir().mkpath(QStringLiteral("artefacts"));
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QStringLiteral("artefacts/converter-converting.png")));
}
