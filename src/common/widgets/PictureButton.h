#pragma once
// The picture buttons of the framed dialogs: a push button that shows the
// face of its word cut from the shared sheet (":/skin/picture-buttons.png",
// laid out in skin/PictureButtonSheet.h), in its plain, hover, pressed or
// disabled look, with the hand cursor. As a push button it keeps the
// keyboard (Space, default button) and the clicked signal.

#include <QPixmap>
#include <QPushButton>

#include <array>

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

// A picture button named objectName (ImageCMD0, ...), fixed to its face's size.
QPushButton* MakePictureButton(const QString& word, QWidget* parent, const QString& objectName = QString());
