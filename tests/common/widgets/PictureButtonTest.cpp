// The shared picture buttons: each look is the face cut from the sheet.

#include "common/widgets/FramedDialogKit.h"
#include "common/skin/PictureButtonSheet.h"
#include "support/MouseInput.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QWidget>

namespace S = PictureButtonSheet;

namespace {

// Grabs the button as drawn and converts it to one fixed format, so it compares pixel for pixel
// with Face.
QImage Shown(QPushButton& button)
{
    return button.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The expected look for a word and a look, cut from the sheet and converted to the same format as
// Shown.
QImage Face(const char* word, S::Look look)
{
    return PictureButton::Face(QString::fromLatin1(word), look).toImage().convertToFormat(
        QImage::Format_ARGB32_Premultiplied);
}

}

TEST(PictureButtonTest, ShowsTheSheetsFaceOfEachLookWithTheHandCursor)
{
    QWidget dialog;
    PictureButton button(QStringLiteral("Like Sample"), &dialog);
    EXPECT_EQ(button.size(), QSize(S::FaceWidth, S::FaceHeight));
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(Shown(button), Face("Like Sample", S::Plain));
    // setDown shows the pressed look without any click.
    button.setDown(true);
    EXPECT_EQ(Shown(button), Face("Like Sample", S::Pressed));
    button.setDown(false);
    button.setEnabled(false);
    EXPECT_EQ(Shown(button), Face("Like Sample", S::Disabled));
    // The looks differ, so that a user sees the state.
    EXPECT_NE(Face("Like Sample", S::Plain), Face("Like Sample", S::Disabled));
    EXPECT_NE(Face("Like Sample", S::Plain), Face("Like Sample", S::Pressed));
    EXPECT_NE(Face("Ok", S::Plain), Face("Cancel", S::Plain));
}

TEST(PictureButtonTest, ClicksLikeAPushButtonAndAWordOffTheSheetStaysAPlainButton)
{
    QWidget dialog;
    PictureButton button(QStringLiteral("Ok"), &dialog);
    QSignalSpy clicks(&button, &QPushButton::clicked);
    // A click on the enabled button emits clicked once; after it is disabled, the same click adds
    // none.
    Click(&button, {10, 10});
    EXPECT_EQ(clicks.size(), 1);
    button.setEnabled(false);
    Click(&button, {10, 10});
    EXPECT_EQ(clicks.size(), 1);

    PictureButton other(QStringLiteral("Not on the sheet"), &dialog);
    // A word missing from the sheet gives no face, and the button keeps its text so it draws as an
    // ordinary push button.
    EXPECT_TRUE(other.shownFace().isNull());
    EXPECT_EQ(other.text(), QStringLiteral("Not on the sheet"));
}
