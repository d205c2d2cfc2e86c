// What the ripper window opens belongs with it: its two menus and the
// dialogs of its Options menu and its Play button, each opened from the
// window and measured on its grabbed pixels (artefacts/ripper-opened-*.png).

#include "RipperFixture.h"

#include "common/records/EncoderOptionTables.h"
#include "platform/controls/ReportListView.h"
#include "ripper/RipfrmMP3.h"
#include "support/WindowAudit.h"

#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

namespace {

void Look(QWidget& dialog, const QWidget& owner, const QString& name)
{
    SCOPED_TRACE(name.toStdString());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QDir().mkpath(QStringLiteral("artefacts"));
    EXPECT_TRUE(dialog.grab().save(QStringLiteral("artefacts/ripper-opened-%1.png").arg(name)));
    ExpectSoundDialog(dialog, owner);
    // The WMA dialog's buttons keep the ordinary pointer.
    if (name != QLatin1String("wma"))
        EXPECT_EQ(WithoutHandCursor(PictureButtonsOf(dialog)), QStringList());
}

}

TEST_F(RipperTest, ItsMenusAndDialogsTakeTheWindowsDarkLook)
{
    setDrives({image("Disc", audioDisc(2))});
    auto w = open();
    QDir().mkpath(QStringLiteral("artefacts"));
    for (auto [menu, name] : {std::pair{w->mnuOptions, "options"}, std::pair{w->mnuDrive, "drive"}}) {
        ExpectSoundMenu(*menu, *w);
        EXPECT_TRUE(ShownMenu(*menu, w->mapToGlobal(QPoint(10, 30)))
                        .save(QStringLiteral("artefacts/ripper-menu-%1.png").arg(QString::fromLatin1(name))));
    }
    EXPECT_EQ(FaintMarks(*w), QStringList());

    const std::pair<int, const char*> entries[] = {
        {0, "grab-options"}, {1, "freedb-options"}, {4, "wma"}, {5, "ogg"}};
    for (const auto& [entry, name] : entries)
        whileOpen<QDialog>([&, entry = entry] { w->mnuOptions_Click(entry); },
                           [&, name = name](QDialog& d) { Look(d, *w, QString::fromLatin1(name)); });
    // Every page of the MP3 dialog: its boxes, sliders and locked groups.
    whileOpen<RipfrmMP3>([&] { w->mnuOptions_Click(3); }, [&](RipfrmMP3& d) {
        for (int page = 0; page < Mp3TabCount; ++page) {
            d.tabMP3->setCurrentIndex(page);
            Look(d, *w, QStringLiteral("mp3-%1").arg(page));
        }
    });

    w->TrackListView->SetSelected(0, true);
    w->TrackListView_ItemClick(0);
    whileOpen<QDialog>([&] { w->ImageCMDButton_Click(3); }, [&](QDialog& d) { Look(d, *w, "play"); });
}
