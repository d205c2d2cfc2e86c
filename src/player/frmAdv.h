#pragma once
// The advanced controls of the recorder's current line: a list of them and,
// beside it, a check box for a Boolean control or a slider for an integer
// one. Every change goes to the recorder at once; the dialog has no buttons
// and closes by its close box.

#include <QDialog>

class AudioRecord2;
class QCheckBox;
class QComboBox;
class QSlider;

class frmAdv : public QDialog {
    Q_OBJECT
public:
    frmAdv(AudioRecord2& record, QWidget* owner);

    QComboBox* Combo1;
    QCheckBox* Check1;
    QSlider* Slider1;

private:
    void Combo1_Click();
    void Check1_Click();
    void Slider1_Click();

    AudioRecord2& record_;
    // The sign of the integer shown: the slider shows its size only, and a
    // value is written back with the sign it was read with.
    int sign_ = 1;
    bool showing_ = false;
};
