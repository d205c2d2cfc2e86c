#pragma once
// Pieces the burner's dialogs share: their image buttons (pictures from the
// skin, with their captions), the light ink of texts on the write dialog's
// dark face, and placing a control from a layout table.

#include <QString>

class ImageControl;
class QWidget;
struct SkinRect;

// An image button showing ":/skin/burn-button-<name>.png" (and its "-off"
// picture while disabled) with the hand cursor.
ImageControl* MakeBurnerButton(const QString& name, QWidget* parent);
// Gives widget (and the texts inside it) the ink of the dark face.
void UseFaceInk(QWidget* widget, bool bright = false);
void Place(QWidget* widget, const SkinRect& place);
