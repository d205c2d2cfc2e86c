#pragma once
// A label and a drop-down list whose face shows a text too long for it cut
// with "…" at its end, instead of cut off mid-letter; text() and
// currentText() keep the whole text.

#include <QComboBox>
#include <QLabel>

class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class ElidedComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    // The current text as the face shows it, cut to the room it has.
    QString faceText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
