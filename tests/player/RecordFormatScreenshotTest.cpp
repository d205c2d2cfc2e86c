// Pictures of the record format dialogs as test artefacts
// (artefacts/record-wav.png and record-mp3.png in the test's working
// folder): their picture buttons show the sheet's faces, inside the dialog.

#include "platform/audio/AudioFile2.h"
#include "player/frmMP3.h"
#include "player/frmWAV.h"
#include "support/PictureButtonLooks.h"
#include "support/WindowAudit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

TEST(RecordFormatScreenshotTest, PictureButtonsComeFromTheSheet)
{
    AudioFile2 file;
    QLineEdit text4;
    QDir().mkpath(QStringLiteral("artefacts"));
    frmWAV wav(file, text4, nullptr);
    frmMP3 mp3(file, text4, nullptr);
    for (auto [dialog, name] : {std::pair<RecordFormatDialog*, const char*>{&wav, "record-wav"}, {&mp3, "record-mp3"}}) {
        dialog->show();
        const auto buttons = dialog->findChildren<QPushButton*>();
        EXPECT_GE(buttons.size(), 2) << name;
        for (QPushButton* button : buttons) {
            EXPECT_TRUE(ShowsSheetFace(button)) << name << " " << button->text().toStdString();
            EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
            EXPECT_TRUE(dialog->rect().contains(QRect(button->mapTo(dialog, QPoint(0, 0)), button->size())))
                << name << " " << button->text().toStdString();
        }
        EXPECT_TRUE(dialog->grab().save(QStringLiteral("artefacts/%1.png").arg(QString::fromLatin1(name))));
        ExpectSoundLooks(*dialog);
    }
}
