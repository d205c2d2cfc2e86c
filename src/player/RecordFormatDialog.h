#pragma once
// The shape of the record format dialogs: option frames whose values start
// at the dialog's defaults, and (all but the WAV dialog) "Ok" applying the
// format to the file object and its text to the set-up dialog's format box,
// "Cancel" and the close box leaving both as they were.

#include "player/OptionFrame.h"

#include <QDialog>

#include <vector>

class AudioFile2;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class RecordFormatDialog : public QDialog {
    Q_OBJECT
public:
    // The picture buttons; in the dialogs with Ok: 0 "Ok", 1 "Cancel".
    std::vector<QPushButton*> ImageCMD;

protected:
    RecordFormatDialog(AudioFile2& file, QLineEdit& text4, const QString& caption, QWidget* owner,
                       Qt::WindowFlags flags = Qt::Window);

    void addOptions(const QString& caption, const std::vector<OptionButton>& buttons, int& target, int columns);
    // Puts "Ok" and "Cancel" below the frames; call after the last frame.
    void addButtons();
    // The format call of "Ok".
    virtual void applyFormat() {}
    // The format box shows the file object's format text.
    void showFormat();

    AudioFile2& file_;
    QLineEdit& text4_;
    QVBoxLayout* layout_;

private:
    void okCancelClick(int index);
};
