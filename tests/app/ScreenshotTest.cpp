// Pictures of the windows as test artefacts (artefacts/*.png in the test's
// working folder), to be looked at: the main window stopped and playing, its
// equalizer panel, the record set-up dialog at the default font and at 125 %,
// and the About window. Under a real display (xvfb-run) each is taken from
// the screen, so it shows what the window system shows, corners included.

#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "common/records/UpdateSettings.h"
#include "platform/audio/AudioFile2.h"
#include "platform/controls/AudioDisplay2.h"
#include "platform/controls/Equalizer2.h"
#include "platform/controls/ImageControl.h"
#include "platform/devices/AudioRecord2.h"
#include "platform/devices/VirtualMixer.h"
#include "platform/ui/ScriptedUi.h"
#include "player/RecordFileTypes.h"
#include "player/frmRecord.h"
#include "support/StartupFiles.h"
#include "support/TestFiles.h"
#include "support/TestWav.h"
#include "support/WindowAudit.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTest>

#include <vector>

namespace {

// The window's picture, its looks checked on the way.
QPixmap shotOf(QWidget& window, const QList<const QWidget*>& mayOverlap = {})
{
    QTest::qWaitForWindowExposed(&window);
    QApplication::processEvents();
    ExpectSoundLooks(window, mayOverlap);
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
    // The display's frame pictures, the step strip's ends, the volume lights
    // and the playlist's own scroll strip lie over the display, the strip,
    // the dial and the list's right edge by the window's own geometry.
    QList<const QWidget*> decorations{form.AudioDisplay1, form.ImageVolumeButtonB, form.PictureScroll};
    for (const char* name : {"PictureClp(0)", "PictureClp(1)", "PictureClp(2)", "PictureClp(3)", "PictureClp(4)",
                             "PictureStepLine1", "PictureStepLine2"})
        decorations << form.findChild<QWidget*>(QString::fromLatin1(name));
    const QPixmap stopped = shotOf(form, decorations);
    ASSERT_EQ(stopped.size(), QSize(393, 385));
    EXPECT_TRUE(saveArtefact(stopped, "main-window-stopped.png"));
    // Every control of the hand-cursor list shows the hand.
    QList<std::pair<QString, const QWidget*>> hand{{QStringLiteral("ImageVolumeButtonA"), form.ImageVolumeButtonA},
                                                   {QStringLiteral("ImageVolumeButtonB"), form.ImageVolumeButtonB},
                                                   {QStringLiteral("ImageWin(0)"), form.ImageWin[0]},
                                                   {QStringLiteral("ImageWin(1)"), form.ImageWin[1]},
                                                   {QStringLiteral("LabelName"), form.LabelName},
                                                   {QStringLiteral("LabelCaption"), form.LabelCaption}};
    for (int i = 1; i <= 4; ++i)
        hand.emplace_back(QStringLiteral("ImageToolBar(%1)").arg(i), form.ImageToolBar[i]);
    for (int i = 0; i <= 5; ++i) {
        hand.emplace_back(QStringLiteral("ImagePlayButton(%1)").arg(i), form.ImagePlayButton[i]);
        hand.emplace_back(QStringLiteral("ImageListCmd(%1)").arg(i), form.ImageListCmd[i]);
    }
    for (int i = 0; i <= 7; ++i)
        hand.emplace_back(QStringLiteral("LabelMenu(%1)").arg(i), form.LabelMenu[i]);
    EXPECT_EQ(WithoutHandCursor(hand), QStringList());
    EXPECT_EQ(form.ImageToolBar[0]->cursor().shape(), Qt::ArrowCursor);
    // The pop-up menus are dark as the window is, their entries legible and
    // their marks plain, the exclusive choices (display types, resolutions,
    // play modes) marked as options; their sub-menus too.
    for (QMenu* menu : {form.Menus.mnuFile, form.Menus.mnuPlay, form.Menus.mnuBurn, form.Menus.mnuConvert,
                        form.Menus.mnuOptions, form.Menus.mnuHelp, form.Menus.popmn})
        ExpectSoundMenu(*menu, form);
    for (auto [menu, name] : {std::pair{form.Menus.mnuOptions, "menu-options.png"},
                              std::pair{form.Menus.mOptions1Menu, "menu-display-type.png"}})
        EXPECT_TRUE(saveArtefact(QPixmap::fromImage(ShownMenu(*menu, form.mapToGlobal(QPoint(20, 40)))), name));

    form.ImagePlayButton_Click(2);
    ASSERT_TRUE(form.Playing());
    QTest::qWait(1500);
    EXPECT_TRUE(saveArtefact(shotOf(form, decorations), "main-window.png"));

    form.ImageChgLstBnd_Click();
    ASSERT_TRUE(form.Equalizer21->isVisible());
    for (int band = 1; band <= 12; ++band)
        form.Equalizer21->SetBand(band, (band % 4 - 1.5f) * 4);
    EXPECT_TRUE(saveArtefact(shotOf(form, decorations), "equalizer.png"));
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
