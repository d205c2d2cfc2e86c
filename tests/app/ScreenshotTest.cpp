// Pictures of the windows as test artefacts (artefacts/*.png in the test's
// working folder), to be looked at: the main window stopped and playing, its
// equalizer panel, the record set-up dialog at the default font and at 125 %,
// and the About window. Under a real display (xvfb-run) each is taken from
// the screen, so it shows what the window system shows, corners included.

#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "common/records/UpdateSettings.h"
#include "platform/audio/AudioFile2.h"
#include "platform/controls/Equalizer2.h"
#include "platform/devices/AudioRecord2.h"
#include "platform/devices/VirtualMixer.h"
#include "platform/ui/ScriptedUi.h"
#include "player/RecordFileTypes.h"
#include "player/frmRecord.h"
#include "support/StartupFiles.h"
#include "support/TestFiles.h"
#include "support/TestWav.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <vector>

namespace {

QPixmap shotOf(QWidget& window)
{
    QTest::qWaitForWindowExposed(&window);
    QApplication::processEvents();
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return QGuiApplication::primaryScreen()->grabWindow(0, window.x(), window.y(), window.width(), window.height());
    return window.grab();
}

bool saveArtefact(const QPixmap& shot, const char* name)
{
    QDir().mkpath(QStringLiteral("artefacts"));
    return shot.save(QStringLiteral("artefacts/") + QString::fromLatin1(name));
}

class Screenshot : public ::testing::Test {
protected:
    void SetUp() override
    {
        SkipFirstRunLiveUpdate();
        for (const char* name : {"First tune.wav", "Second tune.wav"})
            WriteMonoWav(HomeFile(name), std::vector<short>(8000 * 20, 1000));
    }
    ScriptedUi ui;
};

}

TEST_F(Screenshot, MainWindowStoppedAndPlayingARowAndItsEqualizer)
{
    frmMain form;
    ASSERT_TRUE(form.Form_Load());
    form.AddFiletoList(HomeFile(""), "First tune.wav");
    form.AddFiletoList(HomeFile(""), "Second tune.wav");
    const QPixmap stopped = shotOf(form);
    ASSERT_EQ(stopped.size(), QSize(393, 385));
    EXPECT_TRUE(saveArtefact(stopped, "main-window-stopped.png"));

    form.ImagePlayButton_Click(2);
    ASSERT_TRUE(form.Playing());
    QTest::qWait(1500);
    EXPECT_TRUE(saveArtefact(shotOf(form), "main-window.png"));

    form.ImageChgLstBnd_Click();
    ASSERT_TRUE(form.Equalizer21->isVisible());
    for (int band = 1; band <= 12; ++band)
        form.Equalizer21->SetBand(band, (band % 4 - 1.5f) * 4);
    EXPECT_TRUE(saveArtefact(shotOf(form), "equalizer.png"));
    // With the list's scroll strip hidden, no scroll arrow shows where it stood.
    ASSERT_TRUE(form.PictureScroll->isHidden());
    const QImage strip = form.grab(form.PictureScroll->geometry()).toImage();
    const QRgb ground = strip.pixel(0, 0);
    int marked = 0;
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x)
            marked += strip.pixel(x, y) != ground;
    EXPECT_EQ(marked, 0);
}

TEST_F(Screenshot, RecordSetUpAtTheDefaultFontAndAt125Percent)
{
    VirtualMixer::Shape({{.name = QStringLiteral("Master Capture")},
                         {.name = QStringLiteral("Front Microphone")},
                         {.name = QStringLiteral("Line In")},
                         {.name = QStringLiteral("Monitor of Built-in Audio Analog Stereo")}});
    const QFont normal = QApplication::font();
    for (const auto& [scale, name] : {std::pair{1.0, "record-setup.png"}, std::pair{1.25, "record-setup-125.png"}}) {
        QFont font = normal;
        font.setPointSizeF(normal.pointSizeF() * scale);
        QApplication::setFont(font);
        AudioRecord2 record;
        AudioFile2 file;
        int16_t fileType = RecordFileType::Wav;
        int16_t flgRecord = 0;
        int16_t countSrc = 0;
        frmRecord setup(RecorderShared{record, file, fileType, flgRecord, countSrc}, nullptr);
        ASSERT_TRUE(setup.Form_Load());
        setup.show();
        EXPECT_TRUE(saveArtefact(shotOf(setup), name));
    }
    QApplication::setFont(normal);
}

TEST_F(Screenshot, AboutWindow)
{
    frmSplash splash;
    splash.show();
    EXPECT_TRUE(saveArtefact(shotOf(splash), "about.png"));
}
