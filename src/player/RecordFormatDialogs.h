#pragma once
// Opens the format dialog of a record file type modally: 1 frmWAV, 2 frmMP3,
// 3 frmVOX, 4 frmRAW, 5 frmG726; any other type opens nothing.

#include <cstdint>

class AudioFile2;
class QLineEdit;
class QWidget;

void ShowRecordFormatDialog(int16_t fileType, AudioFile2& file, QLineEdit& text4, QWidget* owner);
