// Every skinned window shows the one close mark of the picture buttons'
// sheet, at the middle of its close area.

#include "common/skin/BurnerDialogsLayout.h"
#include "common/skin/BurnerLayout.h"
#include "common/skin/ConverterLayout.h"
#include "common/skin/MainLayout.h"
#include "common/skin/PictureButtonSheet.h"
#include "common/skin/RipperLayout.h"
#include "common/skin/SkinPicture.h"
#include "common/skin/TagEditorLayout.h"
#include "common/skin/WebDialogsLayout.h"

#include <gtest/gtest.h>

#include <QImage>

namespace S = PictureButtonSheet;

namespace {

// Converting to RGB32 lets the cuts from different pictures compare on their colors alone,
// whatever format and alpha each source has.
QImage Cut(const QImage& picture, const SkinRect& r)
{
    return picture.copy(r.x, r.y, r.w, r.h).convertToFormat(QImage::Format_RGB32);
}

}

TEST(CloseMarkTest, EverySkinnedWindowShowsTheSheetsMark)
{
    // The reference mark is cut from the picture-button sheet; if the resource fails to load, the
    // test stops here.
    const QImage mark = Cut(QImage(QStringLiteral(":/skin/picture-buttons.png")), S::CloseMark);
    ASSERT_FALSE(mark.isNull());
    const struct {
        const char* face;
        SkinRect closeArea;
    } windows[] = {
        {"main", MainLayout::ImageWin[0]},
        {":/skin/converter-face.png", ConverterLayout::ImageQuit},
        {":/skin/ripper-face.png", RipperLayout::ImageQuit},
        {":/skin/burner-face.png", BurnerLayout::LabelQuit},
        {":/skin/burn-write-face.png", WriteDialogLayout::LabelQuit},
        {":/skin/sites-background.png", SitesLayout::ImageQuit},
        {":/skin/tag-editor-face.png", TagEditorLayout::ImageQuit},
    };
    for (const auto& w : windows) {
        const QString name = QString::fromLatin1(w.face);
        // "main" is only a marker: the main window's face is the built-in "background" picture,
        // not a resource file.
        const QImage face = name == "main" ? SkinPicture(QStringLiteral("background")).toImage() : QImage(name);
        ASSERT_FALSE(face.isNull()) << w.face;
        // CloseMarkIn gives the mark's rectangle centered in the close area; the cut from each
        // face must match the sheet's mark pixel for pixel.
        EXPECT_EQ(Cut(face, S::CloseMarkIn(w.closeArea)), mark) << w.face;
    }
}
