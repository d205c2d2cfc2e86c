#pragma once
// A format string box of the converter's options panel: read-only, its text
// shown from the start, and the whole text as its tip. A text longer than
// the box ends in an ellipsis instead of being cut off mid-word.

#include <QLineEdit>

class FormatStringBox : public QLineEdit {
public:
    explicit FormatStringBox(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Shows text from its start; a FormatStringBox's tip follows its text.
inline void ShowFormatString(QLineEdit* box, const QString& text)
{
    box->setText(text);
    box->setCursorPosition(0);
}
