#pragma once
// What a dialog's picture button shows, against the sheet's face of its word
// in the look of its state (plain, or disabled while it is disabled).

class QPushButton;

bool ShowsSheetFace(QPushButton* button);
