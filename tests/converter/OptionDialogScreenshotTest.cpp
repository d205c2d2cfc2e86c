// Pictures of the encoder option dialogs as test artefacts (in the test's
// working folder): artefacts/mp3-options.png with its seven tabs side by
// side, and artefacts/ogg-options.png.

#include "OptionDialogFixture.h"

#include "converter/ConverterfrmMP3.h"
#include "converter/ConverterfrmOgg.h"
#include "support/WindowAudit.h"

#include <QCheckBox>
#include <QDir>
#include <QPainter>
#include <QTabWidget>
#include <QTest>

TEST_F(OptionDialogTest, ScreenshotOfTheOptionDialogs)
{
    auto w = open();
    QDir().mkpath(QStringLiteral("artefacts"));
    // Each opened by its set-up button, on the converter's dark look.
    whileOpen<ConverterfrmMP3>(*w, 0, [&](ConverterfrmMP3& mp3) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mp3));
        QImage tabs(mp3.width() * Mp3TabCount, mp3.height(), QImage::Format_RGB32);
        QPainter p(&tabs);
        for (int i = 0; i < Mp3TabCount; ++i) {
            mp3.tabMP3->setCurrentIndex(i);
            p.drawPixmap(i * mp3.width(), 0, mp3.grab());
            ExpectSoundDialog(mp3, *w);
        }
        p.end();
        EXPECT_TRUE(tabs.save(QStringLiteral("artefacts/mp3-options.png")));
        EXPECT_EQ(WithoutHandCursor(PictureButtonsOf(mp3)), QStringList());
    });

    whileOpen<ConverterfrmOgg>(*w, 1, [&](ConverterfrmOgg& ogg) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ogg));
        // Without VBR and with it: a locked group reads as well as an open one.
        ExpectSoundDialog(ogg, *w);
        ogg.chVbr->click();
        EXPECT_TRUE(ogg.grab().save(QStringLiteral("artefacts/ogg-options.png")));
        ExpectSoundDialog(ogg, *w);
        EXPECT_EQ(WithoutHandCursor(PictureButtonsOf(ogg)), QStringList());
    });
}
