#pragma once
// A panel that opens over its window's own controls (the write dialog's
// advanced options). While it shows, the controls it covers only in part are
// hidden, so that no half of a button, box or caption stands visible and
// clickable beside it; they show again, unchanged, when it closes. Controls
// it covers whole stay beneath it.

class QWidget;

void CoverHalfCoveredSiblingsWhileShown(QWidget* panel);
