#pragma once
// The message box of the program, in place of the Windows one.
// In tests a ScriptedUi (ScriptedUi.h) answers instead of a person.

#include <QString>

class QWidget;

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgIcon { None, Information, Exclamation, Question, Critical };
enum class MsgResult { Ok, Cancel, Yes, No, Retry };

// Shows text with the buttons and icon; a title left empty shows "Tunemill".
// Returns the button chosen (closing the box counts as Cancel, or No where
// there is no Cancel button, or Ok for a box with only Ok).
MsgResult MsgBox(const QString& text, MsgButtons buttons = MsgButtons::Ok,
                 MsgIcon icon = MsgIcon::None, const QString& title = QString(),
                 QWidget* owner = nullptr);
