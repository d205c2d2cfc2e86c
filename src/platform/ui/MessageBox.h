#pragma once
// The message box of the program, in place of the Windows one.
// In tests a ScriptedUi (ScriptedUi.h) answers instead of a person.

#include "platform/jobs/MsgChoices.h"

#include <QString>

class QWidget;

// Shows text with the buttons and icon; a title left empty shows "Tunemill".
// Returns the button chosen (closing the box counts as Cancel, or No where
// there is no Cancel button, or Ok for a box with only Ok).
MsgResult MsgBox(const QString& text, MsgButtons buttons = MsgButtons::Ok,
                 MsgIcon icon = MsgIcon::None, const QString& title = QString(),
                 QWidget* owner = nullptr);
