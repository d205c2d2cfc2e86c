#pragma once
// The converter's MP3 encoder options dialog, opened modally from the
// options panel. Its controls are still to be built: it opens as an empty
// window of its name.

#include <QDialog>

class ConverterfrmDialog;

class ConverterfrmMP3 : public QDialog {
    Q_OBJECT
public:
    explicit ConverterfrmMP3(ConverterfrmDialog& converter);
};
