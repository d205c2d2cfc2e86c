#pragma once
// What the conversion batch reads of the converter window, and when: a row
// when its loop reaches it, an output's box and parameters when its step
// runs, the writer's settings when a file is created. The window implements
// it; a test may implement it without a window.

#include "converter/ConverterOutputs.h"

#include <QString>

class AudioFile2;

class ConverterState {
public:
    virtual ~ConverterState() = default;

    // Rows of the input list, 1-based.
    virtual int InputRowCount() const = 0;
    virtual bool InputRowChecked(int position) const = 0;
    virtual QString InputRowName(int position) const = 0;
    // The row's folder as its source gave it (with or without a final "/").
    virtual QString InputRowFolder(int position) const = 0;

    virtual bool OutputChosen(ConverterOutput output) const = 0;
    virtual PanelValues Panel() const = 0;
    virtual int WmaProfile() const = 0;
    virtual QString TemplateFile() const = 0;  // ACMFileName
    virtual QString OutputFolderText() const = 0;

    virtual AudioFile2& Writer() = 0;
    virtual AudioFile2& Reader() = 0;
};
