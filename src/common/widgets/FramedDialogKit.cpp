/*
 * Builds the framed dialogs' picture buttons and the helpers that lay out, size, place and colour
 * those dialogs. A PictureButton cuts all four looks of its word from the shared sheet image once,
 * in its constructor, and each paint draws the look its state selects. When the sheet has no such
 * word, the button stays an ordinary push button in size and painting. The free functions name,
 * row and connect these buttons and fix a dialog's size and place on screen.
 */
#include "common/widgets/FramedDialogKit.h"

#include "common/widgets/SkinnedWindow.h"
#include "common/skin/PictureButtonSheet.h"

#include <QBoxLayout>
#include <QDialog>
#include <QImage>
#include <QPainter>
#include <QPalette>

namespace S = PictureButtonSheet;

namespace {

// Decoded once; a QImage, unlike a QPixmap, may outlive the application.
const QImage& Sheet()
{
    static const QImage sheet(QStringLiteral(":/skin/picture-buttons.png"));
    return sheet;
}

}

QPixmap PictureButton::Face(const QString& word, int look)
{
    // The word is looked up as Latin-1. An unknown word (row below 0) or a look outside
    // 0..LookCount-1 gives a null pixmap.
    const int row = S::WordIndex(word.toLatin1().constData());
    if (row < 0 || look < 0 || look >= S::LookCount)
        return {};
    const SkinRect r = S::Face(row, look);
    return QPixmap::fromImage(Sheet().copy(r.x, r.y, r.w, r.h));
}

PictureButton::PictureButton(const QString& word, QWidget* parent) : QPushButton(word, parent)
{
    for (int look = 0; look < S::LookCount; ++look)
        faces_[size_t(look)] = Face(word, look);
    setCursor(Qt::PointingHandCursor);
    setAutoDefault(false);
    setAccessibleName(word);
    setAttribute(Qt::WA_Hover);
    // A null faces_[0] marks a word the sheet lacks; sizeHint and paintEvent make the same test.
    if (!faces_[0].isNull()) {
        setFixedSize(S::FaceWidth, S::FaceHeight);
        setAttribute(Qt::WA_TranslucentBackground);
    }
}

// The order settles overlapping states. A disabled button shows Disabled even while pressed, a
// checked button under the mouse shows Pressed, and keyboard focus shows Hover just as the mouse
// does.
int PictureButton::shownLook() const
{
    if (!isEnabled())
        return S::Disabled;
    if (isDown() || isChecked())
        return S::Pressed;
    if (underMouse() || hasFocus())
        return S::Hover;
    return S::Plain;
}

QPixmap PictureButton::shownFace() const { return faces_[size_t(shownLook())]; }

QSize PictureButton::sizeHint() const
{
    return faces_[0].isNull() ? QPushButton::sizeHint() : QSize(S::FaceWidth, S::FaceHeight);
}

void PictureButton::paintEvent(QPaintEvent* event)
{
    if (faces_[0].isNull()) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter p(this);
    p.drawPixmap(0, 0, shownFace());
}

QPushButton* MakePictureButton(const QString& word, QWidget* parent, const QString& objectName)
{
    auto* button = new PictureButton(word, parent);
    if (!objectName.isEmpty())
        button->setObjectName(objectName);
    return button;
}

QPushButton* MakeImageCMD(const QString& word, QWidget* parent, int index)
{
    return MakePictureButton(word, parent, QStringLiteral("ImageCMD%1").arg(index));
}

std::array<QPushButton*, 3> AddOptionDialogButtons(QWidget* dialog, QBoxLayout* layout,
                                                   const std::function<void(int)>& clicked)
{
    static const char* const words[3] = {"Ok", "Cancel", "Apply"};
    std::array<QPushButton*, 3> buttons{};
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch(1);
    for (int i = 0; i < 3; ++i) {
        buttons[i] = MakeImageCMD(QString::fromLatin1(words[i]), dialog, i);
        // The lambda keeps its own copies of clicked and i, so button 2 calls clicked(2) even
        // after the caller's function object is gone. With the dialog as context, the connection
        // ends when the dialog does.
        QObject::connect(buttons[i], &QPushButton::clicked, dialog, [clicked, i] { clicked(i); });
        row->addWidget(buttons[i]);
    }
    layout->addLayout(row);
    return buttons;
}

Qt::WindowFlags FixedDialogFlags()
{
    return Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

void PlaceDialog(QDialog* dialog)
{
    // SetFixedSize makes the dialog take its layout's size hint and refuse resizing. adjustSize
    // comes before centring so the centre uses the final size.
    if (QLayout* layout = dialog->layout())
        layout->setSizeConstraint(QLayout::SetFixedSize);
    dialog->adjustSize();
    CentreOnScreen(dialog);
}

void Place(QWidget* widget, const SkinRect& place)
{
    widget->setGeometry(place.x, place.y, place.w, place.h);
}

void UseInk(QWidget* widget, const QColor& ink, const QColor& locked)
{
    QPalette palette = widget->palette();
    // setColor without a group sets every group, so for each role the Disabled colour must be set
    // after it.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText}) {
        palette.setColor(role, ink);
        palette.setColor(QPalette::Disabled, role, locked);
    }
    widget->setPalette(palette);
}
