#pragma once
// The row of picture buttons ImageCMD 0 to 2 (Ok, Cancel, Apply) under an
// encoder option dialog: the shared picture buttons (PictureButton.h).

#include <array>
#include <functional>

class QPushButton;
class QBoxLayout;
class QWidget;

// Adds the row at the end of layout; a click on button i calls clicked(i).
std::array<QPushButton*, 3> AddOptionDialogButtons(QWidget* dialog, QBoxLayout* layout,
                                                   const std::function<void(int)>& clicked);
