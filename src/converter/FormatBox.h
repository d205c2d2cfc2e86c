#pragma once
// A format string box of the converter's options panel shows its text from
// the start, and the whole text as its tip.

#include <QLineEdit>

inline void ShowFormatString(QLineEdit* box, const QString& text)
{
    box->setText(text);
    box->setCursorPosition(0);
    box->setToolTip(text);
}
