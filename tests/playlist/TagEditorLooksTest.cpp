// The tag editor and the cue list as a user sees them, saved as test
// artefacts (artefacts/tag-editor*.png, artefacts/cue-list.png in the test's
// working folder): every box at its place inside the window, captions that
// keep clear of their boxes and read at a contrast of at least 4.5:1, and
// button looks cut from the sheets.

#include "TagEditorFixture.h"

#include "common/widgets/FramedDialogKit.h"
#include "common/skin/PictureButtonSheet.h"
#include "common/skin/TagEditorLayout.h"
#include "common/skin/TagEditorSheet.h"
#include "platform/ui/ScriptedUi.h"
#include "playlist/PlayItems.h"
#include "playlist/frmCueList.h"
#include "playlist/frmInfo.h"
#include "support/MouseInput.h"
#include "support/WindowAudit.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace L = TagEditorLayout;
namespace S = TagEditorSheet;

namespace {

QRect toRect(const SkinRect& r) { return QRect(r.x, r.y, r.w, r.h); }
// The picture is saved before the looks are checked, so it exists for inspection even when
// ExpectSoundLooks fails. The trace names the window in those failures.
void Save(QWidget& widget, const QString& name)
{
    QDir().mkpath(QStringLiteral("artefacts"));
    EXPECT_TRUE(widget.grab().save(QStringLiteral("artefacts/%1.png").arg(name), "PNG")) << name.toStdString();
    SCOPED_TRACE(name.toStdString());
    ExpectSoundLooks(widget);
}

class TagEditorLooksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These play positions live outside the fixture. Zeroing them keeps one test's position
        // from reaching the next.
        CurPlayItem = LastPlayItem = 0;
        for (const char* name : {"Original artist song.mp3", "b.mp3"}) {
            paths << dir.filePath(QString::fromLatin1(name));
            // ASSERT in SetUp stops the test when encoding fails, rather than running it on
            // missing files.
            ASSERT_TRUE(WriteToneMp3(paths.back()));
        }
        list = PlaylistOf(paths);
    }

    // The members are destroyed in reverse order, so the list goes before the temporary folder and
    // its files.
    QTemporaryDir dir;
    QStringList paths;
    std::unique_ptr<ReportListView> list;
    ScriptedUi ui;
};

}

TEST_F(TagEditorLooksTest, EveryBoxStandsAtItsPlaceWithCaptionsClearOfThem)
{
    frmInfo form(*list, [] { return QString(); });
    form.infoTitle->setText(QStringLiteral("A title long enough to fill a good part of its box"));
    form.infoOriginalArtist->setText(QStringLiteral("Somebody"));
    form.show();
    Save(form, QStringLiteral("tag-editor"));
    // The genre list opens dark, as the boxes are, and reads as plainly.
    form.infoGenre->showPopup();
    QWidget* genres = form.infoGenre->view()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(genres));
    // A lightness under 60 of 255 means the popup's base is dark, as the boxes are.
    EXPECT_LT(form.infoGenre->view()->palette().color(QPalette::Base).lightness(), 60);
    // Twenty rows of the 148, the rest a scroll away.
    QAbstractItemView& view = *form.infoGenre->view();
    // The viewport height divided by one row's height, rounded down, is the number of visible
    // rows. The ±1 allows for a partly shown row.
    EXPECT_NEAR(view.viewport()->height() / view.sizeHintForRow(0), 20, 1);
    EXPECT_TRUE(view.verticalScrollBar()->isVisible());
    Save(*genres, QStringLiteral("tag-editor-genres"));
    form.infoGenre->hidePopup();

    EXPECT_EQ(form.size(), QSize(L::FaceWidth, L::FaceHeight));
    const QRect window = form.rect();
    // Only direct visible children are checked, and each must lie wholly inside the face-sized
    // window.
    for (QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible())
            EXPECT_TRUE(window.contains(child->geometry())) << child->metaObject()->className();
    }
    // The thirteen boxes follow the order of L::TagBox and L::TagCaption. A reorder on either side
    // shows up as a wrong geometry.
    const QWidget* tagBoxes[13] = {form.infoTitle,     form.infoArtist,  form.infoAlbum,         form.infoGenre,
                                   form.infoGenreS,    form.infoCopyright, form.infoComment,     form.infoYear,
                                   form.infoTrack,     form.infoComposer, form.infoURL,          form.infoEncodedBy,
                                   form.infoOriginalArtist};
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(tagBoxes[i]->geometry(), toRect(L::TagBox[i])) << L::TagCaption[i];
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(form.infoFacts[size_t(i)]->geometry(), toRect(L::Fact(i))) << L::FactCaptionWord[i];
    // Both groups' boxes start at one x.
    EXPECT_EQ(form.infoTitle->x(), form.infoFacts[0]->x());
    EXPECT_EQ(form.infoTitle->x(), form.infoFacts[1]->x());

    // In the rows of the captions, ink of the face stands only inside a
    // caption's place or a box's well: a caption that runs into its box or
    // out of its column shows ink between them.
    const QImage face(QStringLiteral(":/skin/tag-editor-face.png"));
    ASSERT_EQ(face.size(), QSize(L::FaceWidth, L::FaceHeight));
    std::vector<QRect> inkAllowed, captions;
    for (int i = 0; i < 13; ++i) {
        captions.push_back(toRect(L::TagCaptionPlace(i)));
        inkAllowed.push_back(toRect(L::TagBox[i]).adjusted(-2, -2, 2, 2));
    }
    for (int i = 0; i < 9; ++i) {
        captions.push_back(toRect(L::FactCaption(i)));
        inkAllowed.push_back(toRect(L::Fact(i)).adjusted(-2, -2, 2, 2));
    }
    // The allowed set holds every box's well, grown by 2 pixels on each side, and every caption
    // place.
    inkAllowed.insert(inkAllowed.end(), captions.begin(), captions.end());
    // Each caption's rows are scanned across the whole face width, so ink between a caption and
    // its box, or in a neighbouring column, is caught too.
    for (const QRect& caption : captions)
        for (int y = caption.top(); y <= caption.bottom(); ++y)
            for (int x = 0; x < face.width(); ++x) {
                const QColor pixel = face.pixelColor(x, y);
                // A pixel counts as ink when any channel is above 0x70. The ground of the face
                // must stay at or below that.
                const bool ink = std::max({pixel.red(), pixel.green(), pixel.blue()}) > 0x70;
                const bool allowed = std::any_of(inkAllowed.begin(), inkAllowed.end(),
                                                 [&](const QRect& r) { return r.contains(x, y); });
                // ASSERT stops at the first bad pixel instead of reporting every pixel of a wide
                // stray.
                ASSERT_FALSE(ink && !allowed) << "ink at " << x << "," << y;
            }

    // A caption too long for its place is cut at its left edge (the text is
    // right-aligned): the first columns of every place stay clear.
    for (const QRect& caption : captions)
        for (int y = caption.top(); y <= caption.bottom(); ++y)
            for (int x = caption.left(); x < caption.left() + 3; ++x) {
                const QColor pixel = face.pixelColor(x, y);
                ASSERT_LE(std::max({pixel.red(), pixel.green(), pixel.blue()}), 0x70)
                    << "caption cut at " << x << "," << y;
            }

    // Captions and box texts read at 4.5:1 at least against their grounds.
    for (const QRect& caption : captions)
        for (const QPoint at : {caption.topLeft(), caption.bottomLeft()})
            EXPECT_GE(ContrastRatio(L::CaptionInk.as<QColor>(), face.pixelColor(at)), 4.5) << at.x() << "," << at.y();
    // One box of each kind is checked: a tag box, a fact box, aFile and the genre list.
    for (QWidget* box : {static_cast<QWidget*>(form.infoTitle), static_cast<QWidget*>(form.infoFacts[2]),
                         static_cast<QWidget*>(form.aFile), static_cast<QWidget*>(form.infoGenre)}) {
        const QPalette& palette = box->palette();
        EXPECT_GE(ContrastRatio(palette.color(QPalette::Text), palette.color(QPalette::Base)), 4.5);
    }
}

TEST_F(TagEditorLooksTest, ButtonsShowTheLooksOfTheSheet)
{
    frmInfo form(*list, [] { return QString(); });
    form.show();
    const QImage sheet = form.PictureClip1.picture().toImage();
    // Both the grab and the sheet area are converted to RGB32, so they compare pixel by pixel
    // whatever their source formats.
    auto shownAt = [&](QWidget* w) { return form.grab(w->geometry()).toImage().convertToFormat(QImage::Format_RGB32); };
    auto sheetAt = [&](SkinPoint at, QWidget* w) {
        return sheet.copy(at.x, at.y, w->width(), w->height()).convertToFormat(QImage::Format_RGB32);
    };
    // Update is locked when the window opens, and looks it.
    ASSERT_FALSE(form.ImageCMD[0]->isEnabled());
    EXPECT_EQ(shownAt(form.ImageCMD[0]), sheetAt(S::UpdateLocked, form.ImageCMD[0]));
    for (QWidget* w : {static_cast<QWidget*>(form.ImageCMD[1]), static_cast<QWidget*>(form.ImageQuit),
                       static_cast<QWidget*>(form.LabelTitle), static_cast<QWidget*>(form.ImageinPath)})
        EXPECT_EQ(w->cursor().shape(), Qt::PointingHandCursor);
    // The expected empty list means none of the seven named widgets is reported as lacking the
    // hand cursor.
    EXPECT_EQ(WithoutHandCursor({{QStringLiteral("ImageCMD(0)"), form.ImageCMD[0]},
                                 {QStringLiteral("ImageCMD(1)"), form.ImageCMD[1]},
                                 {QStringLiteral("ImageCMD(2)"), form.ImageCMD[2]},
                                 {QStringLiteral("ImageCMD(3)"), form.ImageCMD[3]},
                                 {QStringLiteral("ImageCMD(4)"), form.ImageCMD[4]},
                                 {QStringLiteral("ImageQuit"), form.ImageQuit},
                                 {QStringLiteral("LabelTitle"), form.LabelTitle}}),
              QStringList());

    MoveOver(form.ImageCMD[3]);
    EXPECT_EQ(shownAt(form.ImageCMD[3]), sheetAt(S::CommandHover[3], form.ImageCMD[3]));
    Save(form, QStringLiteral("tag-editor-hover"));
    // Moving to the next button must drop the hover picture from the last one. Moving to an empty
    // point of the window then drops it from both.
    MoveOver(form.ImageCMD[4]);
    EXPECT_FALSE(form.ImageCMD[3]->hasPicture());
    EXPECT_EQ(shownAt(form.ImageCMD[4]), sheetAt(S::CommandHover[4], form.ImageCMD[4]));
    MoveOver(&form, {200, 30});
    EXPECT_FALSE(form.ImageCMD[4]->hasPicture());

    // Editing any tag unlocks Update, and its face must then no longer match the locked look.
    form.infoTitle->setText(QStringLiteral("changed"));
    EXPECT_TRUE(form.ImageCMD[0]->isEnabled());
    EXPECT_NE(shownAt(form.ImageCMD[0]), sheetAt(S::UpdateLocked, form.ImageCMD[0]));
}

TEST_F(TagEditorLooksTest, CueListHasPictureButtonsFromTheSheetInsideItsWindow)
{
    frmInfo form(*list, [] { return QString(); });
    frmCueList cues(form);
    cues.show();
    // The short wait lets the window finish showing before it is grabbed.
    QTest::qWait(20);
    Save(cues, QStringLiteral("cue-list"));
    const char* words[3] = {"Add", "Change", "Delete"};
    for (int i = 0; i < 3; ++i) {
        QPushButton* button = cues.ImageCMD[size_t(i)];
        EXPECT_TRUE(cues.rect().contains(button->geometry())) << words[i];
        EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
        // Each button must match the plain face drawn for its word. Both are compared as
        // premultiplied ARGB so transparent pixels compare alike.
        EXPECT_EQ(button->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  PictureButton::Face(QString::fromLatin1(words[i]), PictureButtonSheet::Plain)
                      .toImage()
                      .convertToFormat(QImage::Format_ARGB32_Premultiplied))
            << words[i];
    }
    // The five edit boxes must also fit inside the window.
    for (QLineEdit* box : {cues.tPosition, cues.tLength, cues.tLabel, cues.tNote, cues.tText})
        EXPECT_TRUE(cues.rect().contains(box->geometry()));
}
