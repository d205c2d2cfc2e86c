#pragma once
// Pieces the burner's dialogs share: the light ink of texts on the write
// dialog's dark face and placing a control from a layout table. Their
// buttons are the shared picture buttons (common/widgets/PictureButton.h).

#include <QString>

class QWidget;
struct SkinRect;

// Gives widget (and the texts inside it) the ink of the dark face.
void UseFaceInk(QWidget* widget, bool bright = false);
void Place(QWidget* widget, const SkinRect& place);
