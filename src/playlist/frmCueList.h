#pragma once
// The cue-point editor: lists, adds, changes and deletes the cue points of
// the file shown in the tag editor, on the tag editor's information object
// only. They reach the file with the tag editor's Update. The actions are
// CueEditing.h's; what the window shows is always read back from the object.

#include <QDialog>

#include <array>

class frmInfo;
class QLineEdit;
class QPushButton;
class QSpinBox;

class frmCueList : public QDialog {
    Q_OBJECT
public:
    explicit frmCueList(frmInfo& owner);

    // 0 add, 1 change, 2 delete.
    void ImageCMD_Click(int Index);

    // The number of the cue shown, with its up and down arrows.
    QSpinBox* udCueIndex;
    QLineEdit* tPosition;
    QLineEdit* tLength;
    QLineEdit* tLabel;
    QLineEdit* tNote;
    QLineEdit* tText;
    std::array<QPushButton*, 3> ImageCMD{};

private:
    void buildControls();
    void setRange();
    void showCue();

    frmInfo& owner_;
};
