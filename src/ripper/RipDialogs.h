#pragma once
// What the ripper's option dialogs share: a fixed border without a close box
// (Esc closes, or cancels where the dialog has a Cancel), a size fixed to
// their controls, the application's icon and a place in the middle of the
// screen.

#include <QString>
#include <Qt>

class QDialog;
class QPushButton;
class QWidget;

Qt::WindowFlags RipDialogFlags();
// Fixes the dialog to its layout's size and centres it on the screen; call
// once its controls are built.
void PlaceRipDialog(QDialog* dialog);
// One of the dialog's picture buttons ImageCMD(index), with the hand cursor.
QPushButton* MakeRipDialogButton(const QString& text, QWidget* parent, int index);
