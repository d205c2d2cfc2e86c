#pragma once
// A format string box of the converter's options panel: a read-only text on
// the well of a line edit, shown whole. A text too long for one line goes on
// to the next at a blank; the panel makes a box as many lines high as its
// longest texts need.

#include <QLabel>

class FormatStringBox : public QLabel {
    Q_OBJECT
public:
    explicit FormatStringBox(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
