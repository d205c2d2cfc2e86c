#pragma once
// The converter's Ogg Vorbis options dialog, opened modally from the options
// panel. Its controls are still to be built: it opens as an empty window of
// its name.

#include <QDialog>

class ConverterfrmDialog;

class ConverterfrmOgg : public QDialog {
    Q_OBJECT
public:
    explicit ConverterfrmOgg(ConverterfrmDialog& converter);
};
