// Pictures of the converter window as test artefacts
// (artefacts/converter-window.png and converter-panel.png in the test's
// working folder): a folder listed, and the options panel open.

#include "ConverterFixture.h"

#include "platform/controls/ImageControl.h"

#include <QRadioButton>

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace {
QPixmap shot(QWidget& w)
{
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
    Click(w->ImageOptions);
    QTest::qWait(50);
    EXPECT_TRUE(shot(*w).save(QStringLiteral("artefacts/converter-panel.png")));
}
