#pragma once
// The kit of the framed dialogs (the record format dialogs, the encoder
// option dialogs, the cue list, the ripper's and the burner's dialogs).
//
// Their picture buttons: a push button that shows the face of its word cut
// from the shared sheet (":/skin/picture-buttons.png", laid out in
// skin/PictureButtonSheet.h), in its plain, hover, pressed or disabled look,
// with the hand cursor. As a push button it keeps the keyboard (Space,
// default button) and the clicked signal. Then the rows of such buttons, and
// the frame, size, place and ink the dialogs share.

#include <QPixmap>
#include <QPushButton>
#include <Qt>

#include <array>
#include <functional>

class PictureButton : public QPushButton {
    Q_OBJECT
public:
    // word: one of the sheet's words; a word the sheet lacks is drawn as a
    // plain push button.
    PictureButton(const QString& word, QWidget* parent);

    // The face of the look now shown (empty for a word the sheet lacks).
    QPixmap shownFace() const;
    // The face of word in look (PictureButtonSheet::Look), cut from the sheet.
    static QPixmap Face(const QString& word, int look);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int shownLook() const;

    std::array<QPixmap, 4> faces_;
};

class QBoxLayout;
class QColor;
class QDialog;
struct SkinRect;

// A picture button named objectName (ImageCMD0, ...), fixed to its face's size.
QPushButton* MakePictureButton(const QString& word, QWidget* parent, const QString& objectName = QString());
// The dialog's picture button of the array ImageCMD, number index (named
// ImageCMD<index>).
QPushButton* MakeImageCMD(const QString& word, QWidget* parent, int index);
// The row of picture buttons ImageCMD 0 to 2 (Ok, Cancel, Apply) under an
// encoder option dialog, added at the end of layout; a click on button i
// calls clicked(i).
std::array<QPushButton*, 3> AddOptionDialogButtons(QWidget* dialog, QBoxLayout* layout,
                                                   const std::function<void(int)>& clicked);

// A fixed border with a title and without a close box (Esc closes, or
// cancels where the dialog has a Cancel).
Qt::WindowFlags FixedDialogFlags();
// Fixes the dialog to its layout's size and centres it on the screen; call
// once its controls are built.
void PlaceDialog(QDialog* dialog);
// Puts a control at its place of a layout table, in pixels of its parent.
void Place(QWidget* widget, const SkinRect& place);
// Gives widget (and the texts inside it) ink, and locked while disabled.
void UseInk(QWidget* widget, const QColor& ink, const QColor& locked);
