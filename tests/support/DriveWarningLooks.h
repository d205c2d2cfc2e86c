#pragma once
// Where the drive-access warnings put the Linux hint: below the framed box
// of the quoted advice, not inside it.

class QWidget;

bool HintStandsBelowTheFramedAdvice(const QWidget& warning);
