#pragma once
// A frame of option buttons for the record format dialogs: each button
// stores its value when it is clicked; nothing else reads the buttons.

#include <QString>

#include <initializer_list>
#include <vector>

class QGroupBox;
class QWidget;

struct OptionButton {
    const char* name;     // the control's name, also its object name
    const char* caption;
    int value;
};

// The buttons in rows of columns; the one whose value is target starts
// checked. target must outlive the frame.
QGroupBox* MakeOptionFrame(const QString& caption, const std::vector<OptionButton>& buttons, int& target,
                           int columns, QWidget* parent);

// The frequency buttons of these names, in that order; each value is the
// number of its caption, in Hz.
std::vector<OptionButton> FrequencyOptions(std::initializer_list<const char*> names);
// "Mono" = 1, "Stereo" = 2.
const std::vector<OptionButton>& ChannelOptions();
